#pragma once

#include "engine/render/Offscreen.h"
#include "host/Runtime.h"
#include "library/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace support {

/// Where the build put the programs, "package/" and "Resources/". Ends with a slash.
std::string buildFolder();

/// The real application as the splash leaves it: launched in a fresh home, with the real resources and every pack
/// loaded, and no network. An empty scene is running.
class GameTest : public testing::Test {
protected:
    void SetUp() override { launch(); }
    void TearDown() override { quit(); }

    /// Starts the game again from what it has stored.
    void launch(engine::Size screen = {1366, 768}, bool lowEnd = false);
    void quit();

    /// Replaces the running scene, and takes the step that brings it on stage.
    void show(engine::Scene* scene);
    void step(int count = 1) { runtime->step(count); }
    /// In seconds of game time.
    void wait(float seconds);
    void tap(engine::Vec2 location);
    /// One move a frame.
    void drag(engine::Vec2 from, engine::Vec2 to, int frames = 15);
    void pressBack();

    /// The shown sprites whose picture's name contains `part`, on screen or not.
    static std::vector<engine::Sprite*> spritesOf(std::string_view part);

    engine::Image capture() { return offscreen_.capture(); }
    /// Draws the frame into "shots/NAME.png" of the build folder.
    void saveFrame(const std::string& name);

    LogCapture log;
    TempFolder home;
    /// What the game opened outside, and the message boxes that it showed as "title: text".
    std::vector<std::string> links;
    std::vector<std::string> messages;
    std::optional<fair::Runtime> runtime;
    /// The layer of the empty scene, with tag 1 like a screen's.
    engine::Ref<engine::Layer> layer;

private:
    engine::Offscreen offscreen_;
};

} // namespace support
