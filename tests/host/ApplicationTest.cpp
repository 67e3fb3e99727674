/*
 * Checks how the game fits its view to the screen, how it pauses and resumes, and that stored
 * progress survives a restart.
 */
#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "tests/support/GameTest.h"

namespace fair {
namespace {

using ApplicationTest = support::GameTest;

TEST_F(ApplicationTest, TheVisibleAreaFollowsTheScreenUpToTheDesignWidth)
{
    // The view is 768 high and its width follows the screen, up to 1366: 1280 * 768 / 1024 = 960,
    // while 2340 * 768 / 1080 = 1664 is cut. The offset is (width - 1024) / 2, which gives -32 and
    // 171.
    const struct {
        Size screen;
        bool lowEnd;
        float width, offset, contentScale;
    } cases[] = {
        {{2048, 1536}, false, 1024, 0, 1},
        {{1280, 1024}, true, 960, -32, 0.5f},
        {{1920, 1080}, false, 1366, 171, 1},
        {{2340, 1080}, false, 1366, 171, 1},
    };
    for (const auto& expected : cases) {
        launch(expected.screen, expected.lowEnd);
        EXPECT_EQ(GlobalVar::winSize, Vec2(expected.width, 768));
        EXPECT_EQ(GlobalVar::relativeSize, Vec2(expected.offset, 0));
        EXPECT_EQ(director().view().contentScale(), expected.contentScale);
    }
}

TEST_F(ApplicationTest, TheBackgroundStopsTimeAndSoundAndBringsBackOnlyWhatItPaused)
{
    TolmiAudio::playMainTheme();
    playEffect("sfx/touch", true);
    layer->run(moveBy(1, {60, 0}));
    runtime->enterBackground();
    // A second call must not make the game forget what the first one paused.
    runtime->enterBackground();
    step(30);
    EXPECT_EQ(layer->x(), 0);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().effects().at(0).paused);

    runtime->enterForeground();
    step(30);
    EXPECT_GT(layer->x(), 0);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FALSE(audio().effects().at(0).paused);

    TolmiAudio::pauseBackgroundMusic();
    runtime->enterBackground();
    runtime->enterForeground();
    EXPECT_FALSE(audio().isMusicPlaying());
}

TEST_F(ApplicationTest, WhatASceneStoresAsTheGameClosesIsKept)
{
    struct Saver : Node {
        void onExit() override { TolmiDB::incrementUserXP(5); }
    };
    layer->add(make<Saver>());
    runtime->enterBackground();
    // The value is read only after another launch, so it must come from what was stored.
    launch();
    EXPECT_EQ(TolmiDB::getUserXP(), 5);
}

} // namespace
} // namespace fair
