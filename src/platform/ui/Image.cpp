/*
 * Draws a tinted rectangle, or the part of it that the fill amount leaves, through the draw
 * builder. Draw picks the shape by fill method, and the radial case becomes a fan of rim points
 * around the centre. Fingerprint adds the same three fields that Draw reads from the image.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {
namespace {
constexpr float kTwoPi = 6.2831853f;

// Where a ray from the centre at `angle` (clockwise from straight up) leaves the rectangle.
Vec2 RimPoint(const Rect& r, float angle) {
    const Vec2 c = r.center();
    const Vec2 d(std::sin(angle), -std::cos(angle));
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The nearer pair of sides ends the ray. A direction component close to zero is skipped, since
    // dividing by it would blow up and the other pair is hit first.
    float t = 1e30f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, hw / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, hh / std::fabs(d.y));
    return c + d * t;
}

void DrawRadial(UiDrawBuilder& out, const Rect& r, float amount, Vec4 color) {
    const float end = amount * kTwoPi;
    // In a square this is an eighth of a turn. At amount 0.5 the end angle has passed the two
    // right corners, so the rim is top centre, both right corners and bottom centre; at most it
    // holds six points.
    const float corner = std::atan2(r.width, r.height);  // angle of the top-right corner
    const float corners[4] = {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner, kTwoPi - corner};
    const Vec2 cornerPoints[4] = {{r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}, {r.x, r.y}};
    Vec2 rim[6];
    int n = 0;
    rim[n++] = {r.center().x, r.y};
    for (int i = 0; i < 4; ++i)
        if (corners[i] < end) rim[n++] = cornerPoints[i];
    rim[n++] = RimPoint(r, end);
    out.FillFan(r.center(), rim, n, color, false);
}
}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

void Image::Fingerprint(UiFingerprint& f) const {
    f.Add(color);
    f.Add(fillMethod);
    f.Add(fillAmount_);
}

void Image::Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const {
    const Vec4 c = color * ctx.tint;
    const Rect& r = ctx.rect;
    switch (fillMethod) {
        case None:
            out.FillRect(r, c);
            break;
        case Horizontal:
            out.FillRect({r.x, r.y, r.width * fillAmount_, r.height}, c);
            break;
        case Radial360:
            if (fillAmount_ >= 1.0f)
                out.FillRect(r, c);
            else if (fillAmount_ > 0.0f)
                DrawRadial(out, r, fillAmount_, c);
            break;
    }
}

}  // namespace qh
