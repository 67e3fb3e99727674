/*
 * Takes the player from screen to screen by tapping buttons and waiting until the next screen
 * stands. The routes build on each other: the map is reached through the ticket booth, and the
 * booth through the menu. Those to the menu and the map first ask which screen is up, and skip the
 * legs already behind.
 */
#include "tests/tour/Navigation.h"

#include "tests/tour/players/Map.h"

namespace fair::tour {

void chooseLanguage(Tour& tour)
{
    tour.tapButton(tour.speaksEnglish() ? "ButtonEnglish" : "ButtonBahasa");
    tour.waitForScreen("SceneOpening");
}

void leaveBy(Tour& tour, const std::string& button)
{
    const std::string screen = tour.screen();
    // A transition still showing from before would pass below for the button's answer, and the
    // tapping would stop too early.
    tour.waitUntil("the transition to clear", [&] { return !tour.sees("BGTransisi"); });
    // A screen shows its buttons a moment before it listens to them.
    tour.keepTrying(
        "leave by " + button, [&] { tour.tapButton(button); },
        [&] { return tour.screen() != screen || tour.sees("BGTransisi"); });
    tour.waitUntil("the next screen", [&] { return tour.screen() != screen && !director().isChangingScene(); });
}

void reachMenu(Tour& tour)
{
    if (tour.screen() == "SceneMap")
        leaveBy(tour, "ButtonHome");
    tour.waitUntil("the end of the splash", [&] { return tour.screen() != "SceneSplash"; });
    if (tour.screen() == "SceneBahasa")
        chooseLanguage(tour);
    tour.waitForScreen("SceneMenu");
}

void enterTicketBooth(Tour& tour)
{
    reachMenu(tour);
    leaveBy(tour, "ButtonPlay");
}

void reachMap(Tour& tour)
{
    if (tour.screen() != "SceneMap")
        enterTicketBooth(tour);
    if (tour.screen() == "SceneBeliTiket")
        tour.tapButton("ButtonSkip");
    tour.waitForScreen("SceneMap");
}

// From the map

void enterAttraction(Tour& tour, int wahanaIndex)
{
    waitForMap(tour);
    const Ref<Node> icon = attractionOnMap(wahanaIndex);
    scrollMapTo(tour, icon);
    // The middle is asked for at the tap itself, after the scrolling, so it is the icon's new
    // place.
    leaveMap(tour, [&] { tour.tap(middleOf(icon)); });
}

void enterStarShop(Tour& tour)
{
    waitForMap(tour);
    leaveMap(tour, [&] { tour.tapButton("ButtonDressUp"); });
}

} // namespace fair::tour
