#include "library/ads/TolmiCrossAdsDialog.h"

#include "library/GlobalVar.h"
#include "library/Routes.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAds.h"

#include <algorithm>
#include <array>

namespace fair {
namespace {

using Dialog = TolmiCrossAdsDialog;

constexpr char dialogName[] = "TOLMI_EXIT_ADS";
constexpr int dimTag = 5;
constexpr Size standardPanel{723, 547};
/// From the panel's resting place to where it waits above the window.
constexpr Vec2 lift{0, 768};
constexpr float hideSeconds = 0.35f;
/// The panel's window, where the picture goes, in parts of the panel: the paper inside its frame, kept clear of its
/// rounded corners.
constexpr Rect panelWindow{72.f / 934, 75.f / 664, 790.f / 934, 518.f / 664};

void popIn(Menu& menu, Button* button, Vec2 position, float scale = 1)
{
    promotion::popIn(menu.add(button, {.at = position}), 0.25f, 0.25f, scale);
}

void dropPanel(Layer& dialog, Sprite* panel)
{
    if (Dialog::_exitAdsPanelScale != Dialog::fitPanel)
        panel->setScale(Dialog::_exitAdsPanelScale);
    else if (!panel->picture().isEmpty())
        panel->setScale({standardPanel.width / panel->width(), standardPanel.height / panel->height()});
    dialog.add(panel, {.at = dialog.size().centre() + lift + Dialog::_exitAdsPanelOffset});
    panel->run(sequence(delay(0.15f), sineOut(moveBy(0.25f, -lift))));
}

/// Where the picture may lie, in the dialog: the panel's window, the panel resting at `panel`, and above the buttons.
Rect pictureFrame(const Rect& panel, std::initializer_list<const Button*> buttons)
{
    Rect frame{panel.x + panelWindow.x * panel.width, panel.y + panelWindow.y * panel.height,
               panelWindow.width * panel.width, panelWindow.height * panel.height};
    for (const Button* button : buttons) {
        const float top = button->y() + button->height() / 2;
        if (top > frame.y) {
            frame.height -= top - frame.y;
            frame.y = top;
        }
    }
    return frame;
}

Vec2 picturePlace(Size menu)
{
    return menu.centre() + Vec2{0, 50} + Dialog::_exitAdsPanelOffset + Dialog::_exitAdsImageOffset;
}

float largestPictureScale()
{
    return Dialog::_exitAdsImageScale * promotion::downloadedScale();
}

void addPromotedPicture(Menu& menu, const std::string& unit, const promotion::DialogRoom& room)
{
    Button* item = make<Button>(TolmiCrossAds::getSprite(unit), TolmiCrossAds::getSprite(unit), nullptr,
                                promotion::linkOpener(unit));
    popIn(menu, item, room.place, promotion::dialogScale(item->size(), room));

    Sprite* shadow = TolmiCrossAds::getSprite(unit);
    shadow->setColour(colours::black);
    item->add(shadow, {.at = item->size().centre(), .z = -1, .scale = promotion::dialogShadowRim, .opacity = 155});
}

void leaveGame(Layer* host)
{
    GlobalVar::layerCleanup(host);
    TolmiAudio::stopAllEffects();
    TolmiAudio::stopBackgroundMusic();
    playEffect("sfx/touch");
    director().replaceScene(routes::goodbye(), Transition::fade(0.2f));
}

/// The exit and install buttons, placed but not yet added.
struct Choices {
    Button* exit;
    Button* install;
};

Choices makeChoices(Size menu, Layer* host, const std::string& unit)
{
    const float middle = menu.width / 2;
    Button* exit = promotion::wordButton("Exit", [host](Node*) { leaveGame(host); });
    exit->setPosition(Vec2{middle - 120, 192} + Dialog::_exitAdsExitBtnOffset);

    Button* install = promotion::wordButton("Install", promotion::linkOpener(unit));
    promotion::markInstallButton(install, 30);
    install->setPosition(Vec2{middle + 120, 192} + Dialog::_exitAdsInstallBtnOffset);
    return {exit, install};
}

} // namespace

promotion::DialogRoom TolmiCrossAdsDialog::pictureRoom()
{
    // As a dialog opened now would lay it out over the window, the panel at its standard size. Until the game's
    // pictures are there (on the first start, before they are unpacked) the buttons have no size, and are left out:
    // they lie below the picture's place, and take a few units at most from its room. Asking for a picture that is
    // not there would have the next start unpack them again.
    const Size window = director().view().visibleSize();
    const Vec2 panel = window.centre() + _exitAdsPanelOffset - standardPanel.centre();
    const Rect resting{panel.x, panel.y, standardPanel.width, standardPanel.height};
    const bool hasButtons = std::ranges::all_of(std::array{"Exit", "Install"}, [](const char* word) {
        return TolmiRes::hasLooseFile(promotion::wordButtonPicture(word));
    });
    Rect frame = pictureFrame(resting, {});
    if (hasButtons) {
        const auto [exit, install] = makeChoices(window, nullptr, promotion::exitUnit());
        frame = pictureFrame(resting, {exit, install});
    }
    return {.place = picturePlace(window), .frame = frame, .largestScale = largestPictureScale()};
}

bool TolmiCrossAdsDialog::isExitAdsLoaded()
{
    return TolmiCrossAds::isLoaded(promotion::exitUnit());
}

void TolmiCrossAdsDialog::showExitAds(Layer* host, Sprite* panel, Button* closeButton, Callback callback, int z)
{
    shouldShowExitAds = false;
    isExitAdsShown = true;

    Layer* dialog = host->add(make<Layer>(), {.at = Vec2{-host->x(), 0}, .z = z, .name = dialogName});
    dialog->add(make<ColourLayer>(colours::clear), {.tag = dimTag})->run(fadeTo(0.35f, 125));
    dropPanel(*dialog, panel);

    Menu* menu = dialog->add(make<Menu>(), {.z = 1, .name = "MENU"});
    const std::string unit = promotion::exitUnit();
    const auto [exit, install] = makeChoices(menu->size(), host, unit);
    // The panel waits above the window, and comes to rest `lift` lower.
    const Rect waiting = panel->boundingBox();
    addPromotedPicture(
        *menu, unit,
        {.place = picturePlace(menu->size()),
         .frame = pictureFrame({waiting.x, waiting.y - lift.y, waiting.width, waiting.height}, {exit, install}),
         .largestScale = largestPictureScale()});

    const Vec2 panelCorner = dialog->size().centre() + panel->boundingBox().size().centre();
    closeButton->setName("CLOSE");
    closeButton->setCallback(std::move(callback));
    popIn(*menu, closeButton, panelCorner + _exitAdsCloseBtnOffset);

    popIn(*menu, exit, exit->position());
    popIn(*menu, install, install->position());
}

void TolmiCrossAdsDialog::showExitAds(Layer* host, const std::string& panelName, const std::string& closeName,
                                      Callback callback, int z)
{
    showExitAds(host, TolmiRes::createSprite(panelName), TolmiRes::createButton(closeName), std::move(callback), z);
}

void TolmiCrossAdsDialog::showExitAdsWithLocalCallback(Layer* host, Sprite* panel, Button* closeButton,
                                                       Callback callback, int z)
{
    _exitAdsClosedCallback = std::move(callback);
    const auto close = [host](Node*) {
        playEffect("sfx/touch");
        hideExitAds(host);
    };
    showExitAds(host, panel, closeButton, close, z);
}

void TolmiCrossAdsDialog::showExitAdsWithLocalCallback(Layer* host, const std::string& panelName,
                                                       const std::string& closeName, Callback callback, int z)
{
    showExitAdsWithLocalCallback(host, TolmiRes::createSprite(panelName), TolmiRes::createButton(closeName),
                                 std::move(callback), z);
}

void TolmiCrossAdsDialog::hideExitAds(Layer* host)
{
    Node* dialog = host->childNamed(dialogName);
    if (!dialog)
        return;
    // Renamed first, because the close button's callback leads back here.
    dialog->setName("LAYER_USED");
    Menu* menu = dialog->childNamed<Menu>("MENU");
    menu->setEnabled(false);
    menu->childNamed<Button>("CLOSE")->activate();

    for (Node* part : dialog->children())
        part->run(part->tag() == dimTag ? fadeOut(hideSeconds) : moveBy(hideSeconds, lift));
    dialog->run(sequence(delay(hideSeconds), removeSelf()));
    host->after(hideSeconds, [] {
        isExitAdsShown = false;
        if (const Callback callback = _exitAdsClosedCallback)
            callback(director().runningScene());
    });
}

} // namespace fair
