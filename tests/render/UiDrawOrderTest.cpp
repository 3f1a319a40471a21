/*
 * Checks the planner that regroups UI quads into fewer draws without changing the picture. ListOf
 * turns simple shapes into a draw list, Plan orders it, and Planned translates the resulting runs
 * back into shape numbers that can be compared. Hand-written cases fix the grouping rules, random
 * screens test the ordering rule in general, and a broken list tests bad indices. The last test
 * draws a regrouped list on the real renderer and compares pixels, once for each shader dialect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/UiDrawOrder.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiDrawList.h"

namespace qh {
namespace {

// A rectangle of the list: a solid shape, or a glyph when `text`.
struct Shape {
    Rect rect;
    float alpha;
    bool text = false;
};

// Each shape adds one quad, four vertices and six indices, in the order given. Planned depends on
// this to get from an index back to its shape.
UiDrawList ListOf(const std::vector<Shape>& shapes) {
    UiDrawList list;
    UiDrawBuilder out(list);
    for (const Shape& s : shapes) {
        const Vec4 color(1, 1, 1, s.alpha);
        if (s.text) out.Glyph(s.rect.min(), s.rect.max(), {0, 0}, {1, 1}, color);
        else out.FillRect(s.rect, color);
    }
    return list;
}

// The planned runs as kinds with the shapes they draw, in draw order (each shape is a quad
// of four vertices).
struct PlannedRun {
    UiRunKind kind;
    std::vector<int> shapes;
    // Compares the kind and the shapes in sequence, so a run with the right shapes in the wrong
    // order does not match.
    bool operator==(const PlannedRun&) const = default;
};
std::vector<PlannedRun> Planned(const UiDrawOrder& order) {
    std::vector<PlannedRun> runs;
    for (const UiRun& r : order.runs()) {
        PlannedRun p{r.kind, {}};
        // One step per quad. The first index of a quad divided by four is its shape, so index 8
        // means shape 2. A clear has no indices and yields an empty list.
        for (std::uint32_t i = r.firstIndex; i < r.firstIndex + r.indexCount; i += 6)
            p.shapes.push_back(static_cast<int>(order.indices()[i] / 4));
        runs.push_back(p);
    }
    return runs;
}

std::string Describe(const std::vector<PlannedRun>& runs) {
    std::string s;
    for (const PlannedRun& r : runs) {
        // The letter is picked by the kind's number, so the string has to follow the order of the
        // enum.
        s += "OBTC"[static_cast<int>(r.kind)];
        s += "[";
        for (int i : r.shapes) s += std::to_string(i) + " ";
        s += "] ";
    }
    return s;
}

TEST(UiDrawOrder, GroupsShapesOnlyWherePaintersOrderAllows) {
    // Rectangles are x, y, width and height: left ends at x = 100 and right begins at 200. Nothing
    // on one side touches the other, which is what lets a shape move past those listed between.
    const Rect left{0, 0, 100, 50}, leftLabel{10, 10, 40, 20}, right{200, 0, 100, 50}, rightLabel{210, 10, 40, 20};
    using K = UiRunKind;
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        std::vector<PlannedRun> runs;
    };
    const Case cases[] = {
        {"labels on separate panels take one draw for the panels and one for the text",
         {{left, 0.5f}, {leftLabel, 1, true}, {right, 0.5f}, {rightLabel, 1, true}},
         {{K::Blended, {0, 2}}, {K::Text, {1, 3}}}},
        {"a panel over a label stays after it",
         {{left, 0.5f}, {leftLabel, 1, true}, {{30, 0, 100, 50}, 0.5f}},
         {{K::Blended, {0}}, {K::Text, {1}}, {K::Blended, {2}}}},
        {"an opaque banner goes ahead of earlier shapes it does not touch, its label joins the text",
         {{left, 0.5f}, {leftLabel, 1, true}, {right, 1}, {rightLabel, 1, true}},
         {{K::Opaque, {2}}, {K::Blended, {0}}, {K::Text, {1, 3}}}},
        {"an opaque panel over a translucent one stays after it",
         {{left, 0.5f}, {{50, 20, 100, 50}, 1}},
         {{K::Blended, {0}}, {K::Opaque, {1}}}},
        {"an opaque quad over the whole screen is a clear that hides what was listed before it",
         {{left, 0.5f}, {leftLabel, 1, true}, {{-10, -10, 400, 300}, 1}, {rightLabel, 1, true}},
         {{K::Clear, {}}, {K::Text, {3}}}},
        {"a translucent one is blended", {{left, 1}, {{0, 0, 320, 240}, 0.5f}}, {{K::Opaque, {0}}, {K::Blended, {1}}}},
        {"an opaque one a pixel short of the screen is drawn", {{{0, 0, 320, 239}, 1}}, {{K::Opaque, {0}}}},
        {"a glyph over the whole screen is text", {{{0, 0, 320, 240}, 1, true}}, {{K::Text, {0}}}},
        {"shapes far off the screen share the border cells and keep their order",
         {{{5000, 0, 10, 10}, 0.5f}, {{5000, 0, 10, 10}, 1, true}, {{9000, 0, 10, 10}, 0.5f}},
         {{K::Blended, {0}}, {K::Text, {1}}, {K::Blended, {2}}}},
    };
    // One planner serves all the cases, so anything left over from an earlier plan would show up
    // as a mismatch.
    UiDrawOrder order;
    for (const Case& c : cases) {
        order.Plan(ListOf(c.shapes), 320, 240);
        EXPECT_EQ(Planned(order), c.runs) << c.name << ": got " << Describe(Planned(order));
    }
}

// Random screens of overlapping panels and glyphs: every triangle is drawn once, in a run of
// its kind, and any two whose pixels may meet are drawn in the listed order.
TEST(UiDrawOrder, RandomScreensKeepEveryOverlappingPairInOrder) {
    // The seed is fixed, so a failing screen comes back on the next run.
    std::mt19937 rng(7);
    // Positions spill over the edges of the 320×240 screen, but no shape is larger than 120. None
    // can cover the screen and become a clear, which would drop the shapes before it and break the
    // count below.
    std::uniform_real_distribution<float> pos(-40.0f, 360.0f), size(1.0f, 120.0f);
    UiDrawOrder order;
    for (int screen = 0; screen < 200; ++screen) {
        std::vector<Shape> shapes;
        for (int i = 0; i < 40; ++i)
            shapes.push_back({{pos(rng), pos(rng), size(rng), size(rng)}, rng() % 3 == 0 ? 1.0f : 0.5f, rng() % 2 == 0});
        const UiDrawList list = ListOf(shapes);
        order.Plan(list, 320, 240);
        // Holds each shape's place in the draw order, or -1 until it is drawn.
        std::vector<int> drawnAt(shapes.size(), -1);
        int at = 0;
        for (const PlannedRun& r : Planned(order))
            for (int s : r.shapes) {
                ASSERT_EQ(drawnAt[static_cast<std::size_t>(s)], -1) << "shape " << s << " drawn twice";
                drawnAt[static_cast<std::size_t>(s)] = at++;
                const Shape& shape = shapes[static_cast<std::size_t>(s)];
                const UiRunKind kind = shape.text ? UiRunKind::Text
                                       : shape.alpha >= 1.0f ? UiRunKind::Opaque
                                                             : UiRunKind::Blended;
                EXPECT_EQ(r.kind, kind) << "shape " << s;
            }
        // No shape was drawn twice, so an equal index count means none was lost.
        ASSERT_EQ(order.indices().size(), list.indices.size());
        for (std::size_t a = 0; a < shapes.size(); ++a)
            for (std::size_t b = a + 1; b < shapes.size(); ++b) {
                const Rect &ra = shapes[a].rect, &rb = shapes[b].rect;
                // Shared edges count as meeting: a shape ending at x = 10 and one starting there
                // must keep their order too.
                const bool meet = ra.x <= rb.xMax() && rb.x <= ra.xMax() && ra.y <= rb.yMax() && rb.y <= ra.yMax();
                if (meet) {
                    EXPECT_LT(drawnAt[a], drawnAt[b]) << "screen " << screen << ": shapes " << a << ", " << b;
                }
            }
    }
}

TEST(UiDrawOrder, BrokenIndicesAreDrawnLastOverEverythingInsteadOfReadPastTheVertices) {
    UiDrawList list = ListOf({{{0, 0, 10, 10}, 0.5f}, {{200, 200, 10, 10}, 1, true}});
    // The two quads have 8 vertices and 12 indices, so vertex 999 does not exist. The three added
    // indices make 15, and the batch that starts at 400 has nothing to add.
    list.indices.insert(list.indices.end(), {0, 1, 999});
    list.batches.push_back({12, 3, UiTexture::White});
    list.batches.push_back({400, 6, UiTexture::White});  // past the end: nothing to draw
    UiDrawOrder order;
    order.Plan(list, 320, 240);
    ASSERT_EQ(order.indices().size(), 15u);
    ASSERT_FALSE(order.runs().empty());
    EXPECT_EQ(order.runs().back().kind, UiRunKind::Blended);
    // The bad index is passed on unchanged at the very end.
    EXPECT_EQ(order.indices().back(), 999u);
}

// The regrouped draws on the real renderer: a backdrop cleared in its colour, opaque shapes
// exact, a translucent one blended over what lies below, text sampling the atlas, and the
// order kept where shapes overlap, on the desktop and the phone's OpenGL ES shaders alike.
class UiDrawOrderRenderTest : public RenderFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(UiDrawOrderRenderTest, RegroupedDrawsLookLikeTheListedOrder) {
    // Set before DrawUiOverlay, which makes the renderer.
    useGles = GetParam();
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->clearColor = Vec4(0, 0, 0, 1);
    UiDrawList list;
    UiDrawBuilder out(list);
    // The atlas is four texels wide with its left half covered. A u range of 0 to 0.25 therefore
    // gives solid glyphs, and 0.75 to 1 further down gives an empty one.
    out.Glyph({140, 90}, {180, 110}, {0, 0}, {0.25f, 1}, Vec4(1, 1, 1, 1));           // hidden by the next
    out.FillRect({0, 0, kWidth, kHeight}, Vec4(10, 13, 18, 255) / 255.0f);            // an opaque backdrop
    out.FillRect({0, 0, 100, 60}, Vec4(1, 0, 0, 1));                                  // opaque red
    out.Glyph({20, 20}, {60, 40}, {0, 0}, {0.25f, 1}, Vec4(0, 1, 0, 1));              // a green glyph on it
    // Covers x from 40 to 100, so it lies over the right half of both the glyph and the red panel.
    // The left halves stay visible for the other probes.
    out.FillRect({40, 0, 60, 60}, Vec4(0, 0, 1, 0.5f));                               // blue half over both
    out.Glyph({200, 100}, {240, 120}, {0, 0}, {0.25f, 1}, Vec4(1, 1, 1, 1));          // white, elsewhere
    out.FillRect({200, 150, 60, 50}, Vec4(1, 1, 0, 1));                               // opaque yellow, last
    out.Glyph({210, 160}, {250, 180}, {0.75f, 0}, {1, 1}, Vec4(0, 0, 0, 1));          // empty texels on it
    list.version = 1;
    DrawUiOverlay(list);
    struct Probe {
        int x, y;
        Rgb color;
        const char* what;
    };
    // Positions count from the top left. Half blue over green gives 127.5 in both channels, which
    // may round either way; hence 127 and 128 here and a tolerance of 1 below.
    const Probe probes[] = {
        {10, 10, {255, 0, 0}, "the opaque panel, unblended"},
        {30, 30, {0, 255, 0}, "the glyph over it"},
        {50, 30, {0, 127, 128}, "blue over the glyph: the panel is drawn after the text"},
        {80, 10, {127, 0, 128}, "blue over red"},
        {205, 110, {255, 255, 255}, "the far glyph's covered texels"},
        {230, 175, {255, 255, 0}, "empty texels leave the yellow panel as it was"},
        {150, 100, {10, 13, 18}, "the backdrop, over the glyph listed before it"},
    };
    for (const Probe& p : probes) {
        const Rgb got = At(p.x, kHeight - 1 - p.y);
        EXPECT_NEAR(got.r, p.color.r, 1) << p.what;
        EXPECT_NEAR(got.g, p.color.g, 1) << p.what;
        EXPECT_NEAR(got.b, p.color.b, 1) << p.what;
    }
}

// Runs the test once with false and once with true and names the runs by dialect, so a failure
// shows which shaders caused it.
INSTANTIATE_TEST_SUITE_P(Dialects, UiDrawOrderRenderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Es" : "Desktop"; });

}  // namespace
}  // namespace qh
