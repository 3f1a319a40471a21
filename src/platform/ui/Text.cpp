#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/UiDrawBuilder.h"
#include "platform/ui/UiFingerprint.h"

namespace qh {
namespace {
struct Line {
    std::size_t begin = 0, end = 0, next = 0;
    float width = 0.0f;
};

// The next line from `start`: up to a '\n', or, when maxWidth > 0, up to the last space
// that keeps it within maxWidth (a single overlong word is cut where it overflows).
Line NextLine(const Font& font, std::string_view text, std::size_t start, float scale, float maxWidth) {
    Line line{start, start, start, 0.0f};
    float width = 0.0f;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0.0f;
    std::size_t i = start;
    while (i < text.size()) {
        const std::size_t at = i;
        const char32_t c = NextCodepoint(text, i);
        if (c == U'\n') return {start, at, i, width};
        const FontGlyph* g = font.Get(c);
        const float advance = g ? g->advance * scale : 0.0f;
        if (maxWidth > 0.0f && width + advance > maxWidth && at > start && c != U' ') {
            if (lastSpace != std::string_view::npos) return {start, lastSpace, lastSpace + 1, widthAtSpace};
            return {start, at, at, width};
        }
        if (c == U' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        width += advance;
    }
    line.end = line.next = text.size();
    line.width = width;
    return line;
}
// The largest scale up to `scale` (in steps of 10 %, at most eight) at which the text fits
// the rectangle: no word cut, no line wider and no block taller than the rectangle.
float FitScale(const Font& font, std::string_view text, float scale, const Rect& rect, bool wrap) {
    for (int step = 0; step < 8; ++step, scale *= 0.9f) {
        const float maxWidth = wrap ? rect.width : 0.0f;
        int lines = 0;
        bool fits = true;
        for (std::size_t at = 0;;) {
            ++lines;
            const Line l = NextLine(font, text, at, scale, maxWidth);
            if (l.width > rect.width + 0.5f || (l.next == l.end && l.end < text.size())) fits = false;
            at = l.next;
            if (at >= text.size()) break;
        }
        if (fits && font.lineHeight() * scale * static_cast<float>(lines) <= rect.height + 0.5f) return scale;
    }
    return scale;
}
}  // namespace

void Text::Fingerprint(UiFingerprint& f) const {
    f.Add(std::string_view(text));
    f.Add(fontSize);
    f.Add(color);
    f.Add(align);
    f.Add(wrap);
    f.Add(shrinkToFit);
}

void Text::Draw(UiDrawBuilder& out, const UiDrawContext& ctx) const {
    const Font& font = Font::Default();
    const Vec4 c = color * ctx.tint;
    if (text.empty() || !font.loaded() || c.a <= 0.0f || fontSize <= 0.0f) return;
    float scale = fontSize * ctx.scale / Font::kBaseSize;
    if (shrinkToFit) scale = FitScale(font, text, scale, ctx.rect, wrap);
    const float maxWidth = wrap ? ctx.rect.width : 0.0f;
    const std::string_view s(text);

    // Every line moves on by at least one character, so both passes end.
    int lines = 0;
    for (std::size_t at = 0;;) {
        ++lines;
        at = NextLine(font, s, at, scale, maxWidth).next;
        if (at >= s.size()) break;
    }
    const float lineHeight = font.lineHeight() * scale;
    float baseline = ctx.rect.center().y - lineHeight * static_cast<float>(lines) * 0.5f + font.ascent() * scale;

    std::size_t at = 0;
    for (int n = 0; n < lines; ++n) {
        const Line l = NextLine(font, s, at, scale, maxWidth);
        float pen = ctx.rect.x;
        if (align == Center)
            pen = ctx.rect.center().x - l.width * 0.5f;
        else if (align == Right)
            pen = ctx.rect.xMax() - l.width;
        for (std::size_t i = l.begin; i < l.end;) {
            const FontGlyph* g = font.Get(NextCodepoint(s, i), Font::kBaseSize * scale);
            if (!g) continue;
            if (g->x1 > g->x0)
                out.Glyph({pen + g->x0 * scale, baseline + g->y0 * scale},
                          {pen + g->x1 * scale, baseline + g->y1 * scale}, {g->s0, g->t0}, {g->s1, g->t1}, c);
            pen += g->advance * scale;
        }
        baseline += lineHeight;
        at = l.next;
    }
}

}  // namespace qh
