/*
 * Packs the pixels of words on shelves of square sheets and hands out the texture and rectangle of
 * each. Between beginFrame and endFrame, find looks a word up or, within the frame's budget, sets
 * it, gets room from makeRoom and copies it in. It stamps the word with the frame number, and
 * endFrame drops those with an older stamp.
 */
#include "engine/web/WordAtlas.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// Between words, so that smoothing never reaches into a neighbour.
constexpr int gutter = 2;

// Copies row by row without clipping, so both rectangles must lie inside their images.
void copy(const Image& from, const Rect& source, Image& to, Vec2 corner)
{
    for (int y = 0; y < source.height; ++y)
        std::copy_n(&from.at(static_cast<int>(source.x), static_cast<int>(source.y) + y),
                    static_cast<int>(source.width), &to.at(static_cast<int>(corner.x), static_cast<int>(corner.y) + y));
}

} // namespace

void WordAtlas::beginFrame()
{
    ++frame_;
    newWords_ = 0;
    newPixels_ = 0;
    // Not released in endFrame, because the places handed out last frame hold bare pointers to
    // these textures.
    retired_.clear();
    for (Sheet& sheet : sheets_)
        sheet.isRepacked = false;
}

std::optional<Rect> WordAtlas::placeOn(Sheet& sheet, Size size)
{
    const int width = static_cast<int>(size.width) + gutter;
    const int height = static_cast<int>(size.height) + gutter;
    // With x at 1000, a word 40 wide needs 42, which passes 1024, so a new shelf opens below the
    // tallest word of this one.
    if (sheet.x + width > side) {
        sheet.shelfY += sheet.shelfHeight;
        sheet.shelfHeight = 0;
        sheet.x = 0;
    }
    if (width > side || sheet.shelfY + height > side)
        return std::nullopt;
    const Rect place{sheet.x, sheet.shelfY, size.width, size.height};
    sheet.x += width;
    sheet.shelfHeight = std::max(sheet.shelfHeight, height);
    return place;
}

void WordAtlas::startAfresh(Sheet& sheet)
{
    sheet.image = std::make_shared<Image>(Image::filled(side, side, colours::clear));
    sheet.texture = std::make_shared<Texture>("page words", Size{side, side}, [image = sheet.image] { return *image; });
    sheet.x = sheet.shelfY = sheet.shelfHeight = 0;
}

void WordAtlas::repack(int index)
{
    Sheet& sheet = sheets_[index];
    // Held here because startAfresh replaces the sheet's image while the words are still to be
    // copied from it.
    const std::shared_ptr<const Image> old = sheet.image;
    retired_.push_back(sheet.texture);
    startAfresh(sheet);
    for (auto entry = words_.begin(); entry != words_.end();) {
        Word& word = entry->second;
        // Words of other sheets keep their rectangle and so stay in the map; one that no longer
        // fits here is erased, and the next find sets it again.
        const auto place = word.sheet == index ? placeOn(sheet, word.pixels.size()) : std::optional(word.pixels);
        if (place && word.sheet == index)
            copy(*old, std::exchange(word.pixels, *place), *sheet.image, place->origin());
        entry = place ? std::next(entry) : words_.erase(entry);
    }
}

std::optional<std::pair<int, Rect>> WordAtlas::makeRoom(Size size)
{
    for (int i = 0; i < sheets; ++i) {
        if (sheets_[i].image->isEmpty())
            startAfresh(sheets_[i]);
        if (const auto place = placeOn(sheets_[i], size))
            return std::pair{i, *place};
    }
    // The sheet whose words take the least room is packed anew, if that frees much of it.
    std::vector<float> used(sheets);
    // Counts the gutter as placeOn does, and skips words that show nothing, whose sheet of -1 is
    // no index.
    for (const auto& [key, word] : words_)
        if (word.sheet >= 0)
            used[word.sheet] += (word.pixels.width + gutter) * (word.pixels.height + gutter);
    const int emptiest = static_cast<int>(std::ranges::min_element(used) - used.begin());
    // Repacking goes ahead only when at most 524,288 of the sheet's 1,048,576 pixels are in use.
    if (used[emptiest] > side * side / 2 || sheets_[emptiest].isRepacked)
        return std::nullopt;
    sheets_[emptiest].isRepacked = true;
    repack(emptiest);
    if (const auto place = placeOn(sheets_[emptiest], size))
        return std::pair{emptiest, *place};
    return std::nullopt;
}

std::optional<WordAtlas::Place> WordAtlas::find(const void* font, const std::string& word, Size expected,
                                                const std::function<Image()>& set)
{
    auto known = words_.find({font, word});
    if (known == words_.end()) {
        // The first word of a frame is set whatever its size, so that a large one is not put off for ever.
        const double pixels = static_cast<double>(expected.width) * expected.height;
        if (newWords_ >= newWordsPerFrame || (newWords_ > 0 && newPixels_ + pixels > newPixelsPerFrame))
            return std::nullopt;
        ++newWords_;
        newPixels_ += pixels;
        Image image = set();
        Word entry;
        // One larger than a sheet is kept as showing nothing, so that it is not set again in every frame.
        if (!image.isEmpty() && image.width + gutter <= side && image.height + gutter <= side) {
            const auto room = makeRoom({image.width, image.height});
            // The word is not entered in the map, so a later frame tries it again, though this
            // frame's budget stays spent.
            if (!room)
                return std::nullopt;
            std::tie(entry.sheet, entry.pixels) = *room;
            Sheet& sheet = sheets_[entry.sheet];
            copy(image, {0, 0, image.width, image.height}, *sheet.image, entry.pixels.origin());
            sheet.texture->changed();
        }
        known = words_.emplace(Key{font, word}, std::move(entry)).first;
    }
    Word& found = known->second;
    // Stamped before the test below, so that words showing nothing also outlive endFrame while
    // they are asked for.
    found.frame = frame_;
    if (found.sheet < 0)
        return std::nullopt;
    return Place{sheets_[found.sheet].texture.get(), found.pixels};
}

void WordAtlas::endFrame()
{
    // Erasing a word does not move its sheet's shelves back; its room returns when the sheet has
    // no words left or is repacked.
    std::erase_if(words_, [&](const auto& entry) { return entry.second.frame != frame_; });
    // A sheet whose words have all gone starts afresh.
    for (int i = 0; i < sheets; ++i)
        if (std::ranges::none_of(words_, [&](const auto& entry) { return entry.second.sheet == i; }))
            sheets_[i].x = sheets_[i].shelfY = sheets_[i].shelfHeight = 0;
}

} // namespace engine
