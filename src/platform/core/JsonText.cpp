/*
 * Nesting and item lines are found in one loop with a depth counter, not by recursion, so deep
 * text cannot exhaust the stack here.
 */
#include "platform/core/JsonText.h"

#include <algorithm>

namespace qh {

JsonTextShape ScanJsonText(std::string_view text, int depthLimit) {
    JsonTextShape shape;
    int depth = 0;
    int line = 1;
    JsonStringTracker strings;
    bool expectItem = false;  // inside the top-level array, before its next item
    for (char c : text) {
        // Counted before the string check, so a raw newline inside quotes still moves the line on.
        if (c == '\n') ++line;
        if (strings.Inside(c)) continue;
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (expectItem && !blank && c != ']') {
            shape.topLevelItemLines.push_back(line);
            expectItem = false;
        }
        if (c == '[' || c == '{') {
            ++depth;
            if (depth > depthLimit) {
                shape.tooDeep = true;
                shape.tooDeepLine = line;
                return shape;
            }
            if (depth == 1 && c == '[') expectItem = true;
        } else if (c == ']' || c == '}') {
            // Stray closers stop at 0, so they cannot buy extra depth later.
            depth = std::max(0, depth - 1);
        } else if (c == ',' && depth == 1) {
            expectItem = true;
        }
    }
    return shape;
}

int LineAt(std::string_view text, std::size_t offset) {
    // An offset past the end gives the last line.
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace qh
