#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>

namespace engine {

/// A sheet of pixels to draw from. It knows its size and how to produce its pixels; the renderer asks for them when
/// the texture is first drawn, and lets them go when it is no longer shown.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Gives pixels with straight alpha, or an empty image when it cannot.
    using Source = std::function<Image()>;

    /// Always made with `std::make_shared`.
    Texture(std::string name, Size pixels, Source source);

    /// Keeps the content of a PNG or JPEG file compressed. Null, and logged, when it is neither.
    static std::shared_ptr<Texture> fromBytes(std::string name, std::string bytes);
    static std::shared_ptr<Texture> fromImage(std::string name, Image image);
    /// Gives its pixels once and lets them go: the renderer then keeps them with GL for as long as the texture lives.
    /// For pictures that are costly to make again.
    static std::shared_ptr<Texture> fromImageOnce(std::string name, Image image);
    /// One white pixel, which plain colour is drawn with.
    static const Texture& white();

    const std::string& name() const { return name_; }
    /// In pixels.
    Size size() const { return size_; }
    Vec2 uvOf(Vec2 pixel) const { return {pixel.x / size_.width, pixel.y / size_.height}; }
    /// Empty, and logged, when the pixels turn out to be damaged, or have been given already by `fromImageOnce`.
    Image decode() const;
    bool givesPixelsOnce() const { return once_; }
    /// For pixels that change while the texture lives: once its revision has moved on, the renderer takes them again
    /// into the texture that it keeps, with no new one made.
    void changed() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

private:
    std::string name_;
    Size size_;
    Source source_;
    bool once_ = false;
    std::uint64_t revision_ = 0;
};

/// The texture of a file, read once and then remembered. Null, and logged, when it is missing or damaged.
std::shared_ptr<Texture> loadTexture(const std::string& path);
/// The next `loadTexture` reads the file afresh. Whoever shows the old texture keeps it.
void forgetTexture(const std::string& path);

} // namespace engine
