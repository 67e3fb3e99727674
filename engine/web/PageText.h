#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// A blank as HTML and CSS both read one: a space, a tab, or the end of a line or of a page.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

/// The words of a list of them between blanks, such as a class attribute or a link's rel.
std::vector<std::string_view> wordsOf(std::string_view list);

} // namespace engine
