/*
 * Checks the figures by which a page is judged before it is laid out: PageCost::of takes the html,
 * the rules read from its sheets and a number of style bytes, and returns counts that
 * isWithinLimits accepts or refuses. The matching steps are compared with a plain backtracking
 * matcher written here, run over a tree built alongside the same html. The other counts are
 * compared with sums worked out by hand, and pages on either side of a limit show where refusal
 * begins.
 */
#include "engine/web/PageCost.h"

#include "engine/web/Address.h"
#include "engine/web/PageStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace engine {
namespace {

const std::string page = "https://h.example/a/page";

/// What a matcher that backtracks, as litehtml does, spends on a selector: it tests the last compound on every
/// element and, where one matches, walks up for the rest, trying every ancestor in turn for a descendant.
struct Node {
    std::string tag;
    std::vector<std::string> classes;
    Node* parent = nullptr;
    std::vector<Node*> children{};
    std::size_t index = 0;
};

// The cost is added before the tag is compared, so a compound that fails has its price too. An
// empty tag fits any element.
bool matchesCompound(const css::Compound& compound, const Node& node, double& steps)
{
    // Each of the compound's classes is looked for among the node's.
    steps += 1 + static_cast<double>(compound.classes.size() * node.classes.size()) / PageCost::classComparisonsPerStep;
    return (compound.tag.empty() || compound.tag == node.tag) &&
           std::ranges::all_of(compound.classes,
                               [&](const std::string& name) { return std::ranges::count(node.classes, name) > 0; });
}

// Works from the compound at the given index leftwards to 0; isChild[at - 1] tells how compounds
// at - 1 and at are joined. A child step has one candidate, the parent. A descendant step tries
// the rest of the selector again from each ancestor until one fits, so nested elements multiply
// the steps.
bool matchesFrom(const css::Selector& selector, std::size_t at, const Node& node, double& steps)
{
    if (!matchesCompound(selector.compounds[at], node, steps))
        return false;
    if (at == 0)
        return true;
    if (selector.isChild[at - 1])
        return node.parent && matchesFrom(selector, at - 1, *node.parent, steps);
    for (const Node* above = node.parent; above; above = above->parent)
        if (matchesFrom(selector, at - 1, *above, steps))
            return true;
    return false;
}

TEST(PageCost, CountsTheMatchingThatALayoutThatBacktracksDoes)
{
    // A page whose every element is a div: the written document's html, head, style and body, and a tree below.
    std::string body;
    std::vector<std::unique_ptr<Node>> nodes;
    // Nodes are held by pointer, so the addresses kept in parent and children stay good while the
    // vector grows.
    const auto add = [&](std::string tag, std::vector<std::string> classes, Node* parent) {
        nodes.push_back(std::make_unique<Node>(Node{std::move(tag), std::move(classes), parent}));
        if (parent) {
            nodes.back()->index = parent->children.size();
            parent->children.push_back(nodes.back().get());
        }
        return nodes.back().get();
    };
    Node* html = add("html", {}, nullptr);
    // The inner call runs first, so head is in the list before style.
    add("style", {}, add("head", {}, html));
    Node* root = add("body", {}, html);
    // Builds the nodes and returns the text of the same elements, so the two must be changed
    // together. Three children on each of four levels make 3 + 9 + 27 + 81 = 120 divs, and html,
    // head, style and body bring the tags to 124. The depth of 6 is html, body and the four
    // levels.
    const std::function<std::string(Node*, int)> grow = [&](Node* parent, int depth) {
        std::string text;
        for (int i = 0; i < (depth < 4 ? 3 : 0); ++i) {
            const bool isA = (i + depth) % 2 == 0;
            Node* child = add("div", {isA ? "a" : "b"}, parent);
            text += std::string("<div class=") + (isA ? "a" : "b") + ">" + grow(child, depth + 1) + "</div>";
        }
        return text;
    };
    body = grow(root, 0);
    const std::string document = "<html><head><style></style></head><body>" + body + "</body></html>";

    const css::Sheet sheet = css::readSheet(".a .b div {top: 0; left: 0} .b > .a {top: 0} div > div .a "
                                            "{top: 0} body>div div {margin: 0} * {top: 0} .none div {top: 0}",
                                            page, 800);
    ASSERT_EQ(sheet.rules.size(), 6);
    double steps = 0;
    double applied = 0;
    // Steps grow for selectors that match nothing as well, such as .none div; applied grows by a
    // declaration's weight for each element that its selector matches.
    for (const css::Rule& rule : sheet.rules)
        for (const css::Selector& selector : rule.selectors)
            for (const auto& node : nodes)
                if (matchesFrom(selector, selector.compounds.size() - 1, *node, steps))
                    for (const css::Declaration& declaration : rule.declarations)
                        applied += css::weightOf(declaration.property, declaration.value);

    const PageCost::Counts counts = PageCost::of(document, sheet.rules, 0);
    EXPECT_EQ(counts.tags, std::ssize(nodes));
    EXPECT_EQ(counts.steps, steps);
    EXPECT_EQ(counts.applied, applied);
    EXPECT_EQ(counts.kept, 2 + 1 + 1 + 4 + 1 + 1) << "a margin is kept as its four sides";
    EXPECT_EQ(counts.depth, 6);
}

TEST(PageCost, CountsTheGridOfEveryTableAndTheWordsAndStyleOfThePage)
{
    const PageCost::Counts counts =
        PageCost::of("<table><tr><td colspan=3>a b<td rowspan=3>c</tr><tr><td>d</table>"
                     "<table><tbody><tr><td><table><tr><td>e</table></table><p style='top:0;border:0'>f",
                     {}, 5);
    // The first row is 3 + 1 = 4 columns wide, and the rowspan stretches the table to three rows
    // although two are written. The other two tables, one inside the other, have one cell each.
    EXPECT_EQ(counts.tableCells, 3 * 4 + 1 + 1);
    // The text \"a b\" makes three boxes, a blank between two words, and c, d, e and f make one
    // each.
    EXPECT_EQ(counts.boxes, 7);
    EXPECT_EQ(counts.applied, 1 + 12);
    EXPECT_EQ(counts.styleBytes, 5);
    EXPECT_TRUE(counts.isWithinLimits());
}

TEST(PageCost, CountsFloatsAndBoxesThatAreShrunkToFitInsideOneAnother)
{
    const auto repeated = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // The expected placings are, for the page and for each float by itself, the elements that lie
    // there times the floats among them. Ten floated items in a list give 3 + 1 + 10 = 14 elements
    // times 10 floats, or 140. Three nested floats give 4 on the page and 1 in each of the outer
    // two. Inline blocks and tables add to the depth but not to the placings.
    const struct {
        std::string sheet;
        std::string html;
        int depth;
        double placings;
    } cases[] = {
        {"div {float: left}", repeated("<div>a ", 3), 3, 4 + 1 + 1},
        {"", repeated("<div style='float:right'>a ", 2) + "<div style='float:none'>", 2, 4 + 1},
        {"span {display: inline-block}", repeated("<span>a ", 4), 4, 0},
        {"", repeated("<table><tr><td>", 2) + "<b style='display:inline-block'>x", 3, 0},
        {".x > i {float: left} p i {display: inline-block}", "<p><i>a</i><b class=x><i>b</i></b>", 1, 7},
        // The page holds html, head, body and what lies outside every float; the floats of an item lie in the item.
        {"li {float: left}", "<ul>" + repeated("<li>x", 10) + "</ul>", 1, 10 * 14},
        {"li {float: left}", repeated("<ul><li><i style='float:left'>a</i><i style='float:left'>b</i></ul>", 3), 2,
         3.0 * 9 + 3 * 2 * 2},
        {"li {float: none}", "<ul>" + repeated("<li>x", 10) + "</ul>", 0, 0},
    };
    for (const auto& [sheet, html, depth, placings] : cases) {
        const PageCost::Counts counts = PageCost::of(html, css::readSheet(sheet, page, 800).rules, 0);
        EXPECT_EQ(counts.shrinkingDepth, depth) << sheet << html;
        EXPECT_EQ(counts.floatPlacings, placings) << sheet << html;
        EXPECT_TRUE(counts.isWithinLimits()) << sheet << html;
    }

    const css::Sheet floats = css::readSheet("div, li {float: left}", page, 800);
    const auto isRefused = [&](const std::string& html) {
        return !PageCost::of(html, floats.rules, 0).isWithinLimits();
    };
    EXPECT_FALSE(isRefused(repeated("<div>a ", PageCost::maxShrinkingDepth)));
    EXPECT_TRUE(isRefused(repeated("<div>a ", PageCost::maxShrinkingDepth + 1)));
    // By the same sum this list costs 304 * 300 = 91,200 placings, and the next one 1,004 * 1,000,
    // over a million.
    EXPECT_FALSE(isRefused("<ul>" + repeated("<li>x", 300) + "</ul>")) << "a store's long list of goods";
    EXPECT_TRUE(isRefused("<ul>" + repeated("<li>x", 1'000) + "</ul>"));
    // One such list alone would cost 204 * 200 = 40,800. Twenty on one page have 4,023 elements
    // and 4,000 floats between them, some 16 million.
    EXPECT_TRUE(isRefused(repeated("<ul>" + repeated("<li>x", 200) + "</ul>", 20))) << "the lists share the page";
    // The placings hardly differ between this page and the next, 4,320 against 4,440, so it is the
    // nesting, 10 deep against 12, that turns the answer.
    EXPECT_FALSE(isRefused(repeated("<div>" + repeated("<div>a ", 9) + repeated("</div>", 9) + "</div>", 60)));
    EXPECT_TRUE(isRefused(repeated("<div>" + repeated("<div>a ", 11) + repeated("</div>", 11) + "</div>", 60)))
        << "deep, many times over";
}

TEST(PageCost, CountsABoxForEveryWordBlankAndLetterThatTheLayoutKeepsOne)
{
    // Accented letters stay within their word, while the two three-byte letters get a box each
    // without a blank between them. Their literal is split before the a because a hex escape would
    // otherwise swallow it as a further digit. In pre each line break and each blank counts: a,
    // two breaks, two blanks and b make 6.
    const std::pair<const char*, int> cases[] = {
        {"<p>ab cd</p>", 3},
        {"<p> ab </p>", 3},
        {"<p>\xC3\xA9t\xC3\xA9 x</p>", 3},
        {"<p>\xE4\xB8\x80\xE4\xB8\x80"
         "a</p>",
         3},
        {"<pre>a\n\n  b</pre>", 6},
    };
    for (const auto& [html, boxes] : cases)
        EXPECT_EQ(PageCost::of(html, {}, 0).boxes, boxes) << html;
}

TEST(PageCost, CountsAWalkOfThePageForEveryValueOfZIndex)
{
    // The layout paints positioned elements a value of z-index at a time, walking every element for each.
    const css::Sheet sheet =
        css::readSheet("a {z-index: 2} b {z-index: auto} i {z-index: -1} u {z-index: 2}", page, 800);
    // The value auto adds no walk, and the rule for u repeats the 2 of the rule for a.
    const PageCost::Counts counts = PageCost::of("<p style='z-index: 5'><a>x</a> <b>y</b> <i>z</i>", sheet.rules, 0);
    EXPECT_EQ(counts.stackingWalks, 3 * (counts.tags + counts.boxes)) << "2, -1 and 5, each once";

    std::string levels;
    // Two thousand values over at least 2,000 tags and 2,000 words come to 8 million or more; the
    // ten values below, over some 18,000 boxes, stay near 180,000.
    for (int i = 0; i < 2'000; ++i)
        levels += "<div style='position:relative;z-index:" + std::to_string(i) + "'>x</div>";
    EXPECT_FALSE(PageCost::of(levels, {}, 0).isWithinLimits());
    std::string few;
    for (int i = 0; i < 10; ++i)
        few += "<div style='position:relative;z-index:" + std::to_string(i) + "'>x</div>";
    for (int i = 0; i < 9'000; ++i)
        few += "w ";
    EXPECT_TRUE(PageCost::of(few, {}, 0).isWithinLimits()) << "a few values, over as many words as a page may hold";
}

TEST(PageCost, CountsALongValueByItsLength)
{
    // What the layout does with a long value is counted by its length.
    const std::string longest = "https://h.example/" + std::string(maxAddressBytes - 18, 'x');
    const css::Sheet sheet = css::readSheet("p {background-image: url(" + longest + ")}", page, 800);
    // The prefix is 18 bytes long, so the address has exactly maxAddressBytes and must still be
    // kept as a rule.
    ASSERT_EQ(sheet.rules.size(), 1u);
    const double weight = css::weightOf("background-image", sheet.rules[0].declarations[0].value);
    EXPECT_GE(weight, maxAddressBytes / 32);
    EXPECT_EQ(PageCost::of("<p>a<p>b<p>c", sheet.rules, 0).applied, 3 * weight);
}

} // namespace
} // namespace engine
