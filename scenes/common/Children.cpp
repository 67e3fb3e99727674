/*
 * Looks up each child's figure and voices in the tables of CustomVar, where at() throws for an
 * index outside the table, and deals out the indices in random order.
 */
#include "scenes/common/Children.h"

#include "library/CustomVar.h"
#include "library/GlobalVar.h"
#include "library/TolmiRes.h"

#include <numeric>

namespace fair {

Skeleton* createChild(int character)
{
    return TolmiRes::createSkeletonByDataName(CustomVar::pathKarakter.at(character), 0.5f);
}

float heightOf(const Node& figure)
{
    return figure.boundingBox().height;
}

std::string callingVoice(int character)
{
    return "sfx/chara_" + CustomVar::pathKarakterVoice.at(character) + "_marah";
}

std::string pleasedVoice(int character)
{
    return "sfx/chara_" + CustomVar::pathKarakterVoice.at(character) + "_senang";
}

std::vector<int> shuffledCharacters()
{
    std::vector<int> characters(CustomVar::characterCount);
    // Filled with 0, 1, 2 and so on before the shuffle, the list holds each child exactly once.
    std::iota(characters.begin(), characters.end(), 0);
    GlobalVar::shuffle(characters);
    return characters;
}

void playThenLoop(Skeleton& figure, std::string_view once, std::string_view looped)
{
    figure.restart(once);
    figure.queue(looped, Loop::Forever);
}

} // namespace fair
