/*
 * Advances the game in fixed steps and owns the stack of scenes. Scene changes are only noted in
 * `request_` when asked for, and `changeScene` carries them out near the start of a later step, so
 * a running scene is not removed beneath its own code. During a transition `outgoing_` holds the
 * old scene, and `presentation` works out from the elapsed time how both are shown.
 */
#include "engine/scene/Director.h"

#include "engine/audio/Audio.h"
#include "engine/base/Worker.h"
#include "engine/platform/Store.h"

namespace engine {

Director& director()
{
    // Never destroyed: a worker thread may still post while the process exits.
    static Director& instance = *new Director;
    return instance;
}

void Director::step()
{
    if (paused_)
        return;
    ++stepCount_;
    audio().advance(stepSeconds);
    if (!ended_ && (request_.scene || request_.pops > 0))
        changeScene();
    if (!ended_)
        runPosted();
    if (Scene* scene = runningScene(); scene && !ended_) {
        // While the old scene still shows, input is thrown away rather than given to the new one.
        if (outgoing_)
            input_.discard();
        input_.deliver(*scene);
        scene->advanceTree(stepSeconds);
    }
    transitionElapsed_ += stepSeconds;
    if (hasReached(transitionElapsed_, transition_.seconds))
        outgoing_ = nullptr;
    if (ended_)
        releaseScenes();
    // Comes after `releaseScenes`, which may hand over a waiting scene to be held until the frame
    // ends.
    releaseFrameObjects();
    store().flush();
}

void Director::replaceScene(Scene* scene, Transition transition)
{
    // Pops already asked for are kept. With A, B and C on the stack, a pop and then a replace by D
    // in one step leave A and D.
    request({request_.pops, scene, false, transition});
}

void Director::pushScene(Scene* scene, Transition transition)
{
    request({request_.pops, scene, true, transition});
}

void Director::popScene()
{
    // Takes the place of any earlier request, so two pops in one step remove one scene.
    request({.pops = 1});
}

void Director::popToRootScene()
{
    // Three scenes give two pops. The test for an empty stack keeps the unsigned subtraction from
    // wrapping.
    request({.pops = stack_.empty() ? 0 : stack_.size() - 1});
}

void Director::request(Request wanted)
{
    // An action may hold its own node, so the scene that loses must give up its actions to be released.
    if (request_.scene && request_.scene != wanted.scene) {
        request_.scene->stopActionsInTree();
        keepUntilFrameEnds(request_.scene);
    }
    request_ = std::move(wanted);
}

void Director::changeScene()
{
    // Emptied first, so that whatever is requested during the change waits for the next step.
    const Request wanted = std::exchange(request_, {});
    input_.endTouch();

    // Holds the scene through its removal from the stack, until `outgoing_` can take it over.
    const Ref<Scene> previous = runningScene();
    if (previous)
        previous->setOnStage(false);
    // The condition adds 1 for a replacement and 0 for a push. Surplus pops do nothing, so a
    // replacement also works on an empty stack.
    for (std::size_t i = 0; i < wanted.pops + (wanted.scene && !wanted.covers); ++i)
        discardTopScene();
    if (wanted.scene)
        stack_.push_back(wanted.scene);

    transition_ = wanted.transition;
    transitionElapsed_ = 0;
    outgoing_ = transition_.kind == Transition::Cut ? nullptr : previous.get();
    if (stack_.empty())
        end();
    else
        stack_.back()->setOnStage(true);
}

void Director::discardTopScene()
{
    if (stack_.empty())
        return;
    stack_.back()->setOnStage(false);
    stack_.back()->stopActionsInTree();
    stack_.pop_back();
}

Presentation Director::presentation() const
{
    if (stack_.empty())
        return {};
    if (!outgoing_)
        return {.scenes = {{runningScene(), {}}}};

    // At a progress of 0.25 a fade shows the old scene under a blackout of 0.5. The scenes swap at
    // 0.5, when the screen is fully black.
    const float progress = static_cast<float>(transitionElapsed_) / transition_.seconds;
    if (transition_.kind == Transition::Fade)
        return {.scenes = {{progress < 0.5f ? outgoing_.get() : runningScene(), {}}},
                .blackout = 1 - std::abs(2 * progress - 1)};

    const float height = view_.visibleSize().height;
    // Fast at first, then slowing: with a height of 800, 200 remain at half time. The scenes stay
    // exactly one height apart.
    const float remaining = height * (1 - progress) * (1 - progress);
    return {.scenes = {{outgoing_, {0, remaining - height}}, {runningScene(), {0, remaining}}}};
}

void Director::post(std::function<void()> function)
{
    postToMainThread(std::move(function));
}

void Director::runPosted()
{
    MainThreadMail::deliver();
}

void Director::releaseScenes()
{
    while (!stack_.empty())
        discardTopScene();
    // An empty request gives up a scene that was still waiting, and stops its actions.
    request({});
    outgoing_ = nullptr;
    input_ = {};
    MainThreadMail::discard();
}

void Director::reset()
{
    // The step count runs on through a reset, as `TextureStore` subtracts earlier steps from it
    // without a sign.
    releaseScenes();
    releaseFrameObjects();
    paused_ = false;
    ended_ = false;
}

} // namespace engine
