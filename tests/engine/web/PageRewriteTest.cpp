#include "engine/web/PageRewrite.h"
#include "engine/web/Address.h"
#include "engine/web/PageCost.h"
#include "engine/web/PageStyle.h"
#include "engine/web/StyleSyntax.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace engine {
namespace {

const std::string page = "https://h.example/a/page";

/// The tokens, one letter of their type each and their text in brackets.
std::string tokensOf(std::string_view css)
{
    using enum css::Token::Type;
    std::string seen;
    for (const css::Token& token : css::tokenize(css)) {
        switch (token.type) {
        case Ident: seen += "i"; break;
        case Function: seen += "f"; break;
        case AtKeyword: seen += "@"; break;
        case Hash: seen += token.isId ? "#" : "h"; break;
        case String: seen += "s"; break;
        case BadString: seen += "S!"; break;
        case Url: seen += "u"; break;
        case BadUrl: seen += "U!"; break;
        case Delim: seen += "d"; break;
        case Number: seen += "n"; break;
        case Percentage: seen += "%"; break;
        case Dimension: seen += "n"; break;
        case Whitespace: seen += "_"; continue;
        case Cdo: seen += "<!--"; continue;
        case Cdc: seen += "-->"; continue;
        case End: continue;
        default: seen += "p"; break;
        }
        if (token.type == Number || token.type == Percentage || token.type == Dimension)
            seen += format("(%g)", token.number);
        seen += token.text.empty() ? "" : "[" + token.text + "]";
    }
    return seen;
}

TEST(StyleSyntax, TokensAreCutAsTheStandardCutsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(a\62 c)", "i[abc]"},
        {R"(\31 a)", "i[1a]"},
        {R"(a\)", "i[a\xEF\xBF\xBD]"},
        {"\\\nx", "d[\\]_i[x]"},
        {R"("a\"b" 'c)", "s[a\"b]_s[c]"},
        {"\"a\nb\"", "S!_i[b]s"},
        {"\"a\\\nb\"", "s[ab]"},
        {"a/* } */b/* open", "i[a]i[b]"},
        {"url( x.png )", "u[x.png]"},
        {"url(x y)z", "U!i[z]"},
        {"url(a\\)b)", "u[a)b]"},
        {"url(a\"b) c", "U!_i[c]"},
        {"url( 'x' )", "f[url]_s[x]_p"},
        {"#1a #a1 #-", "h[1a]_#[a1]_h[-]"},
        {"-1.5e2px +.5% 3e", "n(-150)[px]_%(0.5)_n(3)[e]"},
        {"--x -->  <!--", "i[--x]_-->_<!--"},
        {"@media{}", "@[media]pp"},
        {"a\r\nb\fc", "i[a]_i[b]_i[c]"},
    };
    for (const auto& [css, tokens] : cases)
        EXPECT_EQ(tokensOf(css), tokens) << css;
}

std::string sheetOf(std::string_view css, float width = 800)
{
    const css::Sheet sheet = css::readSheet(css, page, width);
    std::string text;
    for (const std::string& url : sheet.imports)
        text += "@" + url + ";";
    return text + css::written(sheet.rules);
}

TEST(PageStyle, SheetsAreWrittenAgainAsPlainRules)
{
    const std::pair<const char*, const char*> cases[] = {
        {"P.a#B > I.C  .d { COLOR: Red ; margin : 1PX 2em !important }",
         "p#b.a>i.c .d{color:red;margin:1px 2em !important}\n"},
        {"a, b::before, c:hover, d[x], e ~ f, g + h, :not(i), j:nth-child(2), k:first-child, l:last-child {top: 0}",
         "a{top:0}\n"},
        {"a {display: table; color: inherit; top: 1e-1000px} b {display: INLINE-table} c {display: block}",
         "a{top:0px}\nc{display:block}\n"},
        {"a {color: red; color: blue !important; color: green; -webkit-x: 1; content: 'x'; --v: 1; width: var(--v)}",
         "a{color:blue !important}\n"},
        {"a {width: calc(1px + 2px); height: 1e9px; left: -99999em; line-height: 1.23456}",
         "a{height:10000px;left:-500em;line-height:1.2346}\n"},
        {"a {color: rgba(10, 20, 300, 50%); background: #ABC url('../b c.png') no-repeat}",
         "a{color:rgba(10,20,255,0.5);background:#abc url(https://h.example/b%20c.png) no-repeat}\n"},
        {"a {background: url(javascript:x); font: bold 12px/1.5 \"Open Sans\", serif}",
         "a{font:bold 12px/1.5 sans-serif, serif}\n"},
        {"a{b:(} div div {color: red} p {color: red}", ""},
        {"@import 'x.css'; @import url(y.css) print; @charset 'u'; a{top:0} @import 'z.css';",
         "@https://h.example/a/x.css;a{top:0}\n"},
        {"@media (max-width: 600px) {a{top:0}} @media screen and (min-width: 51em) {b{top:0}}"
         "@media print, (min-width: 700px) {c{top:0} @media (max-width: 900px) {d{top:0}}}",
         "c{top:0}\nd{top:0}\n"},
        {"@media (orientation: landscape) {a{top:0}} @supports (x: y) {b{top:0}} @font-face {c{top:0}}", ""},
        {"<!-- a{top:0} --> \\61 {top:0} .\\31 x{top:0} #\\@{top:0}", "a{top:0}\na{top:0}\n"},
        {"a\\{b{top:0} c{top:0}", "c{top:0}\n"},
        {"a{top:0} } c{top:0} d{top:0}", "a{top:0}\nd{top:0}\n"},
        {"a {top: 0", "a{top:0}\n"},
        {"a {top: 0 b {top: 0}", ""},
    };
    for (const auto& [css, written] : cases)
        EXPECT_EQ(sheetOf(css), written) << css;
    EXPECT_EQ(sheetOf("a {font-size: " + std::string(400, '9') + "e-1000px; line-height: 1}"), "a{line-height:1}\n")
        << "a number past what a double holds, made smaller again, is no number";
}

TEST(PageStyle, AnAddressIsWrittenWithNothingThatAnotherReaderCouldTakeOtherwise)
{
    const std::string written =
        css::written(css::readDeclarations(R"(background: url("a'b\"c);} /*d\29 .png\\"))", page));
    ASSERT_TRUE(written.starts_with("background:url(https://h.example/a/a")) << written;
    EXPECT_EQ(written.substr(15, written.size() - 16).find_first_of("'\"();{} *\\"), std::string::npos) << written;
}

TEST(PageStyle, SelectorsHaveACapOnTheirParts)
{
    std::string parts = "a";
    for (int i = 1; i < css::maxSelectorParts; ++i)
        parts += " b";
    EXPECT_EQ(sheetOf(parts + " {top: 0}"), parts + "{top:0}\n");
    EXPECT_EQ(sheetOf(parts + ".c {top: 0}"), "");
    EXPECT_EQ(sheetOf(std::string(40'000, '(') + "a{top:0}"), "") << "and no depth of brackets is a danger";
}

/// The body of the written page.
std::string bodyOf(const std::string& html);

TEST(PageStyle, AValueAndAnAddressHaveACapOnTheirLength)
{
    // A value is read and copied again for every element that its rule styles.
    std::string margins = "1px";
    for (int i = 1; i < 24; ++i)
        margins += " 1px";
    EXPECT_EQ(sheetOf("a {margin: " + margins + "}"), "a{margin:" + margins + "}\n");
    EXPECT_EQ(sheetOf("a {margin: " + margins + " 1px}"), "");

    const std::string longest = "https://h.example/" + std::string(maxAddressBytes - 18, 'x');
    EXPECT_EQ(sheetOf("a {background-image: url(" + longest + ")}"), "a{background-image:url(" + longest + ")}\n");
    EXPECT_EQ(sheetOf("a {background-image: url(" + longest + "x)}"), "");
    EXPECT_EQ(bodyOf("<a href=" + longest + ">l</a><a href=" + longest + "x>m</a><img src=" + longest + "x>"),
              "<a href=\"" + longest + "\">l</a><a>m</a><img>");

    // What the layout does with a long value is counted by its length.
    const css::Sheet sheet = css::readSheet("p {background-image: url(" + longest + ")}", page, 800);
    ASSERT_EQ(sheet.rules.size(), 1u);
    const double weight = css::weightOf("background-image", sheet.rules[0].declarations[0].value);
    EXPECT_GE(weight, maxAddressBytes / 32);
    EXPECT_EQ(PageCost::of("<p>a<p>b<p>c", sheet.rules, 0).applied, 3 * weight);
}

std::string bodyOf(const std::string& html)
{
    const std::optional<RewrittenPage> rewritten = RewrittenPage::of(html, page);
    if (!rewritten)
        return "(refused)";
    const std::string& body = rewritten->body;
    const std::size_t start = body.find("<body");
    const std::size_t open = body.find('>', start) + 1;
    return body.substr(start, 5) == "<body" ? body.substr(open, body.rfind("</body>") - open) : body;
}

TEST(PageRewrite, OnlyWhatAStorePageUsesIsWritten)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<p id=x class='a b% c' onclick=go() title=t>One <b>two</b>", R"w(<p id="x" class="a c">One <b>two</b></p>)w"},
        {"<p>x<script>alert(1)</script><noscript>no</noscript><iframe src=x></iframe><svg><text>s</text></svg>x",
         "<p>xx</p>"},
        {"<form><label>A <input value=b><select><option>c</select></label></form><blink>d</blink>", "A d"},
        {"<div hidden>gone</div><object data=x>gone</object><video>gone</video>kept", "kept"},
        {"<a href='../b?c=1&d=2' target=_blank>l</a><a href=javascript:x>j</a><a href=mailto:m@h.example>m</a>",
         R"w(<a href="https://h.example/b?c=1&amp;d=2">l</a><a>j</a><a href="mailto:m@h.example">m</a>)w"},
        {"<img src='pic (1).png' width=99999 height=50% alt=x onerror=y>",
         R"w(<img src="https://h.example/a/pic%20%281%29.png" width="4096" height="50%">)w"},
        {"<table border=1><tr><td colspan=30000000 rowspan=0 valign=TOP bgcolor=red>x",
         R"w(<table border="1"><tbody><tr><td colspan="64" rowspan="1" valign="top" bgcolor="red">x</td></tr></tbody></table>)w"},
        {"<p style='color: red; position: expression(x); background: url(x.png)'>s",
         R"w(<p style="color:red;background:url(https://h.example/a/x.png)">s</p>)w"},
        {"<p>&lt;b&gt; &amp; \"q\"</p>", "<p>&lt;b&gt; &amp; \"q\"</p>"},
        {"<pre>\n\nx</pre>", "<pre>\n\nx</pre>"},
        {"<p>" + std::string(130, 'w') + " short",
         "<p>" + std::string(64, 'w') + "<wbr>" + std::string(64, 'w') + "<wbr>ww short</p>"},
    };
    for (const auto& [html, written] : cases)
        EXPECT_EQ(bodyOf(html), written) << html;
    std::string letters;
    for (int i = 0; i < 70; ++i)
        letters += "\u00e9";
    EXPECT_EQ(bodyOf("<p>" + letters).find("<wbr>"), 3 + 64 * 2) << "letters, not bytes, are counted";
}

TEST(PageRewrite, StyleSheetsAreHandedBackInTheirOrder)
{
    const auto rewritten =
        RewrittenPage::of("<head><base href=/base/><link rel=stylesheet href=a.css><style>p{}</style>"
                          "<link rel='alternate stylesheet' href=b.css></head><body><style>i{}</style>"
                          "<template><style>x{}</style></template>",
                          page);
    ASSERT_TRUE(rewritten);
    std::string sheets;
    for (const RewrittenPage::Sheet& sheet : rewritten->sheets)
        sheets += (sheet.url.empty() ? sheet.text : sheet.url) + ";";
    EXPECT_EQ(sheets, "https://h.example/base/a.css;p{};i{};");
    EXPECT_EQ(rewritten->base, "https://h.example/base/");
    EXPECT_EQ(rewritten->withStyle("a{top:0}").find("<style>a{top:0}</style>") != std::string::npos, true);
}

/// What a matcher that backtracks, as litehtml does, spends on a selector: it tests the last compound on every
/// element and, where one matches, walks up for the rest, trying every ancestor in turn for a descendant.
struct Node {
    std::string tag;
    std::vector<std::string> classes;
    Node* parent = nullptr;
    std::vector<Node*> children{};
    std::size_t index = 0;
};

bool matchesCompound(const css::Compound& compound, const Node& node, double& steps)
{
    // Each of the compound's classes is looked for among the node's.
    steps += 1 + static_cast<double>(compound.classes.size() * node.classes.size()) / PageCost::classComparisonsPerStep;
    return (compound.tag.empty() || compound.tag == node.tag) &&
           std::ranges::all_of(compound.classes,
                               [&](const std::string& name) { return std::ranges::count(node.classes, name) > 0; });
}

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
    const auto add = [&](std::string tag, std::vector<std::string> classes, Node* parent) {
        nodes.push_back(std::make_unique<Node>(Node{std::move(tag), std::move(classes), parent}));
        if (parent) {
            nodes.back()->index = parent->children.size();
            parent->children.push_back(nodes.back().get());
        }
        return nodes.back().get();
    };
    Node* html = add("html", {}, nullptr);
    add("style", {}, add("head", {}, html));
    Node* root = add("body", {}, html);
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
    EXPECT_EQ(counts.tableCells, 3 * 4 + 1 + 1);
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
    EXPECT_FALSE(isRefused("<ul>" + repeated("<li>x", 300) + "</ul>")) << "a store's long list of goods";
    EXPECT_TRUE(isRefused("<ul>" + repeated("<li>x", 1'000) + "</ul>"));
    EXPECT_TRUE(isRefused(repeated("<ul>" + repeated("<li>x", 200) + "</ul>", 20))) << "the lists share the page";
    EXPECT_FALSE(isRefused(repeated("<div>" + repeated("<div>a ", 9) + repeated("</div>", 9) + "</div>", 60)));
    EXPECT_TRUE(isRefused(repeated("<div>" + repeated("<div>a ", 11) + repeated("</div>", 11) + "</div>", 60)))
        << "deep, many times over";
}

TEST(PageCost, CountsABoxForEveryWordBlankAndLetterThatTheLayoutKeepsOne)
{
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

/// A page that the parser or the layout would pay for far beyond what it holds: the rewrite either writes it as the
/// layout would show it, or refuses it.
TEST(PageRewrite, WritesWhatTheLayoutPaysForNoDearerThanItIsCounted)
{
    std::string nested;
    for (int i = 0; i < 5; ++i)
        nested += "<table><tr><td>";
    const std::pair<std::string, std::string> cases[] = {
        {"<div class='A b' id=Z>x</div>", "<div id=\"z\" class=\"a b\">x</div>"},
        {"<p>x  \n\t y</p>\n\n<p> z</p>", "<p>x y</p> <p> z</p>"},
        {"<pre>x  \n y</pre>", "<pre>x  \n y</pre>"},
        {"<pre><b>x  y</b></pre>", "<pre><b>x  y</b></pre>"},
        {nested + "x",
         "<table><tbody><tr><td><table><tbody><tr><td><table><tbody><tr><td>x</td></tr></tbody></table></td></tr>"
         "</tbody></table></td></tr></tbody></table>"},
    };
    for (const auto& [html, written] : cases)
        EXPECT_EQ(bodyOf(html), written) << html;

    std::string formatting = "<p>";
    for (int i = 0; i < 2'000; ++i)
        formatting += "<b id=b" + std::to_string(i) + ">";
    formatting += "</p>";
    for (int i = 0; i < 1'000; ++i)
        formatting += "<p>x</p>";
    EXPECT_FALSE(RewrittenPage::of(formatting, page)) << "an element rebuilt for every paragraph";

    std::string attributes = "<p";
    for (int i = 0; i < 80'000; ++i)
        attributes += " a" + std::to_string(i);
    EXPECT_FALSE(RewrittenPage::of(attributes + ">x", page)) << "attributes, each looked for among those before";

    const std::optional<RewrittenPage> styled =
        RewrittenPage::of("<p style='" + std::string(PageCost::maxStyleBytes, ';') + "top:0'>x", page);
    ASSERT_TRUE(styled);
    EXPECT_GT(styled->styleBytes, PageCost::maxStyleBytes);
    EXPECT_EQ(styled->body.find("style="), std::string::npos) << "read past the budget of style";
}

} // namespace
} // namespace engine
