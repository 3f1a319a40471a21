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
extern const char* const kUiSolidFragmentShader;
extern const char* const kUiTextFragmentShader;

// Lights on one object (the shader variant is chosen by how many reach it), and lights a
// camera pass considers, nearest the eye first.
inline constexpr int kMaxLights = 4;
inline constexpr int kMaxPassLights = 32;

}  // namespace qh
