#include "engine/web/PageCost.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <span>

namespace engine {
namespace {

bool isBlank(char letter)
{
    return std::isspace(static_cast<unsigned char>(letter)) != 0;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& letter : lower)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return lower;
}

/// The ways of choosing `k` of `n`, which grows past any budget long before a double overflows.
double choose(int n, int k)
{
    if (k > n)
        return 0;
    double ways = 1;
    for (int i = 0; i < k; ++i)
        ways = ways * (n - i) / (i + 1);
    return ways;
}

/// Where the quotation or the comment that starts at `at` ends, past its last character.
std::size_t endOfQuote(std::string_view css, std::size_t at)
{
    if (css.substr(at, 2) == "/*") {
        const std::size_t end = css.find("*/", at + 2);
        return end == css.npos ? css.size() : end + 2;
    }
    for (std::size_t i = at + 1; i < css.size(); ++i)
        if (css[i] == '\\')
            ++i;
        else if (css[i] == css[at])
            return i + 1;
    return css.size();
}

bool startsQuote(std::string_view css, std::size_t at)
{
    return css[at] == '"' || css[at] == '\'' || css.substr(at, 2) == "/*";
}

/// Past the bracket that closes the one at `at`, whichever of ( [ { it is.
std::size_t endOfBracket(std::string_view css, std::size_t at)
{
    int open = 0;
    for (std::size_t i = at; i < css.size();) {
        if (startsQuote(css, i)) {
            i = endOfQuote(css, i);
            continue;
        }
        if (css[i] == '(' || css[i] == '[' || css[i] == '{')
            ++open;
        else if ((css[i] == ')' || css[i] == ']' || css[i] == '}') && --open == 0)
            return i + 1;
        ++i;
    }
    return css.size();
}

/// The selector lists of the sheet's rules, those inside @media and @supports too.
std::vector<std::string_view> selectorListsOf(std::string_view css)
{
    std::vector<std::string_view> lists;
    std::size_t start = 0;
    for (std::size_t i = 0; i < css.size();) {
        if (startsQuote(css, i)) {
            i = endOfQuote(css, i);
        } else if (css[i] == '{') {
            const std::string_view prelude = trimmed(css.substr(start, i - start));
            const std::string rule = lowerCase(prelude.substr(0, 9));
            // Only these hold rules; the blocks of the others hold declarations, key frames or font faces.
            if (rule.starts_with("@media") || rule.starts_with("@supports")) {
                ++i;
            } else {
                if (!prelude.starts_with('@'))
                    lists.push_back(prelude);
                i = endOfBracket(css, i);
            }
            start = i;
        } else if (css[i] == '}' || css[i] == ';') {
            start = ++i;
        } else {
            ++i;
        }
    }
    return lists;
}

/// The selectors of a list, split at its top-level commas.
std::vector<std::string_view> selectorsOf(std::string_view list)
{
    std::vector<std::string_view> selectors;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size();) {
        if (i == list.size() || list[i] == ',') {
            selectors.push_back(trimmed(list.substr(start, i - start)));
            start = ++i;
        } else if (startsQuote(list, i)) {
            i = endOfQuote(list, i);
        } else if (list[i] == '(' || list[i] == '[') {
            i = endOfBracket(list, i);
        } else {
            ++i;
        }
    }
    return selectors;
}

bool isCombinator(char letter)
{
    return letter == '>' || letter == '+' || letter == '~';
}

bool isNameLetter(char letter)
{
    return std::isalnum(static_cast<unsigned char>(letter)) || letter == '-' || letter == '_' ||
           static_cast<unsigned char>(letter) >= 0x80;
}

std::string_view nameAt(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isNameLetter(text[end]))
        ++end;
    return text.substr(at, end - at);
}

} // namespace

struct PageCost::Selector {
    int parts = 0;
    /// The combinators that try every ancestor, and every earlier sibling.
    int descendants = 0;
    int generalSiblings = 0;
    /// A pseudo-class such as :nth-child counts the siblings of each element that it is tried on.
    bool countsSiblings = false;
    /// What the rightmost part asks of an element; empty for anything.
    std::string tag;
    std::string id;
    std::vector<std::string> classes;
};

std::optional<PageCost> PageCost::of(const std::string& html, std::string_view defaultStyle)
{
    if (std::ranges::count(html, '<') > maxTags)
        return std::nullopt;
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = maxParseErrors + 1;
    const auto destroy = [&](GumboOutput* tree) { gumbo_destroy_output(&options, tree); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> tree(
        gumbo_parse_with_options(&options, html.data(), html.size()), destroy);
    if (static_cast<int>(tree->errors.length) > maxParseErrors)
        return std::nullopt;

    PageCost cost;
    std::vector<std::string> styles{std::string(defaultStyle)};
    std::size_t textBytes = 0;
    int words = 0;
    // Depth first, without recursion: a page may be nested far deeper than it is allowed to be.
    struct Visit {
        const GumboNode* node;
        int depth;
    };
    std::vector<Visit> toVisit{{tree->document, 0}};
    while (!toVisit.empty()) {
        const auto [node, depth] = toVisit.back();
        toVisit.pop_back();
        if (depth > maxDepth)
            return std::nullopt;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            const std::string_view text = node->v.text.text;
            const GumboNode* parent = node->parent;
            const GumboTag holder = parent && parent->type == GUMBO_NODE_ELEMENT ? parent->v.element.tag : GUMBO_TAG_P;
            if (holder == GUMBO_TAG_STYLE) {
                styles.emplace_back(text);
            } else if (holder != GUMBO_TAG_SCRIPT) {
                textBytes += text.size();
                for (std::size_t i = 0; i < text.size(); ++i)
                    words += !isBlank(text[i]) && (i == 0 || isBlank(text[i - 1]));
            }
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE && node->type != GUMBO_NODE_DOCUMENT)
            continue;

        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        const std::span kin(reinterpret_cast<GumboNode* const*>(children.data), children.length);
        const int elements = static_cast<int>(
            std::ranges::count_if(kin, [](const GumboNode* child) { return child->type == GUMBO_NODE_ELEMENT; }));
        int before = 0;
        for (const GumboNode* child : kin) {
            if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
                const GumboElement& element = child->v.element;
                Element seen{.depth = depth, .siblingsBefore = before++, .siblings = elements};
                if (element.tag == GUMBO_TAG_UNKNOWN) {
                    GumboStringPiece name = element.original_tag;
                    gumbo_tag_from_original_text(&name);
                    seen.tag = lowerCase({name.data, name.length});
                } else {
                    seen.tag = gumbo_normalized_tagname(element.tag);
                }
                if (const GumboAttribute* id = gumbo_get_attribute(&element.attributes, "id"))
                    seen.id = id->value;
                if (const GumboAttribute* classes = gumbo_get_attribute(&element.attributes, "class")) {
                    const std::string_view list = classes->value;
                    for (std::size_t i = 0; i < list.size(); ++i)
                        if (!isBlank(list[i]) && (i == 0 || isBlank(list[i - 1])))
                            seen.classes.emplace_back(list.substr(i, list.find_first_of(" \t\r\n\f", i) - i));
                }
                cost.elements_.push_back(std::move(seen));
                if (std::ssize(cost.elements_) > maxTags)
                    return std::nullopt;
            }
            toVisit.push_back({child, depth + 1});
        }
    }
    if (textBytes > maxTextBytes || words > maxWords)
        return std::nullopt;
    for (const std::string& style : styles)
        if (!cost.addStyle(style))
            return std::nullopt;
    return cost;
}

std::optional<PageCost::Selector> PageCost::parse(std::string_view text)
{
    Selector selector;
    std::string_view rightmost;
    for (std::size_t i = 0; i < text.size();) {
        if (isBlank(text[i]) || isCombinator(text[i])) {
            ++i;
            continue;
        }
        if (selector.parts > 0) {
            // What lies between this part and the one before: blanks alone, or a combinator among them.
            std::size_t between = i;
            while (between > 0 && (isBlank(text[between - 1]) || isCombinator(text[between - 1])))
                --between;
            const std::string_view gap = text.substr(between, i - between);
            selector.descendants += gap.find_first_of(">+~") == gap.npos;
            selector.generalSiblings += gap.find('~') != gap.npos;
        }
        if (++selector.parts > maxSelectorParts)
            return std::nullopt;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]) && !isCombinator(text[i]))
            i = text[i] == '(' || text[i] == '[' ? endOfBracket(text, i)
                : startsQuote(text, i)           ? endOfQuote(text, i)
                                                 : i + 1;
        rightmost = text.substr(start, i - start);
        const std::string lower = lowerCase(rightmost);
        for (const char* counting : {"nth-", "-child", "-of-type"})
            selector.countsSiblings = selector.countsSiblings || lower.find(counting) != lower.npos;
    }
    if (selector.parts == 0)
        return selector;

    // Of the rightmost part only what is plain to see: its tag, its id and its classes.
    if (const std::string_view tag = nameAt(rightmost, 0); !tag.empty())
        selector.tag = lowerCase(tag);
    for (std::size_t i = 0; i < rightmost.size();) {
        const char mark = rightmost[i];
        if (mark == '#' || mark == '.') {
            const std::string_view name = nameAt(rightmost, i + 1);
            if (mark == '#')
                selector.id = name;
            else
                selector.classes.emplace_back(name);
            i += 1 + name.size();
        } else if (mark == '(' || mark == '[') {
            i = endOfBracket(rightmost, i);
        } else {
            ++i;
        }
    }
    return selector;
}

double PageCost::stepsOf(const Selector& selector) const
{
    // Every selector is tried on every element; those whose rightmost part may match go on to the ancestors.
    double steps = static_cast<double>(elements_.size());
    for (const Element& element : elements_) {
        if ((!selector.tag.empty() && selector.tag != element.tag) ||
            (!selector.id.empty() && selector.id != element.id) ||
            !std::ranges::all_of(selector.classes,
                                 [&](const std::string& name) { return std::ranges::count(element.classes, name); }))
            continue;
        steps += selector.parts * choose(element.depth, selector.descendants) *
                 choose(element.siblingsBefore, selector.generalSiblings) *
                 (selector.countsSiblings ? element.siblings : 1);
        if (steps > maxMatchingSteps)
            break;
    }
    return steps;
}

bool PageCost::addStyle(std::string_view css)
{
    if (styleBytes_ + css.size() > maxStyleBytes)
        return false;
    double steps = steps_;
    for (const std::string_view list : selectorListsOf(css))
        for (const std::string_view text : selectorsOf(list)) {
            const std::optional<Selector> selector = parse(text);
            if (!selector || (selector->parts > 0 && (steps += stepsOf(*selector)) > maxMatchingSteps))
                return false;
        }
    styleBytes_ += css.size();
    steps_ = steps;
    return true;
}

} // namespace engine
