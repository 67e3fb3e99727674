#pragma once

#include "engine/render/GlHandle.h"
#include "engine/render/Texture.h"

#include <unordered_map>

namespace engine {

/// What is worth drawing of a large picture.
struct Coverage {
    Rect region;
    /// Every pixel is opaque, so nothing needs blending.
    bool solid = false;
    /// The tiles of the region that are not wholly clear.
    std::vector<Rect> parts{};
};

/// A texture whose pixels, premultiplied, are with GL.
class LiveTexture {
public:
    explicit LiveTexture(const Texture& texture);

    bool isDamaged() const { return handle_ == 0; }
    /// Null for a small picture, which is simply drawn whole.
    const Coverage* coverageOf(const Rect& region) const;
    /// The smaller copies that a shrunken picture is read from are made when first needed.
    void bind(bool shrunken);
    std::size_t bytes() const { return hasMipmaps_ ? bytes_ * 4 / 3 : bytes_; }

private:
    GlTexture handle_;
    std::vector<Coverage> coverages_;
    std::size_t bytes_ = 0;
    bool canMipmap_ = false;
    bool hasMipmaps_ = false;
};

/// Decodes textures when they are first drawn, and drops them when nothing shows them any more.
class TextureStore {
public:
    /// Drops the textures that have been out of sight too long at `step` of the game's clock.
    void beginFrame(std::uint64_t step);
    /// Null when the texture is damaged. Valid to the end of the frame.
    LiveTexture* use(const Texture& texture);

    int liveCount() const;
    std::size_t liveBytes() const;

private:
    struct Entry {
        explicit Entry(const Texture& texture) : owner(texture.weak_from_this()), live(texture) {}

        std::weak_ptr<const Texture> owner;
        LiveTexture live;
        std::uint64_t lastStep = 0;
    };

    void dropIdle(std::uint64_t steps);

    std::unordered_map<const Texture*, Entry> entries_;
    std::uint64_t step_ = 0;
};

} // namespace engine
