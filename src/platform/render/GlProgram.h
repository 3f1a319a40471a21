#pragma once
#include <string_view>

#include "platform/render/ShaderSource.h"

namespace qh {

// A linked GL program; logs the compiler's message and stays invalid when a stage fails.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
              std::string_view defines = {});
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace qh
