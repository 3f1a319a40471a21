/*
 * Exercises ray and sphere queries: layer masks, reach, several reaches in one call, and what a
 * hit reports. Most scenes line boxes up along +z, so an expected distance is the box's centre
 * minus its half depth, less the ray's start. Cast wraps the single-ray query, and also serves as
 * the reference that RaycastEach is compared with. Some tests query without stepping, to show that
 * a change counts at once, while others step first because the moved solid or loose body is what
 * they are about.
 */
#include <span>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    // The base constructor has already run ProcessState::ResetAll, so these names are registered
    // after the reset, once for each test.
    QueryTest() {
        Layers::Register(8, "DoorMainLayer");
        Layers::Register(9, "LockLayer");
    }
    // The hit is returned by value and success goes through the hit argument. Check that flag
    // before reading the result, as gameObject has nothing to point to after a miss.
    static RaycastHit Cast(Vec3 origin, Vec3 dir, bool& hit, float max = INFINITY, int mask = kDefaultRaycastLayers) {
        RaycastHit h;
        hit = Physics::Raycast(origin, dir, h, max, mask);
        return h;
    }
};

TEST_F(QueryTest, LayersHaveTheirBuiltInAndRegisteredNames) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::NameToLayer("IgnoreRaycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("LockLayer"), 9);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::LayerToName(8), "DoorMainLayer");
    // 40 lies beyond the 32 bits of a layer mask and gives an empty name.
    EXPECT_EQ(Layers::LayerToName(40), "");
    // An unknown name adds no bit instead of shifting by its -1. The result here is 256 + 512 =
    // 768.
    EXPECT_EQ(Layers::GetMask({"DoorMainLayer", "LockLayer", "NoSuchLayer"}), (1 << 8) | (1 << 9));
}

TEST_F(QueryTest, ARaySeesOnlyTheLayersOfItsMask) {
    // The near faces stand at z = 1.5, 3.5 and 5.5. A reach of 2.5 therefore gets to the door but
    // not the lock, and a ray masked to the lock must pass through the door in front of it.
    GameObject* door = Box("Door", Vec3(0.0f, 1.0f, 2.0f), Vec3(1.0f));
    door->layer = 8;
    GameObject* lock = Box("Lock", Vec3(0.0f, 1.0f, 4.0f), Vec3(1.0f));
    lock->layer = 9;
    Box("Wall", Vec3(0.0f, 1.0f, 6.0f), Vec3(1.0f));
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // nullptr: nothing hit
    };
    const Case cases[] = {
        {kDefaultRaycastLayers, INFINITY, "Door"},
        {Layers::GetMask({"DoorMainLayer"}), 2.5f, "Door"},
        {Layers::GetMask({"LockLayer"}), 5.0f, "Lock"},
        {Layers::GetMask({"LockLayer"}), 2.5f, nullptr},  // beyond the reach
        {Layers::GetMask({"Default"}), INFINITY, "Wall"},
        {~Layers::GetMask({"DoorMainLayer", "LockLayer"}), INFINITY, "Wall"},
        {0, INFINITY, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        bool hit = false;
        const RaycastHit h = Cast(Vec3(0.0f, 1.0f, 0.0f), kForward, hit, c.maxDistance, c.mask);
        ASSERT_EQ(hit, c.expected != nullptr);
        if (hit) {
            EXPECT_EQ(h.gameObject->name, c.expected);
        }
    }
    // A layer change counts at once, without a physics step.
    door->layer = 2;
    bool hit = false;
    EXPECT_EQ(Cast(Vec3(0.0f, 1.0f, 0.0f), kForward, hit).gameObject->name, "Lock")
        << "IgnoreRaycast is not in the default mask";
}

// Several reaches of one ray share one walk of the world and find what each ray would alone,
// loose bodies (answered by Bullet) and placed boxes (tested directly) alike.
TEST_F(QueryTest, OneWalkForSeveralReachesFindsWhatEachRayWould) {
    // Along z the door fills 1.5 to 2.5, the lock 3.5 to 4.5 and the crate 5.25 to 5.75, with the
    // wall starting at 6.5. From z = 0 the 5.2 reach stops just short of the crate, while from z =
    // 4.9 it finds it. The origin at x = 0.3 passes beside the crate, whose half width is 0.25,
    // and goes on to the wall.
    Box("Door", Vec3(0.0f, 1.0f, 2.0f), Vec3(1.0f))->layer = 8;
    Box("Lock", Vec3(0.0f, 1.0f, 4.0f), Vec3(1.0f))->layer = 9;
    Body("Crate", Vec3(0.0f, 1.0f, 5.5f), 0.5f)->GetComponent<Rigidbody>()->useGravity = false;
    Box("Wall", Vec3(0.0f, 1.0f, 7.0f), Vec3(1.0f));
    Step(1);
    const int door = Layers::GetMask({"DoorMainLayer"}), lock = Layers::GetMask({"LockLayer"});
    // Reaches within a group are deliberately unsorted and include a zero mask and a zero
    // distance, which must find nothing without disturbing their neighbours.
    const std::vector<std::vector<RayReach>> groups = {
        {{2.8f, kDefaultRaycastLayers}, {2.5f, door}, {2.5f, lock}},
        {{INFINITY, lock}, {INFINITY, Layers::GetMask({"Default"})}, {5.2f, Layers::GetMask({"Default"})}, {0.0f, door}},
        {{INFINITY, 0}, {1.0f, kDefaultRaycastLayers}},
    };
    for (const Vec3 origin : {Vec3(0.0f, 1.0f, 0.0f), Vec3(0.3f, 1.2f, 0.0f), Vec3(0.0f, 1.0f, 4.9f)})
        for (const auto& reaches : groups) {
            // Four is the size of the largest group. A longer group needs larger arrays here, as
            // the spans below take their length from the group.
            RaycastHit hits[4];
            // Starting at true exposes a reach that RaycastEach leaves unwritten wherever the
            // single ray finds nothing.
            bool found[4] = {true, true, true, true};
            Physics::RaycastEach(origin, kForward, reaches, std::span(hits, reaches.size()),
                                 std::span(found, reaches.size()));
            for (size_t i = 0; i < reaches.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "from z " << origin.z << ", reach " << reaches[i].maxDistance
                                                << ", mask " << reaches[i].layerMask);
                bool alone = false;
                const RaycastHit h = Cast(origin, kForward, alone, reaches[i].maxDistance, reaches[i].layerMask);
                ASSERT_EQ(found[i], alone);
                if (!alone) continue;
                EXPECT_EQ(hits[i].gameObject, h.gameObject);
                EXPECT_FLOAT_EQ(hits[i].distance, h.distance);
                EXPECT_EQ(hits[i].point, h.point);
                EXPECT_EQ(hits[i].normal, h.normal);
            }
        }
}

TEST_F(QueryTest, HitDescribesTheSurfaceAndTheBodyItBelongsTo) {
    GameObject* item = world.CreateObject("Bottle");
    item->transform().SetPosition(Vec3(0.0f, 1.0f, 3.0f));
    item->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* neck = world.CreateObject("Neck", item);
    // The neck's centre is at z = 3 - 0.5 = 2.5 and its half depth is 0.2, so the ray meets it at
    // 2.3.
    neck->transform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.5f));
    auto* collider = neck->AddComponent<BoxCollider>();
    collider->size = Vec3(0.4f);

    bool hit = false;
    // The direction has length 2 on purpose. Distance must still come out in world units, 2.3, and
    // not as a multiple of the direction, 1.15.
    const RaycastHit h = Cast(Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 2.0f), hit);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(h.distance, 2.3f, 1e-3f);
    EXPECT_NEAR(h.point.z, 2.3f, 1e-3f);
    EXPECT_NEAR(h.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(h.collider, collider);
    EXPECT_EQ(h.rigidbody, item->GetComponent<Rigidbody>());
    EXPECT_EQ(h.gameObject, item) << "the rigid body's object, not the child's";
    EXPECT_EQ(h.transform, &item->transform());
}

// Static solids are looked at only after a watched transform moved: each way of moving one
// by code must still carry it, by the next step, to where rays find it.
TEST_F(QueryTest, AStaticSolidMovedByCodeIsHitWhereItNowIs) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing; the objects, new
        // for each case, come in as arguments.
        void (*move)(GameObject& wall, GameObject& holder, GameObject& other);
    };
    const Case cases[] = {
        {"itself", [](GameObject& w, GameObject&, GameObject&) { w.transform().SetPosition(Vec3(0.0f, 1.0f, 9.0f)); }},
        {"its parent",
         [](GameObject&, GameObject& h, GameObject&) { h.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f)); }},
        {"re-parented",
         [](GameObject& w, GameObject&, GameObject& o) { w.transform().SetParent(&o.transform(), false); }},
        {"the new parent moved after a re-parenting",
         [](GameObject& w, GameObject&, GameObject& o) {
             // With false the wall keeps its local z of 4 under the new parent. Moving that parent
             // to z = 5 before any step puts the wall at 9, so the move must be noticed through
             // the new parent, not the old one.
             w.transform().SetParent(&o.transform(), false);
             o.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* holder = world.CreateObject("Holder");
        GameObject* other = world.CreateObject("Other");
        other->transform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
        GameObject* wall = Box("Wall", Vec3(0.0f, 1.0f, 4.0f), Vec3(4.0f, 2.0f, 0.2f));
        wall->transform().SetParent(&holder->transform());
        Box("Far", Vec3(0.0f, 1.0f, 20.0f), Vec3(4.0f, 2.0f, 0.2f));
        // Lets the new objects settle into the world first, so that the later hit depends on the
        // move being noticed and not on the wall having just been created.
        Step(3);
        bool hit = false;
        EXPECT_NEAR(Cast(Vec3(0.0f, 1.0f, 0.0f), kForward, hit).point.z, 3.9f, 1e-3f);

        c.move(*wall, *holder, *other);
        Step(1);
        const Vec3 now = wall->transform().position();
        const RaycastHit h = Cast(Vec3(0.0f, 1.0f, 0.0f), kForward, hit);
        ASSERT_TRUE(hit);
        // The wall is 0.2 thick, so its near face is 0.1 before its centre.
        EXPECT_NEAR(h.point.z, now.z - 0.1f, 1e-3f);
        // Without this, a case that moved nothing would pass the check above with the wall still
        // at its old place.
        EXPECT_NE(now.z, 4.0f);
        world.Destroy(holder);
        world.Destroy(other);
        for (const auto& o : world.objects())
            if (o->name == "Far") world.Destroy(o.get());
        Step(1);
    }
}

TEST_F(QueryTest, TriggersAndTheCastersOwnCapsuleAreNeverHit) {
    Trigger("Bed", Vec3(0.0f, 1.0f, 2.0f), Vec3(2.0f));
    Box("Wall", Vec3(0.0f, 1.0f, 5.0f), Vec3(4.0f, 4.0f, 1.0f));  // face at z = 4.5
    GameObject* player = world.CreateObject("Player");
    player->AddComponent<CharacterBody>();
    Floor();
    // The bed spans z = 1 to 3 and the ray starts within the capsule, so the wall's face is the
    // first thing that may count.
    const Vec3 eye{0.0f, 1.6f, 0.0f};  // inside the player's capsule

    bool hit = false;
    RaycastHit h = Cast(eye, kForward, hit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(h.gameObject->name, "Wall");
    EXPECT_NEAR(h.distance, 4.5f, 1e-3f);

    h = Cast(Vec3(0.0f, 1.2f, -5.0f), kForward, hit);
    ASSERT_TRUE(hit) << "from outside, the enemy's sight ray meets the player";
    EXPECT_EQ(h.gameObject, player);
    // The capsule's surface is 0.5 from its axis: from z = -5 to -0.5 is 4.5.
    EXPECT_NEAR(h.distance, 4.5f, 1e-3f);

    RaycastHit s;
    ASSERT_TRUE(Physics::SphereCast(eye, 0.25f, kForward, s, 10.0f, kDefaultRaycastLayers));
    EXPECT_EQ(s.gameObject->name, "Wall");
    // Distance is how far the sphere's centre travels, so it stops one radius before the face: 4.5
    // - 0.25.
    EXPECT_NEAR(s.distance, 4.25f, 1e-2f);

    // The ground probe the player makes: from its position, its own radius, straight down.
    ASSERT_TRUE(Physics::SphereCast(Vec3(0.0f, 1.0f, 0.0f), 0.5f, -kUp, s, 1.0f, kAllLayers));
    EXPECT_EQ(s.gameObject->name, "Floor");
    EXPECT_NEAR(s.normal.y, 1.0f, 1e-3f);
    // From y = 3 a sphere of radius 0.5 must travel 2.5 to touch the floor, and only 1 is allowed.
    // The probe above needs just 0.5.
    EXPECT_FALSE(Physics::SphereCast(Vec3(5.0f, 3.0f, 0.0f), 0.5f, -kUp, s, 1.0f, kAllLayers)) << "too short to reach";
}

TEST_F(QueryTest, DegenerateQueriesHitNothing) {
    Box("Wall", Vec3(0.0f, 0.0f, 3.0f), Vec3(1.0f));
    RaycastHit h;
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f), h));
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), kForward, h, 0.0f));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0.0f), 0.0f, kForward, h, 10.0f, kAllLayers));
    // The control: an ordinary ray does meet this wall, so the misses above come from the zero
    // direction, length and radius.
    EXPECT_TRUE(Physics::Raycast(Vec3(0.0f), kForward, h));
}

TEST_F(QueryTest, MeshCollidersAreHitAndGiveTheirTrianglesToTheNavmesh) {
    GameObject* ground = world.CreateObject("Ground");
    ground->transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound to face up. For the first, (10, 0, 10) x (10, 0, 0) gives (0, 100,
    // 0).
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->Refresh();

    bool hit = false;
    const RaycastHit h = Cast(Vec3(1.0f, 5.0f, 1.0f), -kUp, hit);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(h.point.y, 1.0f, 1e-4f);
    EXPECT_EQ(h.collider, mesh);

    std::vector<Vec3> tris;
    mesh->AppendWorldTriangles(tris);
    // One vertex is emitted per index, so the two corners shared by both triangles appear twice.
    ASSERT_EQ(tris.size(), 6u);
    for (const Vec3& v : tris) EXPECT_FLOAT_EQ(v.y, 1.0f);
}

}  // namespace
}  // namespace qh::test
