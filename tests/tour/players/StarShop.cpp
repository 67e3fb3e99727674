/*
 * Runs one decoration through its life in the star shop: refused, bought, switched off, switched
 * on and kept over a restart. Rounds of cotton candy come between refusal and purchase to earn the
 * price. Each change is made in the shop and judged by the attraction's picture on the map, so
 * every shop step must end by leaving the shop.
 */
#include "tests/tour/Navigation.h"
#include "tests/tour/Visit.h"
#include "tests/tour/players/CottonCandy.h"
#include "tests/tour/players/Map.h"

namespace fair::tour {
namespace {

constexpr int cottonCandy = 0;
// Also the number of rounds played before buying.
constexpr int itsPrice = 5;

void openShop(Tour& tour)
{
    enterStarShop(tour);
    tour.waitFor("IconKora");
    tour.wait(1);
}

void expectLook(Tour& tour, const std::string& picture, const std::string& why)
{
    waitForMap(tour);
    // Only the start of the picture's name is compared, so its ending may vary.
    tour.expect(pictureOf(attractionOnMap(cottonCandy)).starts_with(picture), why);
    tour.shot("map");
}

void askTooMuch(Tour& tour)
{
    openShop(tour);
    tour.shot("shop");
    tour.tap(middleOf(tour.findAll("PanelHargaBintang").back()));
    tour.wait(1);
    tour.shot("too-dear");
    tour.expect(tour.sees("ButtonClose"), "a price above the total must open the dialog");
    tour.pressBack();
    // The first back key closes only the dialog; the second, below, leaves the shop. All 12 price
    // panels must still be there in between.
    tour.wait(0.5f);
    tour.expect(!tour.sees("ButtonClose") && tour.findAll("PanelHargaBintang").size() == 12,
                "nothing must have been bought");
    tour.pressBack();
}

void buy(Tour& tour)
{
    openShop(tour);
    tour.tapButton("PanelHargaBintang");
    tour.wait(0.5f);
    tour.shot("paying");
    tour.wait(0.4f);
    tour.shot("bought");
    tour.wait(0.3f);
    tour.tapButton("ButtonBack");
}

void flipSwitch(Tour& tour, const std::string& button)
{
    openShop(tour);
    tour.tapButton(button);
    tour.wait(0.3f);
    tour.shot("switched");
    tour.pressBack();
}

void playStarShop(Tour& tour)
{
    reachMap(tour);
    askTooMuch(tour);
    for (int star = 0; star < itsPrice; ++star) {
        enterAttraction(tour, cottonCandy);
        playCottonCandy(tour);
    }
    buy(tour);
    expectLook(tour, "IconArumB", "the map must show what was bought");
    flipSwitch(tour, "PanelDipakai");
    expectLook(tour, "IconArumA", "a decoration that is switched off must not show");
    flipSwitch(tour, "PanelPakai");
    waitForMap(tour);

    // Switching on is not checked before this, so the last look covers both the switch and its
    // saving.
    tour.restart();
    reachMap(tour);
    expectLook(tour, "IconArumB", "the decoration must be there after a restart");
}

const Registration visit({.name = "star-shop", .stars = 0, .play = playStarShop, .enter = enterStarShop});

} // namespace
} // namespace fair::tour
