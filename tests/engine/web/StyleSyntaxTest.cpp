/*
 * Runs css::tokenize over short texts and compares the tokens as one compact string. tokensOf
 * writes a mark for each type, then the number where there is one, then the text in brackets. A
 * wrong cut, type, value or unescaped text thus shows up in the same comparison.
 */
#include "engine/web/StyleSyntax.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
        // The two kinds of hash are kept apart: "#a1" could name an id and gives "#", while "#1a"
        // starts with a digit and gives "h".
        case Hash: seen += token.isId ? "#" : "h"; break;
        case String: seen += "s"; break;
        case BadString: seen += "S!"; break;
        case Url: seen += "u"; break;
        case BadUrl: seen += "U!"; break;
        case Delim: seen += "d"; break;
        case Number: seen += "n"; break;
        case Percentage: seen += "%"; break;
        // A dimension shares its letter with a plain number and is told from it by its unit: "3e"
        // gives n(3)[e], since an e without digits after it is no exponent.
        case Dimension: seen += "n"; break;
        // Goes straight to the next token, so that white space and comment marks add neither
        // number nor text.
        case Whitespace: seen += "_"; continue;
        case Cdo: seen += "<!--"; continue;
        case Cdc: seen += "-->"; continue;
        case End: continue;
        // Brackets, braces and other punctuation share one letter, so "@media{}" ends in "pp".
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
    // A backslash at the end of the text stands for U+FFFD, the three bytes EF BF BD, but before a
    // line break it is no escape and stays a delimiter. A string broken by a line end leaves that
    // break to be read as white space. In that case the last quote then opens a new, empty string.
    // A url with a quoted address is cut as a function.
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

} // namespace
} // namespace engine
