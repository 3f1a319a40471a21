#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"

namespace qh {

SceneRenderer::SceneRenderer(GlslDialect dialect) : dialect_(dialect) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int coarse = 0; coarse < 2; ++coarse)
        for (int p = 0; p < kPrimitiveCount; ++p) {
            MeshData mesh = BuildPrimitiveMesh(static_cast<Primitive>(p), coarse ? kCoarseDetail : kFullDetail);
            const auto base = static_cast<std::uint32_t>(vertices.size());
            ranges_[static_cast<size_t>(coarse)][static_cast<size_t>(p)] = {
                static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(mesh.indices.size())};
            vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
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
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool SceneRenderer::valid() {
    Variant& v = variants_[0];
    if (!v.program && !v.failed) {
        CameraPass none;
        Use(SurfaceTexture::None, 0, none);  // lit by no lights: the simplest variant
        bound_ = nullptr;
    }
    return v.program != nullptr;
}

std::uint64_t SceneRenderer::TakeTriangleCount() {
    const std::uint64_t n = triangles_;
    triangles_ = 0;
    return n;
}

SceneRenderer::Variant* SceneRenderer::Use(SurfaceTexture texture, int mode, const CameraPass& pass) {
    Variant& v = variants_[static_cast<size_t>(static_cast<int>(texture) * kShadingModes + mode)];
    if (!v.program) {
        if (v.failed) return nullptr;
        const int shading = mode == kEmissive ? 2 : mode == kAmbientOnly ? 1 : 0;
        const std::string defines = "#define PATTERN " + std::to_string(static_cast<int>(texture)) +
                                    "\n#define SHADING " + std::to_string(shading) + "\n#define LIGHTS " +
                                    std::to_string(shading == 0 ? mode : 0) + "\n";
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
        v.program = std::move(program);
    }
    if (bound_ != &v) {
        glUseProgram(v.program->id());
        bound_ = &v;
    }
    if (v.passSerial != passSerial_) SetPassUniforms(v, pass);
    return &v;
}

void SceneRenderer::SetPassUniforms(Variant& v, const CameraPass& pass) {
    v.passSerial = passSerial_;
    v.lightCount = -1;  // the pass's lights are new
    const Mat4 viewProj = pass.projection * pass.view;
    glUniformMatrix4fv(v.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(v.uCameraPos, 1, glm::value_ptr(pass.eye));
    const Vec3 ambient = RenderSettings::ambientColor(), fog = RenderSettings::fogColor();
    glUniform3fv(v.uAmbient, 1, glm::value_ptr(ambient));
    glUniform3fv(v.uFogColor, 1, glm::value_ptr(fog));
    const float density = pass.fog ? RenderSettings::fogDensity() : 0.0f;
    glUniform1f(v.uFogDensity, density * density * 1.4426950f);
}

void SceneRenderer::Draw(const CameraPass& pass) {
    ++passSerial_;
    bound_ = nullptr;
    const glm::ivec4 r = pass.rect;
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see PrimitiveMesh.h
    glDisable(GL_BLEND);
    DrawItems(pass, false);
    if (!pass.transparent.empty()) {
        // Glass: seen from both sides, blended over what is behind it, hiding nothing.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawItems(pass, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawItems(const CameraPass& pass, bool transparent) {
    for (const DrawItem& item : transparent ? pass.transparent : pass.opaque) {
        const MeshRenderer& r = *item.renderer;
        const int mode = r.emissive ? kEmissive : r.castsNoLight ? kAmbientOnly : item.lightCount;
        Variant* v = Use(r.texture, mode, pass);
        if (!v) continue;
        if (mode > 0 && mode <= kMaxLights && (v->lightCount != mode || v->lights != item.lights)) {
            std::array<Vec4, kMaxLights> posRange;
            std::array<Vec3, kMaxLights> color;
            for (int i = 0; i < mode; ++i) {
                const LightItem& l = pass.lights[item.lights[static_cast<size_t>(i)]];
                posRange[static_cast<size_t>(i)] = Vec4(l.position, 1.0f / (l.range * l.range));
                color[static_cast<size_t>(i)] = l.color;
            }
            glUniform4fv(v->uLightPosRange, mode, glm::value_ptr(posRange[0]));
            glUniform3fv(v->uLightColor, mode, glm::value_ptr(color[0]));
            v->lightCount = mode;
            v->lights = item.lights;
        }
        const Range range = ranges_[item.coarse ? 1 : 0][static_cast<size_t>(r.primitive)];
        glUniformMatrix4fv(v->uModel, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(v->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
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
