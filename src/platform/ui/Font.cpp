#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace qh {
namespace {
constexpr int kAtlasSize = 2048;  // 1024×512 is too small for these ranges at 32 px with 2×2 oversampling
struct RangeSpec {
    char32_t first;
    int count;
};
constexpr RangeSpec kRanges[] = {
    {0x20, 95},    // ASCII
    {0xA0, 224},   // Latin-1 Supplement and Latin Extended-A
    {0x400, 256},  // Cyrillic
    {0x2010, 24},  // dashes, quotes, ellipsis
};
// Big texts (the title) get glyphs packed at a large size into the same atlas's free space:
// only ASCII and basic Cyrillic, at one sample per pixel, so the atlas keeps its size.
constexpr RangeSpec kLargeRanges[] = {
    {0x20, 95},
    {0x410, 64},
};
}  // namespace

const Font& Font::Default() {
    static const Font font;
    return font;
}

Font::Font() {
    // Read at its known size: growing the buffer while reading would peak at twice the file.
    std::ifstream in(kPath, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> ttf(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(ttf.data()), static_cast<std::streamsize>(ttf.size()))) ttf.clear();
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Debug::LogError(std::string("font not found or unreadable: ") + kPath);
        return;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBaseSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(-descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    atlas_.width = atlas_.height = kAtlasSize;
    atlas_.alpha.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    int total = 0;
    for (const auto& r : kRanges) total += r.count;
    for (const auto& r : kLargeRanges) total += r.count;
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(total));
    std::vector<stbtt_pack_range> ranges, largeRanges;
    int offset = 0;
    auto add = [&](const auto& specs, float size, std::vector<stbtt_pack_range>& out, std::vector<Range>& index) {
        for (const auto& r : specs) {
            stbtt_pack_range pr{};
            pr.font_size = size;
            pr.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            pr.num_chars = r.count;
            pr.chardata_for_range = packed.data() + offset;
            out.push_back(pr);
            index.push_back({r.first, r.count, offset});
            offset += r.count;
        }
    };
    add(kRanges, kBaseSize, ranges, ranges_);
    add(kLargeRanges, kLargeSize, largeRanges, largeRanges_);
    stbtt_pack_context pc;
    bool ok = stbtt_PackBegin(&pc, atlas_.alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr) != 0;
    if (ok) {
        stbtt_PackSetOversampling(&pc, 2, 2);
        ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        stbtt_PackSetOversampling(&pc, 1, 1);
        ok = ok &&
             stbtt_PackFontRanges(&pc, ttf.data(), 0, largeRanges.data(), static_cast<int>(largeRanges.size())) != 0;
        stbtt_PackEnd(&pc);
    }
    if (!ok) {
        Debug::LogError("font atlas: the glyphs do not fit");
        ranges_.clear();
        largeRanges_.clear();
        return;
    }
    glyphs_.reserve(packed.size());
    const int largeFirst = largeRanges_.front().offset;
    for (int i = 0; i < total; ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, i, &x, &y, &q, 0);
        // Large glyphs are kept in base-size units, so a text lays out the same with either set.
        const float k = i >= largeFirst ? kBaseSize / kLargeSize : 1.0f;
        glyphs_.push_back({q.x0 * k, q.y0 * k, q.x1 * k, q.y1 * k, q.s0, q.t0, q.s1, q.t1,
                           packed[static_cast<std::size_t>(i)].xadvance * k});
    }
    atlas_.version = 1;
}

const FontGlyph* Font::Find(char32_t c, float pixelSize) const {
    // The base set has two samples per pixel: past twice its size it turns soft.
    if (pixelSize > kBaseSize * 2.0f)
        for (const auto& r : largeRanges_)
            if (c >= r.first && c < r.first + static_cast<char32_t>(r.count))
                return &glyphs_[static_cast<std::size_t>(r.offset) + (c - r.first)];
    for (const auto& r : ranges_)
        if (c >= r.first && c < r.first + static_cast<char32_t>(r.count))
            return &glyphs_[static_cast<std::size_t>(r.offset) + (c - r.first)];
    return nullptr;
}

const FontGlyph* Font::Get(char32_t c, float pixelSize) const {
    if (const FontGlyph* g = Find(c, pixelSize)) return g;
    return Find(U'?', pixelSize);
}

char32_t NextCodepoint(std::string_view s, std::size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0)
        extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0)
        extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0)
        extra = 3, cp = b0 & 0x07;
    else
        return kBad;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kBad;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace qh
