/*
 * Draws camera passes with OpenGL from two vertex arrays: one holds every primitive at both levels
 * of detail, the other the merged static geometry. Upload brings the static buffers up to date and
 * must run before a Draw that uses them. Draw clears the pass's rectangle, then submits chunks,
 * opaque objects and glass. Each draw asks Use for the shader variant matching its texture and
 * lighting; variants are compiled on first need and remember the uniforms last sent to them, so
 * repeated values are skipped.
 */
#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatches.h"

namespace qh {
namespace {

// A float vertex attribute of the bound array buffer.
void FloatAttribute(GLuint index, GLint size, std::size_t offset, std::size_t stride) {
    glEnableVertexAttribArray(index);
    // The attribute records the array buffer bound at this moment, so the right one must be bound
    // before the call. The offset is in bytes, passed as a pointer because GL's signature wants
    // one.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

SceneRenderer::SceneRenderer(GlslDialect dialect) : dialect_(dialect) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int coarse = 0; coarse < 2; ++coarse)
        for (int p = 0; p < kPrimitiveCount; ++p) {
            MeshData mesh = BuildPrimitiveMesh(static_cast<Primitive>(p), coarse ? kCoarseDetail : kFullDetail);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // Recorded before the indices are appended, so the current size is where this mesh
            // starts. The first subscript is 0 for the full cut and 1 for the coarse one, as
            // DrawItems expects.
            ranges_[static_cast<size_t>(coarse)][static_cast<size_t>(p)] = {
                static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(mesh.indices.size())};
            vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
            // A mesh counts its vertices from 0, so its indices are shifted past those already
            // packed: after a mesh of 24 vertices, the next one's index 0 becomes 24.
            for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
        }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    FloatAttribute(0, 3, offsetof(MeshVertex, position), sizeof(MeshVertex));
    FloatAttribute(1, 3, offsetof(MeshVertex, normal), sizeof(MeshVertex));
    glBindVertexArray(0);

    glGenVertexArrays(1, &staticVao_);
    glGenBuffers(1, &staticVbo_);
    glGenBuffers(1, &staticLightVbo_);
    glGenBuffers(1, &staticIbo_);
    glBindVertexArray(staticVao_);
    // These buffers have no storage yet. The vertex array remembers their names, and Upload
    // refills the same names, so the attributes need no second setup.
    glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticIbo_);
    FloatAttribute(0, 3, offsetof(BakedVertex, position), sizeof(BakedVertex));
    FloatAttribute(1, 3, offsetof(BakedVertex, normal), sizeof(BakedVertex));
    FloatAttribute(2, 2, offsetof(BakedVertex, uv), sizeof(BakedVertex));
    FloatAttribute(3, 3, offsetof(BakedVertex, albedo), sizeof(BakedVertex));
    // Light sits in a buffer of its own so that a changing lamp rewrites only light values and
    // leaves the geometry alone.
    glBindBuffer(GL_ARRAY_BUFFER, staticLightVbo_);
    FloatAttribute(4, 3, 0, sizeof(Vec3));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &staticIbo_);
    glDeleteBuffers(1, &staticLightVbo_);
    glDeleteBuffers(1, &staticVbo_);
    glDeleteVertexArrays(1, &staticVao_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SceneRenderer::Upload(StaticBatches& statics) {
    // New geometry replaces all three buffers. The light array goes up whole here too, which is
    // why this branch returns without patching ranges.
    if (statics.geometryVersion() != staticGeometryVersion_) {
        staticGeometryVersion_ = statics.geometryVersion();
        glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(statics.vertices().size() * sizeof(BakedVertex)),
                     statics.vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, staticLightVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(statics.light().size() * sizeof(Vec3)),
                     statics.light().data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(staticVao_);  // the index buffer belongs to the vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(statics.indices().size() * sizeof(std::uint32_t)),
                     statics.indices().data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return;
    }
    // Only the chunks a flickering lamp reaches, not the span between them.
    std::uint32_t first = 0, end = 0;
    bool bound = false;
    // Each call yields one half-open range counted in elements, not bytes: first = 100 and end =
    // 160 rewrite 60 entries starting at entry 100.
    while (statics.TakeChangedLight(first, end)) {
        if (!bound) glBindBuffer(GL_ARRAY_BUFFER, staticLightVbo_);
        bound = true;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vec3)),
                        static_cast<GLsizeiptr>((end - first) * sizeof(Vec3)), statics.light().data() + first);
    }
    if (bound) glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Tells whether shaders build at all by compiling the plainest variant on the first call; later
// calls reuse the result. The slot tested here is the one Use fills only because
// SurfaceTexture::None counts as 0.
bool SceneRenderer::valid() {
    Variant& v = variants_[0];
    if (!v.program && !v.failed) {
        CameraPass none;
        Use(SurfaceTexture::None, 0, false, false, none);  // lit by no lights: the simplest variant
        // Makes the next Use bind its program again instead of relying on the one bound here.
        bound_ = nullptr;
    }
    return v.program != nullptr;
}

// Reading resets the counter, so each call reports the triangles submitted since the previous one.
std::uint64_t SceneRenderer::TakeTriangleCount() {
    const std::uint64_t n = triangles_;
    triangles_ = 0;
    return n;
}

// Returns the variant bound and with its pass uniforms set, or null if its program does not build;
// callers then skip the draw. Lights and per-object uniforms are left to the caller.
SceneRenderer::Variant* SceneRenderer::Use(SurfaceTexture texture, int mode, bool baked, bool eyeLit,
                                           const CameraPass& pass) {
    // Dropping the flag here lets unlit draws share one variant whether or not the carried lamp
    // reaches them.
    if (mode > kMaxLights) eyeLit = false;  // unlit modes
    const int kind = (baked ? 2 : 0) + (eyeLit ? 1 : 0);
    // The slot is a mixed-radix number: kind (0 to 3) first, then texture, then mode as the lowest
    // digit. Baked and lit by the eye light is kind 3. Each digit must stay below its count, or
    // two variants would share a slot.
    Variant& v = variants_[static_cast<size_t>(
        (kind * kSurfaceTextureCount + static_cast<int>(texture)) * kShadingModes + mode)];
    if (!v.program) {
        // A failed build is remembered, so it is not compiled again on every draw.
        if (v.failed) return nullptr;
        // A mode up to kMaxLights is itself the number of lights: mode 3 gives SHADING 0 and
        // LIGHTS 3, while kEmissive gives SHADING 2 and LIGHTS 0.
        const int shading = mode == kEmissive ? 2 : mode == kAmbientOnly ? 1 : 0;
        const std::string defines = "#define PATTERN " + std::to_string(static_cast<int>(texture)) +
                                    "\n#define SHADING " + std::to_string(shading) + "\n#define LIGHTS " +
                                    std::to_string(shading == 0 ? mode : 0) + "\n#define BAKED " + (baked ? "1" : "0") +
                                    "\n#define EYE_LIGHT " + (eyeLit ? "1" : "0") + "\n";
        auto program = std::make_unique<GlProgram>(dialect_, kSceneVertexShader, kSceneFragmentShader, defines);
        if (!program->valid()) {
            v.failed = true;
            return nullptr;
        }
        const GlProgram& p = *program;
        v.uModel = p.Uniform("uModel");
        v.uNormalMatrix = p.Uniform("uNormalMatrix");
        v.uViewProj = p.Uniform("uViewProj");
        v.uColor = p.Uniform("uColor");
        v.uPatternScale = p.Uniform("uPatternScale");
        v.uAmbient = p.Uniform("uAmbient");
        v.uFogColor = p.Uniform("uFogColor");
        v.uFogDensity = p.Uniform("uFogDensity");
        v.uCameraPos = p.Uniform("uCameraPos");
        v.uLightPosRange = p.Uniform("uLightPosRange");
        v.uLightColor = p.Uniform("uLightColor");
        v.uEyeLightColor = p.Uniform("uEyeLightColor");
        v.uEyeLightInvRange2 = p.Uniform("uEyeLightInvRange2");
        v.program = std::move(program);
    }
    // Must come before any uniform is sent, because glUniform calls write to the program in use.
    if (bound_ != &v) {
        glUseProgram(v.program->id());
        bound_ = &v;
    }
    if (v.passSerial != passSerial_) SetPassUniforms(v, pass);
    return &v;
}

void SceneRenderer::SetPassUniforms(Variant& v, const CameraPass& pass) {
    v.passSerial = passSerial_;
    // -1 matches no real count, so the next SetLights sends its lights again. Equal indices are
    // not enough to skip that, as they may name different lights in another pass.
    v.lightCount = -1;  // the pass's lights are new
    const Mat4 viewProj = pass.projection * pass.view;
    glUniformMatrix4fv(v.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(v.uCameraPos, 1, glm::value_ptr(pass.eye));
    const Vec3 ambient = RenderSettings::ambientColor(), fog = RenderSettings::fogColor();
    glUniform3fv(v.uAmbient, 1, glm::value_ptr(ambient));
    glUniform3fv(v.uFogColor, 1, glm::value_ptr(fog));
    // A pass without fog sends density 0 to the same program, so it needs no variant of its own.
    const float density = pass.fog ? RenderSettings::fogDensity() : 0.0f;
    glUniform1f(v.uFogDensity, density * density * 1.4426950f);
    if (pass.eyeLight >= 0) {
        const LightItem& eye = pass.lights[static_cast<size_t>(pass.eyeLight)];
        glUniform3fv(v.uEyeLightColor, 1, glm::value_ptr(eye.color));
        // RenderQueue drops lights whose range is not positive, so this does not divide by zero. A
        // range of 10 gives 0.01.
        glUniform1f(v.uEyeLightInvRange2, 1.0f / (eye.range * eye.range));
    }
}

void SceneRenderer::Draw(const CameraPass& pass, const StaticBatches* statics) {
    // A new serial makes the pass uniforms of all variants stale at once; each refreshes its own
    // when next used. bound_ is cleared because other code may have changed the current program
    // since the last pass.
    ++passSerial_;
    bound_ = nullptr;
    const glm::ivec4 r = pass.rect;
    glViewport(r.x, r.y, r.z, r.w);
    // glClear ignores the viewport but obeys the scissor, so this must be set first; otherwise an
    // overlay camera would wipe the main view.
    glScissor(r.x, r.y, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    // glClear also obeys the depth mask: with writes off, the old depths would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see PrimitiveMesh.h
    glDisable(GL_BLEND);
    if (statics && !pass.chunks.empty()) {
        glBindVertexArray(staticVao_);
        DrawChunks(pass, *statics);
        // The rasterizer threads start on the walls while this thread goes on submitting.
        glFlush();
    }
    glBindVertexArray(vao_);
    DrawItems(pass, false);
    if (!pass.transparent.empty()) {
        // Glass: seen from both sides, blended over what is behind it, hiding nothing.
        glEnable(GL_BLEND);
        // Alpha has factors of its own to keep the target opaque: glass of alpha 0.25 over alpha 1
        // gives 0.25 + 0.75 × 1 = 1. With the colour factors it would drop to 0.8125, and that
        // would show in images read back.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawItems(pass, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Lifts the limit so that what is drawn next, such as the UI, is not cut to this camera's
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::SetLights(Variant& v, const CameraPass& pass, const std::array<std::uint8_t, kMaxLights>& lights,
                              int count) {
    // Callers pass the mode as the count, so unlit modes, which lie above kMaxLights, leave here
    // as 0 does. Uniforms stay with their program, so an identical list needs no resending.
    // Comparing whole arrays works because the queue leaves unused slots at 0.
    if (count <= 0 || count > kMaxLights || (v.lightCount == count && v.lights == lights)) return;
    std::array<Vec4, kMaxLights> posRange;
    std::array<Vec3, kMaxLights> color;
    for (int i = 0; i < count; ++i) {
        const LightItem& l = pass.lights[lights[static_cast<size_t>(i)]];
        // The fourth component is the inverse squared range: a range of 4 gives 0.0625.
        posRange[static_cast<size_t>(i)] = Vec4(l.position, 1.0f / (l.range * l.range));
        color[static_cast<size_t>(i)] = l.color;
    }
    glUniform4fv(v.uLightPosRange, count, glm::value_ptr(posRange[0]));
    glUniform3fv(v.uLightColor, count, glm::value_ptr(color[0]));
    v.lightCount = count;
    v.lights = lights;
}

void SceneRenderer::DrawChunks(const CameraPass& pass, const StaticBatches& statics) {
    const std::vector<StaticChunk>& chunks = statics.chunks();
    for (size_t i = 0; i < pass.chunks.size();) {
        const ChunkItem& item = pass.chunks[i];
        const StaticChunk& c = chunks[item.chunk];
        const int mode = c.shading == 2 ? kEmissive : c.shading == 1 ? kAmbientOnly : item.lightCount;
        // Chunks of one look lie side by side in the index buffer: a run of them that are
        // lit alike is one draw.
        std::uint32_t end = c.firstIndex + c.indexCount;
        // Grows the run while the next chunk starts exactly where the last ended and all its state
        // matches. Chunks at index 0 with 300 indices and at 300 with 150 become one draw of 450;
        // one starting at 600 would begin a new run.
        size_t next = i + 1;
        for (; next < pass.chunks.size(); ++next) {
            const ChunkItem& n = pass.chunks[next];
            const StaticChunk& nc = chunks[n.chunk];
            if (nc.firstIndex != end || nc.texture != c.texture || nc.shading != c.shading ||
                n.lightCount != item.lightCount || n.eyeLit != item.eyeLit || n.lights != item.lights)
                break;
            end += nc.indexCount;
        }
        // Advances before the variant is checked, so that skipping a run whose program failed
        // cannot loop forever.
        i = next;
        Variant* v = Use(c.texture, mode, true, item.eyeLit, pass);
        if (!v) continue;
        SetLights(*v, pass, item.lights, mode);
        // GL takes a byte offset into the bound index buffer, so first index 300 becomes 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - c.firstIndex), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
        triangles_ += (end - c.firstIndex) / 3;
    }
}

void SceneRenderer::DrawItems(const CameraPass& pass, bool transparent) {
    for (const DrawItem& item : transparent ? pass.transparent : pass.opaque) {
        const MeshRenderer& r = *item.renderer;
        // Emissive wins over castsNoLight. The queue picks no lights for either, so their light
        // lists are empty.
        const int mode = r.emissive ? kEmissive : r.castsNoLight ? kAmbientOnly : item.lightCount;
        Variant* v = Use(r.texture, mode, false, item.eyeLit, pass);
        if (!v) continue;
        SetLights(*v, pass, item.lights, mode);
        const Range range = ranges_[item.coarse ? 1 : 0][static_cast<size_t>(r.primitive)];
        glUniformMatrix4fv(v->uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(v->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
        // Colour and pattern scale are remembered per variant and sent only on change, across
        // passes too. DrawChunks sends neither, since baked vertices carry their own albedo and
        // uv.
        if (v->color != r.color) {
            glUniform4fv(v->uColor, 1, glm::value_ptr(r.color));
            v->color = r.color;
        }
        if (v->patternScale != r.textureScale) {
            glUniform1f(v->uPatternScale, r.textureScale);
            v->patternScale = r.textureScale;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)));
        triangles_ += range.indexCount / 3;
    }
}

}  // namespace qh
