#include "platform/ui/Font.h"

// The rectangle packer first, so its rectangle type is complete here (the font packer's
// own stand-in has the same size).
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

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
// Places every glyph in the atlas as one packing pass per set would (the base set with
// 2×2 oversampling, then the large set at one sample per pixel in the space left), then
// draws them on a few threads at once: drawing is most of the font's start-up time, and
// each glyph has its own rectangle, so the threads never write the same pixels.
static_assert(sizeof(stbrp_rect) == 6 * sizeof(int));

bool PackAndRender(const stbtt_fontinfo& info, std::vector<stbtt_pack_range>& base,
                   std::vector<stbtt_pack_range>& large, unsigned char* pixels) {
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels, kAtlasSize, kAtlasSize, 0, 1, nullptr)) return false;
    std::vector<stbrp_rect> rects;
    auto place = [&](std::vector<stbtt_pack_range>& set, unsigned int oversample) {
        int count = 0;
        for (const auto& r : set) count += r.num_chars;
        stbtt_PackSetOversampling(&pc, oversample, oversample);
        const std::size_t first = rects.size();
        rects.resize(first + static_cast<std::size_t>(count));
        const int n =
            stbtt_PackFontRangesGatherRects(&pc, &info, set.data(), static_cast<int>(set.size()), rects.data() + first);
        stbtt_PackFontRangesPackRects(&pc, rects.data() + first, n);
    };
    place(base, 2);
    place(large, 1);
    // Pieces of at most 32 glyphs, each with its own rectangles, dealt out in turn.
    struct Piece {
        stbtt_pack_range range;
        stbrp_rect* rects;
    };
    std::vector<Piece> pieces;
    std::size_t at = 0;
    for (const auto* set : {&base, &large})
        for (const stbtt_pack_range& r : *set)
            for (int done = 0; done < r.num_chars; done += 32) {
                stbtt_pack_range part = r;
                part.first_unicode_codepoint_in_range += done;
                part.num_chars = std::min(32, r.num_chars - done);
                part.chardata_for_range += done;
                pieces.push_back({part, rects.data() + at});
                at += static_cast<std::size_t>(part.num_chars);
            }
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<int> drawn(static_cast<std::size_t>(workers), 1);
    auto draw = [&](int worker) {
        stbtt_pack_context own = pc;  // drawing sets its oversampling fields
        for (std::size_t i = static_cast<std::size_t>(worker); i < pieces.size();
             i += static_cast<std::size_t>(workers))
            if (!stbtt_PackFontRangesRenderIntoRects(&own, &info, &pieces[i].range, 1, pieces[i].rects))
                drawn[static_cast<std::size_t>(worker)] = 0;
    };
    {
        std::vector<std::jthread> helpers;
        for (int w = 1; w < workers; ++w) helpers.emplace_back(draw, w);
        draw(0);
    }
    stbtt_PackEnd(&pc);
    return std::all_of(drawn.begin(), drawn.end(), [](int ok) { return ok != 0; });
}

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
    bool ok = PackAndRender(info, ranges, largeRanges, atlas_.alpha.data());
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
