#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"

namespace qh {

SceneRenderer::SceneRenderer(GlslDialect dialect) : program_(dialect, kSceneVertexShader, kSceneFragmentShader) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int p = 0; p < kPrimitiveCount; ++p) {
        MeshData mesh = BuildPrimitiveMesh(static_cast<Primitive>(p));
        const auto base = static_cast<std::uint32_t>(vertices.size());
        ranges_[p] = {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(mesh.indices.size())};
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

    uModel_ = program_.Uniform("uModel");
    uNormalMatrix_ = program_.Uniform("uNormalMatrix");
    uViewProj_ = program_.Uniform("uViewProj");
    uColor_ = program_.Uniform("uColor");
    uSurface_ = program_.Uniform("uSurface");
    uAmbient_ = program_.Uniform("uAmbient");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogDensity_ = program_.Uniform("uFogDensity");
    uCameraPos_ = program_.Uniform("uCameraPos");
    uLightCount_ = program_.Uniform("uLightCount");
    uLightPosRange_ = program_.Uniform("uLightPosRange");
    uLightColor_ = program_.Uniform("uLightColor");
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

std::uint64_t SceneRenderer::TakeTriangleCount() {
    const std::uint64_t n = triangles_;
    triangles_ = 0;
    return n;
}

void SceneRenderer::Draw(const CameraPass& pass) {
    const glm::ivec4 r = pass.rect;
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!program_.valid()) return;

    glUseProgram(program_.id());
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see PrimitiveMesh.h

    const Mat4 viewProj = pass.projection * pass.view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(pass.eye));
    const Vec3 ambient = RenderSettings::ambientColor(), fog = RenderSettings::fogColor();
    glUniform3fv(uAmbient_, 1, glm::value_ptr(ambient));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(fog));
    glUniform1f(uFogDensity_, pass.fog ? RenderSettings::fogDensity() : 0.0f);
    std::array<Vec4, kMaxLights> posRange{};
    std::array<Vec3, kMaxLights> color{};
    for (int i = 0; i < pass.lightCount; ++i) {
        posRange[i] = Vec4(pass.lights[i].position, pass.lights[i].range);
        color[i] = pass.lights[i].color;
    }
    glUniform1i(uLightCount_, pass.lightCount);
    glUniform4fv(uLightPosRange_, kMaxLights, glm::value_ptr(posRange[0]));
    glUniform3fv(uLightColor_, kMaxLights, glm::value_ptr(color[0]));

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
        const Range range = ranges_[static_cast<int>(r.primitive)];
        const float shading = r.emissive ? 2.0f : r.castsNoLight ? 1.0f : 0.0f;
        const Vec4 surface{static_cast<float>(r.texture), r.textureScale, shading, 0.0f};
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(item.normalMatrix));
        glUniform4fv(uColor_, 1, glm::value_ptr(r.color));
        glUniform4fv(uSurface_, 1, glm::value_ptr(surface));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)));
        triangles_ += range.indexCount / 3;
    }
}

}  // namespace qh
