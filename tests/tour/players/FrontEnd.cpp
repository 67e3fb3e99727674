// Every screen and dialog around the attractions, from the first start to the goodbye and the start after it.

#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "tests/tour/Navigation.h"
#include "tests/tour/PromotionServer.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/Map.h"

#include <string_view>

namespace fair::tour {
namespace {

// Matches only the beginning of the label, so whatever text follows it does not matter. The second
// start uses the same test to show that nothing is unpacked again.
bool seesUnpacking(Tour& tour)
{
    const auto isStatusLine = [](Node& node) {
        const auto* label = dynamic_cast<Label*>(&node);
        return label && label->text().starts_with("Preparing for first use");
    };
    return !tour.findAll(isStatusLine).empty();
}

// Looks for the name of the skeleton's data, not of the node. The cast at the end relies on the
// filter, which lets nothing but skeletons through.
Ref<Skeleton> figure(Tour& tour, const std::string& name)
{
    const auto found = tour.findAll([&](Node& node) {
        const auto* skeleton = dynamic_cast<Skeleton*>(&node);
        return skeleton && skeleton->dataName() == name;
    });
    tour.expect(!found.empty(), name + " is not in sight");
    return static_cast<Skeleton*>(found.front().get());
}

void lookAfter(Tour& tour, float seconds, const std::string& name)
{
    tour.wait(seconds);
    tour.shot(name);
}

void watchFirstStart(Tour& tour)
{
    tour.waitForScreen("SceneSplash");
    lookAfter(tour, 1.8f, "logo");
    tour.waitUntil("the unpacking", [&] { return seesUnpacking(tour); });
    tour.shot("unpacking");
    lookAfter(tour, 3, "loading");

    tour.waitForScreen("SceneBahasa");
    // The language screen must survive the back key, for the choice of a language is still to
    // come.
    tour.pressBack();
    lookAfter(tour, 1.2f, "language");
    chooseLanguage(tour);
    tour.expect(GlobalVar::getLanguage() == tour.speaksEnglish(), "the other language was stored");
}

void watchIntro(Tour& tour)
{
    lookAfter(tour, 0.9f, "intro-race");
    tour.tap({500, 400});
    tour.pressBack();
    lookAfter(tour, 1.9f, "intro-return");
    lookAfter(tour, 2.3f, "intro-crash");
    lookAfter(tour, 0.6f, "intro-dizzy");
    lookAfter(tour, 1.8f, "intro-title");
    tour.expect(tour.screen() == "SceneOpening", "the intro was cut short");
    tour.waitForScreen("SceneMenu");
}

void playWithMenu(Tour& tour)
{
    lookAfter(tour, 2.5f, "menu");
    for (const char* name : {"Hembo", "Quenlo"}) {
        const Ref<Skeleton> character = figure(tour, name);
        const auto plays = [&](const char* act) { return character->animationName().find(act) != std::string::npos; };
        // The second time shows that it is ready again.
        for (int round = 0; round < 2; ++round) {
            tour.keepTrying(
                "tickle a character", [&] { tour.tap(middleOf(character)); }, [&] { return plays("Klik"); });
            tour.wait(0.5f);
            if (round == 0)
                tour.shot(format("menu-%s", name));
            // Without this wait the second round could take the first tickle's animation for its
            // own and pass without a new one.
            tour.waitUntil("the character to calm down", [&] { return plays("Idle"); });
        }
    }
    for (const char* picture : {"GerobakArumManis.png", "TitleGame"}) {
        const Ref<Node> thing = tour.waitFor(picture);
        // The tap shows only in the picture's scale, so growing by more than a twentieth counts as
        // the wobble.
        tour.keepTrying(
            format("wobble %s", picture), [&] { tour.tap(middleOf(thing)); }, [&] { return thing->scale().x > 1.05f; });
    }
}

// The game keeps the picture of a unit NAME as "unit_NAME_ads.png".
constexpr std::string_view unitHead = "unit_";
constexpr std::string_view unitTail = "_ads.png";

/// The unit that a picture downloaded from the promotion server shows.
std::string unitOf(const Node* picture)
{
    // Cuts off both ends: unit_abc_ads.png has 16 characters, of which 5 and 8 go, leaving the 3
    // of abc. The picture's name must have both ends.
    const std::string file = pictureOf(picture);
    return file.substr(unitHead.size(), file.size() - unitHead.size() - unitTail.size());
}

/// Makes the gesture, and expects it to open the unit's page in the store outside the game.
void expectStoreLink(Tour& tour, const std::string& unit, const std::function<void()>& gesture)
{
    // Counting first makes sure that the gesture itself opened a page, and just one. An earlier
    // link to the same address could otherwise pass for it.
    const std::size_t before = tour.links().size();
    gesture();
    tour.expect(tour.links().size() == before + 1 && tour.links().back() == PromotionServer::clickAddress(unit),
                "the store did not open for " + unit);
}

/// With the maker's server answering, the side panel promotes four apps.
void tapPromotedApp(Tour& tour)
{
    const auto icons = tour.findAll(std::string(unitHead) + "icon_ads");
    tour.expect(std::ssize(icons) == (tour.meetsPromotedApps() ? 4 : 0), "the side panel has the wrong icons");
    if (icons.empty())
        return;
    // The check above leaves four icons here, so every index from 0 to 3 exists.
    const Ref<Node> icon = icons[tour.choose(0, 3)];
    expectStoreLink(tour, unitOf(icon), [&] { tour.tap(middleOf(icon)); });
}

// The promoted exit picture differs by language, so the unit to look for follows the language the
// tour speaks.
const char* exitUnit(const Tour& tour)
{
    return tour.speaksEnglish() ? "exit_ads_en" : "exit_ads_id";
}

bool seesPromotedExit(const Tour& tour)
{
    return tour.sees(std::string(unitHead) + exitUnit(tour));
}

/// The first exit dialog promotes an app: install it, which leaves the dialog open, then close the dialog.
void installFromExitDialog(Tour& tour)
{
    lookAfter(tour, 1, "promoted-exit-dialog");
    tour.expect(seesPromotedExit(tour) && !tour.sees("TextExit"), "the promoted exit dialog is not alone");
    expectStoreLink(tour, exitUnit(tour),
                    [&] { tour.tapButton(tour.speaksEnglish() ? "ButtonInstall" : "ID_ButtonInstall"); });
    // Gives the dialog time to close, so that the next check would notice if installing had shut
    // it.
    tour.wait(0.5f);
    tour.expect(seesPromotedExit(tour), "installing closed the promoted exit dialog");
    tour.tapButton("ButtonClose");
    tour.wait(0.6f);
    tour.expect(!seesPromotedExit(tour), "the promoted exit dialog stayed open");
    // It takes turns with the plain one.
    tour.pressBack();
}

void openDialogs(Tour& tour)
{
    tour.tapButton("ButtonBintang");
    lookAfter(tour, 1, "stars-dialog");
    tour.expect(tour.sees("TextCariBintangA"), "the stars dialog did not open");
    tour.tapButton("ButtonClose");
    tour.wait(0.5f);

    tour.pressBack();
    // Either way the plain dialog comes next, opened by the back key above or by the one that ends
    // `installFromExitDialog`. The promoted one is then due again at the next back key in the
    // menu, which `sayGoodbye` checks.
    if (tour.meetsPromotedExit())
        installFromExitDialog(tour);
    lookAfter(tour, 1, "exit-dialog");
    tour.expect(tour.sees("TextExit") && !tour.sees("TextCariBintangA"), "the exit dialog is not alone");
    tour.pressBack();
    tour.wait(0.5f);
    tour.expect(!tour.sees("TextExit"), "the back key left the exit dialog open");
}

void switchLanguage(Tour& tour)
{
    // The button in sight tells which way the switch goes, and the other one's appearance shows
    // that it is done. Two calls bring back the language of the start.
    const bool english = tour.sees("ButtonBahasaEN");
    tour.tapButton("ButtonBahasa");
    tour.waitFor(english ? "ButtonBahasaID" : "ButtonBahasaEN");
    tour.wait(1.2f);
}

void readInformation(Tour& tour)
{
    leaveBy(tour, "IconInfo");
    lookAfter(tour, 1.5f, "information");
    for (const char* link :
         {"ButtonGoogle", "ButtonFacebook", "ButtonTwitter", "ButtonInstagram", "ButtonMail", "ButtonTolmi"}) {
        tour.tapButton(link);
        tour.wait(0.5f);
    }
    tour.pressBack();
    tour.waitForScreen("SceneKhususOrangTua");
    tour.wait(1.2f);
}

// Reads the information page once in each language, the first time with the music off and the
// second with it on. Both settings must be back as they were at the end, because later steps pick
// their buttons by the language the tour speaks.
void visitParents(Tour& tour)
{
    leaveBy(tour, "ButtonSetting");
    lookAfter(tour, 1.2f, "parents");
    tour.tapButton("IconMusik.png");
    // Checks the text on the screen and the audio state, as either could change without the other.
    tour.expect(tour.sees("TextMusikMati") && !TolmiAudio::isMusicEnabled(), "the music was not switched off");
    readInformation(tour);

    switchLanguage(tour);
    tour.shot("parents-switched");
    tour.tapButton("IconMusik0");
    tour.expect(tour.sees("TextMusikHidup") && TolmiAudio::isMusicEnabled(), "the music was not switched on");
    readInformation(tour);
    switchLanguage(tour);
    leaveBy(tour, "ButtonClose");
}

/// The tour has no network, so only the frames of the pages show.
void visitWebPage(Tour& tour, const char* button, const char* screen)
{
    leaveBy(tour, button);
    tour.waitForScreen(screen);
    lookAfter(tour, 0.5f, screen);
    tour.tapButton("ButtonReload");
    tour.wait(0.5f);
    leaveBy(tour, "ButtonClose");
}

// Starts from the menu, where the back key brings up the exit dialog. With a promoted exit it must
// be the promoted one's turn, since the plain dialog was the last to show in `openDialogs`.
void sayGoodbye(Tour& tour)
{
    reachMenu(tour);
    lookAfter(tour, 3, "menu-again");
    tour.pressBack();
    if (tour.meetsPromotedExit()) {
        lookAfter(tour, 1, "promoted-goodbye");
        tour.expect(seesPromotedExit(tour), "the exit dialogs do not take turns");
    }
    leaveBy(tour, tour.speaksEnglish() ? "ButtonExit" : "ID_ButtonExit");
    tour.waitForScreen("SceneBye");
    lookAfter(tour, 0.5f, "goodbye");
    tour.waitUntil(
        "the application to end", [] { return director().hasEnded(); }, 2);
}

void startAgain(Tour& tour)
{
    tour.restart();
    // The check sits inside the condition so that it runs at every poll. After the wait the splash
    // is over, and an unpacking during it would go unnoticed.
    tour.waitUntil("the end of the splash", [&] {
        tour.expect(!seesUnpacking(tour), "the second start unpacks again");
        return tour.screen() != "SceneSplash";
    });
    // Going straight to the opening shows that the language chosen at the first start was kept.
    tour.expect(tour.screen() == "SceneOpening", "the second start asks for the language again");
    reachMap(tour);
}

// The order matters: the language chosen first serves all later steps, the dialogs take turns from
// one step to the next, and the new start needs the application to have ended.
void play(Tour& tour)
{
    watchFirstStart(tour);
    watchIntro(tour);
    playWithMenu(tour);
    tapPromotedApp(tour);
    openDialogs(tour);
    visitParents(tour);
    visitWebPage(tour, "ButtonQuenloStore", "SceneTokoTolmi");
    visitWebPage(tour, "PanelMoreGames", "SceneMore");
    reachMap(tour);
    exploreMap(tour);
    sayGoodbye(tour);
    startAgain(tour);
}

const Registration frontEnd({.name = "front-end", .stars = 0, .play = play, .enter = reachMenu});

} // namespace
} // namespace fair::tour
