#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "content/level/LevelData.h"
#include "content/level/LevelError.h"

namespace qh {

// What a level file may hold; docs/levels.md gives the same figures.
inline constexpr std::size_t kMaxLevelFileBytes = 1u << 20;
inline constexpr int kMaxLevelFloors = 8;
inline constexpr int kMaxLevelGridSide = 128;  // columns, and rows, of one floor
inline constexpr int kMaxLevelCells = 32768;   // cells of all floors together
inline constexpr int kMaxLevelThings = 512;

// Reads a level from its TOML text. `file` names it in errors. On failure `err` says
// where and what, and `out` is left in an unspecified state.
bool ParseLevel(std::string_view text, const std::string& file, LevelData& out, LevelError& err);

// Reads and parses a level file; errors name the file as `path` is written.
bool LoadLevelFile(const std::string& path, LevelData& out, LevelError& err);
// The same, naming the file `label` in errors ("levels/3.toml").
bool LoadLevelFile(const std::string& path, const std::string& label, LevelData& out, LevelError& err);

}  // namespace qh
