/*
 * Reads CSS with css::readSheet and css::readDeclarations, writes the resulting rules out again
 * and compares the texts. sheetOf does both steps for a whole sheet and puts the imports in front,
 * so one string shows what was kept, dropped or changed. The caps on selectors, values and
 * addresses are tested in pairs, once at the limit and once just past it.
 */
#include "engine/web/PageStyle.h"

#include "engine/web/Address.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string page = "https://h.example/a/page";

// The width is what media queries are judged by. Imports come out as "@address;" ahead of the
// rules.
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
    // At a width of 800, "min-width: 51em" fails, since 51 times 16 pixels is 816, while "print,
    // (min-width: 700px)" holds through its second half. Numbers are clamped, as 1e9px to 10000px.
    // A negative width or height loses its declaration, but a negative margin or top is kept. A
    // selector that cannot be kept is dropped from its list without taking its neighbours along.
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
        {"a {width: -9999px; height: -1%; min-width: -1em; max-height: -0.5px; margin-left: -5px; top: -3px}"
         "b {width: 0; max-width: -0}",
         "a{margin-left:-5px;top:-3px}\nb{width:0;max-width:0}\n"},
    };
    for (const auto& [css, written] : cases)
        EXPECT_EQ(sheetOf(css), written) << css;
    // The 400 digits pass the largest double, about 1.8e308, before the exponent could bring them
    // down. The declaration is dropped and the next one still read, whereas 1e-1000px above simply
    // becomes 0px.
    EXPECT_EQ(sheetOf("a {font-size: " + std::string(400, '9') + "e-1000px; line-height: 1}"), "a{line-height:1}\n")
        << "a number past what a double holds, made smaller again, is no number";
}

TEST(PageStyle, AnAddressIsWrittenWithNothingThatAnotherReaderCouldTakeOtherwise)
{
    const std::string written =
        css::written(css::readDeclarations(R"(background: url("a'b\"c);} /*d\29 .png\\"))", page));
    // This has to hold before the cut below: it makes sure of the prefix of 15 characters, without
    // which the length given to substr could wrap round.
    ASSERT_TRUE(written.starts_with("background:url(https://h.example/a/a")) << written;
    // Takes away "background:url(" and the closing bracket. In the address that is left no quote,
    // bracket, space, star or backslash may stand unescaped, as it could end the url or open a
    // comment.
    EXPECT_EQ(written.substr(15, written.size() - 16).find_first_of("'\"();{} *\\"), std::string::npos) << written;
}

TEST(PageStyle, SelectorsHaveACapOnTheirParts)
{
    // One "a" and maxSelectorParts - 1 times " b" make exactly the limit. The ".c" counts as a
    // part too, although it adds no further element to the selector.
    std::string parts = "a";
    for (int i = 1; i < css::maxSelectorParts; ++i)
        parts += " b";
    EXPECT_EQ(sheetOf(parts + " {top: 0}"), parts + "{top:0}\n");
    EXPECT_EQ(sheetOf(parts + ".c {top: 0}"), "");
    // None of the brackets is closed, so they swallow the rule behind them and nothing is written.
    EXPECT_EQ(sheetOf(std::string(40'000, '(') + "a{top:0}"), "") << "and no depth of brackets is a danger";
}

TEST(PageStyle, AValueAndAnAddressHaveACapOnTheirLength)
{
    // A value is read and copied again for every element that its rule styles.
    std::string margins = "1px";
    // Makes 24 lengths, which still pass. The 25th costs the whole declaration, and the value is
    // not cut short.
    for (int i = 1; i < 24; ++i)
        margins += " 1px";
    EXPECT_EQ(sheetOf("a {margin: " + margins + "}"), "a{margin:" + margins + "}\n");
    EXPECT_EQ(sheetOf("a {margin: " + margins + " 1px}"), "");

    // Exactly maxAddressBytes long, as the part before the x's has 18 bytes. One byte more and the
    // declaration goes.
    const std::string longest = "https://h.example/" + std::string(maxAddressBytes - 18, 'x');
    EXPECT_EQ(sheetOf("a {background-image: url(" + longest + ")}"), "a{background-image:url(" + longest + ")}\n");
    EXPECT_EQ(sheetOf("a {background-image: url(" + longest + "x)}"), "");
}

} // namespace
} // namespace engine
