/*
 * Starts the application for a test, and turns touches, keys and waiting into input followed by
 * steps. Nothing moves between steps, so each helper takes the steps that its input needs to be
 * noticed. A launch replaces the runtime but keeps the home folder, so a second one finds what the
 * first stored.
 */
#include "tests/support/GameTest.h"

#include "engine/base/Random.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "library/CustomVar.h"
#include "library/GlobalVar.h"
#include "library/TolmiRes.h"
#include "library/TolmiUserData.h"

#include <cstdlib>

namespace support {

using namespace fair;

std::string buildFolder()
{
    return BUILD_FOLDER "/";
}

void GameTest::launch(Size screen, bool lowEnd)
{
    constexpr unsigned seed = 1;
    quit();
    // The callbacks only record. The comma in openLink adds the address and then returns true, so
    // the game takes the link as opened.
    runtime.emplace(Runtime::Options{
        .packageFolder = buildFolder() + "package",
        .writableFolder = home.path(),
        .lowEnd = lowEnd,
        .seed = seed,
        .offline = true,
        .desktop = {
            .openLink = [this](const std::string& url) { return links.push_back(url), true; },
            .showMessage = [this](const auto& title, const auto& text) { messages.push_back(title + ": " + text); }}});
    runtime->launch(screen);

    // The packer leaves the archive's content beside it, which saves unpacking.
    TolmiRes::respath = buildFolder() + "Resources/";
    TolmiUserData::SaveStringData("resourcespath", TolmiRes::respath);
    store().setBool("assetLoaded", true);
    GlobalVar::getLanguage();
    for (int pack = 0; pack < 24; ++pack)
        TolmiRes::loadTexturePack(format("QuenloLobrenti-%d", pack));
    for (const std::string& child : CustomVar::pathKarakter)
        TolmiRes::preloadSkeletonData(child, 0.5f);

    // Storing the path drew a separator from the generators for each of its letters. Starting them again makes a test
    // run the same wherever the build folder is.
    seedRandom(seed);
    // The game's own generator and the C library's are separate, so both are seeded.
    std::srand(seed);

    Scene* scene = make<Scene>();
    layer = scene->add(make<Layer>(), {.tag = 1});
    show(scene);
    // Drops what starting up logged, so a test sees only its own messages.
    log.clear();
}

void GameTest::quit()
{
    // The layer goes before the runtime, so that no reference to it is left when the engine ends.
    layer = nullptr;
    runtime.reset();
}

void GameTest::show(Scene* scene)
{
    director().replaceScene(scene);
    step();
}

void GameTest::wait(float seconds)
{
    // Rounds to the nearest step, as the division can land just below a whole number and the cast
    // alone would lose a step.
    step(static_cast<int>(std::lround(seconds / stepSeconds)));
}

void GameTest::tap(Vec2 location)
{
    director().input().pressTouch(location);
    // Gives the press a frame of its own before the release.
    step();
    director().input().releaseTouch(location);
    step();
}

void GameTest::pressBack()
{
    director().input().pressKey(Key::Back);
    step();
}

void GameTest::drag(Vec2 from, Vec2 to, int frames)
{
    director().input().pressTouch(from);
    step();
    for (int frame = 1; frame <= frames; ++frame) {
        // With 15 frames the first move covers a fifteenth of the way and the last ends exactly on
        // the target.
        director().input().moveTouch(from + (to - from) * frame / frames);
        step();
    }
    director().input().releaseTouch(to);
    step();
}

std::vector<Sprite*> GameTest::spritesOf(std::string_view part)
{
    std::vector<Sprite*> found;
    director().runningScene()->forEachInTree([&](Node& node) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        // An empty part matches every shown sprite.
        if (sprite && sprite->isShown() && sprite->pictureName().find(part) != std::string::npos)
            found.push_back(sprite);
    });
    return found;
}

void GameTest::saveFrame(const std::string& name)
{
    const std::string folder = buildFolder() + "shots/";
    EXPECT_TRUE(makeFolders(folder) && offscreen_.savePng(folder + name + ".png")) << log.text();
}

} // namespace support
