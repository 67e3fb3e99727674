#include "engine/web/PageText.h"

#include "engine/base/Worker.h"

namespace engine {

std::vector<std::string_view> wordsOf(std::string_view list)
{
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < list.size();) {
        while (i < list.size() && isBlank(list[i]))
            ++i;
        const std::size_t start = i;
        while (i < list.size() && !isBlank(list[i]))
            ++i;
        if (i > start)
            words.push_back(list.substr(start, i - start));
        // A list of millions of words takes little from the heap until it is done.
        if (words.size() % 4096 == 0)
            stopIfAbandoned();
    }
    return words;
}

} // namespace engine
