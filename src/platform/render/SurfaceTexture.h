#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace qh {

// Procedural patterns the fragment shader computes from world coordinates; no image files.
enum class SurfaceTexture : std::uint8_t { None, Planks, Tiles, Brick, Plaster, Noise };
inline constexpr int kSurfaceTextureCount = 6;

// "None", "Planks", … as level data spells them (case-insensitive).
std::optional<SurfaceTexture> SurfaceTextureFromName(std::string_view name);
const char* SurfaceTextureName(SurfaceTexture t);

}  // namespace qh
