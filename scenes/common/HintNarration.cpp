/*
 * Rations a spoken hint with one busy flag, which `rest` sets and a timer on the host clears.
 */
#include "scenes/common/HintNarration.h"

#include "library/TolmiAudio.h"

namespace fair {

void HintNarration::offer(Node& host, const std::string& narration)
{
    if (!hintBusy)
        hintSoundId = playEffect(narration);
    // During a rest this returns at once, so repeated offers don't lengthen it.
    rest(host);
}

void HintNarration::rest(Node& host)
{
    if (hintBusy)
        return;
    hintBusy = true;
    host.after(randomBetween(10, 15), [this] { hintBusy = false; });
}

void HintNarration::cutOff() const
{
    TolmiAudio::stop(hintSoundId);
}

} // namespace fair
