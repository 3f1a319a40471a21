#pragma once
#include <string>

namespace qh {

// What is wrong with a level file, and where: "levels/1.toml:12: unknown cell 'Q' ...".
struct LevelError {
    std::string file;
    int line = 0;  // 0 when the problem belongs to the whole file
    std::string message;

    std::string ToString() const {
        if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
        return file + ": " + message;
    }
};

}  // namespace qh
