/*
 * Picks the children for a ride and switches their skeletons between hanging, falling and landed.
 */
#include "scenes/common/Riders.h"

#include "library/CustomVar.h"
#include "library/TolmiAudio.h"

#include <algorithm>

namespace fair {

std::vector<int> riders(int count)
{
    std::vector<int> characters = CustomVar::ANTRIAN_PELANGGAN;
    // For a count of 4, a list of 3, 7 and a shuffle of 7, 1, 3, 5 give 3, 7, 1, 5. Each missing
    // character is added, and the resize below cuts off the surplus.
    if (std::ssize(characters) < count)
        for (const int other : shuffledCharacters())
            if (std::ranges::count(characters, other) == 0)
                characters.push_back(other);
    characters.resize(count);
    return characters;
}

void showShadow(Skeleton& rider, bool shown)
{
    rider.setAttachment("Bayangan", shown ? "Bayangan" : "");
}

void dangle(Skeleton& rider)
{
    rider.restart("Kiwir", Loop::Forever);
}

Action fall(Skeleton& rider, Action drop)
{
    // The shadow goes when this step is reached, not when `fall` is called. "Terjatuh" still loops
    // after the landing, until the caller starts something else.
    return sequence(call([&rider] {
                        rider.restart("Terjatuh", Loop::Forever);
                        showShadow(rider, false);
                    }),
                    std::move(drop), PlayEffect("sfx/crash"), call([&rider] { showShadow(rider, true); }));
}

} // namespace fair
