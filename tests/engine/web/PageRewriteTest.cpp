/*
 * Feeds fragments of HTML to RewrittenPage::of and compares the page that it writes, as text, with
 * the expected one. Most checks go through bodyOf, which cuts out what stands between the body's
 * tags, so a case lists its own markup and nothing of the page around it. The style sheets, the
 * base address and the count of style bytes are read from the result itself. The inputs that cost
 * too much are built in loops, and have either to be refused or to come back cut down.
 */
#include "engine/web/PageRewrite.h"

#include "engine/web/Address.h"
#include "engine/web/PageCost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string page = "https://h.example/a/page";

/// The body of the written page.
std::string bodyOf(const std::string& html)
{
    const std::optional<RewrittenPage> rewritten = RewrittenPage::of(html, page);
    // A refusal becomes a text of its own, so that a table case fails with a readable difference
    // and an empty optional is not dereferenced.
    if (!rewritten)
        return "(refused)";
    const std::string& body = rewritten->body;
    const std::size_t start = body.find("<body");
    // The opening tag may carry attributes, so the content starts after its closing bracket and
    // not at a fixed distance from "<body".
    const std::size_t open = body.find('>', start) + 1;
    return body.substr(start, 5) == "<body" ? body.substr(open, body.rfind("</body>") - open) : body;
}

TEST(PageRewrite, OnlyWhatAStorePageUsesIsWritten)
{
    // Numbers are brought into range and not dropped: a width of 99999 is written as 4096, a
    // colspan of 30000000 as 64, a rowspan of 0 as 1. Negative sizes are dropped altogether. The
    // word of 130 letters is broken after 64 and again after 128, which leaves "ww".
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
        {"<img src=p.png width=-9999 height=' -1'><div style='width: -9999px; height: 20px'>x</div>",
         R"w(<img src="https://h.example/a/p.png"><div style="height:20px">x</div>)w"},
    };
    for (const auto& [html, written] : cases)
        EXPECT_EQ(bodyOf(html), written) << html;
    std::string letters;
    for (int i = 0; i < 70; ++i)
        letters += "\u00e9";
    // "<p>" takes 3 bytes and each of these letters 2 in UTF-8, so a break after 64 letters lies
    // at byte 131. Counting bytes would put it at 67.
    EXPECT_EQ(bodyOf("<p>" + letters).find("<wbr>"), 3 + 64 * 2) << "letters, not bytes, are counted";

    const std::string longest = "https://h.example/" + std::string(maxAddressBytes - 18, 'x');
    EXPECT_EQ(bodyOf("<a href=" + longest + ">l</a><a href=" + longest + "x>m</a><img src=" + longest + "x>"),
              "<a href=\"" + longest + "\">l</a><a>m</a><img>")
        << "an address has a cap on its length";
}

TEST(PageRewrite, StyleSheetsAreHandedBackInTheirOrder)
{
    // The base moves a.css to /base/. The alternate sheet and the style inside the template must
    // not appear among the sheets.
    const auto rewritten =
        RewrittenPage::of("<head><base href=/base/><link rel=stylesheet href=a.css><style>p{}</style>"
                          "<link rel='alternate stylesheet' href=b.css></head><body><style>i{}</style>"
                          "<template><style>x{}</style></template>",
                          page);
    ASSERT_TRUE(rewritten);
    std::string sheets;
    // A linked sheet is known by its address and an inline one by its text, so one string shows
    // both kinds and their order.
    for (const RewrittenPage::Sheet& sheet : rewritten->sheets)
        sheets += (sheet.url.empty() ? sheet.text : sheet.url) + ";";
    EXPECT_EQ(sheets, "https://h.example/base/a.css;p{};i{};");
    EXPECT_EQ(rewritten->base, "https://h.example/base/");
    EXPECT_EQ(rewritten->withStyle("a{top:0}").find("<style>a{top:0}</style>") != std::string::npos, true);
}

/// A page that the parser or the layout would pay for far beyond what it holds: the rewrite either writes it as the
/// layout would show it, or refuses it.
TEST(PageRewrite, WritesWhatTheLayoutPaysForNoDearerThanItIsCounted)
{
    std::string nested;
    for (int i = 0; i < 5; ++i)
        nested += "<table><tr><td>";
    // Ids and class names come out in lower case, and a run of white space becomes one space,
    // except inside pre, even below another element there.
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

    // The layout keeps every name of a class list apart while it builds the elements, where nothing can stop it.
    std::string names = "a A a";
    // "a A a" counts as the single name "a" once the case is ignored. It takes one of the
    // maxClasses places, which leaves maxClasses - 1 for the names that follow.
    std::string kept = "a";
    for (int i = 0; i < 40; ++i) {
        names += " c" + std::to_string(i);
        kept += i < RewrittenPage::maxClasses - 1 ? " c" + std::to_string(i) : "";
    }
    EXPECT_EQ(bodyOf("<p class='" + names + "'>x"), "<p class=\"" + kept + "\">x</p>");

    // HTML parsing opens formatting elements again in the next paragraph when they were left open.
    // The ids differ, because a parser keeps no more than three identical ones. 2,000 of them over
    // 1,000 paragraphs would make two million elements out of a short text.
    std::string formatting = "<p>";
    for (int i = 0; i < 2'000; ++i)
        formatting += "<b id=b" + std::to_string(i) + ">";
    formatting += "</p>";
    for (int i = 0; i < 1'000; ++i)
        formatting += "<p>x</p>";
    EXPECT_FALSE(RewrittenPage::of(formatting, page)) << "an element rebuilt for every paragraph";

    // Comparing each of 80,000 names with those before it would take about 3.2 billion
    // comparisons.
    std::string attributes = "<p";
    for (int i = 0; i < 80'000; ++i)
        attributes += " a" + std::to_string(i);
    EXPECT_FALSE(RewrittenPage::of(attributes + ">x", page)) << "attributes, each looked for among those before";

    // The semicolons alone use up the whole budget, so "top:0" lies past it. The page is still
    // written, but without the attribute, and styleBytes tells the caller that the budget was
    // passed.
    const std::optional<RewrittenPage> styled =
        RewrittenPage::of("<p style='" + std::string(PageCost::maxStyleBytes, ';') + "top:0'>x", page);
    ASSERT_TRUE(styled);
    EXPECT_GT(styled->styleBytes, PageCost::maxStyleBytes);
    EXPECT_EQ(styled->body.find("style="), std::string::npos) << "read past the budget of style";
}

} // namespace
} // namespace engine
