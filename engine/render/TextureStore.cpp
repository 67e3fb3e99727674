/*
 * Uploads textures to GL and decides how long they stay there. `beginFrame` must open each frame:
 * it sets the step that `use` stamps entries with, and clears the flag that limits `decodeAhead`.
 * `use` makes or refreshes an entry, first evicting old ones if the budget is short. Entries are
 * keyed by the texture's address, and a weak reference tells when that texture has died.
 */
#include "engine/render/TextureStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace engine {
namespace {

/// Decoding takes a few frames' time, so what is hidden for a while is kept, unless memory is short.
constexpr std::uint64_t keptSteps = 20 * 60;
// This is 41,943,040 bytes, or ten 1024 x 1024 textures at 4 bytes a pixel. It can be exceeded
// when all that is left is in use or kept.
constexpr std::size_t budgetBytes = 40 << 20;

// Plain OpenGL ES 2 makes mipmaps only if both sides are powers of two: 32 x 32 will do, 32 x 24
// needs the extension.
bool canMipmap(const Image& image)
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return (std::has_single_bit<unsigned>(image.width) && std::has_single_bit<unsigned>(image.height)) ||
           (extensions && std::strstr(extensions, "GL_OES_texture_npot"));
}

/// The texture's pixels as GL takes them, premultiplied; empty when it is damaged.
Image premultipliedPixelsOf(const Texture& texture)
{
    Image image = texture.decode();
    // Opaque pixels are the same when premultiplied, so they are skipped. Fully transparent ones
    // lose whatever colour they had.
    for (Colour& pixel : image.pixels)
        if (pixel.a != 255)
            pixel = pixel.a == 0 ? colours::clear : premultiplied(pixel);
    return image;
}

} // namespace

LiveTexture::LiveTexture(const Texture& texture)
{
    const Image image = premultipliedPixelsOf(texture);
    // The handle stays 0, which is what `isDamaged` tests. The store keeps such an entry, so the
    // texture is not decoded again every frame.
    if (image.isEmpty())
        return;
    alphas_ = AlphaMap{image};

    GLuint id = 0;
    glGenTextures(1, &id);
    handle_ = GlTexture{id};
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default filter reads mipmaps, and without them the texture would be incomplete and
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    bytes_ = image.pixels.size() * sizeof(Colour);
    canMipmap_ = canMipmap(image);
}

void LiveTexture::bind(Filter filter)
{
    glBindTexture(GL_TEXTURE_2D, handle_);
    const bool mipmapped = filter == Filter::Shrunken && canMipmap_;
    // The exchange makes the copies on the first shrunken use only, until `update` clears the
    // flag.
    if (mipmapped && !std::exchange(hasMipmaps_, true))
        glGenerateMipmap(GL_TEXTURE_2D);
    // A texture that cannot have mipmaps is read with plain linear filtering when shrunken.
    const GLint fullSize = filter == Filter::Exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, fullSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : fullSize);
}

void LiveTexture::update(const Texture& texture)
{
    if (isDamaged())
        return;
    const Image image = premultipliedPixelsOf(texture);
    // Pixels that fail to decode leave the old ones showing. The size must match because the
    // upload below writes into storage that is already allocated.
    if (image.isEmpty() || image.pixels.size() * sizeof(Colour) != bytes_)
        return;
    alphas_ = AlphaMap{image};
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // The smaller copies are made again when they are next needed.
    hasMipmaps_ = false;
}

bool LiveTexture::makeShrunkenCopies()
{
    if (isDamaged() || !canMipmap_ || hasMipmaps_)
        return false;
    bind(Filter::Shrunken);
    return true;
}

void TextureStore::beginFrame(std::uint64_t step, std::span<const Texture* const> wanted)
{
    step_ = step;
    hasDecoded_ = false;
    for (const Texture* texture : wanted)
        if (const auto found = entries_.find(texture); found != entries_.end())
            found->second.lastStep = step;
    // A dead texture's entry must go even if it is kept, as a new texture could get the same
    // address and be taken for it. Otherwise one last wanted at step 100 stays through step 1300
    // and goes at 1301.
    std::erase_if(entries_, [&](const auto& entry) {
        return entry.second.owner.expired() || (!entry.second.kept && step - entry.second.lastStep > keptSteps);
    });
}

void TextureStore::makeRoom(std::size_t bytes)
{
    while (liveBytes() + bytes > budgetBytes) {
        // Kept entries rank as the newest, so one is found only when no others are left, and the
        // loop then gives up. It also stops at textures stamped with this step.
        const auto oldest = std::ranges::min_element(entries_, {}, [](const auto& entry) {
            return entry.second.kept ? std::numeric_limits<std::uint64_t>::max() : entry.second.lastStep;
        });
        if (oldest == entries_.end() || oldest->second.kept || oldest->second.lastStep == step_)
            return;
        entries_.erase(oldest);
    }
}

LiveTexture* TextureStore::use(const Texture& texture)
{
    if (!entries_.contains(&texture)) {
        // Room is made before the new entry exists, so that the old memory is freed before the new
        // is taken.
        makeRoom(texture.size().width * texture.size().height * sizeof(Colour));
        hasDecoded_ = true;
    }
    // Building the entry is what decodes and uploads. References into an `unordered_map` survive
    // its growth, so earlier results of this frame stay valid.
    Entry& entry = entries_.try_emplace(&texture, texture).first->second;
    entry.lastStep = step_;
    if (entry.revision != texture.revision()) {
        entry.live.update(texture);
        // Set even if the update changed nothing, so a failed one is not retried every frame.
        entry.revision = texture.revision();
    }
    return entry.live.isDamaged() ? nullptr : &entry.live;
}

void TextureStore::decodeAhead(std::span<const Texture* const> hidden, std::span<const Texture* const> waiting)
{
    // For a texture that is already live, `use` costs little, so the loop runs on to the first
    // that needs decoding.
    for (const Texture* texture : hidden)
        if (!hasDecoded_)
            use(*texture);
    for (const Texture* texture : waiting) {
        if (hasDecoded_)
            return;
        // A texture decoded just now leaves its shrunken copies to a later frame. One that was
        // live already may spend this frame on them.
        if (LiveTexture* live = use(*texture); live && !hasDecoded_)
            hasDecoded_ = live->makeShrunkenCopies();
    }
}

int TextureStore::liveCount() const
{
    return std::ranges::count_if(entries_, [](const auto& entry) { return !entry.second.live.isDamaged(); });
}

std::size_t TextureStore::liveBytes() const
{
    std::size_t bytes = 0;
    for (const auto& [texture, entry] : entries_)
        bytes += entry.live.bytes();
    return bytes;
}

} // namespace engine
