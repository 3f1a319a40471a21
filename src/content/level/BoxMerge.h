#pragma once
#include <vector>

namespace qh {

// A rectangle of grid cells sharing one label.
struct CellRect {
    int col = 0, row = 0, cols = 0, rows = 0;
    int label = 0;
};

// Covers every labelled cell (label >= 0; -1 is empty) with few rectangles: each grows
// as wide as it can along its row, then down as far as every cell below matches.
std::vector<CellRect> MergeCells(const std::vector<int>& labels, int width, int depth);

// Cuts each rectangle into pieces at most `most` cells along either side.
std::vector<CellRect> SplitRects(const std::vector<CellRect>& rects, int most);

struct Span {
    float a = 0.0f, b = 0.0f;
};

// Joins spans on one line that overlap or touch.
std::vector<Span> MergeSpans(std::vector<Span> spans);

}  // namespace qh
