/*
 * Turns CSS text into tokens, then finds rules and declarations in them as half-open ranges of
 * token positions, without judging what a name or value means. Control runs one way: the text is
 * normalised and cut into tokens, TokenStream pairs the brackets once, and rulesOf and
 * declarationsOf walk the result with skip, which steps over a whole block at a time. Malformed
 * input raises no error here: it becomes a BadString or BadUrl token, or is passed over and
 * reading goes on behind it. The ranges are positions in one TokenStream, so they mean nothing
 * without the stream they came from.
 */
#include "engine/web/StyleSyntax.h"

#include "engine/base/Worker.h"
#include "engine/web/PageText.h"

#include <algorithm>
#include <cmath>

namespace engine::css {
namespace {

using enum Token::Type;

constexpr char32_t replacement = 0xFFFD;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameStart(char c)
{
    // Bytes from 0x80 up are the parts of UTF-8 sequences, so a character outside ASCII joins a
    // name byte by byte without being decoded. The cast is needed because char may be signed,
    // which would make those bytes negative.
    return isLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool isNameLetter(char c)
{
    return isNameStart(c) || isDigit(c) || c == '-';
}

bool isNonPrintable(char c)
{
    const auto code = static_cast<unsigned char>(c);
    // Tab (0x09) and line feed (0x0A) are left out on purpose: they are blanks, which consumeUrl
    // handles before it asks this.
    return code <= 0x08 || code == 0x0B || (code >= 0x0E && code <= 0x1F) || code == 0x7F;
}

// Takes any code as given, so the caller must have replaced surrogates and codes above 0x10FFFF,
// as consumeEscape does. The replacement character 0xFFFD takes the third branch and becomes the
// bytes EF BF BD.
void appendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// The standard's preprocessing: every kind of line end is a line feed, and a zero is the replacement character.
std::string preprocessed(std::string_view css)
{
    std::string text;
    text.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (c == '\r') {
            text += '\n';
            // A carriage return with a line feed behind it is one line end: the comparison adds 1
            // to skip the second character, or 0 when the return stands alone.
            i += i + 1 < css.size() && css[i + 1] == '\n';
        } else if (c == '\f') {
            text += '\n';
        } else if (c == '\0') {
            // Once no zero is left in the text, the zero that at() gives past the end cannot be
            // confused with a character of the sheet. One byte becomes three here, so the text may
            // outgrow what was reserved.
            appendUtf8(text, replacement);
        } else {
            text += c;
        }
    }
    return text;
}

// Reads its own normalised copy of the text from left to right. at_ is the next unread byte; the
// tests that take `ahead` only look, and the consume functions move at_ on. Each consume function
// expects its caller to have checked what starts there.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view css) : text_(preprocessed(css)) {}

    // The last token is always the End one, so the result is never empty, even for an empty sheet.
    std::vector<Token> all()
    {
        std::vector<Token> tokens;
        do {
            // A sheet of many tokens takes little from the heap until it is done.
            if (!tokens.empty() && tokens.size() % 4096 == 0)
                stopIfAbandoned();
            tokens.push_back(next());
        } while (tokens.back().type != End);
        return tokens;
    }

private:
    /// The letter `ahead` places on; a zero past the end, which no rule below takes for anything but the end.
    char at(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
    bool atEnd(std::size_t ahead = 0) const { return at_ + ahead >= text_.size(); }

    bool isValidEscape(std::size_t ahead = 0) const
    {
        // A backslash at the very end escapes the replacement character.
        return !atEnd(ahead) && at(ahead) == '\\' && at(ahead + 1) != '\n';
    }

    bool startsName(std::size_t ahead = 0) const
    {
        if (atEnd(ahead))
            return false;
        const char c = at(ahead);
        // A leading hyphen needs a second character that can carry a name: "-a", "--" and "-\41"
        // start one, while "-" alone or "-1" does not.
        if (c == '-')
            return (!atEnd(ahead + 1) && (isNameStart(at(ahead + 1)) || at(ahead + 1) == '-')) ||
                   isValidEscape(ahead + 1);
        return isNameStart(c) || isValidEscape(ahead);
    }

    bool startsNumber(std::size_t ahead = 0) const
    {
        const char c = at(ahead);
        if (atEnd(ahead))
            return false;
        // A sign or a point counts only with a digit behind it, so "+.5" starts a number while
        // "+a" and ".a" leave the sign or point to be a Delim.
        if (c == '+' || c == '-')
            return isDigit(at(ahead + 1)) || (at(ahead + 1) == '.' && isDigit(at(ahead + 2)));
        if (c == '.')
            return isDigit(at(ahead + 1));
        return isDigit(c);
    }

    /// Past the backslash.
    void consumeEscape(std::string& text)
    {
        if (atEnd()) {
            appendUtf8(text, replacement);
            return;
        }
        if (!isHexDigit(at())) {
            // Takes a single byte, which is enough for a longer UTF-8 character too: its remaining
            // bytes are 0x80 or above, and the caller's loop takes them as ordinary text.
            text += text_[at_++];
            return;
        }
        char32_t code = 0;
        // Six digits at most, so the code cannot exceed 0xFFFFFF and does not overflow. For "\41"
        // it is 4 * 16 + 1 = 65, the letter A.
        for (int i = 0; i < 6 && !atEnd() && isHexDigit(at()); ++i) {
            const char c = text_[at_++];
            code = code * 16 + static_cast<char32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        // One blank after the digits belongs to the escape and ends it: "\41 b" reads as "Ab",
        // where "\41b" would be the single code 0x41B.
        if (!atEnd() && isBlank(at()))
            ++at_;
        appendUtf8(text, code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? replacement : code);
    }

    std::string consumeName()
    {
        std::string name;
        while (!atEnd()) {
            if (isNameLetter(at())) {
                name += text_[at_++];
            } else if (isValidEscape()) {
                ++at_;
                consumeEscape(name);
            } else {
                break;
            }
        }
        return name;
    }

    /// The value of the number that starts here. Only its first digits count: what a sheet needs is clamped anyway.
    double consumeNumber()
    {
        double sign = 1;
        if (at() == '+' || at() == '-')
            sign = text_[at_++] == '-' ? -1 : 1;
        double value = 0;
        while (isDigit(at()) && !atEnd())
            value = value * 10 + (text_[at_++] - '0');
        // The point is taken only with a digit behind it, so "1." is the number 1 followed by a
        // Delim.
        if (at() == '.' && isDigit(at(1)) && !atEnd(1)) {
            ++at_;
            for (double place = 0.1; isDigit(at()) && !atEnd(); place /= 10)
                value += (text_[at_++] - '0') * place;
        }
        const std::size_t signAt = at(1) == '+' || at(1) == '-' ? 1 : 0;
        // An "e" is an exponent only when a digit follows it, perhaps after a sign: "1e3" is 1000,
        // while in "1em" the "e" stays unread and begins the unit.
        if ((at() == 'e' || at() == 'E') && isDigit(at(1 + signAt)) && !atEnd(1 + signAt)) {
            const bool isNegative = at(1) == '-';
            at_ += 1 + signAt;
            int exponent = 0;
            while (isDigit(at()) && !atEnd())
                exponent = std::min(exponent * 10 + (text_[at_++] - '0'), 1000);
            value *= std::pow(10., isNegative ? -exponent : exponent);
        }
        return sign * value;
    }

    // The unit has to touch the number: "10px" is one Dimension with the text "px", while "10 px"
    // is a Number, a Whitespace and an Ident.
    Token consumeNumeric()
    {
        Token token{.type = Number, .number = consumeNumber()};
        if (startsName()) {
            token.type = Dimension;
            token.text = consumeName();
        } else if (at() == '%' && !atEnd()) {
            ++at_;
            token.type = Percentage;
        }
        return token;
    }

    Token consumeString(char quote)
    {
        Token token{.type = String};
        while (!atEnd()) {
            const char c = text_[at_];
            if (c == quote) {
                ++at_;
                return token;
            }
            // The line feed is left unread, so the next token is Whitespace and reading resumes on
            // the following line. The text gathered so far is discarded.
            if (c == '\n')
                return {.type = BadString};
            ++at_;
            // A backslash before a line feed continues the string and adds nothing to it; at the
            // very end of the sheet the backslash is dropped. Any other goes to consumeEscape, so
            // an escaped quote does not close the string.
            if (c != '\\')
                token.text += c;
            else if (!atEnd() && at() == '\n')
                ++at_;
            else if (!atEnd())
                consumeEscape(token.text);
        }
        // A string still open at the end of the sheet counts as a String with what it holds, not
        // as a BadString.
        return token;
    }

    // Drops the rest of a broken address up to and including its closing bracket, so that the
    // bracket does not reach TokenStream as one without an opener. Escapes are read as a whole, so
    // that "\)" does not end it early.
    void consumeBadUrlRemnants()
    {
        while (!atEnd()) {
            if (at() == ')') {
                ++at_;
                return;
            }
            if (isValidEscape()) {
                ++at_;
                std::string ignored;
                consumeEscape(ignored);
            } else {
                ++at_;
            }
        }
    }

    Token consumeUrl()
    {
        Token token{.type = Url};
        while (!atEnd() && isBlank(at()))
            ++at_;
        while (!atEnd()) {
            const char c = at();
            if (c == ')') {
                ++at_;
                return token;
            }
            // Blanks may surround the address but not divide it: "url( a )" gives the text "a",
            // while "url(a b)" is a BadUrl.
            if (isBlank(c)) {
                while (!atEnd() && isBlank(at()))
                    ++at_;
                if (atEnd() || at() == ')') {
                    at_ += !atEnd();
                    return token;
                }
                consumeBadUrlRemnants();
                return {.type = BadUrl};
            }
            if (c == '"' || c == '\'' || c == '(' || isNonPrintable(c) || (c == '\\' && !isValidEscape())) {
                consumeBadUrlRemnants();
                return {.type = BadUrl};
            }
            ++at_;
            if (c == '\\')
                consumeEscape(token.text);
            else
                token.text += c;
        }
        return token;
    }

    Token consumeIdentLike()
    {
        std::string name = consumeName();
        // The name is compared after its escapes are decoded and without regard to case, so "URL("
        // is an address too.
        if (sameName(name, "url") && at() == '(' && !atEnd()) {
            ++at_;
            // Stops with one blank unread, so that when a quote follows, the Function token is
            // still followed by a Whitespace token. That is why the quote is then looked for one
            // place further on.
            while (isBlank(at()) && isBlank(at(1)) && !atEnd(1))
                ++at_;
            const char next = isBlank(at()) ? at(1) : at();
            if (next == '"' || next == '\'')
                return {.type = Function, .text = std::move(name)};
            return consumeUrl();
        }
        if (at() == '(' && !atEnd()) {
            ++at_;
            return {.type = Function, .text = std::move(name)};
        }
        return {.type = Ident, .text = std::move(name)};
    }

    void skipComments()
    {
        while (at() == '/' && at(1) == '*' && !atEnd(1)) {
            const std::size_t end = text_.find("*/", at_ + 2);
            at_ = end == std::string::npos ? text_.size() : end + 2;
        }
    }

    // Moves on by at least one byte unless the text is at its end, which is what lets all()
    // finish. The order of the tests matters: a number comes before a name so that "-5" is
    // numeric, and "-->" comes before a name because "--" would start one.
    Token next()
    {
        skipComments();
        // The default token has to be of type End, as the loop in all() stops on nothing else.
        if (atEnd())
            return {};
        const char c = text_[at_];
        if (isBlank(c)) {
            while (!atEnd() && isBlank(at()))
                ++at_;
            return {.type = Whitespace};
        }
        if (c == '"' || c == '\'') {
            ++at_;
            return consumeString(c);
        }
        if (c == '#' && (isNameLetter(at(1)) || isValidEscape(1)) && !atEnd(1)) {
            ++at_;
            // Asked before the name is consumed, since it looks at the first letter: "#1a" is a
            // Hash but no id, as a name cannot start with a digit, while "#a1" is both.
            const bool isId = startsName();
            return {.type = Hash, .text = consumeName(), .isId = isId};
        }
        if (startsNumber())
            return consumeNumeric();
        if (c == '-' && at(1) == '-' && at(2) == '>' && !atEnd(2)) {
            at_ += 3;
            return {.type = Cdc};
        }
        if (startsName())
            return consumeIdentLike();
        if (c == '<' && at(1) == '!' && at(2) == '-' && at(3) == '-' && !atEnd(3)) {
            at_ += 4;
            return {.type = Cdo};
        }
        if (c == '@' && startsName(1)) {
            ++at_;
            return {.type = AtKeyword, .text = consumeName()};
        }
        ++at_;
        switch (c) {
        case '(': return {.type = OpenParen};
        case ')': return {.type = CloseParen};
        case '[': return {.type = OpenSquare};
        case ']': return {.type = CloseSquare};
        case '{': return {.type = OpenCurly};
        case '}': return {.type = CloseCurly};
        case ',': return {.type = Comma};
        case ':': return {.type = Colon};
        case ';': return {.type = Semicolon};
        default: return {.type = Delim, .text = std::string(1, c)};
        }
    }

    std::string text_;
    std::size_t at_ = 0;
};

Token::Type closerOf(Token::Type open)
{
    // Whatever is not a curly or square bracket falls to the round one, which covers Function as
    // well, since its token includes the opening bracket.
    return open == OpenCurly ? CloseCurly : open == OpenSquare ? CloseSquare : CloseParen;
}

bool opens(Token::Type type)
{
    // Url is not among them, because the tokenizer has already consumed its closing bracket.
    return type == OpenCurly || type == OpenSquare || type == OpenParen || type == Function;
}

} // namespace

// Folds ASCII letters only; other bytes must match exactly. The check for a letter matters, as
// setting the bit blindly would make "[" equal to "{" and "@" equal to "`".
bool sameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, [](char x, char y) { return (isLetter(x) ? x | 0x20 : x) == (isLetter(y) ? y | 0x20 : y); });
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = isLetter(c) ? static_cast<char>(c | 0x20) : c;
    return lower;
}

std::vector<Token> tokenize(std::string_view css)
{
    return Tokenizer(css).all();
}

// The member closer_ is sized from tokens_, so tokens_ must be declared before it in the class.
TokenStream::TokenStream(std::string_view css) : tokens_(tokenize(css)), closer_(tokens_.size(), 0)
{
    // A closing bracket closes only the innermost block, and only when it is that block's own; any other is a token
    // of the block's contents.
    std::vector<std::size_t> open;
    // In "( ] )" the square bracket is plain content and the round one closes. In "{ ( }" the
    // curly one cannot close past the open round one, so both blocks stay open and run to the end.
    for (std::size_t i = 0; i < size(); ++i) {
        const Token::Type type = tokens_[i].type;
        if (opens(type)) {
            open.push_back(i);
        } else if (!open.empty() && type == closerOf(tokens_[open.back()].type)) {
            closer_[open.back()] = i;
            open.pop_back();
        }
    }
    for (const std::size_t unclosed : open)
        closer_[unclosed] = size();
}

// Gives the position after the token or, for an opening one, after its whole block. The result is
// greater than `at` until the end is reached, so loops built on it finish, but it may lie beyond a
// caller's span, which is why callers clamp it.
std::size_t TokenStream::skip(std::size_t at) const
{
    if (at >= size())
        return size();
    return opens(tokens_[at].type) ? std::min(closer_[at] + 1, size()) : at + 1;
}

// Reads one level only: the contents of a block are recorded as a range and not looked into, so
// nested rules need another call with that range. The markers "<!--" and "-->" are ignored between
// rules at the top level; elsewhere they become part of a prelude.
std::vector<RawRule> rulesOf(const TokenStream& tokens, Span span, bool isTopLevel)
{
    std::vector<RawRule> rules;
    for (std::size_t i = span.begin; i < span.end;) {
        const Token::Type type = tokens[i].type;
        if (type == Whitespace || (isTopLevel && (type == Cdo || type == Cdc))) {
            ++i;
            continue;
        }
        RawRule rule;
        if (type == AtKeyword)
            rule.atName = tokens[i++].text;
        rule.prelude.begin = i;
        // A semicolon ends only an at-rule. In "a; b { }" it stays in the prelude, which then
        // covers "a; b" and shares its block. Skipping by blocks keeps brackets inside the prelude
        // from ending it.
        while (i < span.end && tokens[i].type != OpenCurly && !(type == AtKeyword && tokens[i].type == Semicolon))
            i = tokens.skip(i);
        rule.prelude.end = std::min(i, span.end);
        if (i < span.end && tokens[i].type == OpenCurly) {
            rule.hasBlock = true;
            rule.block = {i + 1, std::min(tokens.innerEnd(i), span.end)};
            i = tokens.skip(i);
        } else {
            // Steps over the semicolon of an at-rule without a block, such as "@import"; at the
            // end of the span it merely ends the loop.
            ++i;
        }
        // A style rule that the sheet's end cuts short, before its block, is no rule.
        if (type == AtKeyword || rule.hasBlock)
            rules.push_back(std::move(rule));
    }
    return rules;
}

// Keeps what has the form of a name, a colon and a value, in order and with duplicates. Anything
// else is dropped up to its semicolon: in "color red; top: 0" only "top" is returned.
std::vector<RawDeclaration> declarationsOf(const TokenStream& tokens, Span span)
{
    std::vector<RawDeclaration> declarations;
    const auto skipBlanks = [&](std::size_t& at) {
        while (at < span.end && tokens[at].type == Whitespace)
            ++at;
    };
    for (std::size_t i = span.begin; i < span.end;) {
        const Token::Type type = tokens[i].type;
        if (type == Whitespace || type == Semicolon) {
            ++i;
            continue;
        }
        std::size_t end = i;
        // Semicolons inside brackets do not count, as skip passes a whole block at once.
        while (end < span.end && tokens[end].type != Semicolon)
            end = tokens.skip(end);
        end = std::min(end, span.end);
        if (type == AtKeyword) {
            // An at-rule inside declarations runs to its block's end, or to the semicolon.
            std::size_t rule = i + 1;
            while (rule < span.end && tokens[rule].type != Semicolon && tokens[rule].type != OpenCurly)
                rule = tokens.skip(rule);
            // An at-rule needs no semicolon after its block, so in "@x { } top: 0" reading resumes
            // right behind the block and "top" is kept.
            i = rule < span.end && tokens[rule].type == OpenCurly ? tokens.skip(rule) : rule + 1;
            continue;
        }
        std::size_t at = i + 1;
        skipBlanks(at);
        if (type == Ident && at < end && tokens[at].type == Colon) {
            RawDeclaration declaration{.name = tokens[i].text, .value = {at + 1, end}};
            // The value ends without its blanks, and without "!important" after them.
            std::size_t last = end;
            while (last > declaration.value.begin && tokens[last - 1].type == Whitespace)
                --last;
            if (last > declaration.value.begin && tokens[last - 1].type == Ident &&
                sameName(tokens[last - 1].text, "important")) {
                std::size_t bang = last - 1;
                while (bang > declaration.value.begin && tokens[bang - 1].type == Whitespace)
                    --bang;
                // For "color: red !important" the value starts as tokens 2 to 7; "important" is 6
                // and "!" is 5, so last becomes 5, then 4 without the blank, and the range ends as
                // {3, 4}, just "red". Without the "!", the word stays part of the value.
                if (bang > declaration.value.begin && tokens[bang - 1].type == Delim && tokens[bang - 1].text == "!") {
                    declaration.isImportant = true;
                    last = bang - 1;
                    while (last > declaration.value.begin && tokens[last - 1].type == Whitespace)
                        --last;
                }
            }
            std::size_t first = declaration.value.begin;
            while (first < last && tokens[first].type == Whitespace)
                ++first;
            // The range may be empty: "color:" is still listed, so a reader of the value must not
            // assume a first token.
            declaration.value = {first, last};
            declarations.push_back(std::move(declaration));
        }
        i = end + 1;
    }
    return declarations;
}

} // namespace engine::css
