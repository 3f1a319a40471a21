/*
 * Checks that static surfaces merged into chunks look right, carry the right baked light and are
 * rebuilt no more than needed. Two routes are used: the first test draws through the renderer and
 * compares pixels, while the others call Update on the fixture's own StaticBatches and inspect its
 * arrays, versions or the queue built from it. Scene changes reach that object at the next Update,
 * so each check follows one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/StaticBatches.h"

namespace qh {
namespace {

// Static surfaces merged into chunks with the light of static lamps baked into their vertices.
class StaticBatchesTest : public RenderFixture {
protected:
    MeshRenderer* Static(const char* name, Primitive p, Vec3 position, Vec3 scale, Vec4 color) {
        auto* r = Shape(name, p, position, scale, color)->GetComponent<MeshRenderer>();
        // Shape has already added the renderer as a non-static one, so it is switched off and on
        // again to have the flag taken up.
        Restatic(*r, true);
        return r;
    }
    // The static flag is read when a renderer is enabled.
    static void Restatic(MeshRenderer& r, bool isStatic) {
        r.SetEnabled(false);
        r.isStatic = isStatic;
        r.SetEnabled(true);
    }
    Light* StaticLamp(Vec3 position, float range, float intensity) {
        GameObject* o = world.CreateObject("Lamp");
        o->transform().SetPosition(position);
        auto* l = o->AddComponent<Light>();
        l->range = range;
        l->intensity = intensity;
        // Same order as in Restatic: the flag is set while the lamp is disabled and takes effect
        // when it is enabled.
        l->SetEnabled(false);
        l->isStatic = true;
        l->SetEnabled(true);
        return l;
    }
    // The baked light of the merged vertex nearest a point.
    Vec3 BakedNear(Vec3 point) const {
        // Vertices and light are parallel arrays with one entry per vertex. At least one vertex
        // must exist. Corners of a box share a position across faces, and the strict comparison
        // keeps the first of such equals.
        const auto& v = statics.vertices();
        size_t best = 0;
        for (size_t i = 1; i < v.size(); ++i)
            if (glm::length(v[i].position - point) < glm::length(v[best].position - point)) best = i;
        return statics.light()[best];
    }
    size_t Triangles() const { return statics.indices().size() / 3; }

    StaticBatches statics;
};

TEST_F(StaticBatchesTest, MergedSurfacesLookAsTheyDidDrawnOneByOne) {
    BuildRoom();
    light->SetEnabled(false);
    StaticLamp({0, 2.6f, 1.5f}, 6, 1.2f);
    struct Case {
        const char* name;
        Vec3 at;
        bool emissive, castsNoLight;
    };
    const Case cases[] = {{"lit crate", {-1.5f, 0.5f, 3}, false, false},
                          {"glowing sign", {0, 0.5f, 3}, true, false},
                          {"marker lit by ambient only", {1.5f, 0.5f, 3}, false, true}};
    std::vector<MeshRenderer*> shapes;
    for (const Case& c : cases) {
        MeshRenderer* r = Static(c.name, Primitive::Box, c.at, {1, 1, 1}, {0.7f, 0.6f, 0.5f, 1});
        r->emissive = c.emissive;
        r->castsNoLight = c.castsNoLight;
        // Static enabled the renderer before these two flags were set, so it is enabled once more
        // with them in place.
        Restatic(*r, true);
        shapes.push_back(r);
    }
    auto* floor = world.Find("Floor")->GetComponent<MeshRenderer>();
    Restatic(*floor, true);
    Draw();
    // Without chunks the first frame would also be drawn one by one, and the comparison below
    // would prove nothing.
    ASSERT_FALSE(Renderer().queue().pass(0).chunks.empty());
    std::vector<Rgb> merged;
    const Vec3 floorPoints[] = {{0, 0, 1}, {-2, 0, 4.5f}, {3, 0, 6}};
    // Half a unit towards the camera from the centre is the middle of the box's front face.
    for (const Case& c : cases) merged.push_back(Sees(c.at - Vec3(0, 0, 0.5f)));
    for (Vec3 p : floorPoints) merged.push_back(Sees(p));

    for (MeshRenderer* r : shapes) Restatic(*r, false);
    Restatic(*floor, false);
    Draw();
    EXPECT_TRUE(Renderer().queue().pass(0).chunks.empty());
    for (size_t i = 0; i < merged.size(); ++i) {
        // Entries follow the order they were pushed: three cases, then the floor points. Entry 4,
        // for example, is floorPoints[1].
        const Vec3 at = i < std::size(cases) ? cases[i].at - Vec3(0, 0, 0.5f) : floorPoints[i - std::size(cases)];
        const Rgb one = Sees(at), m = merged[i];
        SCOPED_TRACE(i < std::size(cases) ? cases[i].name : "floor");
        // Light worked out at corners up to 4 m apart, and no lamp highlight on merged
        // surfaces: within 5 %, not equal.
        EXPECT_NEAR(m.r, one.r, 12);
        EXPECT_NEAR(m.g, one.g, 12);
        EXPECT_NEAR(m.b, one.b, 12);
        // Two black pixels would also match, so the surface must be visibly lit.
        EXPECT_GT(m.sum(), 30);
    }
}

TEST_F(StaticBatchesTest, QueueListsVisibleChunksInsteadOfTheRenderersTheyHold) {
    BuildRoom();
    // The room's lamp is not static and would otherwise count as another moving light on the
    // chunk.
    light->SetEnabled(false);
    Static("Ahead", Primitive::Box, {0, 0.5f, 3}, {1, 1, 1}, Vec4(0.5f, 0.5f, 0.5f, 1));
    Static("Behind", Primitive::Box, {0, 0.5f, -20}, {1, 1, 1}, Vec4(0.5f, 0.5f, 0.5f, 1));
    auto* pane = Static("Pane", Primitive::Quad, {0, 1, 2}, {1, 1, 1}, {0.6f, 0.8f, 0.9f, 0.3f});
    pane->transparent = true;
    auto* patternedBall = Static("Ball", Primitive::Sphere, {1, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, Vec4(1));
    // Being static is not enough to be merged: this patterned sphere is still expected in the
    // opaque list, and the transparent pane in its own.
    patternedBall->texture = SurfaceTexture::Noise;
    Shape("Moving", Primitive::Box, {-1, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, Vec4(1));
    // A lamp carried at the eye and one moving about reach the chunk ahead as moving lights.
    cameraObject->AddComponent<Light>()->range = 6;
    GameObject* torch = world.CreateObject("Torch");
    torch->transform().SetPosition({0, 1, 2});
    torch->AddComponent<Light>()->range = 4;
    StaticLamp({0, 2, 3}, 5, 1);

    statics.Update(world);
    RenderQueue queue;
    queue.Build(world, kWidth, kHeight, &statics);
    const CameraPass& pass = queue.pass(0);
    std::vector<std::string> objects;
    for (const DrawItem& item : pass.opaque) objects.push_back(item.renderer->gameObject().name);
    // Draw order is not under test here, so the names are sorted before comparing.
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(objects, (std::vector<std::string>{"BackWall", "Ball", "Floor", "Moving"}));
    ASSERT_EQ(pass.transparent.size(), 1u);
    ASSERT_EQ(pass.chunks.size(), 1u) << "the chunk behind the camera is left out";
    const ChunkItem& ahead = pass.chunks[0];
    EXPECT_TRUE(ahead.eyeLit);
    // The light on the camera is reported through eyeLit and takes no place in the chunk's light
    // list.
    ASSERT_EQ(ahead.lightCount, 1) << "the static lamp is baked in, the torch is not";
    EXPECT_EQ(pass.lights[ahead.lights[0]].source->gameObject().name, "Torch");
}

TEST_F(StaticBatchesTest, BakedLightFollowsTheLampsAndTheirChanges) {
    Light* lamp = StaticLamp({0, 2.5f, 0}, 5, 1);
    lamp->color = {1.0f, 0.5f, 0.25f};
    Static("Floor", Primitive::Box, {0, -0.1f, 0}, {8, 0.2f, 8}, Vec4(1));
    auto* shut = Static("Walled off", Primitive::Box, {0, 1, 3.5f}, {1, 2, 1}, Vec4(1));
    shut->limitsLights = true;  // its lamps are named, and none reaches it
    statics.Update(world);
    // Under the lamp: lambert 1, falloff (1 − 2.5²/5²)².
    const float expected = std::pow(1.0f - 6.25f / 25.0f, 2.0f);
    const Vec3 under = BakedNear({0, 0, 0});
    EXPECT_NEAR(under.r, expected, 0.02f);
    EXPECT_NEAR(under.g, expected * 0.5f, 0.02f);
    EXPECT_EQ(BakedNear({4, 0, 4}), Vec3(0.0f)) << "a corner beyond the lamp's range";
    // This point is about 3.04 from the lamp, well inside its range of 5, so the zero comes from
    // limitsLights and not from distance. The floor's corner is dark for the other reason: it is
    // about 6.2 away.
    EXPECT_EQ(BakedNear({0, 2, 3}), Vec3(0.0f)) << "a renderer that allows no lamp";

    std::uint32_t first = 0, end = 0;
    // Takes the change left by the first build, so that the next call can report only what the
    // second Update did.
    statics.TakeChangedLight(first, end);
    statics.Update(world);
    EXPECT_FALSE(statics.TakeChangedLight(first, end)) << "nothing changed, nothing to upload";
    const std::uint64_t geometry = statics.geometryVersion();
    lamp->intensity = 0.5f;  // a flicker
    statics.Update(world);
    EXPECT_NEAR(BakedNear({0, 0, 0}).r, expected * 0.5f, 0.01f);
    ASSERT_TRUE(statics.TakeChangedLight(first, end));
    EXPECT_LT(first, end);
    // Intensity alters baked light but no vertex position, so a flickering lamp costs a light
    // upload and not a rebuild.
    EXPECT_EQ(statics.geometryVersion(), geometry) << "a dimmer lamp keeps the meshes";

    const size_t before = Triangles();
    // Removing a renderer does change the geometry: its triangles go and the version rises.
    shut->SetEnabled(false);
    statics.Update(world);
    EXPECT_GT(statics.geometryVersion(), geometry);
    EXPECT_LT(Triangles(), before);
    lamp->SetEnabled(false);
    statics.Update(world);
    EXPECT_EQ(BakedNear({0, 0, 0}), Vec3(0.0f));
}

TEST_F(StaticBatchesTest, FacesResting_onOrInsideAnotherBoxAreLeftOut) {
    // Unlit boxes: one quad a face, so faces can be counted.
    auto add = [&](const char* name, Vec3 at, Vec3 size) {
        Static(name, Primitive::Box, at, size, Vec4(1))->emissive = true;
    };
    add("Floor", {0, -0.5f, 0}, {10, 1, 10});
    statics.Update(world);
    // Six faces of two triangles each.
    EXPECT_EQ(Triangles(), 12u);
    add("Crate on the floor", {0, 0.5f, 0}, {1, 1, 1});          // its bottom rests on the floor
    add("Crate against it", {1, 0.5f, 0}, {1, 1, 1});            // shares a side and rests too
    add("Flush beside the floor", {5.5f, -0.5f, 0}, {1, 1, 1});  // its top is level with the floor's
    statics.Update(world);
    // Each crate keeps four faces (8 triangles) and the flush block five (10), 38 in all. The
    // floor keeps its 12, since its faces are covered only in part.
    EXPECT_EQ(Triangles(), 12u + 8u + 8u + 10u)
        << "the crates lose their bottoms and the side they share; the flush block only the side against the floor";
}

}  // namespace
}  // namespace qh
