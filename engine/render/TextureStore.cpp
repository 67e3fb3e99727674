#include "engine/render/TextureStore.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

/// Decoding takes a few frames' time, so what is hidden for a while is kept, unless memory is short.
constexpr std::uint64_t keptSteps = 20 * 60;
constexpr std::uint64_t keptStepsWhenShort = 2;
constexpr std::size_t budgetBytes = 64 << 20;

constexpr float largePicturePixels = 256 * 256;
constexpr float tileSide = 32;

/// Whether the area, and the ring around it that filtering reaches into, has this alpha throughout.
bool hasAlphaThroughout(const Image& image, const Rect& area, int alpha)
{
    const int left = std::max(static_cast<int>(area.x) - 1, 0);
    const int right = std::min(static_cast<int>(area.right()) + 1, image.width);
    const int end = std::min(static_cast<int>(area.top()) + 1, image.height);
    for (int y = std::max(static_cast<int>(area.y) - 1, 0); y < end; ++y)
        for (int x = left; x < right; ++x)
            if (image.at(x, y).a != alpha)
                return false;
    return true;
}

Coverage survey(const Image& image, const Rect& region)
{
    if (hasAlphaThroughout(image, region, 255))
        return {region, true, {region}};

    // Neighbouring tiles are not merged: quads that share whole edges leave no cracks when they are turned.
    std::vector<Rect> parts;
    int tiles = 0;
    for (float y = region.y; y < region.top(); y += tileSide) {
        for (float x = region.x; x < region.right(); x += tileSide, ++tiles) {
            const Rect tile{x, y, std::min(tileSide, region.right() - x), std::min(tileSide, region.top() - y)};
            if (!hasAlphaThroughout(image, tile, 0))
                parts.push_back(tile);
        }
    }
    const bool worthCutting = parts.size() < tiles * 0.7;
    return {region, false, worthCutting ? parts : std::vector{region}};
}

bool canMipmap(const Image& image)
{
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return (std::has_single_bit<unsigned>(image.width) && std::has_single_bit<unsigned>(image.height)) ||
           (extensions && std::strstr(extensions, "GL_OES_texture_npot"));
}

} // namespace

LiveTexture::LiveTexture(const Texture& texture)
{
    Image image = texture.decode();
    if (image.isEmpty())
        return;
    for (Colour& pixel : image.pixels)
        if (pixel.a != 255)
            pixel = pixel.a == 0 ? colours::clear : premultiplied(pixel);
    for (const Rect& region : texture.regions())
        if (region.width * region.height >= largePicturePixels)
            coverages_.push_back(survey(image, region));

    GLuint id = 0;
    glGenTextures(1, &id);
    handle_ = GlTexture{id};
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    bytes_ = image.pixels.size() * sizeof(Colour);
    canMipmap_ = canMipmap(image);
}

const Coverage* LiveTexture::coverageOf(const Rect& region) const
{
    const auto found = std::ranges::find(coverages_, region, &Coverage::region);
    return found == coverages_.end() ? nullptr : &*found;
}

void LiveTexture::bind(bool shrunken)
{
    glBindTexture(GL_TEXTURE_2D, handle_);
    const bool mipmapped = shrunken && canMipmap_;
    if (mipmapped && !std::exchange(hasMipmaps_, true))
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void TextureStore::beginFrame(std::uint64_t step)
{
    // Idleness counts up to the frame before, so that a gap between two frames drops nothing that both show.
    std::erase_if(entries_, [](const auto& entry) { return entry.second.owner.expired(); });
    dropIdle(liveBytes() > budgetBytes ? keptStepsWhenShort : keptSteps);
    step_ = step;
}

void TextureStore::dropIdle(std::uint64_t steps)
{
    std::erase_if(entries_, [&](const auto& entry) { return step_ - entry.second.lastStep > steps; });
}

LiveTexture* TextureStore::use(const Texture& texture)
{
    Entry& entry = entries_.try_emplace(&texture, texture).first->second;
    entry.lastStep = step_;
    return entry.live.isDamaged() ? nullptr : &entry.live;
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
