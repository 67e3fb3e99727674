#pragma once

#include "engine/render/AlphaMap.h"
#include "engine/render/GlHandle.h"
#include "engine/render/Texture.h"

#include <span>
#include <unordered_map>

namespace engine {

/// How a texture is read, from the quickest way to the slowest. Each would do for the pictures of those before it.
enum class Filter {
    /// Its pixels fall exactly on the screen's.
    Exact,
    Smooth,
    /// It is drawn at less than half its size.
    Shrunken,
};

/// A texture whose pixels, premultiplied, are with GL.
class LiveTexture {
public:
    explicit LiveTexture(const Texture& texture);
    /// Takes the texture's pixels again, into the same GL texture. Its size is the same.
    void update(const Texture& texture);

    bool isDamaged() const { return handle_ == 0; }
    const AlphaMap& alphas() const { return alphas_; }
    /// The smaller copies that a shrunken picture is read from are made when first needed.
    void bind(Filter filter);
    /// Makes those copies now, if they can be made and are not there yet. True if it did.
    bool makeShrunkenCopies();
    std::size_t bytes() const { return hasMipmaps_ ? bytes_ * 4 / 3 : bytes_; }

private:
    GlTexture handle_;
    AlphaMap alphas_;
    std::size_t bytes_ = 0;
    bool canMipmap_ = false;
    bool hasMipmaps_ = false;
};

/// Decodes textures when they are first drawn, and drops them when nothing shows them any more. A texture that gives
/// its pixels only once is kept for as long as it lives.
class TextureStore {
public:
    /// Keeps the textures that the frame at `step` of the game's clock wants, and drops those long out of sight.
    void beginFrame(std::uint64_t step, std::span<const Texture* const> wanted);
    /// Null when the texture is damaged. Valid to the end of the frame.
    LiveTexture* use(const Texture& texture);
    /// For a frame that has decoded nothing, decodes one of its textures that is still hidden, or else one of those
    /// that wait to show. A screen that is built behind a curtain is thus ready, without a jolt, by the time that the
    /// curtain lifts. What waits has its shrunken copies made too, as it usually grows into view.
    void decodeAhead(std::span<const Texture* const> hidden, std::span<const Texture* const> waiting);

    int liveCount() const;
    std::size_t liveBytes() const;

private:
    struct Entry {
        explicit Entry(const Texture& texture)
            : owner(texture.weak_from_this()), kept(texture.givesPixelsOnce()), live(texture),
              revision(texture.revision())
        {
        }

        std::weak_ptr<const Texture> owner;
        bool kept;
        LiveTexture live;
        /// Of the pixels that it holds.
        std::uint64_t revision;
        std::uint64_t lastStep = 0;
    };

    /// Drops textures that this frame does not want, the longest unseen first, until `bytes` more fit the budget.
    void makeRoom(std::size_t bytes);

    std::unordered_map<const Texture*, Entry> entries_;
    std::uint64_t step_ = 0;
    bool hasDecoded_ = false;
};

} // namespace engine
