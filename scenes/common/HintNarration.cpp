#include "scenes/common/HintNarration.h"

#include "library/TolmiAudio.h"

namespace fair {

void HintNarration::offer(Node& host, const std::string& narration)
{
    if (hintBusy)
        return;
    hintBusy = true;
    playEffect(narration);
    host.after(randomBetween(10, 15), [this] { hintBusy = false; });
}

} // namespace fair
