/*
 * Arranges frames on texture pages and lists where they went. A Frame crops its picture and
 * remembers the offset and the full size, so the blank edges can be restored. packAtlas() lets
 * smallestLayout() try many widths, writes the chosen positions into the frames and pastes their
 * images. packPages() first spreads frames over pages by size and then packs page by page, and
 * frameList() writes the outcome as a property list.
 */
#include "tools/pictures/Atlas.h"

#include <pugixml.hpp>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace packer {
namespace {

// Added on all four sides of a frame, so two neighbouring images are at least 4 pixels apart.
constexpr int border = 2;
constexpr int widthStep = 32;
constexpr int largeFramePixels = 400 * 400;
constexpr int filledSheetPixels = 600 * 600;

// The sides start at 1, so a layout without frames still gives a valid image of 1 by 1.
struct Layout {
    std::vector<stbrp_rect> cells;
    bool complete = false;
    int width = 1;
    int height = 1;

    /// A long thin strip is worth a little less than its area says.
    double cost() const { return double(width) * height + 64.0 * std::max(width, height); }
};

Layout layOut(const std::vector<Frame>& frames, int width)
{
    Layout layout;
    for (const Frame& frame : frames) {
        stbrp_rect& cell = layout.cells.emplace_back();
        cell.w = frame.image.width() + 2 * border;
        cell.h = frame.image.height() + 2 * border;
    }

    stbrp_context context;
    // With as many nodes as the width has pixels, stb_rect_pack need not round widths up to save
    // nodes.
    std::vector<stbrp_node> skyline(width);
    stbrp_init_target(&context, width, maxAtlasSide, skyline.data(), width);
    // The result is nonzero only when all cells fit. The cells come back in the order of the
    // frames, which packAtlas() relies on.
    layout.complete = stbrp_pack_rects(&context, layout.cells.data(), std::ssize(layout.cells));
    for (const stbrp_rect& cell : layout.cells)
        if (cell.was_packed) {
            // Trims the sheet to what is used, so it can end up narrower than the width tried.
            layout.width = std::max(layout.width, cell.x + cell.w);
            layout.height = std::max(layout.height, cell.y + cell.h);
        }
    return layout;
}

Layout smallestLayout(const std::vector<Frame>& frames, const std::string& source)
{
    if (frames.empty())
        return {};
    std::optional<Layout> best;
    // At equal area the squarer sheet wins: 200 by 200 costs 52800 and 400 by 100 costs 65600. On
    // a tie the first width tried stays.
    for (int width = widthStep; width <= maxAtlasSide; width += widthStep)
        if (Layout layout = layOut(frames, width); layout.complete && (!best || layout.cost() < best->cost()))
            best = std::move(layout);
    if (best)
        return *best;

    // Nothing fitted, so the widest layout is made again to name a frame that was left over.
    const Layout widest = layOut(frames, maxAtlasSide);
    const auto leftOver = std::ranges::find(widest.cells, 0, &stbrp_rect::was_packed);
    throw Error(source, "overflows: no room for \"" + frames[leftOver - widest.cells.begin()].name + "\"");
}

// A property list has no pairs: a key and its value are neighbours, so the two must be added in
// this order.
pugi::xml_node addEntry(pugi::xml_node dictionary, const std::string& key, const char* type)
{
    dictionary.append_child("key").text() = key.c_str();
    return dictionary.append_child(type);
}

} // namespace

// `room` is blank space around the picture. With 10 on either side, a picture 100 wide has a full
// width of 120, and if its drawn part starts at 15, left is 25.
Frame::Frame(std::string name, const Image& picture, const Room& room)
    : name(std::move(name)), fullWidth(room.left + picture.width() + room.right),
      fullHeight(room.top + picture.height() + room.bottom)
{
    const Area drawn = picture.drawnArea();
    image = picture.cropped(drawn);
    left = room.left + drawn.x;
    top = room.top + drawn.y;
}

Image packAtlas(std::vector<Frame>& frames, const std::string& source)
{
    const Layout layout = smallestLayout(frames, source);
    Image atlas(layout.width, layout.height);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The position is that of the image itself, inside its border.
        frames[i].x = layout.cells[i].x + border;
        frames[i].y = layout.cells[i].y + border;
        atlas.paste(frames[i].image, frames[i].x, frames[i].y, border);
    }
    return atlas;
}

Pack packPages(std::vector<std::vector<Frame>> sheets, const std::string& source)
{
    // The first page is shared by sheets with few small pixels, and it is packed even when it
    // stays empty.
    std::vector<std::vector<Frame>> pages(1);
    for (std::vector<Frame>& sheet : sheets) {
        std::vector<Frame> small;
        int smallPixels = 0;
        for (Frame& frame : sheet) {
            // A frame of 500 by 400 has 200000 pixels, above the limit of 160000, and gets its own
            // page. Three of 350 by 350 are small, but their 367500 pixels together pass 360000,
            // so that sheet's small frames get a page to themselves.
            const int pixels = frame.image.width() * frame.image.height();
            const bool large = pixels >= largeFramePixels;
            smallPixels += large ? 0 : pixels;
            (large ? pages.emplace_back() : small).push_back(std::move(frame));
        }
        std::ranges::move(small,
                          std::back_inserter(smallPixels >= filledSheetPixels ? pages.emplace_back() : pages.front()));
    }

    Pack pack;
    for (std::vector<Frame>& page : pages) {
        // The page's number is the count of pages before it. The frames must be numbered and
        // packed before they are moved away, and they end up sorted by page, not by sheet.
        for (Frame& frame : page)
            frame.page = std::ssize(pack.pages);
        pack.pages.push_back(packAtlas(page, source));
        std::ranges::move(page, std::back_inserter(pack.frames));
    }
    return pack;
}

Bytes frameList(const std::vector<Frame>& frames)
{
    pugi::xml_document document;
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    const pugi::xml_node list = addEntry(plist.append_child("dict"), "frames", "dict");
    for (const Frame& frame : frames) {
        const pugi::xml_node entry = addEntry(list, frame.name, "dict");
        const std::pair<const char*, int> numbers[] = {
            {"x", frame.x},       {"y", frame.y},     {"width", frame.image.width()}, {"height", frame.image.height()},
            {"left", frame.left}, {"top", frame.top}, {"fullWidth", frame.fullWidth}, {"fullHeight", frame.fullHeight},
            {"page", frame.page},
        };
        for (const auto& [key, number] : numbers)
            addEntry(entry, key, "integer").text() = number;
    }
    std::ostringstream text;
    document.save(text);
    return text.str();
}

} // namespace packer
