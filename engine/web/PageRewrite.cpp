/*
 * Reduces the HTML of a web page to a small, fixed set of elements and attributes, and gathers its
 * style sheets on the way. The page is parsed by Gumbo, and one Rewriter then walks the tree and
 * appends what it keeps to a single output string. Sheets are collected in document order, first
 * from the head and then wherever the walk meets them in the body. Addresses are resolved against
 * the base of the page, so that base is settled before anything is written. A page that passes one
 * of the limits, or whose job was abandoned, gives no result, never a part of one.
 */
#include "engine/web/PageRewrite.h"

#include "engine/net/Http.h"
#include "engine/web/Address.h"
#include "engine/web/PageCost.h"
#include "engine/web/PageStyle.h"
#include "engine/web/PageText.h"
#include "engine/web/PageTree.h"
#include "engine/web/ParseArena.h"
#include "engine/web/StyleSyntax.h"

#include "engine/base/Worker.h"

#include <algorithm>
#include <span>
#include <utility>

namespace engine {
namespace {

using css::lowerCase;

// Unwrapped leaves out the tags of an element but goes on to its children; Dropped leaves out
// both. Empty is written as a start tag alone and its children are not visited.
enum class Kind { Unwrapped, Kept, Empty, Dropped };

/// Written with what they hold. Other elements are unwrapped, apart from those below.
constexpr std::string_view keptElements[] = {
    "a",          "abbr",   "address", "article", "aside", "b",      "big",    "blockquote", "button", "caption",
    "center",     "cite",   "code",    "dd",      "del",   "dfn",    "div",    "dl",         "dt",     "em",
    "figcaption", "figure", "footer",  "h1",      "h2",    "h3",     "h4",     "h5",         "h6",     "header",
    "i",          "ins",    "kbd",     "li",      "main",  "mark",   "nav",    "ol",         "p",      "pre",
    "s",          "samp",   "section", "small",   "span",  "strike", "strong", "sub",        "sup",    "table",
    "tbody",      "td",     "tfoot",   "th",      "thead", "tr",     "tt",     "u",          "ul",     "var"};
/// Written without an end, as they hold nothing.
constexpr std::string_view emptyElements[] = {"br", "hr", "img", "wbr"};
/// Dropped with what they hold: what runs, what is embedded, what is fetched for a script, and fields of forms, which
/// do nothing here. Style is read apart.
constexpr std::string_view droppedElements[] = {
    "applet",   "area",     "audio",    "base",     "canvas", "datalist", "dialog", "embed",  "frame",
    "frameset", "head",     "iframe",   "input",    "link",   "map",      "math",   "meta",   "noembed",
    "noframes", "noscript", "object",   "optgroup", "option", "param",    "script", "select", "source",
    "style",    "svg",      "template", "textarea", "title",  "track",    "video"};

/// The attributes that are kept of each element, beside id and class and style, which every element keeps.
constexpr std::pair<std::string_view, std::string_view> keptAttributes[] = {
    {"a", "href name"},
    {"img", "src width height"},
    {"table", "width border cellspacing cellpadding align bgcolor"},
    {"td", "colspan rowspan width height align valign bgcolor"},
    {"th", "colspan rowspan width height align valign bgcolor"},
    {"tr", "align valign bgcolor"},
    {"body", "bgcolor"},
    {"p", "align"},
    {"div", "align"},
    {"h1", "align"},
    {"h2", "align"},
    {"h3", "align"},
    {"h4", "align"},
    {"h5", "align"},
    {"h6", "align"},
};

/// What is unwrapped with a table that lies too deep.
constexpr std::string_view tableParts[] = {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"};

// Shared by align and valign, so either attribute may carry any of these words.
constexpr std::string_view alignments[] = {"baseline", "bottom", "center", "justify", "left", "middle", "right", "top"};

std::string trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The lower-case name that the lists above are searched for. An element that Gumbo has no number
// for is named from its source text: of "<My-Tag x=1>" the name is cut out as "My-Tag" and written
// small.
std::string tagOf(const GumboElement& element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    return lowerCase({name.data, name.length});
}

// Null only when the attribute is absent: one without a value, such as a bare "hidden", gives an
// empty string. The text belongs to the parsed tree and lives no longer than that.
const char* attributeOf(const GumboElement& element, const char* name)
{
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : nullptr;
}

// Expects a name from tagOf, as the comparison is by exact letters. A name in none of the lists,
// such as "form", is unwrapped, so its text still shows.
Kind kindOf(const std::string& tag)
{
    const auto in = [&](std::span<const std::string_view> list) { return std::ranges::find(list, tag) != list.end(); };
    return in(keptElements)      ? Kind::Kept
           : in(emptyElements)   ? Kind::Empty
           : in(droppedElements) ? Kind::Dropped
                                 : Kind::Unwrapped;
}

// Gumbo has already decoded the entities, so they must be put back: "&lt;b&gt;" in the source
// arrives here as "<b>" and would otherwise become a tag. A double quote matters only inside
// attributes, which are written between double quotes.
void writeEscaped(std::string& out, std::string_view text, bool isAttribute)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += isAttribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
}

/// The number that an attribute starts with, as HTML reads a non-negative integer; empty when there is none.
std::optional<long> leadingNumber(std::string_view text, bool* isPercentage = nullptr)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // Adds one when a plus sign stands here, and nothing otherwise.
    i += i < text.size() && text[i] == '+';
    long number = 0;
    const std::size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = std::min(number * 10 + (text[i] - '0'), 1'000'000'000L);
    // No digit at this point means no number: "auto", "-5" and ".5" all end here.
    if (i == start)
        return std::nullopt;
    // The fraction is passed over, not rounded, so that a percent sign behind it is still seen:
    // "12.5%" gives 12 and is a percentage.
    while (i < text.size() && (text[i] == '.' || (text[i] >= '0' && text[i] <= '9')))
        ++i;
    if (isPercentage)
        *isPercentage = i < text.size() && text[i] == '%';
    return number;
}

/// The value that is written of a kept attribute; empty to leave it out.
std::optional<std::string> valueOf(std::string_view name, std::string_view value, const std::string& base)
{
    // Scripts and other schemes are left out here. The link element itself is still written, only
    // without its address.
    if (name == "href") {
        const std::string url = resolveAddress(base, std::string(value));
        const bool isKnown = isWebAddress(url) || url.starts_with("mailto:") || url.starts_with("tel:");
        return isKnown && url.size() <= maxAddressBytes ? std::optional(url) : std::nullopt;
    }
    if (name == "src")
        return css::writtenAddress(std::string(value), base);
    // Always yields a number, unlike the sizes below: "0", "abc" and an empty value all become 1.
    if (name == "colspan" || name == "rowspan") {
        const auto number = leadingNumber(value);
        return std::to_string(std::clamp(number.value_or(1), 1L, static_cast<long>(RewrittenPage::maxSpan)));
    }
    if (name == "width" || name == "height" || name == "border" || name == "cellspacing" || name == "cellpadding") {
        bool isPercentage = false;
        const auto number = leadingNumber(value, &isPercentage);
        if (!number)
            return std::nullopt;
        // "150%" is written as "100%", and "12.5%" as "12%".
        if (isPercentage)
            return std::to_string(std::min(*number, 100L)) + "%";
        return std::to_string(std::min(*number, static_cast<long>(RewrittenPage::maxSize)));
    }
    if (name == "align" || name == "valign") {
        const std::string word = lowerCase(trimmed(value));
        return std::ranges::find(alignments, word) != std::end(alignments) ? std::optional(word) : std::nullopt;
    }
    // The value is made small first, so "#FFF" passes as "#fff". The size is tested before the
    // digits, so only the forms with three or six of them get through.
    if (name == "bgcolor") {
        const std::string colour = lowerCase(trimmed(value));
        const bool isHex = colour.starts_with('#') && (colour.size() == 4 || colour.size() == 7) &&
                           std::all_of(colour.begin() + 1, colour.end(),
                                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
        // Only the letters and the length are checked, not whether a colour of that name exists.
        const bool isName = !colour.empty() && colour.size() <= 20 &&
                            std::ranges::all_of(colour, [](char c) { return c >= 'a' && c <= 'z'; });
        return isHex || isName ? std::optional(colour) : std::nullopt;
    }
    if (name == "name")
        return std::string(value);
    // A name added to keptAttributes needs a branch above as well, or it is dropped here without a
    // sign.
    return std::nullopt;
}

// Good for one rewrite, since the result is moved out of its members. The tree is held by
// reference and must outlive it.
class Rewriter {
public:
    // The base comes first because every href, src, sheet address and style declaration is
    // resolved against it. baseOf reads tree_, which is already bound when the body of the
    // constructor runs.
    Rewriter(const GumboOutput& tree, const std::string& url) : tree_(tree) { page_.base = baseOf(url); }

    std::optional<RewrittenPage> rewrite()
    {
        const GumboNode* html = tree_.root;
        const GumboNode* body = nullptr;
        // The sheets of the head are collected before the body is written, which keeps
        // page_.sheets in document order.
        for (const GumboNode* child : childrenOf(html)) {
            if (child->type != GUMBO_NODE_ELEMENT)
                continue;
            if (child->v.element.tag == GUMBO_TAG_HEAD)
                collectStyle(child);
            else if (child->v.element.tag == GUMBO_TAG_BODY)
                body = child;
        }
        out_ = "<!DOCTYPE html><html";
        writeAttributes(html->v.element, "html");
        out_ += "><head><style>";
        // The page is cut inside its style element: the head ends with the open tag and the body
        // starts by closing it, so style text can be put between the two halves. From here on out_
        // holds only the second half.
        page_.head = std::exchange(out_, "</style></head><body");
        if (body) {
            writeAttributes(body->v.element, "body");
            out_ += '>';
            writeChildren(body);
        } else {
            out_ += '>';
        }
        out_ += "</body></html>";
        page_.body = std::move(out_);
        // The walk stops wherever it is when a limit is passed, with end tags still owed, so what
        // was written is not handed on.
        if (isTooLarge_)
            return std::nullopt;
        return std::move(page_);
    }

private:
    /// The first base element of the head decides it.
    std::string baseOf(const std::string& url) const
    {
        // Only direct children of the head are looked at. A base without an href, or one that does
        // not resolve to a web address, is passed over for the next; with none left, the page's
        // own address serves.
        for (const GumboNode* child : childrenOf(tree_.root))
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_HEAD)
                for (const GumboNode* inHead : childrenOf(child))
                    if (inHead->type == GUMBO_NODE_ELEMENT && inHead->v.element.tag == GUMBO_TAG_BASE)
                        if (const char* href = attributeOf(inHead->v.element, "href"))
                            if (std::string base = resolveAddress(url, href); isWebAddress(base))
                                return base;
        return url;
    }

    /// Of a style element or a linked sheet; nothing of any other element.
    void collectSheet(const GumboNode* node)
    {
        const GumboElement& element = node->v.element;
        if (element.tag == GUMBO_TAG_STYLE) {
            std::string text;
            // The text may lie in several nodes, which are joined into one sheet.
            for (const GumboNode* child : childrenOf(node))
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                    text += child->v.text.text;
            page_.sheets.push_back({.text = std::move(text)});
        } else if (element.tag == GUMBO_TAG_LINK) {
            const char* rel = attributeOf(element, "rel");
            const char* href = attributeOf(element, "href");
            // rel is a list of words in any case: "StyleSheet preload" counts as a sheet,
            // "alternate stylesheet" does not.
            const auto words = wordsOf(rel ? rel : "");
            const auto has = [&](std::string_view word) {
                return std::ranges::any_of(words, [&](std::string_view w) { return lowerCase(w) == word; });
            };
            if (href && has("stylesheet") && !has("alternate"))
                if (std::string url = resolveAddress(page_.base, href);
                    isWebAddress(url) && url.size() <= maxAddressBytes)
                    page_.sheets.push_back({.url = std::move(url)});
        }
    }

    void collectStyle(const GumboNode* head)
    {
        for (const GumboNode* child : childrenOf(head))
            if (child->type == GUMBO_NODE_ELEMENT)
                collectSheet(child);
    }

    // Goes between the name of a start tag and its closing bracket, both of which the caller
    // writes. The bytes of style attributes add up over the whole page, and once the sum passes
    // the limit every later style attribute is left out.
    void writeAttributes(const GumboElement& element, const std::string& tag)
    {
        // A tag without a row, such as html or span, keeps just id, class and style.
        const auto kept = std::ranges::find(keptAttributes, tag, &std::pair<std::string_view, std::string_view>::first);
        const auto others = wordsOf(kept == std::end(keptAttributes) ? "" : kept->second);
        const auto write = [&](std::string_view name, std::string_view value) {
            out_ += ' ';
            out_ += name;
            out_ += "=\"";
            writeEscaped(out_, value, true);
            out_ += '"';
        };
        // The layout matches names whatever their case, and the cost is counted on the names as written.
        if (const char* id = attributeOf(element, "id"); id && css::isPlainName(id))
            write("id", lowerCase(id));
        if (const char* list = attributeOf(element, "class")) {
            // Each name once, as the layout matches it, and no more of them than are kept.
            std::vector<std::string> classes;
            // The limit counts distinct plain names, not words read: "A a B" takes two places and
            // is written as "a b".
            for (const std::string_view name : wordsOf(list)) {
                if (classes.size() == RewrittenPage::maxClasses)
                    break;
                if (std::string lower = lowerCase(name);
                    css::isPlainName(name) && std::ranges::find(classes, lower) == classes.end())
                    classes.push_back(std::move(lower));
            }
            std::string written;
            for (const std::string& name : classes)
                written += (written.empty() ? "" : " ") + name;
            if (!written.empty())
                write("class", written);
        }
        // A style attribute is read within the budget of the sheets, before it is read.
        if (const char* style = attributeOf(element, "style");
            style && (page_.styleBytes += std::char_traits<char>::length(style)) <= PageCost::maxStyleBytes)
            if (const std::string declarations = css::written(css::readDeclarations(style, page_.base));
                !declarations.empty())
                write("style", declarations);
        // Written in the order of the row, not of the source. A value that valueOf refuses leaves
        // out that attribute alone.
        for (const std::string_view name : others)
            if (const char* value = attributeOf(element, std::string(name).c_str()))
                if (const std::optional<std::string> written = valueOf(name, value, page_.base))
                    write(name, *written);
    }

    /// A long word is written in parts, with a break between them. Outside `pre`, a run of blanks is written as the one
    /// space that it shows as, since the layout keeps a box for every blank.
    void writeText(std::string_view text, bool isPreformatted)
    {
        // Counts characters since the last blank or break, and starts anew with each text node.
        int letters = 0;
        for (const char c : text) {
            if (isBlank(c)) {
                letters = 0;
                if (!isPreformatted) {
                    // Looks at the output, not at this text, so the blanks on both sides of a
                    // dropped element become one: "a <script></script> b" gives "a b". A tag
                    // written in between keeps them apart.
                    if (!out_.ends_with(' '))
                        out_ += ' ';
                    continue;
                }
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && letters++ == RewrittenPage::maxWordLetters) {
                // Continuation bytes of UTF-8 are not counted, so a break never falls inside a
                // character. The letter at hand opens the next part, hence the count of 1 rather
                // than 0.
                out_ += "<wbr>";
                letters = 1;
            }
            writeEscaped(out_, std::string_view(&c, 1), false);
        }
    }

    /// Depth first, without recursion: a page may be nested far deeper than it is allowed to be.
    void writeChildren(const GumboNode* root)
    {
        // An element whose children are being written. The stack of these replaces the recursion,
        // and its depth is that of the tree, unwrapped elements included.
        struct Visit {
            const GumboNode* node;
            std::size_t next;
            /// The end tag that is written after the children; empty when the element was unwrapped.
            std::string end;
            /// The tables that it lies in, itself among them.
            int tables = 0;
            // Handed down to all descendants, so text in a span inside a pre keeps its blanks too.
            bool isPreformatted = false;
        };
        // The root has no end tag here, since rewrite() closes the body itself.
        std::vector<Visit> toVisit{{root, 0, {}}};
        int tags = 0;
        // Each step handles one child or closes one element. Counting from 1 puts the first look
        // at the job at step 1024.
        for (std::size_t steps = 1; !toVisit.empty(); ++steps) {
            if (tags > PageCost::maxTags || out_.size() > RewrittenPage::maxWrittenBytes ||
                (steps % 1024 == 0 && jobAbandoned())) {
                isTooLarge_ = true;
                return;
            }
            // This reference dies when the stack grows or shrinks, so nothing may use it after the
            // pop or the push below.
            Visit& visit = toVisit.back();
            const auto children = childrenOf(visit.node);
            if (visit.next == children.size()) {
                out_ += visit.end;
                toVisit.pop_back();
                continue;
            }
            // Moved on before the child is handled, so each continue below goes to the next child.
            // It also means that next is 1 while the first child is handled.
            const GumboNode* child = children[visit.next++];
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                // A parser drops the first line end of a pre element, so one that was meant is written twice.
                if (visit.next == 1 && visit.node->type == GUMBO_NODE_ELEMENT &&
                    visit.node->v.element.tag == GUMBO_TAG_PRE && child->v.text.text[0] == '\n')
                    out_ += '\n';
                writeText(child->v.text.text, visit.isPreformatted);
                continue;
            }
            // Comments, among others, are left out.
            if (child->type != GUMBO_NODE_ELEMENT)
                continue;
            const GumboElement& element = child->v.element;
            const std::string tag = tagOf(element);
            // Must come before the test for dropped elements, as style and link are among those.
            // Sheets inside a dropped element are not found, since its children are never visited.
            collectSheet(child);
            const bool isTable = element.tag == GUMBO_TAG_TABLE;
            const bool isTablePart = isTable || std::ranges::find(tableParts, tag) != std::end(tableParts);
            // With a limit of n, the table at depth n + 1 loses its tags, as do its rows and
            // cells, while their contents are written into the cell around it.
            const int tables = visit.tables + isTable;
            // A table inside too many others is unwrapped, and all its parts with it.
            const Kind kind = isTablePart && tables > RewrittenPage::maxTableNesting ? Kind::Unwrapped : kindOf(tag);
            // The presence of hidden is enough, whatever its value, and takes everything inside
            // the element with it.
            if (kind == Kind::Dropped || attributeOf(element, "hidden"))
                continue;
            std::string end;
            if (kind == Kind::Kept || kind == Kind::Empty) {
                // Only written elements count towards the limit; unwrapped ones are free.
                ++tags;
                out_ += '<' + tag;
                writeAttributes(element, tag);
                out_ += '>';
                if (kind == Kind::Kept)
                    end = "</" + tag + '>';
            }
            // An unwrapped element is visited as well, with an empty end, so that its children
            // take its place.
            if (kind != Kind::Empty)
                toVisit.push_back({child, 0, std::move(end), tables,
                                   visit.isPreformatted || (kind == Kind::Kept && element.tag == GUMBO_TAG_PRE)});
        }
    }

    const GumboOutput& tree_;
    RewrittenPage page_;
    std::string out_;
    bool isTooLarge_ = false;
};

} // namespace

// The count of '<' is a cheap bound that spares parsing a huge page. It takes in every such sign,
// also those in scripts and comments.
std::optional<RewrittenPage> RewrittenPage::of(const std::string& html, const std::string& url)
{
    // A start tag and an end tag for each element that may be kept.
    if (std::ranges::count(html, '<') > 2 * PageCost::maxTags)
        return std::nullopt;
    // Owns the parsed tree, so it must stay alive until the rewriting is done. The result holds
    // its own strings.
    ParseArena arena;
    // One error more than is allowed is asked for, so that a page just at the limit can be told
    // from one beyond it.
    const GumboOutput* tree = arena.parse(html, PageCost::maxParseErrors + 1);
    if (!tree || static_cast<int>(tree->errors.length) > PageCost::maxParseErrors)
        return std::nullopt;
    return Rewriter(*tree, url).rewrite();
}

} // namespace engine
