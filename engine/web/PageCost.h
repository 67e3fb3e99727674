#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

/// What styling and laying out a page will cost litehtml, judged before it is handed the page. Matching a selector
/// backtracks through the ancestors and the earlier siblings of an element, so the cost of a rule grows with the
/// power of its combinators; the rest grows with the bytes of text and style and with the words.
class PageCost {
public:
    // A page past any of these is refused. Real store pages stay far below them.
    static constexpr int maxTags = 20'000;
    static constexpr int maxDepth = 128;
    /// The parser keeps a record of every error, and a few bytes can make one.
    static constexpr int maxParseErrors = 10'000;
    static constexpr std::size_t maxTextBytes = 512 << 10;
    /// litehtml keeps an element for every word and every space.
    static constexpr int maxWords = 30'000;
    static constexpr std::size_t maxStyleBytes = 256 << 10;
    static constexpr int maxSelectorParts = 16;
    /// Each step is a test of one part of a selector against one element, some tens of nanoseconds.
    static constexpr double maxMatchingSteps = 2e7;

    /// Of the document and the style sheets that it holds; empty when they are past a limit already.
    static std::optional<PageCost> of(const std::string& html, std::string_view defaultStyle);

    /// Adds what a style sheet costs. False, and the sheet counts for nothing, when the page would then be past a
    /// limit.
    bool addStyle(std::string_view css);

    /// What has been spent so far, to go back to before the style sheets of another reading are added.
    struct Spent {
        std::size_t styleBytes;
        double steps;
    };
    Spent spent() const { return {styleBytes_, steps_}; }
    void goBackTo(Spent spent) { std::tie(styleBytes_, steps_) = std::tie(spent.styleBytes, spent.steps); }

private:
    /// An element as the right end of a selector sees it.
    struct Element {
        std::string tag{};
        std::string id{};
        std::vector<std::string> classes{};
        int depth = 0;
        int siblingsBefore = 0;
        int siblings = 0;
    };
    struct Selector;

    /// Empty past the limit of parts; of no parts for what is no selector.
    static std::optional<Selector> parse(std::string_view text);
    double stepsOf(const Selector& selector) const;

    std::vector<Element> elements_;
    std::size_t styleBytes_ = 0;
    double steps_ = 0;
};

} // namespace engine
