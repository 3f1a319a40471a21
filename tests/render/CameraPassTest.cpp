/*
 * Checks the render queue that a frame produces: which cameras get a pass, in what order and
 * rectangle, and which objects and lights each pass holds. A test builds its scene through the
 * fixture, calls Passes() to step the world one frame, and reads the passes and their opaque and
 * transparent items. Camera selection and the conversions between screen and world are tested
 * directly on the camera. Scene changes reach the queue only with the next frame, so a test that
 * alters the scene has to call Passes() again before it looks.
 */
#include <vector>
#include <string>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/NullRenderService.h"

namespace qh {
namespace {

// Which cameras draw, where and in what order; the null renderer builds the same passes
// as the GL one, so these run without a context.
class CameraPassTest : public RenderFixture {
protected:
    // Creation order matters to callers: with no tagged camera, the first enabled one counts as
    // the main camera. The world owns the object; the pointer is only borrowed.
    Camera* AddCamera(const char* name, Vec3 position, Vec3 euler) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    // Not a plain getter: each call advances the world by a sixtieth of a second. The render
    // service is added on the first call and reused afterwards, so a test may build its scene
    // before there is a renderer. Read what you need from the returned queue before calling again.
    const RenderQueue& Passes() {
        if (!null_) null_ = world.AddService(std::make_unique<NullRenderService>(world));
        world.Frame(1.0f / 60.0f);
        return null_->queue();
    }
    // Owned by the world; null until the first Passes().
    NullRenderService* null_ = nullptr;
};

TEST_F(CameraPassTest, RoomWithHudRunsOnTheNullRenderer) {
    BuildHud();
    BuildRoom();
    Shape("Box", Primitive::Box, {0, 0.5f, 3}, {1, 1, 1}, Vec4(1));
    // Several frames run before the checks, so passes or items piling up from one frame to the
    // next would break the counts below.
    for (int i = 0; i < 3; ++i) Passes();
    const RenderQueue& q = Passes();
    ASSERT_EQ(q.passCount(), 1);
    EXPECT_EQ(q.pass(0).camera, camera);
    // The box is one of the three; the other two come from the shared setup.
    EXPECT_EQ(q.pass(0).opaque.size(), 3u);
    EXPECT_EQ(q.pass(0).lightCount, 1);
    EXPECT_FALSE(world.GetService<UiSystem>()->drawList().batches.empty()) << "the UI still lays out";
}

TEST_F(CameraPassTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Camera* first = AddCamera("First", {0, 0, 0}, {0, 0, 0});
    Camera* tagged = AddCamera("Tagged", {0, 0, 0}, {0, 0, 0});
    // Neither camera is tagged yet, so creation order decides.
    EXPECT_EQ(Camera::main(world), first);
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), tagged);
    // A tagged camera counts only while its object is active. Disabling the component, as done to
    // the other camera below, rules a camera out just the same, and with none left the result is
    // null.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(world), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}

TEST_F(CameraPassTest, OverlayCamerasDrawAfterTheMainViewByDepthInTheirViewports) {
    Camera* main = AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    main->gameObject().tag = "MainCamera";
    Camera* map = AddCamera("Minimap", {0, 110, 0}, {90, 0, 0});
    map->orthographic = true;
    // Viewports are x, y, width and height as fractions of the screen. On 320 × 240 this one gives
    // 0.75 · 320 = 240, 0.7 · 240 = 168, 0.25 · 320 = 80 and 0.3 · 240 = 72, the rectangle
    // expected below.
    map->viewport = {0.75f, 0.7f, 0.25f, 0.3f};
    map->depth = 2;
    Camera* low = AddCamera("Low", {0, 1, 0}, {0, 0, 0});
    // A depth below zero still does not put an overlay ahead of the main view; depth orders the
    // overlays among themselves.
    low->depth = -1;
    low->viewport = {0, 0, 0.2f, 0.2f};
    // A viewport of zero width has nothing to draw into, so four cameras make only three passes.
    AddCamera("Empty", {0, 1, 0}, {0, 0, 0})->viewport = {0.5f, 0.5f, 0, 0.3f};

    const RenderQueue& q = Passes();
    ASSERT_EQ(q.passCount(), 3);
    EXPECT_EQ(q.pass(0).camera, main);
    EXPECT_EQ(q.pass(0).rect, glm::ivec4(0, 0, kWidth, kHeight));
    EXPECT_EQ(q.pass(1).camera, low) << "lower depth first";
    EXPECT_EQ(q.pass(2).camera, map);
    EXPECT_EQ(q.pass(2).rect, glm::ivec4(240, 168, 80, 72));
    EXPECT_FALSE(q.pass(2).fog) << "a map seen from far above is not fogged";
    EXPECT_TRUE(q.pass(0).fog);
}

TEST_F(CameraPassTest, ActiveHidingCameraReplacesTheMainViewFullScreen) {
    Camera* main = AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    main->gameObject().tag = "MainCamera";
    Camera* map = AddCamera("Minimap", {0, 110, 0}, {90, 0, 0});
    map->viewport = {0.75f, 0.7f, 0.25f, 0.3f};
    map->depth = 1;
    GameObject* bed = world.CreateObject("Bed");
    Camera* hide = AddCamera("HideCam", {3, 1, 3}, {0, 180, 0});
    hide->gameObject().transform().SetParent(&bed->transform());
    hide->replacesMainView = true;
    // Deliberately a partial viewport: while this camera stands in for the main view it must be
    // ignored in favour of the full screen.
    hide->viewport = {0.1f, 0.1f, 0.5f, 0.5f};
    // Inactive at first, so the flag alone must not take the view over.
    hide->gameObject().SetActive(false);

    ASSERT_EQ(Passes().passCount(), 2);
    EXPECT_EQ(Passes().pass(0).camera, main);

    hide->gameObject().SetActive(true);
    const RenderQueue& q = Passes();
    // Still two passes: the hiding camera takes the place of the main one and is not added to it.
    ASSERT_EQ(q.passCount(), 2);
    EXPECT_EQ(q.pass(0).camera, hide);
    EXPECT_EQ(q.pass(0).rect, glm::ivec4(0, 0, kWidth, kHeight));
    EXPECT_EQ(q.pass(1).camera, map) << "the minimap stays on top";
    EXPECT_EQ(Camera::main(world), main) << "the player's camera stays the main camera";
}

// Each object is lit by at most four of the lights whose reach meets its bounds, nearest
// first; an object no light reaches is drawn with ambient light only.
TEST_F(CameraPassTest, EachObjectGetsTheNearestFourLightsThatReachIt) {
    AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    for (int i = 0; i < 12; ++i) {
        GameObject* o = world.CreateObject("Lamp");
        o->transform().SetPosition({0, 1, static_cast<float>(2 * i + 2)});  // z = 2, 4, … 24
        auto* l = o->AddComponent<Light>();
        l->intensity = 1;
        // The lamps stand 2 apart and reach 1.5, so neighbouring reaches overlap and a point
        // midway, 1 from both, is lit by two.
        l->range = 1.5f;
    }
    // A light of zero intensity is left out of the pass, which is why 12 lights are counted and
    // not 13.
    world.CreateObject("Dark")->AddComponent<Light>()->intensity = 0;
    struct Case {
        const char* what;
        Vec3 position, scale;
        std::vector<float> lampZ;  // of the lights it gets, in order
    };
    // The wall is 14 long around z = 13, so it spans 6 to 20 and the eight lamps from 6 to 20
    // reach it. Measured from its centre, 12 and 14 are 1 away and 10 and 16 are 3 away, which
    // fills the four places; equal distances keep the lamps' creation order. The box at 12.2 ends
    // at 12.3, which is 1.7 from the lamp at 14 and so out of its reach.
    const std::vector<Case> cases = {
        {"small, between two lamps", {0, 1, 7}, {0.2f, 0.2f, 0.2f}, {6, 8}},
        {"small, beside one lamp", {0.5f, 1, 12.2f}, {0.2f, 0.2f, 0.2f}, {12}},
        {"long wall reached by eight", {0, 1, 13}, {0.4f, 0.4f, 14}, {12, 14, 10, 16}},
        {"far from every lamp", {0, 1, 40}, {0.4f, 0.4f, 0.4f}, {}},
    };
    for (const Case& c : cases) Shape(c.what, Primitive::Box, c.position, c.scale, Vec4(1));
    const CameraPass& p = Passes().pass(0);
    EXPECT_EQ(p.lightCount, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Items are looked up by name, so the check does not depend on the order of the queue.
        const DrawItem* item = nullptr;
        for (const DrawItem& d : p.opaque)
            if (d.renderer->gameObject().name == c.what) item = &d;
        ASSERT_NE(item, nullptr);
        std::vector<float> got;
        // An item holds indices into its pass's light list, of which the first lightCount are
        // valid. The lamps differ only in z, so z tells which one it is, and these small whole
        // numbers compare exactly as floats.
        for (int i = 0; i < item->lightCount; ++i)
            got.push_back(p.lights[item->lights[static_cast<size_t>(i)]].position.z);
        EXPECT_EQ(got, c.lampZ);
    }
}

TEST_F(CameraPassTest, GlassDrawsBackToFront) {
    AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    // Created in neither ascending nor descending order, so only real sorting gives 9, 6, 3. The
    // camera sits at z = 0 looking along +z, which makes depth equal to z.
    for (float z : {3.0f, 9.0f, 6.0f}) {
        GameObject* glass = Shape("Glass", Primitive::Quad, {0, 1, z}, {1, 1, 1}, Vec4(1, 1, 1, 0.4f));
        glass->GetComponent<MeshRenderer>()->transparent = true;
    }
    Shape("Wall", Primitive::Box, {0, 1, 12}, {4, 4, 1}, Vec4(1));

    const CameraPass& p = Passes().pass(0);
    ASSERT_EQ(p.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(p.transparent[0].depth, 9.0f);
    EXPECT_FLOAT_EQ(p.transparent[1].depth, 6.0f);
    EXPECT_FLOAT_EQ(p.transparent[2].depth, 3.0f);
    // Only the wall is here: glass goes into the transparent list and not into both.
    EXPECT_EQ(p.opaque.size(), 1u);
}

// Only what can show is queued: out of the view (behind, beside, beyond the far plane) or
// outside a camera's height band is left out; a large object with a corner in view stays.
TEST_F(CameraPassTest, ObjectsOutOfViewOrOutsideTheHeightBandAreNotDrawn) {
    Camera* main = AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    main->gameObject().tag = "MainCamera";
    main->farClip = 50.0f;
    Camera* map = AddCamera("Minimap", {0, 40, 0}, {90, 0, 0});
    map->orthographic = true;
    // This is half the height of the view, so looking straight down the map covers z from -30 to
    // 30. That takes in the box behind the main camera but not the one at 80.
    map->orthographicSize = 30.0f;
    map->viewport = {0.75f, 0.7f, 0.25f, 0.3f};
    map->heightRange = {0.0f, 3.0f};  // the ground storey
    Shape("Ahead", Primitive::Box, {0, 1, 10}, {1, 1, 1}, Vec4(1));
    Shape("Behind", Primitive::Box, {0, 1, -10}, {1, 1, 1}, Vec4(1));
    Shape("Beside", Primitive::Box, {30, 1, 5}, {1, 1, 1}, Vec4(1));
    Shape("Beyond", Primitive::Box, {0, 1, 80}, {1, 1, 1}, Vec4(1));
    // The centre lies 20 to the side at a depth of only 3, well out of the main view. The wall is
    // kept because of its width of 30, so culling must go by the bounds and not by the centre.
    Shape("WideWall", Primitive::Box, {-20, 1, 3}, {30, 2, 0.2f}, Vec4(1));
    // Spans heights 4 to 5, above the map's band of 0 to 3, while the main camera has no band set
    // and still draws it.
    Shape("Upstairs", Primitive::Box, {0, 4.5f, 10}, {1, 1, 1}, Vec4(1));
    auto names = [](const CameraPass& p) {
        std::vector<std::string> out;
        for (const DrawItem& d : p.opaque) out.push_back(d.renderer->gameObject().name);
        std::sort(out.begin(), out.end());
        return out;
    };
    const RenderQueue& q = Passes();
    ASSERT_EQ(q.passCount(), 2);
    EXPECT_EQ(names(q.pass(0)), (std::vector<std::string>{"Ahead", "Upstairs", "WideWall"}));
    EXPECT_EQ(names(q.pass(1)), (std::vector<std::string>{"Ahead", "Behind", "Beside", "WideWall"}));
}

// A round shape a few pixels across is drawn from the coarse cut; one near the eye, or
// one the eye is inside, from the full one. The screen is 1280 × 720 with a 60° view.
TEST_F(CameraPassTest, RoundShapesSmallOnScreenUseTheCoarseCut) {
    // The choice of cut depends on size in pixels, so the screen size has to be set before the
    // frame runs.
    Screen::SetSize(1280, 720);
    AddCamera("Main", {0, 1, 0}, {0, 0, 0});
    // A radius of 0.25 at distance 3 covers about 0.25 / 3 · 360 / tan 30° = 52 pixels.
    Shape("Near", Primitive::Sphere, {0, 1, 3}, {0.5f, 0.5f, 0.5f}, Vec4(1));
    Shape("Far", Primitive::Sphere, {0, 1, 40}, {0.5f, 0.5f, 0.5f}, Vec4(1));  // ~8 px of radius
    // Radius 2 with its centre only 0.5 from the eye, so the eye is inside.
    Shape("Around", Primitive::Sphere, {0, 1, 0.5f}, {4, 4, 4}, Vec4(1));
    const CameraPass& p = Passes().pass(0);
    ASSERT_EQ(p.opaque.size(), 3u);
    for (const DrawItem& d : p.opaque)
        EXPECT_EQ(d.coarse, d.renderer->gameObject().name == "Far") << d.renderer->gameObject().name;
}

TEST_F(CameraPassTest, ScreenPointsAndRaysAgreeWithTheView) {
    // Moved, turned and tilted, so that a mix-up of axes or a missing offset cannot cancel out.
    Camera* cam = AddCamera("Main", {1, 2, -3}, {10, 30, 0});
    const Vec3 ahead = cam->transform().position() + cam->transform().forward() * 5.0f;
    const Vec3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, kHeight / 2.0f, 1e-3f);
    // The third component is the distance along the view direction, in world units.
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);

    const Vec3 dir = cam->ScreenPointToDirection({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(glm::distance(dir, cam->transform().forward()), 0.0f, 1e-4f);
    // A point on the right of the screen is to the camera's right.
    EXPECT_GT(glm::dot(cam->ScreenPointToDirection({kWidth - 1.0f, kHeight / 2.0f}), cam->transform().right()), 0.3f);
    // Round trip through an off-centre pixel.
    const Vec3 p = cam->ScreenPointToOrigin({40, 200}) + cam->ScreenPointToDirection({40, 200}) * 7.0f;
    // The point lies 7 along the ray through pixel (40, 200), so projecting it has to give that
    // pixel back.
    const Vec3 back = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, 40, 1e-2f);
    EXPECT_NEAR(back.y, 200, 1e-2f);

    // Half the vertical field of view reaches the top edge.
    const float half = glm::radians(cam->fieldOfView / 2);
    // Four units ahead and tan(half) · 4 up lies exactly on the upper edge of the view. It maps to
    // kHeight, so screen y grows upwards.
    const Vec3 top = cam->transform().TransformPoint({0, std::tan(half) * 4, 4});
    EXPECT_NEAR(cam->WorldToScreenPoint(top).y, kHeight, 0.05f);

    cam->orthographic = true;
    cam->orthographicSize = 3;
    // In an orthographic view the size is the half height, so 3 up touches the top edge even 50
    // units away, and the view direction is the same at an off-centre pixel such as (3, 7).
    const Vec3 edge = cam->transform().TransformPoint({0, 3, 50});
    EXPECT_NEAR(cam->WorldToScreenPoint(edge).y, kHeight, 0.05f);
    EXPECT_NEAR(glm::distance(cam->ScreenPointToDirection({3, 7}), cam->transform().forward()), 0.0f, 1e-4f);
}

// Draw matrices are kept between frames: every way of moving a renderer must reach them.
TEST_F(CameraPassTest, ARendererMovedAnyWayIsDrawnWhereItNowIs) {
    AddCamera("Main", {0, 1, 0}, {0, 0, 0})->gameObject().tag = "MainCamera";
    GameObject* holder = world.CreateObject("Holder");
    GameObject* other = world.CreateObject("Other");
    other->transform().SetPosition({0, 0, 20});
    GameObject* box = world.CreateObject("Box", holder);
    box->transform().SetLocalPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>();
    // The cases run in order and each starts from where the last one left the box. Lifting the
    // parent by 2 turns (1, 0, 5) into (1, 2, 5). Re-parenting with false keeps the local
    // position, so under a parent at z = 20 the box is at (1, 0, 25). Doubling that parent's scale
    // gives (2, 0, 10) past z = 20, which is (2, 0, 30).
    struct Case {
        const char* how;
        std::function<void()> move;
        Vec3 expected;
    };
    const Case cases[] = {
        {"itself",
         [&] {
             box->transform().SetLocalPosition({1, 0, 5});
         },
         {1, 0, 5}},
        {"its parent",
         [&] {
             holder->transform().SetPosition({0, 2, 0});
         },
         {1, 2, 5}},
        {"re-parented", [&] { box->transform().SetParent(&other->transform(), false); }, {1, 0, 25}},
        {"new parent scaled", [&] { other->transform().SetLocalScale(Vec3(2.0f)); }, {2, 0, 30}},
    };
    // Draws once before anything moves, so that matrices are already kept and a stale one would
    // show in the first case.
    Passes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.move();
        const RenderQueue& q = Passes();
        ASSERT_EQ(q.pass(0).opaque.size(), 1u);
        // Transforming the local origin leaves just the translation of the draw matrix.
        const Vec3 at = Vec3(q.pass(0).opaque[0].model * Vec4(0, 0, 0, 1));
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace qh
