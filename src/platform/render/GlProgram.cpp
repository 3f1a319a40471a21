/*
 * Compiles both stages from a dialect, defines and a body, links them, and keeps the program's id
 * only when everything succeeded. Construction, destruction and Uniform call GL, so they need a
 * current context.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"

namespace qh {
namespace {

// Returns 0 on failure, a name GL never gives a shader; the constructor tests for it.
GLuint Compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError(std::string("shader compile failed: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
                     std::string_view defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, WithGlslPrefix(dialect, vertexBody, defines));
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    GLuint fs = Compile(GL_FRAGMENT_SHADER, WithGlslPrefix(dialect, fragmentBody, defines));
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            id_ = program;
        } else {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            Debug::LogError(std::string("shader link failed: ") + log);
            glDeleteProgram(program);
        }
    }
    // A shader still attached to the linked program is only marked here; GL frees it along with
    // the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// -1 is also GL's answer for an unknown name, and glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace qh
