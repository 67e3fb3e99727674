#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::css {

/// Style as the game writes it again for the layout: plain rules of a small grammar, whose cost can be counted. A sheet
/// is read by the CSS syntax standard's tokenizing and parsing; what lies outside the grammar is dropped, so that a
/// page written for a full browser still shows, plainer.
///
/// A selector is made of compounds (a type or `*`, an id, classes, and `:link`), its names in lower case, joined by
/// descendant and child combinators, of 16 parts at most. A declaration is of a property that the layout
/// knows, with a value of numbers, lengths, percentages, colours, keywords and addresses of the web. `@media` rules on
/// the width are decided here, for the window that the page is read for; `@import` gives the sheets to read first. No
/// other at-rule, pseudo-element, attribute selector or function is kept.

/// What one compound of a selector asks of an element. Names are as they are written: tags in lower case.
struct Compound {
    /// Empty for any.
    std::string tag{};
    std::string id{};
    std::vector<std::string> classes{};
    bool isLink = false;

    int parts() const;
};

struct Selector {
    /// From the left; the last is the element that the rule is for.
    std::vector<Compound> compounds;
    /// For each compound after the first: whether it must be a child of the one before, not any descendant.
    std::vector<bool> isChild;
};

struct Declaration {
    std::string property;
    /// Written already: no comments, escapes or quotes.
    std::string value;
    bool isImportant = false;
};

struct Rule {
    std::vector<Selector> selectors;
    /// Each property once, as the last that counts of the rule.
    std::vector<Declaration> declarations;
};

struct Sheet {
    /// The addresses of the sheets that it imports, in order, which come before its own rules.
    std::vector<std::string> imports;
    std::vector<Rule> rules;
};

constexpr int maxSelectorParts = 16;

/// Addresses in the sheet count from `base`; `@media` asks about `windowWidth`, in CSS pixels.
Sheet readSheet(std::string_view css, const std::string& base, float windowWidth);
/// The declarations of a `style` attribute.
std::vector<Declaration> readDeclarations(std::string_view css, const std::string& base);

std::string written(std::span<const Rule> rules);
std::string written(const std::vector<Declaration>& declarations);

/// A web address that `reference` stands for, with everything that another reader could take for a quote, a
/// bracket, a blank, an escape or a comment written as a percent code; empty when it is none.
std::optional<std::string> writtenAddress(const std::string& reference, const std::string& base);

/// A name that is written as it is, with no escape: a tag, an id or a class.
bool isPlainName(std::string_view name);

/// The properties that the layout keeps for a declaration of `property`: more than one for a shorthand.
int longhandsOf(std::string_view property);
/// What the layout's work on a declaration weighs, for each element that it applies to and each copy that it keeps:
/// its longhands, and one more for every 32 bytes of its value, which is read and copied again each time.
double weightOf(std::string_view property, std::string_view value);

} // namespace engine::css
