/*
 * Holds the GLSL text for drawing the scene and the UI, and joins a body to the version header its
 * dialect needs. The scene pair is one source cut into variants by BAKED, EYE_LIGHT, SHADING,
 * PATTERN and LIGHTS: the vertex stage places the surface, and the fragment stage multiplies in
 * the pattern, adds lights and mixes towards the fog. Both stages of a program need the same BAKED
 * value, because it decides which varyings pass between them. The UI vertex shader feeds either UI
 * fragment shader, solid or text. No body carries a version line, so each has to pass through
 * WithGlslPrefix before it is compiled.
 */
#include "platform/render/ShaderSource.h"

namespace qh {

// Builds the source by plain concatenation: header, then defines, then body. Nothing is parsed or
// checked, so a misspelt macro or a missing one only shows up when GL compiles the result. The
// views are copied into the string and need not end in a null. Empty defines add nothing, which
// suits the UI shaders, as they test no macros. The scene shaders do test them, and GLSL ES treats
// an undefined name in #if as an error instead of as 0, so a variant should define each macro its
// stage reads, even those that are off.
std::string WithGlslPrefix(GlslDialect dialect, std::string_view body, std::string_view defines) {
    // The version directive has to come before everything but blanks and comments, so it starts
    // the string. GLSL ES gives fragment shaders no default float precision, and without the
    // second line their float declarations would not compile. Using highp also matches the vertex
    // stage's default, which matters because the baked variant declares uniforms such as uAmbient
    // and uCameraPos in both stages, and ES requires their precisions to agree. The header is one
    // line on desktop and three on ES, so with the same defines a compile error in the body is
    // reported two lines later on ES.
    std::string s = dialect == GlslDialect::Desktop330
                        ? "#version 330 core\n"
                        : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Macros must stand ahead of the body, whose #if lines read them from top to bottom. LIGHTS is
    // also the loop bound in pointLights, which is compiled into the fragment shader even when
    // nothing calls it, so emissive variants need a value for it too. It must not exceed 4, the
    // size written out in uLightPosRange and uLightColor; raising kMaxLights means changing those
    // arrays as well.
    s += defines;
    // No separator is added here. The bodies in this file open with a line break, which ends a
    // last define that lacks its own; a body starting straight with code would be glued onto that
    // define.
    s += body;
    // The string owns its text, so a caller handing c_str() to glShaderSource must keep it alive
    // until that call returns; GL takes its own copy.
    return s;
}

// BAKED draws merged static surfaces: world positions, the pattern's coordinates, the
// colour and the light of static lamps come with each vertex, and the lamp carried at the
// eye and the fog are worked out at the vertices too (faces are cut into a 2 m grid), so a
// pixel only reads its pattern, unless a moving light (LIGHTS) reaches the chunk.
const char* const kSceneVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
#if BAKED
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aAlbedo;
layout(location = 4) in vec3 aLight;
uniform vec3 uCameraPos;
uniform float uFogDensity;
uniform vec3 uAmbient;
uniform vec3 uEyeLightColor;
uniform float uEyeLightInvRange2;
out vec2 vUv;
out vec3 vAlbedo;
out vec3 vLit;  // colour × light, before the pattern
out float vFog;
void main() {
    vec3 toEye = uCameraPos - aPosition;
    float d2 = dot(toEye, toEye);
    vFog = exp2(-uFogDensity * d2);
#if SHADING == 2
    vLit = aAlbedo;
#elif SHADING == 1
    vLit = aAlbedo * uAmbient;
#else
    vec3 light = uAmbient + aLight;
#if EYE_LIGHT
    float falloff = clamp(1.0 - d2 * uEyeLightInvRange2, 0.0, 1.0);
    light += uEyeLightColor * (max(dot(aNormal, toEye), 0.0) * inversesqrt(max(d2, 1e-8)) * falloff * falloff);
#endif
    vLit = aAlbedo * light;
#endif
    vWorldPos = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vAlbedo = aAlbedo;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
// Per-object values reach the fragment stage as flat varyings: a software rasterizer copies
// its whole fragment state whenever a fragment uniform changes between draws.
uniform vec4 uColor;
uniform float uPatternScale;
flat out vec4 vColor;
flat out float vPatternScale;
void main() {
    vColor = uColor;
    vPatternScale = uPatternScale;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * world;
}
#endif
)";

// Surface patterns are multipliers on the object's colour, computed on the plane the
// surface mostly faces so walls, floors and ceilings all read right. PATTERN (a
// SurfaceTexture), SHADING (0 lit, 1 ambient only, 2 emissive) and LIGHTS (how many) are
// compiled in: a software rasterizer runs both sides of every branch and pays extra for
// loops of unknown length, so each variant holds only its own path.
const char* const kSceneFragmentShader = R"(
in vec3 vWorldPos;
in vec3 vNormal;
#if BAKED
in vec2 vUv;
in vec3 vAlbedo;
in vec3 vLit;
in float vFog;
#else
flat in vec4 vColor;
flat in float vPatternScale;
#endif
out vec4 fragColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;  // density² × log2(e): fog = exp2(-uFogDensity × distance²)
uniform vec3 uCameraPos;
uniform vec4 uLightPosRange[4];  // position, 1 / range²
uniform vec3 uLightColor[4];
uniform vec3 uEyeLightColor;  // EYE_LIGHT: a lamp carried at the camera
uniform float uEyeLightInvRange2;

float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
// hash at the four lattice corners around p, blended smoothly along the axes marked eased
// and straight along the others: a straight blend is cheaper, and its creases at the cell
// edges don't show where cells are a few pixels across or the noise is faint.
float valueNoise(vec2 p, bvec2 eased) {
    vec2 i = floor(p);
    vec2 w = p - i;
    w = mix(w, w * w * (3.0 - 2.0 * w), eased);
    vec4 k = fract(vec4(i.x, i.x + 1.0, i.y, i.y + 1.0) * vec4(123.34, 123.34, 456.21, 456.21));
    vec4 g = k * (k + 45.32);  // hash's per-axis terms, once per lattice line
    vec4 s = g.xxyy + g.zwzw;  // corners (0,0), (0,1), (1,0), (1,1)
    vec4 h = fract((k.xxyy + s) * (k.zwzw + s));
    vec2 row = mix(h.xy, h.zw, w.x);
    return mix(row.x, row.y, w.y);
}
// 0 on the seams at every integer of two coordinates, 1 between them; f holds their
// fractional parts, w the seams' half widths. Where seams cross, the nearer one decides.
// A straight ramp: seams are a few pixels wide, too few to tell it from a smooth one.
float seams(vec2 f, vec2 w) {
    vec2 d = min(f, 1.0 - f) / w;
    return min(min(d.x, d.y), 1.0);
}
vec2 surfacePlane(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
float pattern(vec2 uv) {
#if PATTERN == 1  // planks: 0.2 m boards, 2.4 m long, staggered
    float across = uv.y * 5.0;
    float board = floor(across);
    float along = uv.x + hash(vec2(board, 7.0)) * 2.4;
    float lengths = along * (1.0 / 2.4);
    float plank = floor(lengths);
    float joint = seams(vec2(across - board, lengths - plank), vec2(0.05, 0.008));
    float tone = 0.75 + 0.3 * hash(vec2(board, plank));
    float grain = 0.88 + 0.12 * valueNoise(vec2(along * 2.0, uv.y * 50.0), bvec2(true, false));
    return mix(0.35, tone * grain, joint);
#elif PATTERN == 2  // tiles: 0.5 m squares with grout
    vec2 cell = uv * 2.0;
    vec2 tile = floor(cell);
    float grout = seams(cell - tile, vec2(0.03));
    return mix(0.5, 0.9 + 0.1 * hash(tile), grout);
#elif PATTERN == 3  // brick: 0.25 × 0.075 m, every other row shifted by half a brick
    float across = uv.y * (1.0 / 0.075);
    float row = floor(across);
    float x = uv.x * 4.0 + fract(row * 0.5);
    float brick = floor(x);
    float mortar = seams(vec2(across - row, x - brick), vec2(0.1, 0.03));
    return mix(0.55, 0.8 + 0.25 * hash(vec2(brick, row)), mortar);
#elif PATTERN == 4  // plaster
    return 0.9 + 0.08 * valueNoise(uv * 3.0, bvec2(true)) + 0.04 * valueNoise(uv * 29.0, bvec2(false));
#elif PATTERN == 5  // noise
    return 0.6 + 0.5 * valueNoise(uv * 6.0, bvec2(true));
#else
    return 1.0;
#endif
}
// The point lights of LIGHTS, diffuse into `light` and Blinn highlights into `specular`.
// Squared distances and inversesqrt throughout: a software rasterizer pays for every
// square root, power and exponential of every fragment.
void pointLights(vec3 n, vec3 v, float nv, inout vec3 light, inout vec3 specular) {
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 l = uLightPosRange[i].xyz - vWorldPos;
        float d2 = dot(l, l);
        float inverse = inversesqrt(max(d2, 1e-8));
        float nl = dot(n, l) * inverse;
        float falloff = clamp(1.0 - d2 * uLightPosRange[i].w, 0.0, 1.0);
        falloff *= falloff;
        float lambert = max(nl, 0.0);
        // Blinn's half vector h = l/|l| + v, never built: n.h = n.l/|l| + n.v, h.h = 2 + 2 l.v/|l|.
        float s = max(nl + nv, 0.0) * inversesqrt(max(2.0 + 2.0 * inverse * dot(l, v), 1e-8));
        s *= s;
        s *= s;
        s *= s;
        s *= s;
        s *= s;  // s^32
        light += uLightColor[i] * (lambert * falloff);
        specular += uLightColor[i] * (0.12 * falloff * s * step(0.0001, lambert));
    }
}
#if BAKED
void main() {
    float surface = pattern(vUv);
    vec3 color = vLit * surface;
#if LIGHTS > 0 && SHADING == 0
    vec3 toEye = uCameraPos - vWorldPos;
    vec3 v = toEye * inversesqrt(max(dot(toEye, toEye), 1e-8));
    vec3 light = vec3(0.0), specular = vec3(0.0);
    pointLights(vNormal, v, dot(vNormal, v), light, specular);  // one face per triangle: a unit normal
    color += vAlbedo * surface * light + specular;
#endif
#if SHADING == 2
    fragColor = vec4(color, 1.0);
#else
    fragColor = vec4(mix(uFogColor, color, vFog), 1.0);
#endif
}
#else
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vColor.rgb * pattern(surfacePlane(vWorldPos * vPatternScale, n));
#if SHADING == 2  // emissive
    fragColor = vec4(albedo, vColor.a);
#else
    vec3 toEye = uCameraPos - vWorldPos;
    float eyeDistance2 = dot(toEye, toEye);
    vec3 light = uAmbient;
    vec3 specular = vec3(0.0);
#if SHADING == 0
    vec3 v = toEye * inversesqrt(max(eyeDistance2, 1e-8));
    float nv = dot(n, v);
#if EYE_LIGHT
    {
        // Its direction is the view direction, so lambert and the half vector come free.
        float falloff = clamp(1.0 - eyeDistance2 * uEyeLightInvRange2, 0.0, 1.0);
        falloff *= falloff;
        float lambert = max(nv, 0.0);
        float s = lambert * lambert;
        s *= s;
        s *= s;
        s *= s;
        s *= s;  // lambert^32
        light += uEyeLightColor * (lambert * falloff);
        specular += uEyeLightColor * (0.12 * falloff * s);
    }
#endif
    pointLights(n, v, nv, light, specular);
#endif
    vec3 color = albedo * light + specular;
    fragColor = vec4(mix(uFogColor, color, exp2(-uFogDensity * eyeDistance2)), vColor.a);
#endif
}
#endif
)";

// Takes positions in pixels from the top left, y down, and turns them into clip space, where y
// points up. On an 800 by 600 screen, (200, 150) gives x = 0.25 * 2 - 1 = -0.5 and y = 1 - 0.25 *
// 2 = 0.5. Neither part of uScreenSize may be zero, as both are divisors. The colour is flat: a
// triangle takes it from one vertex, so its three vertices should agree, and gradients are not
// possible. Depth is the same for everything, so overlapping shapes rely on draw order.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Panels, buttons and other solid shapes are their vertex colour: no texture to sample.
const char* const kUiSolidFragmentShader = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// The glyph atlas is single-channel coverage.
const char* const kUiTextFragmentShader = R"(
in vec2 vUv;
flat in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace qh
