/*
 * Maps SurfaceTexture values to names and back through one table indexed by the enumerator's
 * value, so the table must keep the enum's order.
 */
#include "platform/render/SurfaceTexture.h"

#include <array>
#include <strings.h>
#include <string>

namespace qh {
namespace {
constexpr std::array<const char*, kSurfaceTextureCount> kNames{"None", "Planks", "Tiles", "Brick", "Plaster", "Noise"};
}

std::optional<SurfaceTexture> SurfaceTextureFromName(std::string_view name) {
    // strcasecmp needs a terminated string, which a string_view does not promise.
    const std::string s(name);
    for (int i = 0; i < kSurfaceTextureCount; ++i)
        if (strcasecmp(s.c_str(), kNames[i]) == 0) return static_cast<SurfaceTexture>(i);
    return std::nullopt;
}

const char* SurfaceTextureName(SurfaceTexture t) { return kNames[static_cast<int>(t)]; }

}  // namespace qh
