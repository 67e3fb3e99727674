#include "engine/render/Batcher.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

enum Attribute : GLuint { Position, Uv, Tint };

constexpr const char* vertexShader = R"(
    uniform vec2 screen;
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 tint;
    varying vec2 at;
    varying vec4 shade;
    void main() {
        at = uv;
        shade = tint;
        gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    })";

// Half floats cannot address the pixels of a large pack.
constexpr const char* fragmentPrelude = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D sheet;
    varying vec2 at;
    varying vec4 shade;
)";

// The bias keeps the full-size pixels down to half size, where plain filtering is still clean, and sharper.
constexpr const char* paintShader = "void main() { gl_FragColor = texture2D(sheet, at, -0.55) * shade; }";

constexpr const char* plainShader = "void main() { gl_FragColor = shade; }";

constexpr const char* maskShader = R"(
    uniform float threshold;
    void main() {
        if (texture2D(sheet, at).a * shade.a <= threshold)
            discard;
        gl_FragColor = shade;
    })";

void attachShader(GLuint program, GLenum kind, std::initializer_list<const char*> sources)
{
    const GlShader shader{glCreateShader(kind)};
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

GlProgram link(const char* fragmentShader)
{
    GlProgram program{glCreateProgram()};
    attachShader(program, GL_VERTEX_SHADER, {vertexShader});
    attachShader(program, GL_FRAGMENT_SHADER, {fragmentPrelude, fragmentShader});
    glBindAttribLocation(program, Position, "position");
    glBindAttribLocation(program, Uv, "uv");
    glBindAttribLocation(program, Tint, "tint");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char reason[512] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        logLine("The graphics driver refused a shader: %s", reason);
    }
    return program;
}

void setEnabled(GLenum capability, bool on)
{
    (on ? glEnable : glDisable)(capability);
}

} // namespace

Batcher::Batcher()
    : paint_(link(paintShader)), plain_(link(plainShader)), mask_(link(maskShader)),
      white_(Texture::fromImage("white", Image::filled(1, 1, colours::white)))
{
}

void Batcher::beginFrame(const Rect& viewport, std::uint64_t step)
{
    screen_ = viewport.size();
    drawCalls_ = 0;
    textures_.beginFrame(step);

    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Attribute attribute : {Position, Uv, Tint})
        glEnableVertexAttribArray(attribute);
    for (const GLuint program : {GLuint{paint_}, GLuint{plain_}, GLuint{mask_}}) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "screen"), screen_.width, screen_.height);
    }
}

bool Batcher::shows(const Rect& box) const
{
    return box.width > 0 && box.height > 0 && box.intersects({{}, screen_});
}

void Batcher::add(const Material& material, std::span<const Vertex> triangles)
{
    if (material.texture != material_.texture || material.solid != material_.solid)
        flush();
    // Filtering for shrunken pictures is slower but suits the others too, so it need not split the batch.
    const bool shrunken = material.shrunken || (!vertices_.empty() && material_.shrunken);
    material_ = material;
    material_.shrunken = shrunken;
    vertices_.insert(vertices_.end(), triangles.begin(), triangles.end());
}

void Batcher::flush()
{
    if (vertices_.empty())
        return;
    glUseProgram(masking_ ? mask_ : material_.plain ? plain_ : paint_);
    material_.texture->bind(material_.shrunken);
    setEnabled(GL_BLEND, !material_.solid);
    const Vertex& first = vertices_.front();
    glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof first, &first.position);
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof first, &first.uv);
    glVertexAttribPointer(Tint, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof first, &first.colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    ++drawCalls_;
}

// Each open mask has one bit of the stencil buffer.
void Batcher::beginMask(float alphaThreshold)
{
    flush();
    masking_ = true;
    glStencilMask(1u << maskCount_++);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0xff, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(mask_);
    glUniform1f(glGetUniformLocation(mask_, "threshold"), alphaThreshold);
}

void Batcher::endMask()
{
    flush();
    masking_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyMasks();
}

void Batcher::dropMask()
{
    flush();
    --maskCount_;
    applyMasks();
}

void Batcher::applyMasks() const
{
    setEnabled(GL_STENCIL_TEST, maskCount_ > 0);
    glStencilFunc(GL_EQUAL, 0xff, (1u << maskCount_) - 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace engine
