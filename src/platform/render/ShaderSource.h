#pragma once
#include <string>
#include <string_view>

namespace qh {

// The shaders are written once in the common subset of GLSL 3.30 core and GLSL ES 3.00;
// only the first lines differ.
enum class GlslDialect { Desktop330, Es300 };

// `defines` ("#define X 1\n" lines) go right after the version line.
std::string WithGlslPrefix(GlslDialect dialect, std::string_view body, std::string_view defines = {});

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

inline constexpr int kMaxLights = 8;

}  // namespace qh
