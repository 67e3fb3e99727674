#include "tests/support/PictureFiles.h"

#include "engine/platform/Files.h"
#include "tests/support/TempFolder.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <memory>

namespace support {
namespace {

using engine::Image;

/// Saves through a file with `save`, which takes a surface and a path.
template <typename Save>
std::string encode(const Image& image, Save save)
{
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::Colour*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface};
    const TempFolder folder;
    const std::string path = folder.path("picture");
    EXPECT_TRUE(surface && save(surface.get(), path.c_str()) == 0) << SDL_GetError();
    return engine::readFile(path).value_or("");
}

void putWord(std::string& file, std::size_t at, int value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        file[at + i] = static_cast<char>(value & 0xFF);
}

} // namespace

std::string pngOf(const Image& image)
{
    return encode(image, [](SDL_Surface* surface, const char* path) { return IMG_SavePNG(surface, path); });
}

std::string jpegOf(const Image& image)
{
    return encode(image, [](SDL_Surface* surface, const char* path) { return IMG_SaveJPG(surface, path, 90); });
}

std::string claimingSize(std::string file, int width, int height)
{
    if (file.starts_with("\x89PNG")) {
        putWord(file, 16, width, 4);
        putWord(file, 20, height, 4);
        return file;
    }
    // A JPEG's size is in its first start of frame, which follows the tables.
    for (std::size_t at = 2; at + 9 <= file.size();) {
        const auto marker = static_cast<unsigned char>(file[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            putWord(file, at + 5, height, 2);
            putWord(file, at + 7, width, 2);
            return file;
        }
        at += 2 + (static_cast<unsigned char>(file[at + 2]) << 8 | static_cast<unsigned char>(file[at + 3]));
    }
    ADD_FAILURE() << "no size in the header";
    return file;
}

} // namespace support
