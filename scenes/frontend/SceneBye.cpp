/*
 * Stops the music, loops the farewell animation on white and starts two timers from the
 * constructor: one plays the spoken goodbye after 0.3 s, the other ends the application after 2 s,
 * whatever else is still running.
 */
#include "scenes/frontend/SceneBye.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"

namespace fair {

Scene* SceneBye::scene()
{
    return Convention::sceneOf(make<SceneBye>());
}

SceneBye::SceneBye()
{
    Convention::announce("SceneBye", Banner::Hidden);
    TolmiAudio::stopBackgroundMusic();
    add(make<ColourLayer>(colours::white));
    add(TolmiRes::createSkeletonByDataName("bye", 0.9f), {.at = inLayout(512, 256)})->play("Bye", Loop::Forever);
    playOpening();
}

void SceneBye::playOpening()
{
    after(0.3f, [this] { playClosing(); });
    after(2, [this] { afterOpening(); });
}

void SceneBye::playClosing()
{
    playEffect("sfx/bye");
}

void SceneBye::afterOpening()
{
    GlobalVar::jniExitApp();
}

} // namespace fair
