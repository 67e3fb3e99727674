/*
 * Reads CSS text and keeps only what an allowlist of properties, units, selectors and at-rules
 * covers, then writes it out again as plain CSS. A sheet is cut into tokens, its rules are walked
 * in source order, and each one's selectors and declarations are rebuilt from checked tokens. What
 * lies outside the grammar costs the smallest piece that holds it: a declaration, one selector of
 * a list, or a rule that has nothing left. Media queries are settled while reading, for one window
 * width, so the result holds no conditions. Style attributes go through the same declaration
 * reader as sheets, so both keep the same rules.
 */
#include "engine/web/PageStyle.h"

#include "engine/base/Log.h"
#include "engine/base/Worker.h"
#include "engine/net/Http.h"
#include "engine/web/Address.h"
#include "engine/web/StyleSyntax.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

namespace engine::css {
namespace {

using enum Token::Type;

/// What the layout does something with. Fonts have one face, and `content` and the like are never kept.
constexpr std::string_view properties[] = {"background",
                                           "background-attachment",
                                           "background-clip",
                                           "background-color",
                                           "background-image",
                                           "background-origin",
                                           "background-position",
                                           "background-repeat",
                                           "background-size",
                                           "border",
                                           "border-bottom",
                                           "border-bottom-color",
                                           "border-bottom-left-radius",
                                           "border-bottom-right-radius",
                                           "border-bottom-style",
                                           "border-bottom-width",
                                           "border-collapse",
                                           "border-color",
                                           "border-left",
                                           "border-left-color",
                                           "border-left-style",
                                           "border-left-width",
                                           "border-radius",
                                           "border-right",
                                           "border-right-color",
                                           "border-right-style",
                                           "border-right-width",
                                           "border-spacing",
                                           "border-style",
                                           "border-top",
                                           "border-top-color",
                                           "border-top-left-radius",
                                           "border-top-right-radius",
                                           "border-top-style",
                                           "border-top-width",
                                           "border-width",
                                           "bottom",
                                           "box-sizing",
                                           "caption-side",
                                           "clear",
                                           "color",
                                           "display",
                                           "float",
                                           "font",
                                           "font-size",
                                           "font-style",
                                           "font-variant",
                                           "font-weight",
                                           "height",
                                           "left",
                                           "line-height",
                                           "list-style",
                                           "list-style-image",
                                           "list-style-position",
                                           "list-style-type",
                                           "margin",
                                           "margin-bottom",
                                           "margin-left",
                                           "margin-right",
                                           "margin-top",
                                           "max-height",
                                           "max-width",
                                           "min-height",
                                           "min-width",
                                           "overflow",
                                           "padding",
                                           "padding-bottom",
                                           "padding-left",
                                           "padding-right",
                                           "padding-top",
                                           "position",
                                           "right",
                                           "text-align",
                                           "text-decoration",
                                           "text-indent",
                                           "text-transform",
                                           "top",
                                           "vertical-align",
                                           "visibility",
                                           "white-space",
                                           "width",
                                           "z-index"};

/// The units that the layout knows, and the most of each that a value may be: a few screens.
constexpr std::pair<std::string_view, double> units[] = {
    {"px", 10'000}, {"em", 500},   {"rem", 500},  {"ex", 1'000}, {"pt", 7'500},   {"pc", 625},    {"in", 100},
    {"cm", 260},    {"mm", 2'600}, {"vw", 1'000}, {"vh", 1'000}, {"vmin", 1'000}, {"vmax", 1'000}};
/// The layout takes these as they come, and one below zero makes a box whose far side lies before its near side.
constexpr std::string_view sizes[] = {"height", "max-height", "max-width", "min-height", "min-width", "width"};
// Numbers without a unit and percentages are clamped to these on either side of zero, not refused:
// a z-index of 99999 is written as 1000.
constexpr double maxNumber = 1'000;
constexpr double maxPercentage = 1'000;
// In letters; a longer identifier makes its whole value refused, not cut short.
constexpr std::size_t maxKeyword = 40;
/// The layout reads a value again for every element that its rule matches, and keeps a copy there: a value has no
/// more parts (blanks aside) than the longest of a store page's needs, a few layers of a background or a list of fonts,
/// and is no longer than one address and those parts.
constexpr int maxValueParts = 24;
constexpr std::size_t maxValueBytes = maxAddressBytes + 512;
/// Deeper @media rules are dropped.
constexpr int maxMediaDepth = 4;
/// What 1em is in a media query: a browser's first font size.
constexpr float mediaEm = 16;

// Gives fixed notation with up to four decimals and no exponent, which a reader of plain CSS can
// take. The value must be finite, and both callers test that before they come here.
std::string writtenNumber(double value, double limit)
{
    // Rounding comes before the test for zero, so that -0.00001, which rounds to a negative zero,
    // is written as "0" and not as "-0".
    const double clamped = std::round(std::clamp(value, -limit, limit) * 10'000) / 10'000;
    std::string text = format("%.4f", clamped == 0 ? 0. : clamped);
    // The format puts a decimal point in every number, so the stripping stops there and cannot eat
    // the zeros of a whole number: "100.0000" becomes "100." and then "100", and "1.5000" becomes
    // "1.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Setting bit 0x20 folds an ASCII capital onto its small letter. As the first character has to be
// a letter, a name with a vendor prefix such as -webkit-box is refused, and so is one with an
// underscore or a byte outside ASCII.
bool isKeyword(std::string_view name)
{
    return !name.empty() && name.size() <= maxKeyword && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z') &&
           std::ranges::all_of(name, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
           });
}

// Writes the value of one declaration out of its tokens, or refuses it. It keeps references to the
// token stream and the base address, so it must not outlive either; the property's name is read in
// the constructor and not kept.
class ValueWriter {
public:
    // The property changes three rules: a string is taken in `font`, table keywords are refused in
    // `display`, and negative numbers are refused for the sizes. A negative margin still passes.
    ValueWriter(const TokenStream& tokens, const std::string& base, std::string_view property)
        : tokens_(tokens), base_(base), isFont_(property == "font"), isDisplay_(property == "display"),
          isSize_(std::ranges::find(sizes, property) != std::end(sizes))
    {
    }

    // All or nothing: one part that can't be written drops the whole value, since a value with a
    // piece missing would mean something else. The caller then skips the declaration.
    std::optional<std::string> operator()(Span span)
    {
        std::string value;
        int parts = 0;
        for (std::size_t i = span.begin; i < span.end; i = tokens_.skip(i)) {
            // A function counts as one part, as the loop skips past its arguments, but commas and
            // slashes count too. The count goes up before the part is written, so a 25th part ends
            // the work without being looked at.
            parts += tokens_[i].type != Whitespace;
            std::optional<std::string> part = parts <= maxValueParts ? partAt(i) : std::nullopt;
            if (!part || value.size() + part->size() > maxValueBytes)
                return std::nullopt;
            value += *part;
        }
        // A value of nothing but blanks shrinks to empty here and is refused, so a declaration
        // never comes out with nothing after its colon.
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
        if (value.empty())
            return std::nullopt;
        return value;
    }

private:
    // Builds the text for the token at `at`, and for a function with its arguments. Token text
    // gets into the result only after a test of its characters or by way of writtenAddress; a
    // token of any type not listed refuses the value.
    std::optional<std::string> partAt(std::size_t at) const
    {
        const Token& token = tokens_[at];
        switch (token.type) {
        case Number:
        case Percentage:
        case Dimension:
            // A number too large or too small to be held is no number at all, and no size is below zero.
            if (!std::isfinite(token.number) || (isSize_ && token.number < 0))
                return std::nullopt;
            break;
        default: break;
        }
        switch (token.type) {
        case Whitespace: return " ";
        case Comma: return ",";
        case Number: return writtenNumber(token.number, maxNumber);
        case Percentage: return writtenNumber(token.number, maxPercentage) + "%";
        case Dimension: {
            // Lower case first, so that 12PX finds "px". An unknown unit refuses the value, while
            // a known one clamps to its own limit: 20000px becomes 10000px, and 900em becomes
            // 500em.
            const std::string unit = lowerCase(token.text);
            const auto known = std::ranges::find(units, unit, &std::pair<std::string_view, double>::first);
            if (known == std::end(units))
                return std::nullopt;
            return writtenNumber(token.number, known->second) + unit;
        }
        case Hash:
            // The digit counts that a colour can have: three or six, and four or eight with an
            // alpha. The cast matters, as isxdigit is undefined for a negative char.
            if (const std::size_t n = token.text.size();
                (n == 3 || n == 4 || n == 6 || n == 8) &&
                std::ranges::all_of(token.text, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
                return "#" + lowerCase(token.text);
            return std::nullopt;
        case Ident: {
            const std::string keyword = lowerCase(token.text);
            // What an inherited value costs grows with the depth of the element, and a table box nested in another
            // is laid out again for each level around it: both are left to the elements that the page is made of.
            if (!isKeyword(keyword) || keyword == "inherit" || (isDisplay_ && keyword.find("table") != keyword.npos))
                return std::nullopt;
            return keyword;
        }
        case Delim:
            // Stands between the size and the line height in `font`, and between position and size
            // in `background`. Other delimiters refuse the value.
            if (token.text == "/")
                return "/";
            return std::nullopt;
        case String:
            // A font's family, which has one face here.
            if (isFont_)
                return "sans-serif";
            return std::nullopt;
        case Url: return url(token.text);
        case Function: return function(at);
        default: return std::nullopt;
        }
    }

    // The address goes in without quotes, which works because writtenAddress has turned quotes,
    // brackets and blanks into percent escapes.
    std::optional<std::string> url(const std::string& reference) const
    {
        const std::optional<std::string> address = writtenAddress(reference, base_);
        return address ? "url(" + *address + ")" : address;
    }

    // Knows url, rgb and rgba; any other function, calc among them, refuses the value. Commas and
    // slashes are left out of the arguments, so the old and new ways to write a colour end alike:
    // rgb(255 0 0 / 50%) comes out as rgba(255,0,0,0.5).
    std::optional<std::string> function(std::size_t at) const
    {
        const std::string name = lowerCase(tokens_[at].text);
        const Span inside{at + 1, tokens_.innerEnd(at)};
        std::vector<const Token*> arguments;
        for (std::size_t i = inside.begin; i < inside.end; i = tokens_.skip(i))
            if (const Token& token = tokens_[i];
                token.type != Whitespace && token.type != Comma && !(token.type == Delim && token.text == "/"))
                arguments.push_back(&token);
        // An address in quotes arrives as a function with one string inside, while one without
        // quotes is a Url token of its own and is handled in partAt.
        if (name == "url") {
            if (arguments.size() == 1 && arguments[0]->type == String)
                return url(arguments[0]->text);
            return std::nullopt;
        }
        if (name != "rgb" && name != "rgba")
            return std::nullopt;
        if (arguments.size() != 3 && arguments.size() != 4)
            return std::nullopt;
        // The count of arguments picks the name, not the name as it was read: rgb with four
        // becomes rgba, and rgba with three becomes rgb.
        std::string colour = arguments.size() == 4 ? "rgba(" : "rgb(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const Token& argument = *arguments[i];
            const bool isAlpha = i == 3;
            if (!std::isfinite(argument.number))
                return std::nullopt;
            // A channel is a number up to 255 or a percentage up to 100, and keeps its kind. Alpha
            // is written as a plain number up to 1 either way, so 50% turns into 0.5. A nested
            // function is neither type and refuses the colour.
            if (argument.type == Number)
                colour += writtenNumber(argument.number, isAlpha ? 1 : 255);
            else if (argument.type == Percentage)
                colour += isAlpha ? writtenNumber(argument.number / 100, 1) : writtenNumber(argument.number, 100) + "%";
            else
                return std::nullopt;
            colour += i + 1 < arguments.size() ? "," : ")";
        }
        return colour;
    }

    const TokenStream& tokens_;
    const std::string& base_;
    bool isFont_;
    bool isDisplay_;
    bool isSize_;
};

/// Each property once: a later declaration takes the place of an earlier one, unless only the earlier one is
/// important. Its place is that of the later, as shorthands and their parts are applied in order.
void add(std::vector<Declaration>& declarations, Declaration declaration)
{
    const auto earlier = std::ranges::find(declarations, declaration.property, &Declaration::property);
    if (earlier != declarations.end()) {
        if (earlier->isImportant && !declaration.isImportant)
            return;
        // Erasing and adding at the end, not overwriting in place, is what keeps the order right.
        // From margin-left:5px, margin:0, margin-left:2px this leaves margin:0 and then
        // margin-left:2px; written over in place, the 2px would be undone by the margin after it.
        declarations.erase(earlier);
    }
    declarations.push_back(std::move(declaration));
}

// Declarations with an unknown property or a refused value are passed over without touching the
// list, so an earlier declaration of the same property stays as the fallback: color:red followed
// by color:hsl(0,0%,0%) keeps red.
std::vector<Declaration> declarationsIn(const TokenStream& tokens, Span span, const std::string& base)
{
    std::vector<Declaration> declarations;
    std::size_t read = 0;
    for (const RawDeclaration& raw : declarationsOf(tokens, span)) {
        // A block of many declarations of the same few properties takes little from the heap as it is read.
        if (++read % 256 == 0)
            stopIfAbandoned();
        const std::string property = lowerCase(raw.name);
        // A binary search, so the table of properties must stay sorted by byte; a name added out
        // of order could be missed, and others with it.
        if (!std::ranges::binary_search(properties, property))
            continue;
        if (std::optional<std::string> value = ValueWriter(tokens, base, property)(raw.value))
            add(declarations, {property, std::move(*value), raw.isImportant});
    }
    return declarations;
}

/// The tokens of a span, without its blanks.
std::vector<const Token*> solidTokens(const TokenStream& tokens, Span span)
{
    // The pointers lead into the token stream and hold only as long as it does. The walk goes
    // token by token and does not skip over functions, so what is nested counts as well, and
    // callers that test for an exact number of tokens refuse it.
    std::vector<const Token*> solid;
    for (std::size_t i = span.begin; i < span.end; ++i)
        if (tokens[i].type != Whitespace)
            solid.push_back(&tokens[i]);
    return solid;
}

/// Whether a media query list holds for a window of that width. Only the width is asked about; a query of anything
/// else does not hold.
bool mediaHolds(const TokenStream& tokens, Span span, float width)
{
    // Reads one query of the list from left to right. `expectsFeature` is true while the query
    // can't end yet: at its start and after an "and". For "screen and (min-width: 600px)" at a
    // width of 800 it goes false, true, and false again once 800 >= 600 is found, so the query
    // holds. An empty query, or one that ends in "and", is left expecting and does not.
    const auto holds = [&](Span query) {
        bool expectsFeature = true;
        bool isFirst = true;
        for (std::size_t i = query.begin; i < query.end; i = tokens.skip(i)) {
            const Token& token = tokens[i];
            if (token.type == Whitespace)
                continue;
            if (token.type == Ident && isFirst && sameName(token.text, "only")) {
                isFirst = false;
                continue;
            }
            const bool wasFirst = std::exchange(isFirst, false);
            if (token.type == Ident && wasFirst && (sameName(token.text, "screen") || sameName(token.text, "all"))) {
                expectsFeature = false;
                continue;
            }
            if (token.type == Ident && !expectsFeature && sameName(token.text, "and")) {
                expectsFeature = true;
                continue;
            }
            // Other words, such as print or not, end here, and so does a bracket that follows
            // another without "and" between them.
            if (token.type != OpenParen || !expectsFeature)
                return false;
            const std::vector<const Token*> feature = solidTokens(tokens, {i + 1, tokens.innerEnd(i)});
            // Exactly a name, a colon and one length. The range form (width >= 600px) and a bare
            // (color) don't fit and make the query fail.
            if (feature.size() != 3 || feature[0]->type != Ident || feature[1]->type != Colon)
                return false;
            const Token& length = *feature[2];
            const std::string unit = lowerCase(length.text);
            // Stays zero for a plain 0, the one length that needs no unit. 40em counts as 40 * 16
            // = 640 pixels; other units make the query fail.
            double pixels = 0;
            if (length.type == Dimension && unit == "px")
                pixels = length.number;
            else if (length.type == Dimension && (unit == "em" || unit == "rem"))
                pixels = length.number * mediaEm;
            else if (!(length.type == Number && length.number == 0))
                return false;
            const std::string name = lowerCase(feature[0]->text);
            if (!(name == "min-width"   ? width >= pixels
                  : name == "max-width" ? width <= pixels
                  : name == "width"     ? width == pixels
                                        : false))
                return false;
            expectsFeature = false;
        }
        return !expectsFeature;
    };
    std::size_t start = span.begin;
    // Runs up to and including the end of the span, where the last query is closed as a comma
    // would close it; the end is tested before the token is looked at. One query that holds is
    // enough, so "print, screen" holds by its second.
    for (std::size_t i = span.begin; i <= span.end; i = tokens.skip(i)) {
        if (i == span.end || tokens[i].type == Comma) {
            if (holds({start, i}))
                return true;
            start = i + 1;
        }
        if (i == span.end)
            break;
    }
    return false;
}

// Reads one compound from `at` on and leaves `at` on the first token that it can't use, for the
// caller to judge. The tokens must hold no null, so the caller cuts them at the blanks.
// "a.big:link" gives the tag a, the class big and isLink.
std::optional<Compound> compoundAt(const std::vector<const Token*>& tokens, std::size_t& at)
{
    Compound compound;
    bool isEmpty = true;
    const auto next = [&](std::size_t ahead) { return at + ahead < tokens.size() ? tokens[at + ahead] : nullptr; };
    // `isEmpty` is cleared in the loop's step, so it goes false only after something was read: the
    // break below leaves it as it was. This is also what allows a tag or a star in first place
    // alone.
    for (; at < tokens.size(); isEmpty = false) {
        const Token& token = *tokens[at];
        if (token.type == Ident && isEmpty) {
            compound.tag = lowerCase(token.text);
            if (!isPlainName(compound.tag))
                return std::nullopt;
            ++at;
        } else if (token.type == Delim && token.text == "*" && isEmpty) {
            // A star leaves no trace in the compound; one with nothing set stands for any element
            // and is written as a star again.
            ++at;
        } else if (token.type == Hash) {
            if (!token.isId || !isPlainName(token.text) || !compound.id.empty())
                return std::nullopt;
            // Ids and classes are folded to lower case just as tags are, so #Main and #main are
            // the same id from here on.
            compound.id = lowerCase(token.text);
            ++at;
        } else if (token.type == Delim && token.text == ".") {
            const Token* name = next(1);
            if (!name || name->type != Ident || !isPlainName(name->text))
                return std::nullopt;
            compound.classes.push_back(lowerCase(name->text));
            at += 2;
        } else if (token.type == Colon) {
            // Pseudo-elements fail here: in ::before, a second colon comes where the name should
            // be. So does :not(...), whose name is a function token.
            const Token* name = next(1);
            if (!name || name->type != Ident)
                return std::nullopt;
            const std::string pseudo = lowerCase(name->text);
            if (pseudo == "link")
                compound.isLink = true;
            else
                // :hover and the like never hold for a page that is only touched, and the rest are not kept: the
                // layout finds a first or last child by walking all its siblings, spaces among them.
                return std::nullopt;
            at += 2;
        } else {
            break;
        }
    }
    if (isEmpty)
        return std::nullopt;
    return compound;
}

/// Empty for what lies outside the grammar.
std::optional<Selector> selectorOf(const TokenStream& tokens, Span span)
{
    // Blanks matter between compounds only, where they are the descendant combinator: they are marked by a null.
    std::vector<const Token*> marked;
    // A run of blanks leaves one null, and blanks at the start leave none: "ul  li > a" becomes
    // ul, null, li, null, >, null, a.
    for (std::size_t i = span.begin; i < span.end; ++i) {
        const Token& token = tokens[i];
        if (token.type != Whitespace)
            marked.push_back(&token);
        else if (!marked.empty() && marked.back())
            marked.push_back(nullptr);
    }
    // A blank left at the end would be read as a combinator with no compound after it, and a
    // selector such as "p " would be refused.
    while (!marked.empty() && !marked.back())
        marked.pop_back();

    Selector selector;
    int parts = 0;
    for (std::size_t at = 0; at < marked.size();) {
        // From the second compound on, what joins it to the one before is read first. Blanks
        // around a ">" are eaten with it, and a second ">" refuses the selector. isChild[i] joins
        // compounds i and i + 1, so "ul li > a" gives false, true.
        if (!selector.compounds.empty()) {
            bool isChild = false;
            while (at < marked.size() && (!marked[at] || (marked[at]->type == Delim && marked[at]->text == ">"))) {
                if (marked[at] && std::exchange(isChild, true))
                    return std::nullopt;
                ++at;
            }
            selector.isChild.push_back(isChild);
        }
        std::vector<const Token*> compoundTokens;
        std::size_t end = at;
        while (end < marked.size() && marked[end])
            compoundTokens.push_back(marked[end++]);
        std::size_t used = 0;
        std::optional<Compound> compound = compoundAt(compoundTokens, used);
        // What is left of it after the compound may be a child combinator with no blank before it.
        if (!compound || (used < compoundTokens.size() &&
                          !(compoundTokens[used]->type == Delim && compoundTokens[used]->text == ">")))
            return std::nullopt;
        // A lone star has no parts of its own but counts as one, so that a long chain of stars
        // also meets the limit.
        parts += std::max(compound->parts(), 1);
        if (parts > maxSelectorParts)
            return std::nullopt;
        selector.compounds.push_back(std::move(*compound));
        at += used;
    }
    // With no tokens, as between the commas of "a,,b", the loop never runs and there is no
    // compound to return.
    if (selector.compounds.empty() || selector.isChild.size() + 1 != selector.compounds.size())
        return std::nullopt;
    return selector;
}

// Each selector of the list stands or falls alone: "a:hover, a" keeps the plain a. The end of the
// prelude closes the last selector as a comma does; skipping may step past that end, hence the
// min.
std::vector<Selector> selectorsOf(const TokenStream& tokens, Span prelude)
{
    std::vector<Selector> selectors;
    std::size_t start = prelude.begin;
    for (std::size_t i = prelude.begin;; i = tokens.skip(i)) {
        if (i >= prelude.end || tokens[i].type == Comma) {
            if (std::optional<Selector> selector = selectorOf(tokens, {start, std::min(i, prelude.end)}))
                selectors.push_back(std::move(*selector));
            start = i + 1;
        }
        if (i >= prelude.end)
            break;
    }
    return selectors;
}

/// The address that an @import asks for, if it holds for the window.
std::optional<std::string> importOf(const TokenStream& tokens, Span prelude, float width)
{
    std::size_t at = prelude.begin;
    while (at < prelude.end && tokens[at].type == Whitespace)
        ++at;
    if (at >= prelude.end)
        return std::nullopt;
    const Token& token = tokens[at];
    std::string address;
    if (token.type == Url || token.type == String) {
        address = token.text;
    } else if (token.type == Function && sameName(token.text, "url")) {
        const std::vector<const Token*> inside = solidTokens(tokens, {at + 1, tokens.innerEnd(at)});
        if (inside.size() != 1 || inside[0]->type != String)
            return std::nullopt;
        address = inside[0]->text;
    } else {
        return std::nullopt;
    }
    // What follows the address is its media query list. A blank one means that the import always
    // holds, and it has to be tested apart, as mediaHolds says no to an empty list.
    const Span media{tokens.skip(at), prelude.end};
    if (!solidTokens(tokens, media).empty() && !mediaHolds(tokens, media, width))
        return std::nullopt;
    return address;
}

// Good for a single reading: read() moves the sheet out, and `hasRules_` is never set back. The
// base address is held by reference and has to live as long as the reader.
class SheetReader {
public:
    SheetReader(std::string_view css, const std::string& base, float width) : tokens_(css), base_(base), width_(width)
    {
    }

    Sheet read()
    {
        readRules({0, tokens_.size()}, 0);
        return std::move(sheet_);
    }

private:
    // Calls itself for the block of an @media that holds. The rules inside join the same flat
    // list, in the order of the source, on which the choice between equal rules depends.
    void readRules(Span span, int depth)
    {
        for (const RawRule& raw : rulesOf(tokens_, span, depth == 0)) {
            // Imports count at the top level and before any other rule. One that is refused still
            // ends here and does not bar those after it; one that comes too late falls through and
            // is dropped.
            if (sameName(raw.atName, "import") && !hasRules_ && depth == 0 && !raw.hasBlock) {
                if (std::optional<std::string> reference = importOf(tokens_, raw.prelude, width_))
                    if (std::string url = resolveAddress(base_, *reference);
                        isWebAddress(url) && url.size() <= maxAddressBytes)
                        sheet_.imports.push_back(std::move(url));
                continue;
            }
            if (sameName(raw.atName, "charset") && !hasRules_)
                continue;
            // Set for rules that are dropped too: an @font-face, or an @media that does not hold,
            // also ends the part where imports count.
            hasRules_ = true;
            // Depth is 0 for the outermost, so four levels are opened and a fifth is dropped.
            // Other at-rules match neither branch and go with all that they hold.
            if (sameName(raw.atName, "media") && raw.hasBlock && depth < maxMediaDepth) {
                if (mediaHolds(tokens_, raw.prelude, width_))
                    readRules(raw.block, depth + 1);
            } else if (raw.atName.empty()) {
                Rule rule{selectorsOf(tokens_, raw.prelude), declarationsIn(tokens_, raw.block, base_)};
                // A rule without selectors would match nothing, and one without declarations would
                // do nothing, so neither is kept.
                if (!rule.selectors.empty() && !rule.declarations.empty())
                    sheet_.rules.push_back(std::move(rule));
            }
        }
    }

    TokenStream tokens_;
    const std::string& base_;
    float width_;
    Sheet sheet_;
    bool hasRules_ = false;
};

// The parts come out in a fixed order, whatever the source had: ".big#top" is written "#top.big".
// No name needs an escape, as compoundAt took none that isPlainName refuses.
void write(std::string& text, const Selector& selector)
{
    for (std::size_t i = 0; i < selector.compounds.size(); ++i) {
        const Compound& compound = selector.compounds[i];
        if (i > 0)
            text += selector.isChild[i - 1] ? ">" : " ";
        // Without the star, a compound with nothing set would vanish and "div>*" would end in a
        // bare combinator. When there is an id, a class or a link, an empty tag simply adds
        // nothing.
        text += compound.tag.empty() && compound.id.empty() && compound.classes.empty() && !compound.isLink
                    ? "*"
                    : compound.tag;
        if (!compound.id.empty())
            text += "#" + compound.id;
        for (const std::string& name : compound.classes)
            text += "." + name;
        if (compound.isLink)
            text += ":link";
    }
}

} // namespace

// The address made whole against the base, in characters that neither end an unquoted url() nor
// split a declaration. Empty when the result is no web address or is too long.
std::optional<std::string> writtenAddress(const std::string& reference, const std::string& base)
{
    const std::string url = resolveAddress(base, reference);
    if (!isWebAddress(url) || url.size() > maxAddressBytes)
        return std::nullopt;
    std::string written;
    for (const char c : url) {
        const auto code = static_cast<unsigned char>(c);
        // Brackets, quotes, commas, semicolons and blanks are not in the list and get escaped: "("
        // becomes %28, and a two-byte é becomes %C3%A9. The percent sign is in it, so that an
        // escape already there, such as %20, isn't escaped again.
        const bool isPlain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                             (code >= '0' && code <= '9') ||
                             std::string_view("-._~:/?#@!$&+=%").find(c) != std::string_view::npos;
        written += isPlain ? std::string(1, c) : format("%%%02X", code);
    }
    // Measured a second time, since each escaped byte has grown to three.
    return written.size() <= maxAddressBytes ? std::optional(written) : std::nullopt;
}

// "a.big:link" has three parts. A bare star has none, which selectorOf makes up for.
int Compound::parts() const
{
    return !tag.empty() + !id.empty() + static_cast<int>(classes.size()) + isLink;
}

int longhandsOf(std::string_view property)
{
    // What the layout sets for each, counted high: a background's colour, picture, repeat, attachment, position
    // across and down, size, origin and clip, and each side's or corner's parts of a border.
    constexpr std::pair<std::string_view, int> shorthands[] = {
        {"background", 9},     {"background-position", 2}, {"border", 12},       {"border-bottom", 3},
        {"border-color", 4},   {"border-left", 3},         {"border-radius", 8}, {"border-right", 3},
        {"border-spacing", 2}, {"border-style", 4},        {"border-top", 3},    {"border-width", 4},
        {"font", 6},           {"list-style", 3},          {"margin", 4},        {"padding", 4}};
    const auto known = std::ranges::find(shorthands, property, &std::pair<std::string_view, int>::first);
    if (known != std::end(shorthands))
        return known->second;
    // `border-radius` was found in the table, so of the properties that are kept this ending fits
    // the four single corners, each with a radius across and one down.
    return property.ends_with("-radius") ? 2 : 1;
}

// A declaration's cost: what it sets, and one more for every full 32 bytes of its value. The
// division is in whole numbers, so 31 bytes add nothing, and a background of 100 bytes weighs 9 +
// 3 = 12.
double weightOf(std::string_view property, std::string_view value)
{
    return longhandsOf(property) + static_cast<double>(value.size() / 32);
}

// A name that can stand in a selector without escapes: it starts with a letter, an underscore or a
// byte from 0x80 up, or with one hyphen before such a start. "-x" passes; "-", "--x" and "1a"
// don't. Bytes from 0x80 up are not checked to be proper UTF-8.
bool isPlainName(std::string_view name)
{
    const auto isStart = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    if (name.empty() || !(isStart(name[0]) || (name[0] == '-' && name.size() > 1 && isStart(name[1]))))
        return false;
    return std::ranges::all_of(name, [&](char c) { return isStart(c) || (c >= '0' && c <= '9') || c == '-'; });
}

// The result fits this window width alone, so a window of another width needs the text read again.
// Imports are listed as addresses and not fetched here.
Sheet readSheet(std::string_view css, const std::string& base, float windowWidth)
{
    return SheetReader(css, base, windowWidth).read();
}

// For text without selectors or braces, as in a style attribute: the whole of it is read as the
// inside of one block.
std::vector<Declaration> readDeclarations(std::string_view css, const std::string& base)
{
    const TokenStream tokens(css);
    return declarationsIn(tokens, {0, tokens.size()}, base);
}

// Semicolons stand between declarations, with none at the end. Values go in as they are, without
// escaping, so they have to be ones that this reader made.
std::string written(const std::vector<Declaration>& declarations)
{
    std::string text;
    for (const Declaration& declaration : declarations) {
        if (!text.empty())
            text += ';';
        text += declaration.property + ":" + declaration.value + (declaration.isImportant ? " !important" : "");
    }
    return text;
}

// Each rule needs at least one selector, or its block would be written with nothing before the
// brace; readRules keeps no rule without one.
std::string written(std::span<const Rule> rules)
{
    std::string text;
    for (const Rule& rule : rules) {
        for (std::size_t i = 0; i < rule.selectors.size(); ++i) {
            if (i > 0)
                text += ',';
            write(text, rule.selectors[i]);
        }
        text += '{' + written(rule.declarations) + "}\n";
    }
    return text;
}

} // namespace engine::css
