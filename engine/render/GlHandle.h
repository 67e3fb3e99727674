/*
 * Move-only owner of one GL name, where 0 stands for nothing owned. The deleter is part of the
 * type.
 */
#pragma once

#include <GLES2/gl2.h>

#include <utility>

namespace engine {

/// Owns one GL object.
template <void (*destroy)(GLuint)>
class GlHandle {
public:
    explicit GlHandle(GLuint id = 0) : id_(id) {}
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept
    {
        // The old object leaves with `other` and is deleted when that dies.
        std::swap(id_, other.id_);
        return *this;
    }
    ~GlHandle()
    {
        if (id_)
            destroy(id_);
    }

    operator GLuint() const { return id_; }

private:
    GLuint id_;
};

// Adapts the count-and-array call to the template's signature.
inline void deleteGlTexture(GLuint id)
{
    glDeleteTextures(1, &id);
}

using GlTexture = GlHandle<deleteGlTexture>;
using GlShader = GlHandle<glDeleteShader>;
using GlProgram = GlHandle<glDeleteProgram>;

} // namespace engine
