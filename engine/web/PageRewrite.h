#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A page as the game writes it again for the layout, from the tree that the HTML parser makes of it. Only elements
/// and attributes that a store page uses are written, from an allowlist: scripts, style, embedded objects, forms'
/// fields and hidden elements are dropped with what they hold, any other element is unwrapped. Numbers are clamped,
/// addresses made whole, long words broken, and the style attributes written again as plain declarations. The style
/// sheets are handed back in their order, to be written again into the place that is left for them.
struct RewrittenPage {
    struct Sheet {
        /// Of a style element; empty for a linked sheet, which is read from `url`.
        std::string text{};
        std::string url{};
    };

    /// The document around its one style element's contents.
    std::string head;
    std::string body;
    std::vector<Sheet> sheets;
    /// What the page's addresses count from.
    std::string base;
    /// Of its style attributes, counted in the budget of its style.
    std::size_t styleBytes = 0;

    /// Letters of a word, past which it is broken; the parts are words of their own.
    static constexpr int maxWordLetters = 64;
    /// Distinct class names of an element, past which the rest are left out: the layout keeps each name of an
    /// element apart, at some tens of bytes, while it builds the elements, which no budget can stop halfway.
    static constexpr int maxClasses = 32;
    /// Of a table cell's span.
    static constexpr int maxSpan = 64;
    /// Of a width or a height, in pixels.
    static constexpr int maxSize = 4096;
    /// Tables inside a table, and those inside them; one nested deeper is unwrapped, as the layout does the work of
    /// each level again for every level around it.
    static constexpr int maxTableNesting = 3;

    /// Of the page as it is written, its sheets included; a tree that writes out larger is refused as it is written.
    static constexpr std::size_t maxWrittenBytes = 4 << 20;

    /// Empty when the page has more tags or errors than are read, or takes the parser more memory or time than it is
    /// given.
    static std::optional<RewrittenPage> of(const std::string& html, const std::string& url);

    /// With `css` in its style element.
    std::string withStyle(const std::string& css) const { return head + css + body; }
};

} // namespace engine
