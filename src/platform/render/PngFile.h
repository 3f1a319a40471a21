#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qh {

// Writes RGBA8 pixels (rows from the top) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace qh
