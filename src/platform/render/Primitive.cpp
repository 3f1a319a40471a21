/*
 * Maps primitives to their names and back through one table.
 */
#include "platform/render/Primitive.h"

#include <array>
#include <strings.h>
#include <string>

namespace qh {
namespace {
// Must follow the enum's order, as indices are cast both ways.
constexpr std::array<const char*, kPrimitiveCount> kNames{"Box", "Cylinder", "Capsule", "Sphere", "Quad"};
}

std::optional<Primitive> PrimitiveFromName(std::string_view name) {
    // strcasecmp needs a terminated string, which a view may lack.
    const std::string s(name);
    for (int i = 0; i < kPrimitiveCount; ++i)
        if (strcasecmp(s.c_str(), kNames[i]) == 0) return static_cast<Primitive>(i);
    return std::nullopt;
}

const char* PrimitiveName(Primitive p) { return kNames[static_cast<int>(p)]; }

}  // namespace qh
