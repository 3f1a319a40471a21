#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace qh {

// A glyph of the atlas at the base size: its quad relative to the pen on the baseline
// (y down) and its texture coordinates.
struct FontGlyph {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
    float advance;
};

// DejaVu Sans packed once per process into one alpha atlas: ASCII, Latin-1, Latin
// Extended-A, Cyrillic and common punctuation, which covers all ten game languages.
class Font {
public:
    static constexpr float kBaseSize = 32.0f;
    static constexpr float kLargeSize = 128.0f;  // a second, smaller set for texts drawn big
    static constexpr const char* kPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static const Font& Default();

    const FontAtlas& atlas() const { return atlas_; }
    bool loaded() const { return !glyphs_.empty(); }
    // nullptr when the character is not in the atlas. pixelSize is the drawn size: big
    // texts get the large set's glyph where it has one. Metrics are always at the base size.
    const FontGlyph* Find(char32_t c, float pixelSize = kBaseSize) const;
    // Falls back to '?' for characters outside the atlas.
    const FontGlyph* Get(char32_t c, float pixelSize = kBaseSize) const;
    float ascent() const { return ascent_; }    // above the baseline, base size
    float descent() const { return descent_; }  // below the baseline (positive), base size
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    struct Range {
        char32_t first;
        int count;
        int offset;  // index of the first glyph in glyphs_
    };

private:
    Font();
    FontAtlas atlas_;
    std::vector<FontGlyph> glyphs_;
    std::vector<Range> ranges_, largeRanges_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

// Next code point of UTF-8 text starting at byte i; advances i. Malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i);

}  // namespace qh
