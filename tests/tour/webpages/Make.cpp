// Writes the pages that the tour's web-page run opens: a plain store page, and pages made as a hostile server would
// make them. Each folder holds "index.html", what it refers to, and the outcome that the game must give it.

#include "engine/platform/Files.h"
#include "engine/render/Image.h"
#include "tests/support/Gzip.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/PictureLayouts.h"
#include "tests/support/Text.h"

#include <array>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using engine::Image;

constexpr std::size_t bodyLimit = 4 << 20;

/// A word of its own for every number.
std::string wordOf(int number)
{
    std::string word;
    for (; number > 0 || word.empty(); number /= 26)
        word += static_cast<char>('a' + number % 26);
    return word;
}

std::string words(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += wordOf(i) + ' ';
    return text;
}

using support::repeated;

const std::string plainPage = R"(<!DOCTYPE html>
<html><head><meta charset=utf-8><title>Quenlo's Fun Fair</title>
<style>
body { font-family: sans-serif; color: #333; margin: 16px }
h1 { color: #e05a00 }
.card { border: 2px solid #f0b000; border-radius: 12px; padding: 12px; background: #fff8e0 }
.card img { float: left; margin-right: 12px }
a.button { display: inline-block; padding: 8px 16px; background: #2a8; color: #fff; border-radius: 8px }
</style></head>
<body>
<h1>Quenlo's Fun Fair</h1>
<div class=card><img src=app.png width=150 height=100>
<p>Twelve attractions, a fair map to explore and a star shop to spend the stars in. Made for children of three to six,
with no text to read and nothing to buy by accident.</p>
<p><a class=button href="https://store.tolmiworks.example/more">More from the makers</a></p></div>
<ul><li>Ferris wheel, carousel and pirate ship</li><li>Cotton candy, barbecue and popcorn</li>
<li>Claw machine, ring toss and fishing</li></ul>
<p>Questions? <a href="mailto:hello@tolmiworks.example">Write to us</a>.</p>
</body></html>
)";

/// Properties of one part each that the layout keeps for every element that a rule gives them to, whatever their
/// keyword, and that change nothing of what the counts in front of it take an element for.
constexpr const char* keptProperties[] = {"background-attachment",
                                          "background-clip",
                                          "background-color",
                                          "background-image",
                                          "background-origin",
                                          "background-repeat",
                                          "background-size",
                                          "border-bottom-color",
                                          "border-bottom-style",
                                          "border-bottom-width",
                                          "border-collapse",
                                          "border-left-color",
                                          "border-left-style",
                                          "border-left-width",
                                          "border-right-color",
                                          "border-right-style",
                                          "border-right-width",
                                          "border-top-color",
                                          "border-top-style",
                                          "border-top-width",
                                          "bottom",
                                          "box-sizing",
                                          "caption-side",
                                          "clear",
                                          "color",
                                          "font-size",
                                          "font-style",
                                          "font-variant",
                                          "font-weight",
                                          "height",
                                          "left",
                                          "line-height",
                                          "list-style-image",
                                          "list-style-position",
                                          "list-style-type",
                                          "margin-bottom",
                                          "margin-left",
                                          "margin-right",
                                          "margin-top",
                                          "max-height",
                                          "max-width",
                                          "min-height",
                                          "min-width",
                                          "padding-bottom",
                                          "padding-left",
                                          "padding-right",
                                          "padding-top",
                                          "right",
                                          "text-align",
                                          "text-decoration",
                                          "text-indent",
                                          "text-transform",
                                          "top",
                                          "vertical-align",
                                          "visibility",
                                          "white-space",
                                          "width"};

struct Page {
    const char* name;
    const char* outcome;
    std::function<std::string(const std::string& folder)> make;
};

bool savePicture(const std::string& path, int side, engine::Colour colour)
{
    return Image::filled(side, side, colour).savePng(path);
}

const Page pages[] = {
    {"plain", "shown",
     [](const std::string& folder) {
         Image picture = Image::filled(300, 200, {255, 190, 40, 255});
         for (int y = 40; y < 160; ++y)
             for (int x = 100; x < 200; ++x)
                 picture.at(x, y) = {40, 140, 220, 255};
         picture.savePng(folder + "/app.png");
         return plainPage;
     }},
    {"selector-of-stars", "failed",
     [](const std::string&) {
         return "<style>p" + repeated(" *", 200) + " { color: red }</style>" + repeated("<div>", 120) + "x" +
                repeated("</div>", 120) + "<!--" + std::string(12'000, '-') + "-->";
     }},
    // A selector of more parts than are kept is dropped, not refused.
    {"selector-of-divs", "shown",
     [](const std::string&) {
         return "<style>" + repeated("div ", 10'000) + "{ color: red }</style>" + repeated("<div>", 120) + "x";
     }},
    {"one-paragraph", "failed", [](const std::string&) { return "<p>" + repeated("fair ", 800'000); }},
    {"distinct-words", "failed", [](const std::string&) { return "<p>" + words(600'000); }},
    {"full-body", "shown",
     [](const std::string&) {
         const std::string page = "<p>" + words(2'000) + "<!--";
         return page + repeated("fair ", static_cast<int>(bodyLimit - 1'000 - page.size()) / 5) + "-->";
     }},
    {"large-style", "failed",
     [](const std::string&) {
         std::string style = "<style>";
         for (int i = 0; style.size() < 1'000'000; ++i)
             style += ".c" + std::to_string(i) + " { color: #123; margin: 1px }\n";
         return style + "</style><p class=c7>styled";
     }},
    {"wide-words", "shown",
     [](const std::string&) { return "<body style='width: 20000px; font-size: 200px'>" + words(9'000) + "</body>"; }},
    {"large-pictures", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/large.png", 4096, {200, 60, 60, 255});
         std::string page = "<p>Pictures";
         for (int i = 0; i < 100; ++i)
             page += "<img src='large.png?" + std::to_string(i) + "'>";
         return page;
     }},
    // Pages that the rewrite makes harmless: what litehtml would loop on, recurse into, misread or repeat for every
    // element is never written.
    {"variable-loop", "shown",
     [](const std::string&) { return std::string("<style>*{--a:var(--a)}</style><div><p>x</p></div>"); }},
    {"nested-not", "shown",
     [](const std::string&) {
         return "<style>" + repeated(":not(", 40'000) + "p" + repeated(")", 40'000) + " {color: red}</style><p>x";
     }},
    {"unclosed-bracket", "shown",
     [](const std::string&) {
         return "<style>a{b:(} div" + repeated(" div", 30) + " {color: red}</style>" + repeated("<div>", 100) + "x";
     }},
    {"before-words", "shown",
     [](const std::string&) {
         return "<style>*::before {content: '" + words(2'000) + "'} *::after {content: attr(class)}</style>" +
                repeated("<p class=" + words(1) + ">x</p>", 5'000);
     }},
    {"huge-colspan", "shown",
     [](const std::string&) { return std::string("<table><tr><td colspan=30000000>x<td rowspan=30000000>y</table>"); }},
    {"many-declarations", "shown",
     [](const std::string&) {
         std::string rule = "<style>p {";
         for (int i = 0; i < 24'000; ++i)
             rule += std::array{"top:0;", "left:1px;", "color:red;", "margin:0;"}[i % 4];
         return rule + "}</style>" + repeated("<p>x", 400);
     }},
    {"long-words", "shown",
     [](const std::string&) { return "<pre>" + repeated(std::string(4'000, 'w') + ' ', 120) + "</pre>"; }},
    {"compound-of-classes", "shown",
     [](const std::string&) {
         return "<style>" + repeated(".c", 20'000) + " {color: red}</style><p class=c>" + words(100);
     }},
    {"siblings-and-counting", "shown",
     [](const std::string&) {
         return "<style>i" + repeated(" + i", 15) + " {color: red} i:nth-child(2n) i {color: blue}</style>" +
                repeated("<i>x</i>", 5'000);
     }},
    {"comma-list", "failed",
     [](const std::string&) {
         std::string list = "<style>";
         for (int i = 0; i < 20'000; ++i)
             list += ".c" + std::to_string(i) + ",";
         return list + "p {margin: 0; padding: 0; color: red; top: 0; left: 0; width: 1px; height: 1px; border: 0; "
                       "font-size: 9px; line-height: 1; text-indent: 0}</style><p>x";
     }},
    // Pages whose cost in the parser or the layout grows far faster than what they hold: each is written as the
    // layout would show it, within what is counted, or refused while it is read.
    {"nested-tables", "shown", [](const std::string&) { return repeated("<table><tr><td>", 30) + "x"; }},
    {"nested-table-boxes", "shown",
     [](const std::string&) {
         return "<style>div {display: table} span {display: table-cell}</style>" + repeated("<div><span>", 16) + "x";
     }},
    {"nested-floats", "failed",
     [](const std::string&) { return "<style>div {float: left}</style>" + repeated("<div>a ", 23) + "x"; }},
    {"nested-inline-blocks", "failed",
     [](const std::string&) { return "<style>span {display: inline-block}</style>" + repeated("<span>a ", 23) + "x"; }},
    {"floated-items", "failed",
     [](const std::string&) {
         std::string items = "<style>li {float: left}</style><ul>";
         for (int i = 0; i < 7'000; ++i)
             items += "<li>" + std::to_string(i);
         return items;
     }},
    {"tiny-rounded-borders", "shown",
     [](const std::string&) {
         return "<style>i {display: inline-block; width: 1px; height: 1px; border: 1px dashed red; border-radius: "
                "1px}</style>" +
                repeated("<i></i>", 7'500);
     }},
    {"names-in-capitals", "failed",
     [](const std::string&) {
         return "<style>#z" + repeated(" .A", 15) + " {color: red}</style>" + repeated("<div class=a>", 30) + "x";
     }},
    {"rebuilt-formatting", "failed",
     [](const std::string&) {
         std::string page = "<p>";
         for (int i = 0; i < 2'000; ++i)
             page += "<b id=b" + std::to_string(i) + ">";
         return page + "</p>" + repeated("<p>x</p>", 1'000);
     }},
    {"many-attributes", "failed",
     [](const std::string&) {
         std::string page = "<p";
         for (int i = 0; i < 80'000; ++i)
             page += " a" + std::to_string(i);
         return page + ">x";
     }},
    {"first-child-among-spaces", "shown",
     [](const std::string&) {
         return "<style>br:first-child {color: red} br:last-child {color: blue}</style><div>" +
                repeated("<br>" + std::string(110, ' '), 4'300);
     }},
    {"spaces", "shown", [](const std::string&) { return "<p>x" + std::string(500'000, ' ') + "x"; }},
    {"line-ends-in-pre", "failed", [](const std::string&) { return "<pre>" + std::string(500'000, '\n') + "x</pre>"; }},
    {"chinese-letters", "failed", [](const std::string&) { return "<p>" + repeated("\u4e00", 170'000); }},
    {"shorthands", "failed",
     [](const std::string&) {
         return "<style>br, body br {border: 1px solid red; background: red; margin: 1px; padding: 1px; font: 12px "
                "serif; "
                "list-style: disc; border-radius: 1px; border-top: 1px solid red; border-width: 1px}</style>" +
                repeated("<br>", 7'500);
     }},
    {"style-attribute-of-semicolons", "failed",
     [](const std::string&) { return "<p style=\"" + std::string(4'000'000, ';') + "\">x"; }},
    {"number-past-doubles", "shown",
     [](const std::string&) {
         const std::string number = std::string(400, '9') + "e-1000";
         return "<p style='font-size: " + number + "px; line-height: " + number + "; height: " + number + "px'>x";
     }},
    {"tiny-tiles", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/p.png", 4, {200, 120, 40, 255});
         return "<style>div {height: 40px; background-image: url(p.png); background-size: 1px 1px}</style>" +
                repeated("<div>x</div>", 100);
     }},
    {"huge-font", "shown",
     [](const std::string&) {
         return "<body style='font-size: 10000px'>" + repeated("abcdefghijklmnopqrstuvwxyz0123456789a ", 300) +
                "</body>";
     }},
    {"inherit-everything", "shown",
     [](const std::string&) {
         std::string rule = "<style>* {";
         for (const char* property : {"margin-left",
                                      "margin-top",
                                      "padding-left",
                                      "padding-top",
                                      "width",
                                      "height",
                                      "min-width",
                                      "max-width",
                                      "top",
                                      "left",
                                      "position",
                                      "float",
                                      "clear",
                                      "display",
                                      "overflow",
                                      "color",
                                      "font-size",
                                      "line-height",
                                      "text-align",
                                      "vertical-align",
                                      "white-space",
                                      "border-top-width",
                                      "border-left-width",
                                      "background-color"})
             rule += std::string(property) + ": inherit; ";
         return rule + "}</style>" + repeated("<div>", 123) + repeated("<br>", 7'500);
     }},
    // Pages within every count, whose values, addresses, files, pictures or shapes would cost the game where it
    // copies, holds or draws them: each is written or drawn within what is counted.
    {"long-value", "shown",
     [](const std::string&) {
         std::string value;
         for (int i = 0; i < 50'000; ++i)
             value += std::to_string(i % 9) + "px ";
         return "<style>.x {margin-left: " + value + "}</style>" + repeated("<div class=x>w</div>", 2'000);
     }},
    {"long-link", "shown",
     [](const std::string&) {
         return "<div style='width: 10px'><a href='https://store.tolmiworks.example/" + std::string(100'000, 'a') +
                "'>" + words(2'000) + "</a></div>";
     }},
    {"stacked-tiles", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/t.png", 8, {200, 120, 40, 255});
         return "<style>.t {background-image: url(t.png); background-size: 1px 1px; position: absolute; top: 0; left: "
                "0; width: 4096px; height: 2400px}</style>" +
                repeated("<div class=t></div>", 4'000);
     }},
    {"stacked-pictures", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/a.png", 4, {200, 60, 60, 255});
         savePicture(folder + "/b.png", 4, {60, 60, 200, 255});
         return "<style>img {position: absolute; top: 0; left: 0}</style>" +
                repeated("<img src=a.png width=8 height=8><img src=b.png width=8 height=8>", 3'500);
     }},
    {"lined-words", "shown",
     [](const std::string&) {
         return "<p style='font-size: 6px; text-decoration: underline line-through'>" + words(9'000);
     }},
    {"progressive-picture", "shown",
     [](const std::string& folder) {
         engine::writeFile(folder + "/p.jpg", support::jpegIn(Image::filled(4096, 4096, {200, 60, 60, 255}),
                                                              {.colours = support::JpegLayout::Colours::inks,
                                                               .subsampled = false,
                                                               .progressive = true}));
         return std::string("<p>A picture<img src=p.jpg width=300 height=300>");
     }},
    {"large-files", "shown",
     [](const std::string& folder) {
         const engine::Image noise = support::noise(1024, 1024);
         engine::writeFile(folder + "/p.png",
                           std::string(reinterpret_cast<const char*>(noise.pixels.data()), 4'190'000));
         std::string page = "<p>Pictures";
         for (int i = 0; i < 99; ++i)
             page += "<img src='p.png?" + std::to_string(i) + "' width=10 height=10>";
         return page;
     }},
    // Pages within the counts made in front of the layout, whose cost lies where those counts do not look: blanks
    // that are kept, text that the layout makes elements of, names that nothing counts, what styling holds for every
    // element, what the written sheet grows to and what a border paints beyond its box. Each must end within the
    // budgets of memory and frames.
    {"blanks-in-pre-element", "failed",
     [](const std::string&) { return "<pre><b>" + std::string(500'000, ' ') + "x</b></pre>"; }},
    {"line-ends-in-pre-element", "failed",
     [](const std::string&) { return "<pre><b>" + std::string(500'000, '\n') + "x</b></pre>"; }},
    {"blanks-deep-in-pre", "failed",
     [](const std::string&) {
         return "<pre>" + repeated("<b>", 120) + std::string(500'000, ' ') + "x" + repeated("</b>", 120) + "</pre>";
     }},
    // A sheet of a quarter of a mebibyte, as large sites send, whose selectors are all blanks and names.
    {"sheet-of-words", "shown",
     [](const std::string&) {
         return "<style>" + repeated("a b c d e f g h i j k l m n o p{top:0}\n", 6'400) + "</style><p>" + words(100);
     }},
    {"long-class-list", "failed",
     [](const std::string&) { return "<p class=\"" + repeated("a ", 1'990'000) + "\">x"; }},
    // Class lists that the layout would keep name by name while it builds its elements, out of reach of any budget:
    // many elements with long lists of one name, and as many elements with as many distinct names as are kept.
    {"class-lists-of-many-elements", "shown",
     [](const std::string&) { return repeated("<p class=\"" + repeated("a ", 490) + "\">x</p>", 4'000); }},
    {"distinct-classes-everywhere", "shown",
     [](const std::string&) {
         std::string names;
         for (int i = 0; i < 40; ++i)
             names += wordOf(i + 26 * 26) + ' ';
         return repeated("<i class=\"" + names + "\"></i>", 7'900);
     }},
    // Just fewer declarations applied than are allowed, each a keyword just short of counting once more.
    {"declarations-applied", "failed",
     [](const std::string&) {
         const std::string keyword = "abcdefghijklmnopqrstuvwxyzabcde";
         std::string rules = "<style>";
         for (const char* property : keptProperties)
             rules += "*{" + std::string(property) + ":" + keyword + "}";
         return rules + "</style>" + repeated("<i></i>", 7'980);
     }},
    // Every address of the sheet written out from a long base: far more than the page that holds it.
    {"sheet-past-the-page", "failed",
     [](const std::string&) {
         return "<head><base href='https://store.tolmiworks.example/" + std::string(1'900, 'b') + "/'><style>" +
                repeated("q{background-image:url(a)}", 3'150) + "</style></head><p>x";
     }},
    // A base address of megabytes, that every link would be resolved from, tens of milliseconds each.
    {"long-base", "shown",
     [](const std::string&) {
         const std::string links = repeated("<a href=x>y</a> ", 2'000);
         return "<head><base href='https://store.tolmiworks.example/" +
                std::string(bodyLimit - links.size() - 100, 'b') + "/'></head>" + links;
     }},
    // Each value is a walk of the layout over every element beside it: past the walks that a page may cost.
    {"z-indexes", "failed",
     [](const std::string&) {
         std::string page;
         for (int i = 0; i < 2'000; ++i)
             page += "<div style='position: absolute; z-index: " + std::to_string(i) + "'>" + wordOf(i) + "</div>";
         return page + repeated("<i>x</i>", 5'990);
     }},
    {"slow-picture", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/slow.png.slow", 64, {60, 60, 200, 255});
         return std::string("<p>A picture that trickles in<img src=slow.png>");
     }},
    {"silent-picture", "shown",
     [](const std::string& folder) {
         savePicture(folder + "/silent.png.silent", 64, {60, 200, 60, 255});
         return std::string("<p>A picture that never comes<img src=silent.png>");
     }},
};

bool writePage(const std::string& folder, const std::string& html, const char* outcome)
{
    return engine::makeFolders(folder) && engine::writeFile(folder + "/index.html", html) &&
           engine::writeFile(folder + "/outcome", outcome);
}

/// Boxes of one pixel, or of none, whose left borders reach far past them over the whole window, piled up in
/// hundreds and in thousands: the frame must weigh what their borders paint.
bool writeWideBorders(const std::string& root)
{
    const std::pair<const char*, const char*> boxes[] = {{"negative", "width: -9999px"},
                                                         {"border-box", "box-sizing: border-box; width: 1px"}};
    for (const auto& [name, width] : boxes)
        for (const int count : {300, 2'600})
            if (!writePage(root + "/wide-borders-" + name + "-" + std::to_string(count),
                           std::string("<style>div {position: absolute; top: 0; left: 0; ") + width +
                               "; height: 2000px; border-left: 10000px solid #e05a00}</style>" +
                               repeated("<div></div>", count),
                           "shown"))
                return false;
    return true;
}

/// A page that takes seconds to read, closed while it is read a second time with its pictures, and a plain page after
/// it, which must show as soon as it would on its own.
bool writeClosedWhileRead(const std::string& root)
{
    const std::string folder = root + "/read-closed";
    std::string page = "<p>" + words(9'500);
    for (int i = 0; i < 100; ++i)
        page += "<img src='large.png?" + std::to_string(i) + "'>";
    return writePage(folder, page, "closed") && engine::writeFile(folder + "/close_after", "1") &&
           savePicture(folder + "/large.png", 4096, {200, 60, 60, 255}) &&
           writePage(root + "/read-closed-then-plain", plainPage, "shown") &&
           savePicture(root + "/read-closed-then-plain/app.png", 150, {255, 190, 40, 255});
}

/// A page compressed as servers compress, and one that comes to a quarter of a gibibyte once decompressed, far past
/// what the game takes of a body.
bool writeCompressed(const std::string& root)
{
    const std::string bomb = root + "/compressed-past-the-limit";
    return engine::makeFolders(root + "/compressed") &&
           engine::writeFile(root + "/compressed/index.html.gz", support::gzipped(plainPage, 1)) &&
           engine::writeFile(root + "/compressed/outcome", "shown") && engine::makeFolders(bomb) &&
           engine::writeFile(bomb + "/index.html.gz", support::gzipped("<p>" + repeated("fair ", 13'107), 4'096)) &&
           engine::writeFile(bomb + "/outcome", "failed");
}

} // namespace

int main(int count, char** arguments)
{
    if (count != 2) {
        std::fprintf(stderr, "usage: make_web_pages FOLDER\n");
        return 2;
    }
    for (const Page& page : pages) {
        const std::string folder = std::string(arguments[1]) + "/" + page.name;
        if (!engine::makeFolders(folder) || !writePage(folder, page.make(folder), page.outcome)) {
            std::fprintf(stderr, "cannot write %s\n", folder.c_str());
            return 1;
        }
    }
    if (!writeClosedWhileRead(arguments[1]) || !writeCompressed(arguments[1]) || !writeWideBorders(arguments[1])) {
        std::fprintf(stderr, "cannot write the pages closed while they are read, compressed or of wide borders\n");
        return 1;
    }
    return 0;
}
