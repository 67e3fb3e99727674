#pragma once

#include "engine/audio/Audio.h"
#include "library/Engine.h"

namespace fair {

/// Tells a waiting child what to do, at most once in 10 to 15 seconds.
class HintNarration {
public:
    /// Plays the narration unless one is still resting. The rest runs as an action of `host`.
    void offer(Node& host, const std::string& narration);
    /// Stops the narration if it is still being said. Its rest goes on.
    void cutOff() const;
    /// Lets a turn pass in silence.
    void rest(Node& host);

private:
    bool hintBusy = false;
    EffectId hintSoundId = noEffect;
};

} // namespace fair
