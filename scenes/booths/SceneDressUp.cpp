/*
 * Shows twelve attractions in a grid and lets the player spend stars on a look for each, or ask
 * for a video to get more. TolmiDB holds the item states and the star total, and the buttons and
 * the star label are refreshed from it after a change. Input passes three gates: `frozen`, the
 * menu's enabled flag and TolmiGUI::STATE_DIALOG. holdInput shuts them before a dialog or a
 * purchase moves, and settleAfter later sets them to suit the dialog then showing.
 */
#include "scenes/booths/SceneDressUp.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "library/TolmiRes.h"
#include "library/VideoVar.h"
#include "library/ads/TolmiVideoAds.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

namespace fair {
namespace {

// Items fill the grid row by row: index 5 is 5 % 4 = 1 across and 5 / 4 = 1 down, at 401, 232.
// There is room for 12.
constexpr float columns[] = {176, 401, 628, 853};
constexpr float rows[] = {435, 232, 36};
constexpr float iconHeight = 138;
constexpr int starsZ = 100;

Label* numberLabel(int number, const char* font, Size box, Colour colour)
{
    Label* label = TolmiRes::createLabel("", {.font = font,
                                              .size = 100,
                                              .box = box,
                                              .align = Align::Centre,
                                              .verticalAlign = VerticalAlign::Centre,
                                              .shrinkToFit = true,
                                              .colour = colour});
    GlobalVar::setLabelWithValue(label, number);
    return label;
}

} // namespace

Scene* SceneDressUp::scene()
{
    return Convention::sceneOf(make<SceneDressUp>());
}

SceneDressUp::SceneDressUp()
{
    Convention::announce("SceneDressUp", Banner::Shown);
    background = add(TolmiRes::createSprite("SceneDressUp/BGSceneDressUp.png"), {.at = inLayout(512, 384)});

    buttonMenu = add(make<Menu>(), 1);
    starButton = buttonMenu->add(
        TolmiRes::createButton("ButtonBintang.png", std::bind_front(&SceneDressUp::ButtonBintangCallback, this)),
        {.at = fromRight(974, 595), .scale = 0, .opacity = 0});
    backButton = buttonMenu->add(
        TolmiRes::createButton("ButtonBack.png", std::bind_front(&SceneDressUp::ButtonHomeCallback, this)),
        {.at = Vec2{49, 595}, .scale = 0, .opacity = 0});
    starLabel = numberLabel(TolmiDB::getUserXP(), "fonts/Tulisora.ttf", {35, 35}, {89, 0, 0});
    GlobalVar::addChildFromParent(starLabel, starButton, true);

    for (int index = 0; index < wahana::Count; ++index)
        buildItem(index);
    playOpening();
}

// The three buttons lie on one spot, and checkButtonState later shows the one that fits the stored
// state. buttonMenu must exist by now.
void SceneDressUp::buildItem(int wahanaIndex)
{
    const Vec2 place = inLayout(columns[wahanaIndex % 4], rows[wahanaIndex / 4]);
    const auto addButton = [&](const std::string& picture) {
        return buttonMenu->add(TolmiRes::createButton(picture, std::bind_front(&SceneDressUp::ButtonStateCb, this)),
                               {.at = place, .scale = 0});
    };
    itemList.push_back({
        .icon = add(TolmiRes::createSprite(attractionIcons[wahanaIndex]),
                    {.at = place + Vec2{0, 20}, .scale = 0, .anchor = Vec2{0.5f, 0}}),
        .priceButton = addButton("SceneDressUp/PanelHargaBintang.png"),
        .useButton = addButton(localised("SceneDressUp/PanelPakai.png")),
        .inUseButton = addButton(localised("SceneDressUp/PanelDipakai.png")),
    });
    // Other items need no price, since nothing in this scene puts one back up for sale.
    if (TolmiDB::getWahanaState(wahanaIndex) == WAHANA_FOR_SALE)
        GlobalVar::addChildNodeToButton(
            numberLabel(prices[wahanaIndex], "fonts/Brakonta.ttf", {72, 40}, colours::black),
            itemList.back().priceButton, false, -10, 3);
}

// Opening and leaving

void SceneDressUp::playOpening()
{
    // Input stays shut through the transition and the first 0.5 s of the arrival.
    onfreeze();
    run(sequence(delay(TolmiGUI::showTransition(this, true)), call([this] { bringIn(); }), delay(0.5f),
                 call([this] { afterOpening(); })));
}

void SceneDressUp::bringIn()
{
    playEffect("sfx/narasi_dress_up1");
    starButton->run(zoomIn(0.15f));
    backButton->run(zoomIn(0.25f));
    checkButtonState();
    for (int index = 0; const ITEM_DATA& item : itemList) {
        // A missing picture has no height.
        const float scale = iconHeight / std::max(item.icon->height(), 1.f);
        // Items arrive one after another: the icon at index 11 waits 0.33 s and its buttons 0.55
        // s.
        item.icon->run(sequence(delay(index * 0.03f), backOut(scaleTo(0.25f, scale))));
        for (Button* button : {item.priceButton, item.useButton, item.inUseButton})
            button->run(popIn(index * 0.05f));
        ++index;
    }
}

void SceneDressUp::afterOpening()
{
    unfreeze();
    run(sequence(delay(3), PlayEffect("sfx/narasi_dress_up1_add")));
}

// The key itself does not matter: with no dialog open it leaves the shop, with one open it closes
// that, and while one is moving it does nothing.
void SceneDressUp::keyPressed(Key)
{
    if (TolmiGUI::STATE_DIALOG == TolmiGUI::NoDialog)
        backButton->activate();
    else if (TolmiGUI::STATE_DIALOG != TolmiGUI::DialogMoving)
        ButtonCloseCb(this);
}

void SceneDressUp::ButtonHomeCallback(Node*)
{
    if (!frozen)
        Convention::goBack(*this);
}

void SceneDressUp::afterClosing()
{
    // This value belongs to TolmiGUI and not to the scene, so it is cleared before the next scene
    // reads it.
    TolmiGUI::STATE_DIALOG = TolmiGUI::NoDialog;
    // The map's theme has played on in the shop, and need not start again.
    TolmiGUI::NEED_TO_STOP = false;
    Convention::replaceWith(*this, routes::map);
}

// The items

void SceneDressUp::checkButtonState()
{
    // A state that is none of the three leaves the item without a button.
    for (int index = 0; const ITEM_DATA& item : itemList) {
        const int state = TolmiDB::getWahanaState(index++);
        for (const auto& [button, itsState] : {std::pair{item.priceButton, WAHANA_FOR_SALE},
                                               {item.useButton, WAHANA_OWNED},
                                               {item.inUseButton, WAHANA_IN_USE}}) {
            button->setVisible(state == itsState);
            button->setEnabled(state == itsState);
        }
    }
}

void SceneDressUp::setState(int wahanaIndex, int state)
{
    TolmiDB::setWahanState(wahanaIndex, state);
    checkButtonState();
}

void SceneDressUp::ButtonStateCb(Node* sender)
{
    if (frozen)
        return;
    for (int index = 0; index < wahana::Count; ++index) {
        const ITEM_DATA& item = itemList[index];
        // A total equal to the price is enough: 8 stars buy an item of 8, while 7 open the dialog.
        if (sender == item.priceButton && TolmiDB::getUserXP() < prices[index]) {
            openGetStars();
        } else if (sender == item.priceButton) {
            buy(index);
        } else if (sender == item.useButton) {
            // No other item is written here, so several looks can be in use at once.
            setState(index, WAHANA_IN_USE);
            playEffect("sfx/touch2");
            twinkleAt(sender->position());
        } else if (sender == item.inUseButton) {
            setState(index, WAHANA_OWNED);
            playEffect("sfx/touch1");
        }
    }
}

// The stars are taken and the item is stored as in use at once; the buttons change later, when the
// flying star lands. The price button is still visible at first, so input must be held against a
// second purchase.
void SceneDressUp::buy(int wahanaIndex)
{
    holdInput();
    // Written in one step, the two reach the disk together.
    TolmiDB::incrementUserXP(-prices[wahanaIndex]);
    TolmiDB::setWahanState(wahanaIndex, WAHANA_IN_USE);
    showStarTotal();

    Sprite* icon = itemList[wahanaIndex].icon;
    const auto land = [this, icon] {
        playEffect("sfx/cring1");
        starBurst(*this, icon->position(), 6);
        checkButtonState();
        // Tilted at once and then sprung upright, which makes the icon wobble as the star lands.
        icon->setSkew({-10, 0});
        icon->run(backOut(skewTo(0.25f, {0, 0})));
    };
    add(TolmiRes::createSprite("particles/PartikelBintang.png", true),
        {.at = starButton->position(), .z = starsZ, .scale = 0})
        ->run(sequence(popIn(), jumpTo(0.5f, icon->position(), 100), call(land), fadeOut(0.25f), removeSelf()));
    playEffect("sfx/ciut1");
    settleAfter(1, TolmiGUI::NoDialog);
}

void SceneDressUp::showStarTotal()
{
    GlobalVar::setLabelWithValue(starLabel, TolmiDB::getUserXP());
}

void SceneDressUp::twinkleAt(Vec2 place)
{
    plainStarBurst(*this, place, starsZ, {.duration = 0.25f, .life = {0.75, 0.75}, .speed = {150, 100}});
}

// Dialogs and the rewarded video

void SceneDressUp::holdInput()
{
    // Each gate stops something else: frozen the callbacks, the menu its own buttons, and
    // DialogMoving the keys.
    onfreeze();
    buttonMenu->setEnabled(false);
    TolmiGUI::STATE_DIALOG = TolmiGUI::DialogMoving;
}

void SceneDressUp::settleAfter(float seconds, int dialog)
{
    after(seconds, [this, dialog] {
        unfreeze();
        // With a dialog open, unfreezing lets its callbacks work, while the disabled menu keeps
        // the shop's buttons behind it quiet.
        buttonMenu->setEnabled(dialog == TolmiGUI::NoDialog);
        TolmiGUI::STATE_DIALOG = dialog;
    });
}

void SceneDressUp::openGetStars()
{
    // The show call below returns the seconds it takes, and input is held for that long.
    holdInput();
    playEffect("sfx/ui_dialog");
    settleAfter(TolmiGUI::showDapatkanBintang(this, std::bind_front(&SceneDressUp::ButtonCloseCb, this),
                                              std::bind_front(&SceneDressUp::ButtonTontonCb, this), 1),
                TolmiGUI::DIALOG_DAPATKAN_BINTANG);
}

void SceneDressUp::openVideoFailed(bool connected)
{
    holdInput();
    settleAfter(TolmiGUI::showVideoGagal(this, std::bind_front(&SceneDressUp::ButtonCloseCb, this), connected),
                TolmiGUI::DIALOG_VIDEO_GAGAL);
}

void SceneDressUp::ButtonBintangCallback(Node*)
{
    if (!frozen && TolmiGUI::STATE_DIALOG == TolmiGUI::NoDialog)
        openGetStars();
}

void SceneDressUp::ButtonCloseCb(Node*)
{
    if (frozen)
        return;
    // This must come before holdInput, which overwrites STATE_DIALOG and with it the code of the
    // dialog to close. settleAfter books its work for later, so the hold that follows is not
    // undone.
    settleAfter(TolmiGUI::closeDialog(this, TolmiGUI::STATE_DIALOG), TolmiGUI::NoDialog);
    holdInput();
    playEffect("sfx/touch");
}

void SceneDressUp::ButtonTontonCb(Node*)
{
    if (frozen || TolmiGUI::STATE_DIALOG != TolmiGUI::DIALOG_DAPATKAN_BINTANG)
        return;
    TolmiGUI::closeDialog(this, TolmiGUI::DIALOG_DAPATKAN_BINTANG, false);
    holdInput();
    const bool connected = GlobalVar::jniHasInternet();
    // While a video is awaited, nothing here ends the hold: getXpListnener does so when the report
    // arrives. Otherwise the failure dialog opens below and settles the input itself.
    awaitingVideo = connected && TolmiVideoAds::isVideoAvailable();
    if (awaitingVideo)
        return TolmiVideoAds::playVideo(VideoVar::REWARD1);
    playEffect("sfx/ui_dialog");
    openVideoFailed(connected);
}

void SceneDressUp::getXpListnener(bool watched)
{
    // A report that nobody waits for must not cut into a purchase, a dialog or the closing.
    const bool awaited = std::exchange(awaitingVideo, false);
    // The flag is cleared by now, so a second report for the same video counts as one that nobody
    // waits for.
    if (!watched) {
        if (awaited || (!frozen && TolmiGUI::STATE_DIALOG == TolmiGUI::NoDialog))
            openVideoFailed(true);
        return;
    }

    playEffect("sfx/cring1");
    // No stars are added here. The label shows what TolmiDB holds, so a reward must be stored
    // before this runs to be seen.
    showStarTotal();
    springFrom(*starLabel, 1.2f, 0.25f);
    twinkleAt(starButton->position());
    if (awaited)
        settleAfter(0.5f, TolmiGUI::NoDialog);
}

} // namespace fair
