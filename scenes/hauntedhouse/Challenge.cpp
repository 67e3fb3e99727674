#include "scenes/hauntedhouse/Challenge.h"

#include "library/TolmiAudio.h"
#include "scenes/common/Motions.h"

namespace fair {

void Challenge::introduce(Button& backButton, int theme, const char* narration)
{
    Convention::startTheme(theme);
    // A child who leaves and comes straight back would hear it twice at once.
    static EffectId lastNarration = noEffect;
    TolmiAudio::stop(lastNarration);
    lastNarration = playEffect(narration);
    backButton.run(popIn(0.25f));
}

void Challenge::returnToRun(Layer& screen)
{
    screen.stopAllActions();
    director().popToRootScene();
}

Node* Challenge::addBlackout(Layer& screen)
{
    return screen.add(make<ColourLayer>(colours::clear), 100);
}

} // namespace fair
