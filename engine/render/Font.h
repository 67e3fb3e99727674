#pragma once

#include "engine/render/Image.h"

#include <memory>

namespace engine {

/// A TrueType face at any size. Measuring needs no GL. One thread at a time may use a font; others use twins.
class Font {
public:
    /// Read once and then remembered. Null, and logged, when the file is missing or damaged.
    static std::shared_ptr<const Font> load(const std::string& path);

    explicit Font(std::string bytes);
    ~Font();

    /// A face of its own over the same file, for another thread.
    std::shared_ptr<const Font> twin() const;

    float width(const std::string& line, float size) const;
    float lineHeight(float size) const;
    /// The line's shape in the alpha channel, `size` pixels to the em; with an outline, the shape of that stroke.
    Image render(const std::string& line, float size, float outline) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

} // namespace engine
