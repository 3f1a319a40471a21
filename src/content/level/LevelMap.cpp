/*
 * Paints a level into an RGBA pixel buffer on the CPU. DrawLevelMap builds a Painter, whose
 * constructor works out the picture's size from the grid, the number of floors and the legend, and
 * whose Draw fills a Canvas and moves its pixels into the result. The Painter turns cells and
 * world positions into pixels, while the Canvas clips and blends whatever it is handed, so shapes
 * may run off the picture. Later shapes cover earlier ones, which makes the order of the drawing
 * calls the only depth there is.
 */
#include "content/level/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "content/level/PropCatalogue.h"
#include "platform/ui/Font.h"

namespace qh {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr int kCell = 28;  // pixels per grid cell
constexpr int kMargin = 16;
constexpr int kTitle = 30;  // band above each floor for its name
constexpr int kWall = 5;    // wall line thickness
constexpr int kLegendRow = 22;

constexpr Rgb kBackground{28, 28, 34}, kVoid{44, 44, 52}, kWood{196, 168, 120}, kTile{170, 188, 198},
    kWallInk{18, 18, 18}, kDoor{150, 92, 40}, kLocked{225, 30, 30}, kWindow{90, 160, 235}, kGlass{120, 240, 255},
    kStair{150, 150, 150}, kStairInk{60, 60, 60}, kText{235, 235, 235}, kWaypoint{230, 60, 200}, kProp{112, 88, 66},
    kPropEdge{60, 45, 34};

// What each placed kind looks like: its letter and colour; lights and waypoints draw apart.
struct Mark {
    ThingKind kind;
    const char* letter;
    Rgb color;
    const char* meaning;
};

// The legend lists these in this order and its height follows the array's size, so a new row here
// needs no other change to appear. A kind without a row gets no badge.
constexpr Mark kMarks[] = {
    {ThingKind::Player, "S", {40, 200, 70}, "player start"},
    {ThingKind::Enemy, "E", {210, 40, 40}, "enemy"},
    {ThingKind::Key, "K", {240, 200, 40}, "key"},
    {ThingKind::Food, "F", {235, 120, 40}, "food"},
    {ThingKind::Bottle, "b", {40, 120, 70}, "bottle"},
    {ThingKind::Box, "x", {120, 85, 50}, "box"},
    {ThingKind::Bed, "B", {130, 80, 190}, "bed (hide)"},
    {ThingKind::Loot, "L", {250, 170, 0}, "loot"},
    {ThingKind::DeactivationItem, "I", {40, 110, 230}, "deactivation item"},
    {ThingKind::ActivationPoint, "A", {20, 160, 120}, "activation point"},
    {ThingKind::DeactivationPoint, "D", {200, 40, 120}, "deactivation point"},
    {ThingKind::Exit, "H", {20, 220, 110}, "exit (home)"},
};

// Null for a kind without a row, such as a prop or a waypoint; DrawThing takes that as nothing to
// draw.
const Mark* MarkOf(ThingKind kind) {
    for (const Mark& m : kMarks)
        if (m.kind == kind) return &m;
    return nullptr;
}

class Canvas {
public:
    // Every byte starts at 255 and Blend writes only the first three of each pixel, so the picture
    // stays fully opaque. The size is widened before the multiplication so that it is not worked
    // out in int.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 255) {}

    // Mixes c into a pixel by a, where 0 leaves it and 1 or more replaces it. Pixels outside the
    // picture are dropped here, so the shapes below need no clipping of their own. From 100
    // towards 200, a = 0.25 gives 125.
    void Blend(int x, int y, Rgb c, float a = 1.0f) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0.0f) return;
        std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        const float k = std::min(a, 1.0f);
        p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * k);
        p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * k);
        p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * k);
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Blend(x, y, c);
    }
    void Disc(float cx, float cy, float r, Rgb c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // Coverage falls from 1 to 0 over one pixel at the rim, measured from the pixel's
                // centre: with r = 10 a distance of 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
                Blend(x, y, c, r + 0.5f - d);
            }
    }
    // Stamps small round dots along the segment, about two per pixel of length, so that no gap
    // shows. The dots overlap, so with alpha below 1 the colour builds up and the line comes out
    // stronger than alpha alone.
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1.0f, float dash = 0.0f) {
        const float len = std::hypot(x1 - x0, y1 - y0);
        // At least one step, since a line shorter than half a pixel would otherwise divide by zero
        // below.
        const int steps = std::max(1, static_cast<int>(len * 2));
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // With dash = 6 the pattern repeats every 12 pixels: the first 6 are drawn, the rest
            // skipped.
            if (dash > 0.0f && std::fmod(t * len, 2 * dash) > dash) continue;
            const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
            // Offsets are kept within half the width: for width 5 the limit is 6.25, so (2, 1)
            // with 5 is drawn and (2, 2) with 8 is not.
            for (int dy = static_cast<int>(-width); dy <= static_cast<int>(width); ++dy)
                for (int dx = static_cast<int>(-width); dx <= static_cast<int>(width); ++dx)
                    if (static_cast<float>(dx * dx + dy * dy) <= width * width / 4)
                        Blend(static_cast<int>(x) + dx, static_cast<int>(y) + dy, c, alpha);
        }
    }
    // Text of the game's font scaled to `size` pixels; (x, y) is the left of the baseline.
    int Text(std::string_view s, float x, float y, float size, Rgb c) {
        const Font& font = Font::Default();
        if (!font.loaded()) return 0;
        const FontAtlas& atlas = font.atlas();
        const float k = size / Font::kBaseSize;
        float pen = x;
        // NextCodepoint moves i past the character it reads, which is why the loop has no step of
        // its own.
        for (std::size_t i = 0; i < s.size();) {
            const FontGlyph* g = font.Get(NextCodepoint(s, i));
            const int gx0 = static_cast<int>(std::floor(pen + g->x0 * k)),
                      gx1 = static_cast<int>(std::ceil(pen + g->x1 * k));
            const int gy0 = static_cast<int>(std::floor(y + g->y0 * k)),
                      gy1 = static_cast<int>(std::ceil(y + g->y1 * k));
            for (int py = gy0; py < gy1; ++py)
                for (int px = gx0; px < gx1; ++px) {
                    // Works backwards from each picture pixel to a place in the glyph, 0 to 1
                    // across and down, so scaling leaves no holes.
                    const float u = (static_cast<float>(px) + 0.5f - (pen + g->x0 * k)) / ((g->x1 - g->x0) * k);
                    const float v = (static_cast<float>(py) + 0.5f - (y + g->y0 * k)) / ((g->y1 - g->y0) * k);
                    if (u < 0 || v < 0 || u >= 1 || v >= 1) continue;
                    const int ax =
                        std::clamp(static_cast<int>((g->s0 + (g->s1 - g->s0) * u) * atlas.width), 0, atlas.width - 1);
                    const int ay =
                        std::clamp(static_cast<int>((g->t0 + (g->t1 - g->t0) * v) * atlas.height), 0, atlas.height - 1);
                    Blend(px, py, c, atlas.alpha[static_cast<std::size_t>(ay) * atlas.width + ax] / 255.0f);
                }
            pen += g->advance * k;
        }
        return static_cast<int>(pen - x);
    }
    int TextWidth(std::string_view s, float size) const {
        const Font& font = Font::Default();
        if (!font.loaded()) return 0;
        float w = 0;
        for (std::size_t i = 0; i < s.size();) w += font.Get(NextCodepoint(s, i))->advance * size / Font::kBaseSize;
        return static_cast<int>(w);
    }
    // y grows downwards and Text wants a baseline, so the baseline goes 0.36 of the size below the
    // centre, which sets capitals and digits about the middle.
    void CenteredText(std::string_view s, float cx, float cy, float size, Rgb c) {
        Text(s, cx - static_cast<float>(TextWidth(s, size)) / 2, cy + size * 0.36f, size, c);
    }
    // Moves the pixels out, so nothing may be drawn on the canvas afterwards.
    LevelMap Take() { return {w_, h_, std::move(px_)}; }

private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// A lettered disc: what the legend explains.
void Badge(Canvas& canvas, float x, float y, const Mark& m) {
    canvas.Disc(x, y, kCell * 0.36f, {15, 15, 15});
    canvas.Disc(x, y, kCell * 0.30f, m.color);
    canvas.CenteredText(m.letter, x, y, kCell * 0.46f, {255, 255, 255});
}

class Painter {
public:
    explicit Painter(const LevelData& level) : level_(level) {
        const int floors = static_cast<int>(level.floors.size());
        planW_ = level.width * kCell;
        planH_ = level.depth * kCell;
        // The width is at least 602 pixels, which holds three legend columns of 190 even for a
        // tiny level.
        width_ = std::max(kMargin + floors * (planW_ + kMargin), 2 * kMargin + 190 * 3);
        legendTop_ = kMargin + kTitle + planH_ + kMargin;
        const int legendCols = std::max(1, (width_ - kMargin) / 190);
        // The 7 counts the legend's entries that have no Mark: the waypoint, the four kinds of
        // opening, furniture and the stair. It must change together with DrawLegend, or the height
        // no longer fits the rows.
        const int legendItems = static_cast<int>(std::size(kMarks)) + 7;
        // Rows are rounded up: 19 entries in 3 columns take 7. The last 20 pixels are for the
        // task.
        height_ = legendTop_ + ((legendItems + legendCols - 1) / legendCols) * kLegendRow + kMargin + 20;
    }

    LevelMap Draw() {
        Canvas canvas(width_, height_);
        // Points at a local, so the drawing methods work only while Draw is running.
        canvas_ = &canvas;
        canvas.Rect(0, 0, width_, height_, kBackground);
        for (int f = 0; f < static_cast<int>(level_.floors.size()); ++f) DrawFloor(f);
        DrawLegend();
        return canvas.Take();
    }

private:
    float X(int f, float col) const { return static_cast<float>(kMargin + f * (planW_ + kMargin)) + col * kCell; }
    float Y(float row) const { return static_cast<float>(kMargin + kTitle) + row * kCell; }
    // Pixel of a world point on floor f.
    float Px(int f, Vec3 p) const { return X(f, p.x / level_.cellSize); }
    // World z grows northwards while picture rows grow downwards, so z is flipped: with depth 10
    // and 2 m cells, z = 1 is row 9.5, the middle of the bottom row.
    float Py(Vec3 p) const { return Y(static_cast<float>(level_.depth) - p.z / level_.cellSize); }

    void DrawFloor(int f) {
        Canvas& c = *canvas_;
        std::string title = "Floor " + std::to_string(f + 1);
        if (f == 0) title = "Level " + std::to_string(level_.number) + "   " + title;
        c.Text(title, X(f, 0), static_cast<float>(kMargin + kTitle - 9), 17, kText);
        for (int r = 0; r < level_.depth; ++r)
            for (int col = 0; col < level_.width; ++col) DrawCellGround(f, col, r);
        // Walls wait until all ground is down, because their round ends reach a little into the
        // next cell and its ground would cover them.
        for (int r = 0; r < level_.depth; ++r)
            for (int col = 0; col < level_.width; ++col) DrawCellWalls(f, col, r);
        for (const LevelThing& t : level_.things)
            if (t.floor == f && t.kind == ThingKind::Prop) DrawProp(f, t);
        DrawWaypoints(f);
        // The player and the enemy go on top of whatever lies where they stand.
        for (const bool people : {false, true})
            for (const LevelThing& t : level_.things) {
                const bool person = t.kind == ThingKind::Player || t.kind == ThingKind::Enemy;
                if (t.floor == f && person == people) DrawThing(f, t);
            }
    }

    void DrawThing(int f, const LevelThing& t) {
        Canvas& c = *canvas_;
        const Mark* m = MarkOf(t.kind);
        if (!m) return;
        const float x = Px(f, t.position), y = Py(t.position);
        if (t.kind == ThingKind::Player || t.kind == ThingKind::Enemy || t.kind == ThingKind::Bed) {
            // Which way it faces (the bed: where its hiding view looks).
            const float a = t.yaw * 3.14159265f / 180.0f;
            // Yaw 0 points up the picture and 90 to the right. The line is 16.8 pixels long and
            // the badge drawn over it has a radius of 10.1, so only the tip sticks out.
            c.Line(x, y, x + std::sin(a) * kCell * 0.6f, y - std::cos(a) * kCell * 0.6f, 3, m->color);
        }
        Badge(c, x, y, *m);
        if ((t.kind == ThingKind::Bottle || t.kind == ThingKind::Box) && t.name != DefaultObjectName(t.kind))
            c.Text(t.name, x + kCell * 0.4f, y - kCell * 0.3f, 11, kText);
    }

    void DrawCellGround(int f, int col, int r) {
        Canvas& c = *canvas_;
        const Cell cell = level_.At(f, col, r);
        const int x0 = static_cast<int>(X(f, static_cast<float>(col))), y0 = static_cast<int>(Y(static_cast<float>(r)));
        Rgb ground = kVoid;
        if (cell == Cell::WoodFloor || IsWallish(cell)) ground = kWood;
        if (cell == Cell::TileFloor) ground = kTile;
        if (IsStair(cell)) ground = kStair;
        c.Rect(x0, y0, x0 + kCell, y0 + kCell, ground);
        if (IsStair(cell)) {
            int dc = 0, dr = 0;
            StairStep(cell, dc, dr);
            const float cx = static_cast<float>(x0) + kCell / 2.0f, cy = static_cast<float>(y0) + kCell / 2.0f;
            for (int s = 1; s < 4; ++s) {  // treads across the climb
                const float o = (static_cast<float>(s) / 4.0f - 0.5f) * kCell;
                if (dc != 0)
                    c.Line(cx + o, cy - kCell / 2.0f, cx + o, cy + kCell / 2.0f, 1, kStairInk);
                else
                    c.Line(cx - kCell / 2.0f, cy + o, cx + kCell / 2.0f, cy + o, 1, kStairInk);
            }
            const float ax = cx + dc * kCell * 0.35f, ay = cy + dr * kCell * 0.35f;
            c.Line(cx - dc * kCell * 0.3f, cy - dr * kCell * 0.3f, ax, ay, 3, {250, 250, 250});
            // The two barbs go 7 pixels back and 6 to either side. Climbing along +x they end at
            // (ax - 7, ay - 6) and (ax - 7, ay + 6); swapping dc and dr gives the sideways
            // direction.
            c.Line(ax, ay, ax - dc * 7 - dr * 6, ay - dr * 7 - dc * 6, 3, {250, 250, 250});
            c.Line(ax, ay, ax - dc * 7 + dr * 6, ay - dr * 7 + dc * 6, 3, {250, 250, 250});
        }
    }

    // Thin walls along the centre lines, joined to the wallish cells beside them.
    void DrawCellWalls(int f, int col, int r) {
        Canvas& c = *canvas_;
        const Cell cell = level_.At(f, col, r);
        if (!IsWallish(cell)) return;
        const float cx = X(f, static_cast<float>(col) + 0.5f), cy = Y(static_cast<float>(r) + 0.5f);
        Rgb ink = kWallInk;
        float width = kWall;
        // The comma keeps both assignments under the if; a door is 2 pixels wider than a wall, and
        // a padlock on its cell turns it red.
        if (cell == Cell::Door) ink = level_.HasAt(ThingKind::Padlock, f, col, r) ? kLocked : kDoor, width = kWall + 2;
        if (cell == Cell::Window) ink = level_.HasAt(ThingKind::Glass, f, col, r) ? kGlass : kWindow, width = kWall - 1;
        static constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : kDirs) {
            const int nc = col + d[0], nr = r + d[1];
            // At is also asked about cells one step outside the grid here, so it has to answer for
            // them.
            if (!IsWallish(level_.At(f, nc, nr))) continue;
            // Each cell draws its own half of the join, so an opening shows up to its edges.
            c.Line(cx, cy, cx + d[0] * kCell * 0.5f, cy + d[1] * kCell * 0.5f, width, ink);
        }
        // Rounds off corners and keeps a cell with no wallish neighbour visible as a dot.
        c.Disc(cx, cy, width / 2.0f, cell == Cell::Wall ? kWallInk : ink);
        if (cell == Cell::Door && level_.HasAt(ThingKind::Padlock, f, col, r)) {
            c.Disc(cx, cy, kCell * 0.3f, {15, 15, 15});
            c.Disc(cx, cy, kCell * 0.24f, kLocked);
            c.CenteredText("P", cx, cy, kCell * 0.42f, {255, 255, 255});
        }
    }

    // A piece of furniture as the footprint of the box that stops people, turned by its yaw.
    void DrawProp(int f, const LevelThing& t) {
        const PropModel* model = PropCatalogue::Shared().Find(t.prop);
        if (!model) return;
        const float a = t.yaw * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        const float k = kCell / level_.cellSize;  // pixels per metre
        const Vec3 at = model->colliderAt;
        // The collider's offset is turned with the prop: at yaw 90 an offset of 1 m along z
        // becomes 1 m along world x. The next line subtracts because picture y runs against world
        // z.
        const float cx = Px(f, t.position) + (at.x * cs + at.z * sn) * k;
        const float cy = Py(t.position) - (-at.x * sn + at.z * cs) * k;
        const float hx = model->colliderSize.x * k / 2, hz = model->colliderSize.z * k / 2;
        // Half the diagonal covers the box at every angle; the test on u and v then picks its
        // pixels.
        const float reach = std::hypot(hx, hz) + 1;
        for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y)
            for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x) {
                // Back into the prop's own frame: across (u) and front (v).
                const float dx = static_cast<float>(x) + 0.5f - cx, dz = -(static_cast<float>(y) + 0.5f - cy);
                // The inverse of the turn given to the collider's offset, so both must keep the
                // same sense of yaw.
                const float u = std::abs(dx * cs - dz * sn), v = std::abs(dx * sn + dz * cs);
                if (u > hx || v > hz) continue;
                canvas_->Blend(x, y, (u > hx - 1.5f || v > hz - 1.5f) ? kPropEdge : kProp);
            }
    }

    void DrawWaypoints(int f) {
        Canvas& c = *canvas_;
        const std::vector<const LevelThing*> all = level_.All(ThingKind::Waypoint);
        const std::size_t n = all.size();
        // The patrol goes round in file order, back from the last to the first.
        for (std::size_t i = 0; i < n && n > 1; ++i) {
            const LevelThing& a = *all[i];
            // The remainder wraps the last waypoint to the first. A leg between two floors is not
            // drawn as a line; the text further down names its target.
            const LevelThing& b = *all[(i + 1) % n];
            if (a.floor == f && b.floor == f)
                c.Line(Px(f, a.position), Py(a.position), Px(f, b.position), Py(b.position), 2, kWaypoint, 0.8f, 6);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const LevelThing& w = *all[i];
            if (w.floor != f) continue;
            const float x = Px(f, w.position), y = Py(w.position);
            c.Disc(x, y, kCell * 0.32f, {255, 255, 255});
            c.Disc(x, y, kCell * 0.27f, kWaypoint);
            c.CenteredText(std::to_string(i + 1), x, y, kCell * 0.42f, {255, 255, 255});
            // The patrol goes on upstairs or down: say where.
            const LevelThing& next = *all[(i + 1) % n];
            // Numbers are shown from 1: the second waypoint of three, with the third on floor
            // index 1, reads "then 3 on floor 2".
            if (n > 1 && next.floor != f)
                c.Text("then " + std::to_string((i + 1) % n + 1) + " on floor " + std::to_string(next.floor + 1),
                       x + kCell * 0.4f, y + kCell * 0.65f, 12, {110, 0, 95});
        }
    }

    void DrawLegend() {
        Canvas& c = *canvas_;
        // Must be the same sum as in the constructor, which reserves the height from it.
        const int cols = std::max(1, (width_ - kMargin) / 190);
        int item = 0;
        // Hands out slots row by row: with 3 columns, item 4 is column 1 of row 1, at x = 206.
        auto next = [&](float& x, float& y) {
            x = static_cast<float>(kMargin + (item % cols) * 190);
            y = static_cast<float>(legendTop_ + (item / cols) * kLegendRow) + kLegendRow / 2.0f;
            ++item;
        };
        float x = 0, y = 0;
        for (const Mark& m : kMarks) {
            next(x, y);
            Badge(c, x + 10, y, m);
            c.Text(m.meaning, x + 26, y + 5, 13, kText);
        }
        next(x, y);
        c.Disc(x + 10, y, kCell * 0.27f, kWaypoint);
        c.CenteredText("1", x + 10, y, kCell * 0.42f, {255, 255, 255});
        c.Text("waypoint, patrol order", x + 26, y + 5, 13, kText);
        const std::pair<Rgb, const char*> lines[] = {
            {kDoor, "door"}, {kLocked, "padlocked door"}, {kWindow, "window"}, {kGlass, "breakable glass"}};
        for (const auto& [ink, meaning] : lines) {
            next(x, y);
            c.Line(x + 1, y, x + 19, y, kWall + 1, ink);
            c.Text(meaning, x + 26, y + 5, 13, kText);
        }
        next(x, y);
        c.Rect(static_cast<int>(x) + 3, static_cast<int>(y) - 6, static_cast<int>(x) + 17, static_cast<int>(y) + 6,
               kPropEdge);
        c.Rect(static_cast<int>(x) + 5, static_cast<int>(y) - 4, static_cast<int>(x) + 15, static_cast<int>(y) + 4,
               kProp);
        c.Text("furniture", x + 26, y + 5, 13, kText);
        next(x, y);
        c.Rect(static_cast<int>(x) + 2, static_cast<int>(y) - 8, static_cast<int>(x) + 18, static_cast<int>(y) + 8,
               kStair);
        c.Line(x + 10, y + 6, x + 10, y - 6, 2, {250, 250, 250});
        c.Text("stair, arrow climbs", x + 26, y + 5, 13, kText);
        // Language 0 is English. The text sits in the strip the constructor keeps below the
        // legend.
        const std::string task = level_.Text("task", 0);
        if (!task.empty())
            c.Text("Task: " + task, static_cast<float>(kMargin), static_cast<float>(height_ - kMargin), 14, kText);
    }

    const LevelData& level_;
    Canvas* canvas_ = nullptr;
    int planW_ = 0, planH_ = 0, width_ = 0, height_ = 0, legendTop_ = 0;
};

}  // namespace

LevelMap DrawLevelMap(const LevelData& level) { return Painter(level).Draw(); }

}  // namespace qh
