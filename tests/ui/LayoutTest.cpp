/*
 * Checks where rectangles land on the screen, and that drawing and hit testing agree with the
 * hierarchy. The parameterized test sets one UiRect under the canvas and compares its screenRect
 * with pixels worked out by hand. The other tests nest, hide and stack objects, then compare the
 * draw list with what TopmostAt finds. Positions and sizes are in reference units, which equal
 * pixels only at 1280×720.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace qh::test {
namespace {

// Anchors and pivot are fractions, position and size are reference units, and expected is in
// screen pixels.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    int screenW, screenH;
    Rect expected;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    GameObject* o = world->CreateObject("Widget", canvas);
    auto* r = o->AddComponent<UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    // Read without running a frame, so the rectangle must follow the fields and the screen size at
    // once.
    const Rect got = r->screenRect();
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.width, c.expected.width, 1e-3f) << c.what;
    EXPECT_NEAR(got.height, c.expected.height, 1e-3f) << c.what;
}

// The scale is the smaller of width/1280 and height/720. For 2400×1080 that is 1.5, so the canvas
// is 1600×720 units. The anchor (0.5, 1) is at (800, 720), the offset makes it (800, 710), and
// taking off pivot times size gives (700, 610), or (1050, 915) in pixels. With stretched anchors
// the size is added to the anchored span: 1280 - 40 = 1240 wide, centred at 640, so it starts at
// 20.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTest,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1280, 720, {590, 335, 100, 50}},
        LayoutCase{
            "top-left corner, y down", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1280, 720, {10, 20, 100, 50}},
        LayoutCase{"bottom-right, pivot at its corner",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -10},
                   {100, 50},
                   1280,
                   720,
                   {1170, 660, 100, 50}},
        LayoutCase{
            "stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 1280, 720, {20, 10, 1240, 700}},
        LayoutCase{"scaled twice on a 2560×1440 screen",
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   2560,
                   1440,
                   {20, 40, 200, 100}},
        LayoutCase{"wide phone scales by height",
                   {0.5f, 1},
                   {0.5f, 1},
                   {0.5f, 1},
                   {0, -10},
                   {200, 100},
                   2400,
                   1080,
                   {1050, 915, 300, 150}},
        LayoutCase{"tall tablet scales by width",
                   {0, 0.5f},
                   {0, 0.5f},
                   {0, 0.5f},
                   {0, 0},
                   {128, 72},
                   640,
                   960,
                   {0, 462, 64, 36}}));

TEST_F(UiFixture, ChildrenLayOutInsideTheirParentAndPlainObjectsPassThrough) {
    GameObject* panel = Place("Panel", {100, 100}, {400, 200});
    GameObject* group = world->CreateObject("Group", panel);  // no UiRect: takes the panel's rectangle
    GameObject* child = world->CreateObject("Child", group);
    // Insets are left, top, right, bottom: from the panel's 400×200 at (100, 100) they leave 400 -
    // 40 by 200 - 60 at (110, 120).
    child->AddComponent<UiRect>()->SetStretched(10, 20, 30, 40);
    EXPECT_EQ(child->GetComponent<UiRect>()->screenRect(), (Rect{110, 120, 360, 140}));
}

TEST_F(UiFixture, InactiveObjectsAreNeitherDrawnNorHit) {
    GameObject* panel = Place("Panel", {0, 0}, {200, 200});
    panel->AddComponent<Image>();
    Place("Label", {0, 0}, {200, 200}, panel)->AddComponent<Text>()->text = "Hello";
    Frame();
    EXPECT_FALSE(ui->drawList().indices.empty());
    // The label covers the panel, but a Text takes no hits, so the panel is found.
    EXPECT_EQ(ui->TopmostAt({50, 50}), panel);

    panel->SetActive(false);
    Frame();
    // Hiding the panel must take its child's glyphs along, though the label itself was never
    // switched off.
    EXPECT_TRUE(ui->drawList().indices.empty());
    EXPECT_TRUE(ui->drawList().batches.empty());
    EXPECT_EQ(ui->TopmostAt({50, 50}), nullptr);
}

TEST_F(UiFixture, LaterSiblingsDrawOnTopAndWinTheHit) {
    auto* below = PlaceWidget<Image>("Below", {0, 0}, {200, 200});
    below->color = {1, 0, 0, 1};
    auto* above = PlaceWidget<Image>("Above", {100, 100}, {200, 200});
    above->color = {0, 0, 1, 1};
    auto* label = PlaceWidget<Text>("Label", {100, 100}, {200, 200});  // not a raycast target
    label->text = "x";
    Frame();
    EXPECT_EQ(ui->TopmostAt({150, 150}), &above->gameObject());
    EXPECT_EQ(ui->TopmostAt({50, 50}), &below->gameObject());
    EXPECT_EQ(ui->TopmostAt({250, 250}), &above->gameObject());
    // Drawn in hierarchy order: the red quad's vertices come before the blue ones.
    const auto& v = ui->drawList().vertices;
    // Each plain image is one quad of four vertices, so v[4] opens the second. Colours are packed
    // with red in the lowest byte and alpha in the highest.
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(v[0].rgba, 0xFF0000FFu);
    EXPECT_EQ(v[4].rgba, 0xFFFF0000u);
    EXPECT_EQ(ui->drawList().batches.back().texture, UiTexture::Font);
}

}  // namespace
}  // namespace qh::test
