/*
 * Turns a labelled cell grid into few rectangles, cuts rectangles down to a largest size, and
 * joins spans on a line. The functions share no state and do not call one another; the output of
 * MergeCells can go straight into SplitRects, since both speak in CellRect.
 */
#include "content/level/BoxMerge.h"

#include <algorithm>

namespace qh {

// `most` must be at least 1, or the loops do not advance. Ten columns with `most` 4 give pieces 4,
// 4 and 2 wide.
std::vector<CellRect> SplitRects(const std::vector<CellRect>& rects, int most) {
    std::vector<CellRect> out;
    for (const CellRect& r : rects)
        for (int dr = 0; dr < r.rows; dr += most)
            for (int dc = 0; dc < r.cols; dc += most)
                out.push_back(
                    {r.col + dc, r.row + dr, std::min(most, r.cols - dc), std::min(most, r.rows - dr), r.label});
    return out;
}

std::vector<CellRect> MergeCells(const std::vector<int>& labels, int width, int depth) {
    std::vector<CellRect> out;
    std::vector<bool> used(labels.size(), false);
    auto at = [&](int c, int r) { return static_cast<size_t>(r * width + c); };
    for (int r = 0; r < depth; ++r)
        for (int c = 0; c < width; ++c) {
            const int label = labels[at(c, r)];
            if (label < 0 || used[at(c, r)]) continue;
            int cols = 1;
            while (c + cols < width && labels[at(c + cols, r)] == label && !used[at(c + cols, r)]) ++cols;
            int rows = 1;
            // A row below joins whole or not at all, so the shape stays a rectangle.
            for (; r + rows < depth; ++rows) {
                bool match = true;
                for (int k = 0; k < cols && match; ++k)
                    match = labels[at(c + k, r + rows)] == label && !used[at(c + k, r + rows)];
                if (!match) break;
            }
            for (int dr = 0; dr < rows; ++dr)
                for (int k = 0; k < cols; ++k) used[at(c + k, r + dr)] = true;
            out.push_back({c, r, cols, rows, label});
        }
    return out;
}

std::vector<Span> MergeSpans(std::vector<Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.a < y.a; });
    std::vector<Span> out;
    constexpr float kTouch = 1e-4f;
    for (const Span& s : spans) {
        // The max keeps a span that swallows the next one: 0 to 5 followed by 1 to 2 stays 0 to 5.
        if (!out.empty() && s.a <= out.back().b + kTouch)
            out.back().b = std::max(out.back().b, s.b);
        else
            out.push_back(s);
    }
    return out;
}

}  // namespace qh
