#include "engine/render/Image.h"

#include "engine/render/PlainPng.h"

#include <SDL_image.h>

#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

} // namespace

Image Image::filled(int width, int height, Colour colour)
{
    return {width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height, colour)};
}

Image Image::decode(std::string_view bytes)
{
    if (Image plain = decodePlainPng(bytes); !plain.isEmpty())
        return plain;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source{
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose};
    if (!source || !(IMG_isPNG(source.get()) || IMG_isJPG(source.get())))
        return {};
    return adopt(IMG_Load_RW(source.get(), 0));
}

Image Image::adopt(SDL_Surface* surface)
{
    Surface owned{surface, SDL_FreeSurface};
    if (!owned || owned->w > maxSide || owned->h > maxSide)
        return {};
    if (owned->format->format != SDL_PIXELFORMAT_RGBA32)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!owned)
        return {};

    Image image{owned->w, owned->h};
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const Colour*>(static_cast<const char*>(owned->pixels) + y * owned->pitch);
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

bool Image::savePng(const std::string& path) const
{
    if (isEmpty())
        return false;
    const Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface};
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

} // namespace engine
