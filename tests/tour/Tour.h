#pragma once

#include "library/Engine.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fair::tour {

/// A visit that stalled or did not go as it should.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The eyes and the finger of a player. It looks at the node tree and touches the screen, and does nothing else to
/// the game. Times are seconds of game time; places are design units on the screen.
class Tour {
public:
    using Condition = std::function<bool()>;
    /// What drives the game for the tour.
    struct Stage {
        virtual ~Stage() = default;
        virtual void step() = 0;
        virtual void restart() = 0;
        virtual int drawCalls() = 0;
        virtual void shoot(const std::string& name) = 0;
        /// The screens logged to analytics so far.
        virtual const std::vector<std::string>& screens() const = 0;
        /// The links opened outside the game so far.
        virtual const std::vector<std::string>& links() const = 0;
    };

    Tour(Stage& stage, unsigned seed, bool english, bool promotion = false)
        : stage_(stage), dice_(seed), english_(english), promotion_(promotion)
    {
    }

    /// The language that this player chooses.
    bool speaksEnglish() const { return english_; }
    /// Whether the maker's promotion server answers and the game kept what it serves for the exit dialog and the end of
    /// a visit, in the present language; a picture that the game refused is as if it had never been served.
    bool meetsPromotedExit() const;
    /// The same for the four icons of the menu's side panel.
    bool meetsPromotedApps() const;
    /// Quits the application and starts it again from what it has stored. Let go of every node first.
    void restart() { stage_.restart(); }

    // Waiting. While the player waits, it closes any full-screen promotion page by its close button.

    void step() { stage_.step(); }
    void wait(float seconds);
    /// Whether the condition came true in time. The time spent on a promotion page does not count.
    bool within(float seconds, const Condition& condition);
    /// Fails the visit, naming `what`, when the condition does not come true in time.
    void waitUntil(const std::string& what, const Condition& condition, float seconds = 30);
    /// Waits until that screen has been logged and the change of scene is over.
    void waitForScreen(const std::string& className, float seconds = 30);
    /// Waits until the picture is in sight, and returns its sprite.
    Ref<Node> waitFor(const std::string& picture, float seconds = 30);
    /// Waits until the node has kept its place and size for a few frames.
    void waitUntilStill(Ref<Node> node);
    /// Like a child, tries the gesture again and again until it has had its effect.
    void keepTrying(const std::string& what, const std::function<void()>& gesture, const Condition& done,
                    float seconds = 30);

    // Looking. A picture is named by the start of its file name, less any "EN_": "Tiket" finds "Tiket3Utuh.png".

    const std::string& screen() const { return stage_.screens().back(); }
    /// The nodes in sight that match, in drawing order. In sight means shown, not transparent and on the screen.
    std::vector<Ref<Node>> findAll(const std::function<bool(Node&)>& matches) const;
    std::vector<Ref<Node>> findAll(const std::string& picture) const;
    /// The topmost sprite in sight with that picture, or null.
    Ref<Node> find(const std::string& picture) const;
    bool sees(const std::string& picture) const { return find(picture) != nullptr; }
    /// The children in sight; with `animation`, only those who are playing it.
    std::vector<Ref<Node>> children(const std::string& animation = {}) const;

    /// Draws this frame, and tells how many calls that took.
    int drawCalls() { return stage_.drawCalls(); }

    /// Fails the visit, naming `what`, unless it holds.
    void expect(bool holds, const std::string& what) const;
    /// Saves a picture of this frame when the tour was asked for pictures.
    void shot(const std::string& name) { stage_.shoot(name); }
    /// What the game has opened outside itself, such as the store's page of a promoted app.
    const std::vector<std::string>& links() const { return stage_.links(); }

    // Touching

    void press(Vec2 location);
    /// Slides the finger there, one move a frame.
    void slideTo(Vec2 location, float seconds = 0.3f);
    void release();
    void tap(Vec2 location);
    void drag(Vec2 from, Vec2 to, float seconds = 0.3f);
    /// Waits until the button with that picture would take a touch, and taps it.
    void tapButton(const std::string& picture);
    void pressBack();

    /// A choice of the player's own, from `low` to `high`; it leaves the game's generator alone.
    int choose(int low, int high);

    // The end of a visit

    /// Watches the praise and the stars, with a picture of each, until the map is back.
    void watchResult(float seconds = 90);

    // Promotion pages

    /// Off, the pages stay for whatever else touches the screen.
    void setClosingPages(bool closes) { closesPages_ = closes; }
    /// The full-screen promotion pages that this player has closed.
    int promotionPages() const { return promotionPages_; }

private:
    void closePromotionPage();

    Stage& stage_;
    Vec2 finger_;
    std::uint64_t dice_;
    bool english_;
    bool promotion_;
    bool closesPages_ = true;
    bool closingPage_ = false;
    int promotionPages_ = 0;
};

/// The middle of a node's box on the screen.
Vec2 middleOf(const Node* node);
/// The file name of a sprite's picture without its folder and "EN_"; empty for other nodes.
std::string pictureOf(const Node* node);

} // namespace fair::tour
