#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::css {

/// A token of a style sheet, as the CSS syntax standard cuts one: escapes and comments are gone, a string is its
/// text, a number its value.
struct Token {
    enum class Type {
        Ident,
        Function,
        AtKeyword,
        Hash,
        String,
        BadString,
        Url,
        BadUrl,
        Delim,
        Number,
        Percentage,
        Dimension,
        Whitespace,
        Cdo,
        Cdc,
        Colon,
        Semicolon,
        Comma,
        OpenSquare,
        CloseSquare,
        OpenParen,
        CloseParen,
        OpenCurly,
        CloseCurly,
        End
    };
    Type type = Type::End;
    /// The name of an ident, a function, an at-keyword or a hash, without escapes; the text of a string or an
    /// address; the letter of a delimiter; the unit of a dimension.
    std::string text{};
    double number = 0;
    /// Of a hash: whether it could be an id.
    bool isId = false;
};

/// Every token of `css`, and an End after them. Never fails: what is not CSS becomes delimiters and bad tokens.
std::vector<Token> tokenize(std::string_view css);

/// The tokens of a sheet, with the end of every block and function known, so that rules and declarations can be cut
/// from them without recursion however deeply a page nests its brackets.
class TokenStream {
public:
    explicit TokenStream(std::string_view css);

    const Token& operator[](std::size_t at) const { return tokens_[std::min(at, tokens_.size() - 1)]; }
    std::size_t size() const { return tokens_.size() - 1; }
    /// Past the component value that starts at `at`: past the bracket that closes a block or a function there, or at
    /// the end where none does.
    std::size_t skip(std::size_t at) const;
    /// The first token of a block or function's contents, and the one that closes it (or the end).
    std::size_t innerEnd(std::size_t open) const { return std::min(closer_[open], size()); }

private:
    std::vector<Token> tokens_;
    /// For every token that opens a block or a function, the one that closes it; the end where nothing does.
    std::vector<std::size_t> closer_;
};

/// A span of tokens, [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// A rule of a list of rules: an at-rule with its name, or a style rule (empty name); its prelude and the contents of
/// its block, if it has one.
struct RawRule {
    std::string atName;
    Span prelude;
    bool hasBlock = false;
    Span block;
};

/// The rules in `span`, as the standard's "consume a list of rules" finds them.
std::vector<RawRule> rulesOf(const TokenStream& tokens, Span span, bool isTopLevel);

/// A declaration of a list of declarations: its name, as written, and its value, with !important taken off.
struct RawDeclaration {
    std::string name;
    Span value;
    bool isImportant = false;
};

/// The declarations in `span`, as the standard's "consume a list of declarations" finds them; at-rules and what is
/// no declaration are passed over.
std::vector<RawDeclaration> declarationsOf(const TokenStream& tokens, Span span);

/// Whether `a` is `b`, letters of ASCII in any case.
bool sameName(std::string_view a, std::string_view b);
/// With the letters of ASCII in lower case, as names are compared.
std::string lowerCase(std::string_view text);

} // namespace engine::css
