/*
 * Checks colliders from three sides: the world-space triangles they emit, whether they count as
 * static, and what a ray meets once a field has changed. Triangles are judged by geometry alone,
 * through their winding and their bounding box, so the tests don't depend on the order in which a
 * collider emits them. Objects come from the fixture's world, and the ray test needs no physics
 * step between building a box and querying it.
 */
#include "physics/PhysicsFixture.h"

namespace qh::test {
namespace {

class ColliderTest : public PhysicsTest {};

// Every triangle must face out of the solid, as the navmesh builder reads walkable tops from it.
void ExpectOutward(const std::vector<Vec3>& tris, Vec3 centre) {
    // Vertices come as a flat list, three to a triangle. The body reads i + 1 and i + 2, so the
    // length must be a multiple of three.
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
        // For a convex solid with centre inside it, an outward normal points the same way as the
        // line from centre to the triangle's centroid. The strict comparison also fails a
        // collapsed triangle, whose cross product is zero.
        EXPECT_GT(glm::dot(n, (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
    }
}

TEST_F(ColliderTest, WorldTrianglesFollowPoseScaleAndCentre) {
    GameObject* o = world.CreateObject("Crate");
    o->transform().SetPositionAndRotation(Vec3(1.0f, 2.0f, 3.0f), glm::angleAxis(glm::radians(90.0f), kUp));
    o->transform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    auto* box = o->AddComponent<BoxCollider>();
    box->center = Vec3(0.0f, 0.5f, 0.0f);
    box->size = Vec3(1.0f, 1.0f, 3.0f);

    std::vector<Vec3> tris;
    box->AppendWorldTriangles(tris);
    // 6 faces x 2 triangles x 3 vertices.
    ASSERT_EQ(tris.size(), 36u);
    const Vec3 centre = o->transform().TransformPoint(box->center);
    ExpectOutward(tris, centre);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& v : tris) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Scaled 2 along local x, turned 90° about y: 2 wide along z, 3 along x.
    EXPECT_NEAR(hi.x - lo.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 2.0f, 1e-4f);
    // The collider's centre lands at y = 2 + 0.5 and its half height is 0.5, so the bottom is at
    // 2. Ignoring center would give 1.5.
    EXPECT_NEAR(lo.y, 2.0f, 1e-4f);

    for (Collider* round :
         std::vector<Collider*>{o->AddComponent<SphereCollider>(), o->AddComponent<CapsuleCollider>()}) {
        std::vector<Vec3> r;
        round->AppendWorldTriangles(r);
        EXPECT_GT(r.size(), 30u);
        ExpectOutward(r, o->transform().position());
    }
}

TEST_F(ColliderTest, StaticUnlessABodyOrAMoverSitsOnItOrAbove) {
    GameObject* plain = Box("Wall", Vec3(0.0f), Vec3(1.0f));
    GameObject* agent = Box("Enemy", Vec3(0.0f), Vec3(1.0f));
    // This flag alone makes the collider non-static, with no Rigidbody on the object.
    agent->GetComponent<BoxCollider>()->kinematic = true;
    GameObject* body = Body("Crate", Vec3(0.0f));
    GameObject* child = Box("Lid", Vec3(0.0f), Vec3(1.0f));
    child->transform().SetParent(&body->transform());
    GameObject* player = world.CreateObject("Player");
    auto* character = player->AddComponent<CharacterBody>();
    GameObject* carried = Box("Torch", Vec3(0.0f), Vec3(1.0f));
    carried->transform().SetParent(&player->transform());

    EXPECT_TRUE(plain->GetComponent<BoxCollider>()->isStatic());
    EXPECT_FALSE(agent->GetComponent<BoxCollider>()->isStatic());
    EXPECT_FALSE(body->GetComponent<BoxCollider>()->isStatic());
    EXPECT_FALSE(child->GetComponent<BoxCollider>()->isStatic());
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_FALSE(character->isStatic());
    EXPECT_FALSE(carried->GetComponent<BoxCollider>()->isStatic());
    EXPECT_EQ(plain->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, RefreshRebuildsTheShapeAfterAFieldChange) {
    GameObject* o = Box("Wall", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), kForward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    auto* box = o->GetComponent<BoxCollider>();
    box->size = Vec3(4.0f);
    // The half depth grows from 0.5 to 2, bringing the near face from z = 4.5 to z = 3 without a
    // step.
    box->Refresh();
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), kForward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace qh::test
