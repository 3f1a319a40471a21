#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace qh {

// A look at JSON text before it is parsed: the parser and the dumper recurse once per
// level of nesting, so text nested deeper than a limit is refused before either sees it.
struct JsonTextShape {
    bool tooDeep = false;
    int tooDeepLine = 0;                 // where the nesting first went past the limit
    std::vector<int> topLevelItemLines;  // line of each item of a top-level array
};

// Follows JSON strings through a text fed to it one character at a time, so a scanner can
// pass over what is quoted.
class JsonStringTracker {
public:
    // True when `c` lies inside a string, its closing quote included; an opening quote is not.
    bool Inside(char c) {
        if (!inString_) {
            inString_ = c == '"';
            return false;
        }
        if (escaped_)
            escaped_ = false;
        else if (c == '\\')
            escaped_ = true;
        else if (c == '"')
            inString_ = false;
        return true;
    }

private:
    bool inString_ = false;
    bool escaped_ = false;
};

// Scans `text` (strings and escapes are skipped over); lines count from 1.
JsonTextShape ScanJsonText(std::string_view text, int depthLimit);

// The 1-based line holding byte `offset` of `text`.
int LineAt(std::string_view text, std::size_t offset);

}  // namespace qh
