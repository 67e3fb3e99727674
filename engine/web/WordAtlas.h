#pragma once

#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <optional>

namespace engine {

/// The words of one page, set at the size at which they show and packed on a few sheets, so that a window of text
/// is drawn from a few textures within a fixed budget. A word that the last frame did not draw has left the window,
/// and gives its room back.
class WordAtlas {
public:
    static constexpr int side = 1024;
    static constexpr int sheets = 2;
    /// The widest and tallest word that a sheet takes, with room to spare for one whose pixels come out a little
    /// larger than it measured.
    static constexpr int largestWord = side - 32;
    /// So that a page that comes into view all at once fills in over a few frames, rather than holding one up.
    static constexpr int newWordsPerFrame = 100;
    /// And at most this many of their pixels, but for the first word of a frame.
    static constexpr double newPixelsPerFrame = sheets * side * side;

    /// Where a word's pixels lie: a rectangle of a texture, in its pixels, from its upper-left corner.
    struct Place {
        const Texture* texture;
        Rect pixels;
    };

    void beginFrame();
    /// The word in that font at that scale; `set` gives its pixels if it is new, about `expected` of them. Empty for a
    /// word that shows no pixels or is larger than a sheet, and for one that finds no room or is past the budget this
    /// frame. Valid to the end of the frame.
    std::optional<Place> find(const void* font, const std::string& word, Size expected,
                              const std::function<Image()>& set);
    /// The words that the frame did not draw give their room back.
    void endFrame();

private:
    struct Sheet {
        /// Empty until it is first needed. Shared with the texture that it is drawn from, which takes it again, into
        /// the same texture, whenever words are added.
        std::shared_ptr<Image> image = std::make_shared<Image>();
        std::shared_ptr<Texture> texture;
        int shelfY = 0;
        int shelfHeight = 0;
        int x = 0;
        /// A sheet is packed anew at most once a frame, however many words look for room.
        bool isRepacked = false;
    };
    struct Word {
        /// -1 for one that shows nothing.
        int sheet = -1;
        Rect pixels{};
        std::uint64_t frame = 0;
    };
    using Key = std::pair<const void*, std::string>;

    /// Where a word of that size goes on the sheet; empty when it is full.
    static std::optional<Rect> placeOn(Sheet& sheet, Size size);
    std::optional<std::pair<int, Rect>> makeRoom(Size size);
    /// Packs the words that are still shown anew, leaving out the rest, on a sheet of its own: what this frame has
    /// drawn from the old one so far keeps it.
    void repack(int index);
    /// A clear sheet, and the texture that draws it.
    static void startAfresh(Sheet& sheet);

    std::vector<Sheet> sheets_{sheets};
    std::map<Key, Word> words_;
    std::uint64_t frame_ = 0;
    int newWords_ = 0;
    double newPixels_ = 0;
    /// What this frame draws from and has been packed anew; kept until it is drawn.
    std::vector<std::shared_ptr<Texture>> retired_;
};

} // namespace engine
