#pragma once

#include "engine/web/PageStyle.h"

#include <string_view>
#include <vector>

namespace engine {

/// What styling and laying out a page will cost litehtml, counted on the page as the game has written it: its
/// elements as the parser reads them again, and its rules, of the small grammar that the game writes. A selector is
/// matched from its right: each compound is tested on an element, and a descendant combinator goes on trying each
/// ancestor in turn until the rest of the selector matches there, so the work is counted for every element and every
/// selector, without being done.
class PageCost {
public:
    // A page past any of these is refused. Real store pages stay far below them.
    /// With its style, litehtml keeps some kilobytes for an element.
    static constexpr int maxTags = 8'000;
    static constexpr int maxDepth = 128;
    /// The parser keeps a record of every error, and a few bytes can make one.
    static constexpr int maxParseErrors = 10'000;
    static constexpr std::size_t maxTextBytes = 512 << 10;
    /// Tags and boxes of text together: litehtml keeps an element for every word, every space and every letter of
    /// Chinese and the like, a kilobyte or more each with its box and its place in the record.
    static constexpr int maxElements = 20'000;
    /// Of the sheets that are read, before they are written again.
    static constexpr std::size_t maxStyleBytes = 256 << 10;
    /// Each step is a test of one compound of a selector against one element, some tens of nanoseconds.
    static constexpr double maxMatchingSteps = 2e7;
    /// A compound's classes are each looked for among the element's, one after another: so many comparisons of
    /// names are one step more.
    static constexpr double classComparisonsPerStep = 16;
    /// A declaration is applied afresh to every element that its rule matches, about a microsecond each, and a
    /// shorthand as each of the properties that it stands for.
    static constexpr double maxAppliedDeclarations = 5e5;
    /// litehtml keeps the declarations of a rule once for each of its selectors.
    static constexpr double maxKeptDeclarations = 2e5;
    /// The places of the tables' grids, the spans of cells included.
    static constexpr double maxTableCells = 5e4;
    /// Floats, inline blocks and tables inside one another: each is shrunk to fit what it holds, and the layout sizes
    /// what a level holds afresh for every try of the level around it, twice the work a level.
    static constexpr int maxShrinkingDepth = 12;
    /// Every element, laid out twice for each such box that it lies in, itself among them: a few microseconds each.
    static constexpr double maxShrunkLayouts = 4e5;
    /// The floats that lie in each box that is shrunk to fit, or in the page outside them all, times the elements that
    /// lie there: each float is placed against those that came before it, and the lines beside them laid out again.
    static constexpr double maxFloatPlacings = 1e6;
    /// The distinct values of `z-index` times the elements and boxes of text: the layout walks them all for each
    /// value, some tens of nanoseconds an element. A few values are what a page lays one thing over another with.
    static constexpr double maxStackingWalks = 2e6;

    struct Counts {
        int tags = 0;
        int depth = 0;
        std::size_t textBytes = 0;
        int boxes = 0;
        std::size_t styleBytes = 0;
        double steps = 0;
        double applied = 0;
        double kept = 0;
        double tableCells = 0;
        int shrinkingDepth = 0;
        double shrunkLayouts = 0;
        double floatPlacings = 0;
        /// Whether the parser read the page within what it is given.
        bool isParsed = true;
        double stackingWalks = 0;

        bool isWithinLimits() const;
    };

    /// Of the written document `html`, styled by `rules` (the game's own among them); `styleBytes` is what was read to
    /// write them. Counting stops once a limit is passed.
    static Counts of(std::string_view html, const std::vector<css::Rule>& rules, std::size_t styleBytes);
};

} // namespace engine
