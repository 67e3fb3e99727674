#pragma once

#include "engine/web/PageFont.h"

#include <map>
#include <span>
#include <variant>

namespace engine {

/// What a laid-out page paints, made once on the worker that lays it out: boxes, borders, words and pictures at their
/// places on the page, y down, in the order in which they are painted, with its links and the places of its names. A
/// frame draws only what lies in its window, found through an index by position, and within a budget of pixels.
class PageRecord {
public:
    /// A frame paints at most this many windows' worth of pixels; what a page piles higher is left out. Real pages
    /// stay far below it.
    static constexpr float maxWindowsCovered = 24;
    /// And at most this many quads, as the painter emits them: a word is one, a border with square corners four, a
    /// rounded border one for each point of its outline, and any other polygon one for every two of its triangles.
    static constexpr std::size_t maxQuadsDrawn = 10'000;
    /// And at most this many draw calls, as the renderer makes them: shapes of one texture (words, a picture, plain
    /// colour) are drawn by one call, but for those that another texture, drawn in between, lies over.
    static constexpr std::size_t maxDrawCalls = 1'000;
    /// Copies of a background picture in the window.
    static constexpr int maxTiles = 20'000;
    /// The least side, in pixels, of a copy of a repeated picture.
    static constexpr float minTileSide = 32;

    struct Fill {
        RoundedBox box;
        Colour colour;
    };
    /// The edges are left, top, right and bottom.
    struct Stroke {
        RoundedBox box;
        std::array<PagePainter::Edge, 4> edges;
    };
    /// Stretched over `place`, and shown inside `within`.
    struct Picture {
        std::shared_ptr<const Texture> texture;
        Rect place;
        RoundedBox within;
    };
    /// A picture repeated from its first copy, across, down or both, inside `within`.
    struct Tiles {
        std::shared_ptr<const Texture> texture;
        Rect first;
        bool across;
        bool down;
        RoundedBox within;
    };
    struct Word {
        const PageFont* font;
        PageFont::Setting setting;
        Rect box;
        Colour colour;
    };
    using Shape = std::variant<Fill, Stroke, Picture, Tiles, Word>;

    /// While shapes are added, each is cut to the box of the clips pushed so far.
    void pushClip(const Rect& box);
    void popClip();
    /// `reach` is what the shape may cover; a border's is where its sides are painted, whatever is given. The root's
    /// background fills the window, however short the page: its fill and its pictures are laid over whatever of the
    /// window shows.
    void add(Shape shape, const Rect& reach, bool isRoot = false);
    /// The boxes of one link, whose address is kept once for all of them. In the order of the page; a later one lies
    /// over an earlier one.
    void addLink(std::span<const Rect> boxes, std::string url);
    /// The first of a name counts.
    void addName(std::string name, float y);
    /// Once everything has been added.
    void finish();

    /// Empty when there is none at that point of the page.
    std::string linkAt(Vec2 point) const;
    /// The top of the element of that id or name; 0 when there is none.
    float placeOf(const std::string& name) const;
    /// The shapes that reach into the window, in the order of painting, within the budget: each is weighed by the
    /// pixels and quads that painting it there emits.
    std::vector<std::uint32_t> shownIn(const Rect& window) const;
    /// `window` is in pixels of the page, at whole pixels; its corner is drawn at the canvas's origin.
    void draw(Canvas& canvas, const Rect& window, WordAtlas& words) const;

private:
    struct Item {
        Shape shape;
        /// What it may cover, cut to its clip.
        Rect reach;
        Rect clip;
        bool isRoot;
    };

    /// With the page's corner at `offset`. Only weighed without the atlas of words.
    void paint(PagePainter& painter, const Item& item, Vec2 offset, WordAtlas* words) const;
    /// Of the items by their top from `first` to `last`, those before `limit` that reach below `top`.
    void collect(std::size_t node, std::size_t first, std::size_t last, std::size_t limit, float top,
                 std::vector<std::uint32_t>& found) const;
    /// Builds the tree over the items by their top from `first` to `last`, and gives how far down they reach.
    float index(std::size_t node, std::size_t first, std::size_t last);

    std::vector<Item> items_;
    std::vector<Rect> clips_;
    /// The items by their top; and over them, a tree of how far down the items of each span reach, so that those in
    /// a band are found without a walk over the page.
    std::vector<std::uint32_t> byTop_;
    std::vector<float> reachEnd_;
    std::vector<std::string> addresses_;
    /// Each box with the address that it leads to.
    std::vector<std::pair<Rect, std::uint32_t>> links_;
    std::map<std::string, float> names_;
};

} // namespace engine
