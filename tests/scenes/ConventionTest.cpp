#include "scenes/common/Convention.h"

#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "tests/library/ads/PromotionTest.h"

namespace fair {
namespace {

/// The last step of an attraction, with nothing to play.
struct LastStep : Layer {
    LastStep() { Convention::addBackButton(*this, 0); }

    void ButtonBackCallback(Node*) { Convention::goBack(*this); }
    void keyPressed(Key) override { backButton->activate(); }
    void playClosing() { Convention::close(*this); }
    void afterClosing() { Convention::replaceWith(*this, make<Scene>); }

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;
};

class EndOfAVisit : public PromotionTest {
protected:
    /// Ends a visit with three stars, and watches it for that long.
    Ref<LastStep> watchResult(float seconds)
    {
        const Ref<LastStep> screen = make<LastStep>();
        show(Convention::sceneOf(screen));
        Convention::showResult(*screen, 3);
        wait(seconds);
        return screen;
    }
};

TEST_F(EndOfAVisit, TheStarsAreStoredOnceWheneverTheChildLeaves)
{
    for (const bool promotionPage : {false, true}) {
        if (promotionPage)
            provide("exit_ads_id", 1);
        // In the praise, so late in it that the stars come behind the transition, as they fly, and when all is over.
        for (const float seconds : {1.f, 3.5f, 5.f, 7.f}) {
            const int before = TolmiDB::getUserXP();
            const Ref<LastStep> screen = watchResult(seconds);
            pressBack();
            wait(2);
            if (promotionPage)
                pressBack();
            wait(8);
            EXPECT_FALSE(screen->isOnStage());
            EXPECT_EQ(TolmiDB::getUserXP() - before, 3) << seconds << " s, page " << promotionPage;
        }
    }
}

TEST_F(EndOfAVisit, NoLoopPlaysOnUnderThePromotionPage)
{
    provide("exit_ads_id", 1);
    watchResult(7);
    playEffect("sfx/footstep", true);
    wait(2);
    EXPECT_THAT(audio().effects(), testing::IsEmpty());
}

TEST_F(EndOfAVisit, QuittingDuringThePraiseKeepsTheStars)
{
    watchResult(1);
    launch();
    EXPECT_EQ(TolmiDB::getUserXP(), 3);
}

} // namespace
} // namespace fair
