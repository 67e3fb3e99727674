#pragma once

#include "engine/scene/Input.h"
#include "engine/scene/Layer.h"
#include "engine/scene/View.h"

namespace engine {

/// The length of one step of the game's logic, in seconds.
inline constexpr double stepSeconds = 1.0 / 60;

/// How one scene gives way to the next. No input is delivered meanwhile.
struct Transition {
    enum Kind { Cut, Fade, SlideFromTop } kind = Cut;
    float seconds = 0;

    /// Through black.
    static constexpr Transition fade(float seconds = 0.25f) { return {Fade, seconds}; }
    static constexpr Transition slideFromTop(float seconds = 0.25f) { return {SlideFromTop, seconds}; }
};

/// What a frame shows: one scene, or two during a slide, and the black of a fade over them.
struct Presentation {
    struct Shown {
        const Scene* scene;
        Vec2 offset;
    };
    std::vector<Shown> scenes;
    /// From 0 to 1.
    float blackout = 0;
};

/// Runs the game in fixed steps and keeps its stack of scenes. It never draws and never waits.
class Director {
public:
    View& view() { return view_; }
    Input& input() { return input_; }

    /// Changes scene if asked to, then runs posted functions, input, actions and updates.
    void step();
    std::uint64_t stepCount() const { return stepCount_; }

    // These take effect at the next step. The last request wins, but a pop stands before a later replace or push.

    void replaceScene(Scene* scene, Transition transition = {});
    /// The covered scene is paused and keeps its actions.
    void pushScene(Scene* scene, Transition transition = {});
    /// Popping the last scene ends the director.
    void popScene();
    void popToRootScene();

    /// During a transition, the scene that is coming in. Null before the first step.
    Scene* runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
    bool isChangingScene() const { return request_.scene || request_.pops > 0 || outgoing_; }
    Presentation presentation() const;

    /// Has `function` called in the next step. Any thread may call this.
    void post(std::function<void()> function);

    /// While paused, as in the background, a step does nothing.
    void setPaused(bool paused) { paused_ = paused; }

    /// Quits the application: the scenes are released at the end of the step.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    /// Releases every scene and forgets all input and requests, ready for another run. Not from within a step.
    void reset();

private:
    struct Request {
        std::size_t pops = 0;
        Ref<Scene> scene{};
        bool covers = false;
        Transition transition{};
    };

    void request(Request wanted);
    void changeScene();
    void runPosted();
    void discardTopScene();
    void releaseScenes();

    View view_;
    Input input_;
    std::vector<Ref<Scene>> stack_;
    Request request_;
    Ref<Scene> outgoing_;
    Transition transition_;
    double transitionElapsed_ = 0;
    std::uint64_t stepCount_ = 0;
    bool paused_ = false;
    bool ended_ = false;
};

Director& director();

} // namespace engine
