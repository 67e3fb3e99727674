#include "engine/render/Font.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

/// Everything is measured at this size and scaled, so that a layout is the same on every screen.
constexpr int measuringSize = 200;

/// Every face of every thread shares the font library, which opening or closing a face changes.
std::mutex& libraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

void closeFace(TTF_Font* face)
{
    const std::scoped_lock lock(libraryMutex());
    TTF_CloseFont(face);
}

using Face = std::unique_ptr<TTF_Font, decltype(&closeFace)>;

/// A hold on the font library, which counts its users.
struct FontLibrary {
    FontLibrary()
    {
        const std::scoped_lock lock(libraryMutex());
        TTF_Init();
    }
    ~FontLibrary()
    {
        const std::scoped_lock lock(libraryMutex());
        TTF_Quit();
    }
    FontLibrary(const FontLibrary&) = delete;
};

} // namespace

struct Font::Faces {
    Face open(int size) const
    {
        const std::scoped_lock lock(libraryMutex());
        Face face{TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size), closeFace};
        if (face)
            TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
        return face;
    }

    /// Opening a face reads the whole file, so one face is opened for drawing and set to each size as it comes.
    TTF_Font* sized(int size)
    {
        if (!drawing)
            drawing = open(size);
        else if (drawingSize != size && TTF_SetFontSize(drawing.get(), size) != 0)
            drawing = open(size);
        drawingSize = size;
        return drawing.get();
    }

    std::string bytes;
    FontLibrary library{};
    Face measuring = open(measuringSize);
    Face drawing{nullptr, closeFace};
    int drawingSize = 0;
};

Font::Font(std::string bytes) : faces_(new Faces{std::move(bytes)}) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const std::string& path)
{
    static std::map<std::string, std::shared_ptr<const Font>> fonts;
    if (const auto known = fonts.find(path); known != fonts.end())
        return known->second;
    const auto font = std::make_shared<const Font>(readFile(path).value_or(""));
    if (!font->faces_->measuring) {
        logMissing("font", path);
        return nullptr;
    }
    return fonts[path] = font;
}

std::shared_ptr<const Font> Font::twin() const
{
    return std::make_shared<const Font>(faces_->bytes);
}

float Font::width(const std::string& line, float size) const
{
    int width = 0;
    TTF_SizeUTF8(faces_->measuring.get(), line.c_str(), &width, nullptr);
    return width * size / measuringSize;
}

float Font::lineHeight(float size) const
{
    return TTF_FontHeight(faces_->measuring.get()) * size / measuringSize;
}

Image Font::render(const std::string& line, float size, float outline) const
{
    TTF_Font* face = faces_->sized(std::max(static_cast<int>(size), 1));
    if (!face)
        return {};
    TTF_SetFontOutline(face, std::lround(outline));
    return Image::adopt(TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255}));
}

} // namespace engine
