#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace qh {

// Unit-sized shapes every model is built from; the transform's scale sizes them.
// Box: 1×1×1 cube. Cylinder: height 1, diameter 1 (y axis). Capsule: height 2, diameter 1
// (y axis). Sphere: diameter 1. Quad: 1×1 in the xy plane, facing -z.
enum class Primitive : std::uint8_t { Box, Cylinder, Capsule, Sphere, Quad };
inline constexpr int kPrimitiveCount = 5;

// "Box", "Cylinder", … as level data spells them (case-insensitive).
std::optional<Primitive> PrimitiveFromName(std::string_view name);
const char* PrimitiveName(Primitive p);

}  // namespace qh
