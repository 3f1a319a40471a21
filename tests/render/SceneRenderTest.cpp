/*
 * Renders small scenes offscreen and checks the colours that reach the screen. A test places
 * objects, calls Draw, which makes the renderer on its first use, and then samples the read-back
 * pixels through Sees or At. Each Draw replaces the shared pixel buffer, so a colour needed for a
 * comparison is taken before the next one. Choices read while the renderer is being made have to
 * be set before the first Draw; objects, cameras and lights may change between frames. Several
 * tests use emissive shapes as markers because lamps do not alter their colour.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace qh {
namespace {

class SceneRenderTest : public RenderFixture {};

TEST_F(SceneRenderTest, LitRoomShowsEachObjectWhereTheCameraProjectsIt) {
    BuildRoom();
    Shape("Red", Primitive::Box, {1.5f, 0.5f, 3}, {1, 1, 1}, Vec4(0.9f, 0.1f, 0.1f, 1));
    Shape("Blue", Primitive::Sphere, {-1.5f, 0.5f, 3}, {1, 1, 1}, Vec4(0.1f, 0.1f, 0.9f, 1));
    Draw();

    // +x is to the right on screen in the left-handed world.
    const Vec3 red = camera->WorldToScreenPoint({1.5f, 0.5f, 2.5f});
    // The unit shapes are centred at z = 3, so z = 2.5 is their front. Projecting the centre
    // instead would aim at a point hidden inside the shape.
    const Vec3 blue = camera->WorldToScreenPoint({-1.5f, 0.5f, 2.5f});
    EXPECT_GT(red.x, kWidth / 2);
    EXPECT_LT(blue.x, kWidth / 2);
    const Rgb r = AtScreenPoint(red), b = AtScreenPoint(blue);
    // The surface is nine times redder than green (0.9 to 0.1). Asking for a factor of two leaves
    // room for lighting, while the separate floor of 60 keeps a nearly black pixel from passing on
    // ratio alone.
    EXPECT_GT(r.r, 2 * r.g) << r.r << " " << r.g << " " << r.b;
    EXPECT_GT(r.r, 60);
    EXPECT_GT(b.b, 2 * b.r) << b.r << " " << b.g << " " << b.b;
    EXPECT_GT(b.b, 60);

    // The wall and floor are lit grey, not the black clear colour.
    const Rgb wall = Sees({0, 2.5f, 7.9f}), floor = Sees({0, 0, 1});
    // Sums cover three channels, so 60 means an average of 20 out of 255.
    EXPECT_GT(wall.sum(), 60);
    EXPECT_GT(floor.sum(), 60);
    EXPECT_NEAR(wall.r, wall.g, 12);
    // Above the room's far wall there is nothing: the clear colour.
    const Rgb sky = At(kWidth / 2, kHeight - 2);
    // Exact equality works here because nothing is shaded at this pixel; it keeps the black that
    // BuildRoom gave the camera.
    EXPECT_EQ(sky.sum(), 0);
}

// The phone build runs on OpenGL ES 3.0: the same shaders, under their other first lines.
TEST_F(SceneRenderTest, EsContextDrawsTheSameRoom) {
    // Renderer() copies this flag into the window options once, when it creates the service, so
    // setting it after a Draw would change nothing.
    useGles = true;
    BuildRoom();
    Shape("Red", Primitive::Box, {1.5f, 0.5f, 3}, {1, 1, 1}, Vec4(0.9f, 0.1f, 0.1f, 1))
        ->GetComponent<MeshRenderer>()
        ->texture = SurfaceTexture::Brick;
    Shape("Glass", Primitive::Quad, {-1.5f, 1, 3}, {1, 1, 1}, Vec4(0.1f, 0.1f, 0.9f, 0.5f))
        ->GetComponent<MeshRenderer>()
        ->transparent = true;
    Draw();
    // Without this check the test could pass on a desktop context and say nothing about the ES
    // shaders.
    EXPECT_EQ(Renderer().window().dialect(), GlslDialect::Es300);
    // The quad is flat, so it is sampled at its own z = 3, while the box is sampled half a unit in
    // front of its centre.
    const Rgb r = Sees({1.5f, 0.5f, 2.5f}), glass = Sees({-1.5f, 1, 3}), wall = Sees({0, 2.5f, 7.9f});
    EXPECT_GT(r.r, 2 * r.g);
    EXPECT_GT(glass.b, glass.r);
    EXPECT_GT(wall.sum(), 60);
}

TEST_F(SceneRenderTest, HudCanvasDrawsOverTheRoom) {
    BuildHud();
    BuildRoom();
    Shape("Blue", Primitive::Box, {0, 1, 3}, {1, 1, 1}, Vec4(0.1f, 0.1f, 0.9f, 1));
    Draw();
    // At counts rows from the bottom: y = 230 of 240 is row 9 from the top, inside the bar.
    const Rgb bar = At(50, kHeight - 10);  // 100×20 pixels from the top-left corner
    EXPECT_GT(bar.r, 250);
    EXPECT_LT(bar.g + bar.b, 5);
    EXPECT_GT(Sees({0, 1, 2.5f}).b, 60) << "the room is still drawn under the HUD";
    // The label's glyphs: light pixels in the bottom strip that the room alone does not have.
    int bright = 0;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 2; y < 25; ++y) bright += At(x, y).sum() > 600;
    // A sum above 600 of the possible 765 needs an average above 200 per channel, and the
    // comparison adds 1 for each such pixel.
    EXPECT_GT(bright, 30);
}

// The target sits at the camera's own height and depth, four units along +x. It reaches the middle
// of the screen only if a yaw of 90 degrees turns the view from +z to +x.
TEST_F(SceneRenderTest, PositiveYawTurnsTheViewRightAndPositivePitchLooksDown) {
    BuildRoom();
    Shape("Target", Primitive::Box, {4, 1.5f, -2}, {0.6f, 0.6f, 0.6f}, Vec4(0.1f, 0.9f, 0.1f, 1));
    cameraObject->transform().SetEulerAngles({0, 90, 0});
    Draw();
    const Rgb centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.g, 2 * centre.r) << centre.r << " " << centre.g << " " << centre.b;

    // These angles replace the earlier yaw. The floor runs from z = -2 to 10 and so begins right
    // under the camera; row 120 lies just above the middle of the picture, on the +z side, where
    // there is floor to see.
    cameraObject->transform().SetEulerAngles({90, 0, 0});
    Draw();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).sum(), 60) << "looking straight down sees the floor";
}

TEST_F(SceneRenderTest, PointLightsBrightenWithinTheirRangeOnly) {
    BuildRoom();
    // With the room's lamp off, the near lamp and the ambient light are what is left to tell
    // apart.
    light->SetEnabled(false);
    Shape("Box", Primitive::Box, {0, 0.5f, 3}, {1, 1, 1}, Vec4(0.8f, 0.8f, 0.8f, 1));
    GameObject* lamp = world.CreateObject("Near lamp");
    lamp->transform().SetPosition({0, 1, 1.5f});
    Light* near = lamp->AddComponent<Light>();
    // The lamp is at z = 1.5 and the box face at z = 2.5, a full unit away. The sampled point is
    // about 1.12 units from the lamp, so a range of 0.5 misses it and a range of 4 reaches it.
    near->range = 0.5f;  // ends before the box
    const Vec3 face{0, 0.5f, 2.5f};
    Draw();
    const int outOfRange = Sees(face).sum();
    near->range = 4;
    Draw();
    const int inRange = Sees(face).sum();
    near->SetEnabled(false);
    Draw();
    const int ambientOnly = Sees(face).sum();
    // Equal, not merely close: a lamp out of range must add nothing at all. The gain asked for in
    // range, 90 over three channels, is 30 for each.
    EXPECT_EQ(outOfRange, ambientOnly);
    EXPECT_GT(inRange, ambientOnly + 90);
    EXPECT_GT(ambientOnly, 0) << "ambient light keeps a dark room visible";
}

TEST_F(SceneRenderTest, ShadingFlagsAndFog) {
    BuildRoom();
    auto* plain = Shape("Plain", Primitive::Box, {-1.5f, 0.5f, 3}, {1, 1, 1}, Vec4(0.2f, 0.8f, 0.2f, 1))
                      ->GetComponent<MeshRenderer>();
    auto* unlit = Shape("Unlit", Primitive::Box, {0, 0.5f, 3}, {1, 1, 1}, Vec4(0.2f, 0.8f, 0.2f, 1))
                      ->GetComponent<MeshRenderer>();
    auto* glow = Shape("Glow", Primitive::Box, {1.5f, 0.5f, 3}, {1, 1, 1}, Vec4(0.2f, 0.8f, 0.2f, 1))
                     ->GetComponent<MeshRenderer>();
    // Despite its name, the flag is tested for what the surface receives: point lights no longer
    // brighten it.
    unlit->castsNoLight = true;
    glow->emissive = true;
    (void)plain;
    Draw();
    const Rgb p = Sees({-1.5f, 0.5f, 2.5f}), u = Sees({0, 0.5f, 2.5f}), g = Sees({1.5f, 0.5f, 2.5f});
    EXPECT_LT(u.g, p.g) << "no point light on it";
    // An emissive surface shows its colour unshaded: 0.8 × 255 = 204 for green and 0.2 × 255 = 51
    // for red.
    EXPECT_NEAR(g.g, 204, 3) << "its own colour at full strength";
    EXPECT_NEAR(g.r, 51, 3);

    // Thick fog turns a distant wall into the fog colour.
    RenderSettings::SetFogColor({0.0f, 0.0f, 1.0f});
    // Fog settings are global, not part of the world. The fixture's SetUp restores the defaults,
    // which keeps this fog out of the next test.
    RenderSettings::SetFogDensity(2.0f);
    Draw();
    const Rgb wall = Sees({0, 2.5f, 7.9f});
    EXPECT_EQ(wall.r, 0);
    EXPECT_GE(wall.b, 250);
    EXPECT_NEAR(Sees({1.5f, 0.5f, 2.5f}).g, 204, 3) << "emissive surfaces ignore fog";
}

TEST_F(SceneRenderTest, GlassBlendsOverWhatIsBehindIt) {
    BuildRoom();
    Shape("Red", Primitive::Box, {0, 1, 4}, {2, 2, 1}, Vec4(0.9f, 0.1f, 0.1f, 1));
    GameObject* pane = Shape("Glass", Primitive::Quad, {0, 1, 3}, {1.5f, 1.5f, 1}, Vec4(0.1f, 0.2f, 0.9f, 0.5f));
    Draw();
    // The box's front face is at z = 3.5 and the pane at z = 3. The line from the camera to this
    // point crosses the pane, so both frames sample the same pixel, first with the pane opaque in
    // spite of its alpha of 0.5.
    const Rgb without = Sees({0, 1, 3.5f});
    pane->GetComponent<MeshRenderer>()->transparent = true;
    Draw();
    const Rgb through = Sees({0, 1, 3.5f});
    EXPECT_LT(without.r, 40) << "opaque pane hides the box";
    EXPECT_GT(through.r, 40) << "the box shows through the glass";
    EXPECT_GT(through.b, 40) << "tinted by it";
}

TEST_F(SceneRenderTest, CullingMaskHidesLayersTheCameraDoesNotSee) {
    BuildRoom();
    GameObject* marker = Shape("Marker", Primitive::Box, {0, 1, 3}, {1, 1, 1}, Vec4(1, 0, 0, 1));
    marker->GetComponent<MeshRenderer>()->emissive = true;
    marker->layer = 9;
    Draw();
    EXPECT_GT(Sees({0, 1, 2.5f}).r, 240);
    // Clears bit 9 and leaves the other layers visible. The marker stays in the world, so its
    // disappearance comes from the mask alone.
    camera->cullingMask = ~(1 << 9);
    Draw();
    EXPECT_LT(Sees({0, 1, 2.5f}).r, 200);
}

TEST_F(SceneRenderTest, EveryPrimitiveAndSurfaceTextureDraws) {
    BuildRoom();
    const Primitive primitives[] = {Primitive::Box, Primitive::Cylinder, Primitive::Capsule, Primitive::Sphere,
                                    Primitive::Quad};
    float x = -3;
    for (Primitive p : primitives) {
        Shape("Shape", p, {x, 1, 3}, {0.8f, 0.8f, 0.8f}, Vec4(0.1f, 0.1f, 0.1f, 1))
            ->GetComponent<MeshRenderer>()
            ->emissive = true;
        x += 1.5f;
    }
    Draw();
    x = -3;
    for (Primitive p : primitives) {
        // The shapes are darker than the room: 0.1 × 255 is about 26 per channel, under the limit
        // of 30. A shape that failed to draw would let the brighter room through. The quad, last
        // at x = 3, lies behind the sampled z = 2.6, but the line of sight still meets it at about
        // x = 3.26, within its edge at 3.4.
        EXPECT_LT(Sees({x, 1, 2.6f}).sum(), 3 * 30) << PrimitiveName(p) << " is drawn, facing the camera";
        x += 1.5f;
    }

    // Each pattern varies over a plain wall, and none of them blacks it out.
    auto* wall = world.Find("BackWall")->GetComponent<MeshRenderer>();
    // Numbers from 1 up are cast straight to the enum, so its values have to stay consecutive.
    for (int t = 1; t < kSurfaceTextureCount; ++t) {
        wall->texture = static_cast<SurfaceTexture>(t);
        Draw();
        // The extremes start reversed, so the first sample sets both.
        int lo = 255 * 3, hi = 0;
        for (float wx = -3; wx <= 3; wx += 0.05f)
            for (float wy = 1.5f; wy <= 3.5f; wy += 0.25f) {
                const int s = Sees({wx, wy, 7.9f}).sum();
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
        EXPECT_GT(hi - lo, 10) << SurfaceTextureName(wall->texture);
        EXPECT_GT(lo, 15) << SurfaceTextureName(wall->texture);
    }
}

TEST_F(SceneRenderTest, MinimapDrawsInItsCornerAndAHidingCameraTakesTheScreen) {
    BuildRoom();
    GameObject* marker = Shape("EnemyArrow", Primitive::Box, {0, 0.5f, 3}, {1, 1, 1}, Vec4(1, 0, 0, 1));
    marker->GetComponent<MeshRenderer>()->emissive = true;
    GameObject* mapObject = world.CreateObject("MinimapCamera");
    mapObject->transform().SetPosition({0, 110, 3});
    mapObject->transform().SetEulerAngles({90, 0, 0});
    Camera* map = mapObject->AddComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 1;  // the marker fills the whole map
    map->viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    map->depth = 1;
    // The main camera drops layer 10 while the map camera keeps its default mask, so the marker's
    // layer separates the two views.
    camera->cullingMask = ~(1 << 10);
    marker->layer = 10;  // only the map shows it
    Draw();
    // The map's viewport covers x from 240 to 320 and y from 180 to 240, and this is its centre.
    const Rgb corner = At(280, 210);
    EXPECT_GT(corner.r, 240);
    EXPECT_LT(corner.g, 10);
    EXPECT_LT(At(kWidth / 2, kHeight / 2).r, 200) << "the main view does not show the marker";

    // A hiding place's camera looking at a green wall replaces the room view.
    Shape("Green", Primitive::Box, {0, 1, -20}, {6, 6, 0.2f}, Vec4(0, 1, 0, 1))
        ->GetComponent<MeshRenderer>()
        ->emissive = true;
    GameObject* hideObject = world.CreateObject("HideCam");
    hideObject->transform().SetPosition({0, 1, -17});
    hideObject->transform().SetEulerAngles({0, 180, 0});
    Camera* hide = hideObject->AddComponent<Camera>();
    hide->replacesMainView = true;
    // Asks for a quarter of the screen, yet the probes below expect green near three corners and
    // in the middle: a camera that replaces the main view fills the screen whatever its viewport
    // says.
    hide->viewport = {0, 0, 0.5f, 0.5f};
    Draw();
    for (Rgb p : {At(5, 5), At(kWidth - 5, 5), At(kWidth / 2, kHeight / 2), At(5, kHeight - 5)}) {
        EXPECT_GT(p.g, 240);
        EXPECT_LT(p.r, 10);
    }
    EXPECT_GT(At(280, 210).r, 240) << "the map is still drawn on top";
}

}  // namespace
}  // namespace qh
