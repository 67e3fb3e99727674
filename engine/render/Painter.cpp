/*
 * Draws a frame's batches in the order given, through three GL programs: textured, plain and mask.
 * The masking state is changed only where it differs from the previous batch's, while program,
 * texture and blending are set for each batch. Masks live in the stencil buffer: a mask's shapes
 * write its bit there without touching the colours, and later shapes are tested against the bits
 * of all open masks.
 */
#include "engine/render/Painter.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Fixed locations, the same in each program, so the arrays need enabling only once a frame.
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

// Takes no texture sample, so the batch's texture has no effect on the result.
constexpr const char* plainShader = "void main() { gl_FragColor = shade; }";

// A discarded pixel never reaches the stencil operation, so its bit stays clear. Alpha equal to
// the threshold is discarded as well.
constexpr const char* maskShader = R"(
    uniform float threshold;
    void main() {
        if (texture2D(sheet, at).a * shade.a <= threshold)
            discard;
        gl_FragColor = shade;
    })";

void attachShader(GLuint program, GLenum kind, std::initializer_list<const char*> sources)
{
    // The handle deletes the shader on return, but GL keeps an attached shader for as long as its
    // program needs it.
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
    // Locations take effect at linking, so they are bound before it.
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

// Needs a current GL context.
Painter::Painter() : paint_(link(paintShader)), plain_(link(plainShader)), mask_(link(maskShader)) {}

void Painter::paint(const Rect& viewport, std::span<const Batch> batches)
{
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // Clearing obeys the colour mask, which the previous frame may have left off after a mask
    // section.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DITHER);
    // Colours are premultiplied by alpha, so the source is added in full.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Attribute attribute : {Position, Uv, Tint})
        glEnableVertexAttribArray(attribute);
    // Uniforms belong to a program and are set on the one in use, so each gets the screen size.
    for (const GLuint program : {GLuint{paint_}, GLuint{plain_}, GLuint{mask_}}) {
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "screen"), viewport.width, viewport.height);
    }

    // Empty at first, which differs from any masking, so the first batch always sets the state.
    std::optional<Masking> masking;
    for (const Batch& batch : batches) {
        if (std::exchange(masking, batch.masking) != batch.masking)
            apply(batch.masking);
        draw(batch);
    }
}

// Each open mask has one bit of the stencil buffer.
void Painter::apply(const Masking& masking) const
{
    const bool shown = !masking.threshold;
    glColorMask(shown, shown, shown, shown);
    setEnabled(GL_STENCIL_TEST, masking.depth > 0);
    if (shown) {
        // Compares the lowest `depth` bits with ones. At depth 2 the mask is binary 11, so a pixel
        // shows only where both windows are open.
        glStencilFunc(GL_EQUAL, 0xff, (1u << masking.depth) - 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    }
    // Confines both the clearing and the writing to this mask's own bit, for example 4 at depth 3,
    // so that the outer masks' bits survive.
    glStencilMask(1u << (masking.depth - 1));
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 0xff, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glUseProgram(mask_);
    glUniform1f(glGetUniformLocation(mask_, "threshold"), *masking.threshold);
}

void Painter::draw(const Batch& batch) const
{
    const Material& material = batch.material;
    glUseProgram(batch.masking.threshold ? mask_ : material.plain ? plain_ : paint_);
    material.texture->bind(material.filter);
    setEnabled(GL_BLEND, !material.solid);
    // The batch must have at least one vertex. The pointers lead straight into its memory, which
    // GL reads during the draw call, so no array buffer may be bound.
    const Vertex& first = batch.vertices.front();
    glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof first, &first.position);
    glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof first, &first.uv);
    // Normalised, so that a channel of 255 reaches the shader as 1.
    glVertexAttribPointer(Tint, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof first, &first.colour);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
}

} // namespace engine
