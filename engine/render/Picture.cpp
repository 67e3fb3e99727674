/*
 * Builds pictures from plist frame lists and from whole textures, and keeps the frames of loaded
 * packs in two maps. `loadPack` reads a complete list before it touches either map, so a damaged
 * list leaves both as they were. `fromPack` then finds frames by name alone, whichever pack they
 * came from. The whole-file functions narrow down to `fromRegion` and bypass the maps.
 */
#include "engine/render/Picture.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

/// A pack's textures by their page numbers.
using Pages = std::map<int, std::shared_ptr<const Texture>>;

// Keyed by list path. The pages are what `unloadPack` recognises a pack's pictures by.
std::unordered_map<std::string, Pages> packPages;
// Keyed by frame name across packs, so a pack loaded later replaces a frame of the same name.
std::unordered_map<std::string, Picture> packPictures;

// A plist dictionary holds each key and its value as neighbours, so the value is the element after
// the key. An absent key gives a null node, which reads as the caller's fallback.
pugi::xml_node valueOf(pugi::xml_node dictionary, std::string_view key)
{
    for (const pugi::xml_node entry : dictionary.children("key"))
        if (key == entry.child_value())
            return entry.next_sibling();
    return {};
}

/// Page 0 is "Pack.png", page 1 "Pack.1.png".
std::shared_ptr<const Texture> readPage(std::string path, int page)
{
    // For page 2, "Pack.png" has its last dot at 4, which gives "Pack.2.png". A path with no dot
    // gets the number at its end.
    if (page != 0)
        path.insert(std::min(path.rfind('.'), path.size()), "." + std::to_string(page));
    return Texture::fromBytes(path, readFile(path).value_or(""));
}

/// Empty when the entry does not describe a part of the texture.
Picture readFrame(pugi::xml_node key, const std::shared_ptr<const Texture>& texture)
{
    if (!texture)
        return {};
    const auto number = [entry = key.next_sibling()](const char* name, float fallback) {
        return static_cast<float>(valueOf(entry, name).text().as_int(static_cast<int>(fallback)));
    };
    // A missing number becomes -1, which the check below turns down.
    const Rect region{number("x", -1), number("y", -1), number("width", -1), number("height", -1)};
    const Rect sheet{{}, texture->size()};
    if (region.width < 0 || region.height < 0 || !sheet.contains(region.origin()) ||
        !sheet.contains({region.right(), region.top()}))
        return {};

    const Size full{number("fullWidth", region.width), number("fullHeight", region.height)};
    // The list counts the top margin downwards, while the box is measured from the bottom. With a
    // full height of 100, a top margin of 10 and a region 60 high, the region starts 30 above the
    // bottom.
    const Vec2 corner{number("left", 0), full.height - number("top", 0) - region.height};
    const float units = 1 / director().view().contentScale();
    return {key.child_value(), texture, region, full * units, {corner * units, region.size() * units}};
}

// Gives nothing if the text does not parse, has no "frames", or holds even one bad frame. A list
// that is there but has no frames counts as good.
std::optional<std::vector<Picture>> readFrames(const std::string& listPath, const std::string& texturePath,
                                               Pages& pages)
{
    const std::string text = readFile(listPath).value_or("");
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return {};
    const pugi::xml_node list = valueOf(document.child("plist").child("dict"), "frames");
    std::vector<Picture> frames;
    for (const pugi::xml_node key : list.children("key")) {
        const int page = valueOf(key.next_sibling(), "page").text().as_int();
        // A page that failed is stored as null too, so it is read and logged once, not once per
        // frame.
        if (!pages.contains(page))
            pages[page] = readPage(texturePath, page);
        frames.push_back(readFrame(key, pages[page]));
    }
    if (!list || std::ranges::any_of(frames, &Picture::isEmpty))
        return {};
    return frames;
}

} // namespace

Picture Picture::fromPack(const std::string& name)
{
    if (const auto found = packPictures.find(name); found != packPictures.end())
        return found->second;
    logMissing("picture", name);
    return {};
}

Picture Picture::fromFile(const std::string& path)
{
    return fromFile(path, director().view().contentScale());
}

Picture Picture::fromFile(const std::string& path, float pixelsPerUnit)
{
    return fromTexture(loadTexture(path), pixelsPerUnit);
}

Picture Picture::fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit)
{
    // Measured before the next line moves the texture away.
    const Rect whole{{}, texture ? texture->size() : Size{}};
    return fromRegion(std::move(texture), whole, pixelsPerUnit);
}

Picture Picture::fromRegion(std::shared_ptr<const Texture> texture, Rect region, float pixelsPerUnit)
{
    if (!texture)
        return {};
    // A region 200 pixels wide at 2 pixels per unit is 100 units wide. The box fills the whole
    // content size, as nothing was trimmed.
    const Size size = region.size() * (1 / pixelsPerUnit);
    return {texture->name(), texture, region, size, {{}, size}};
}

void loadPack(const std::string& listPath, const std::string& texturePath)
{
    if (isPackLoaded(listPath))
        return;
    Pages pages;
    const auto frames = readFrames(listPath, texturePath, pages);
    if (!frames)
        return logMissing("frame list", listPath);
    for (const Picture& frame : *frames)
        packPictures[frame.name] = frame;
    packPages.emplace(listPath, std::move(pages));
}

bool isPackLoaded(const std::string& listPath)
{
    return packPages.contains(listPath);
}

void unloadPack(const std::string& listPath)
{
    // The extracted node keeps the pages alive while pictures are compared with them. Matching by
    // texture rather than name spares a frame that another pack has since replaced.
    if (const auto pack = packPages.extract(listPath))
        for (const auto& page : pack.mapped())
            std::erase_if(packPictures, [&](const auto& entry) { return entry.second.texture == page.second; });
}

void unloadAllPacks()
{
    packPages.clear();
    packPictures.clear();
}

bool hasPackPicture(const std::string& name)
{
    return packPictures.contains(name);
}

} // namespace engine
