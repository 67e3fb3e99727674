// The main menu's dialogs: how to get stars, the rewarded video, and leaving the game.

#include "scenes/frontend/SceneMenu.h"

#include "library/GlobalVar.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiGUI.h"
#include "library/VideoVar.h"
#include "library/ads/TolmiCrossAdsDialog.h"
#include "library/ads/TolmiCrossAdsSide.h"
#include "library/ads/TolmiVideoAds.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

namespace fair {

Callback SceneMenu::dialogCloser()
{
    return std::bind_front(&SceneMenu::ButtonCloseCb, this);
}

// Touches and the Back key are stopped by `frozen`, the buttons by their menu. A settleOn has to
// follow, or the menu stays locked.
void SceneMenu::holdForDialog()
{
    onfreeze();
    buttonMenu->setEnabled(false);
    TolmiCrossAdsSide::setVisible(this, false);
    TolmiGUI::STATE_DIALOG = TolmiGUI::DialogMoving;
}

// Callers pass the dialog's own animation time where its function returns one. With a dialog open,
// `frozen` is lifted so that its close callback and Back work, but the menu's buttons stay
// disabled.
void SceneMenu::settleOn(int dialog, float seconds)
{
    after(seconds, [this, dialog] {
        unfreeze();
        TolmiGUI::STATE_DIALOG = dialog;
        buttonMenu->setEnabled(dialog == TolmiGUI::NoDialog);
        TolmiCrossAdsSide::setVisible(this, dialog == TolmiGUI::NoDialog);
    });
}

void SceneMenu::keyPressed(Key key)
{
    if (key != Key::Back || frozen)
        return;
    // Back opens the exit dialog on a free menu and otherwise closes whichever dialog is open.
    if (TolmiGUI::STATE_DIALOG == TolmiGUI::NoDialog)
        showExit();
    else
        ButtonCloseCb(nullptr);
}

void SceneMenu::ButtonBintangCallback(Node*)
{
    if (frozen || TolmiGUI::STATE_DIALOG != TolmiGUI::NoDialog)
        return;
    holdForDialog();
    const Callback watch = std::bind_front(&SceneMenu::ButtonTontonCb, this);
    // showDapatkanBintang is evaluated first: it puts the dialog up and returns the seconds to
    // wait.
    settleOn(TolmiGUI::DIALOG_DAPATKAN_BINTANG, TolmiGUI::showDapatkanBintang(this, dialogCloser(), watch, 1));
    playEffect("sfx/ui_dialog");
}

void SceneMenu::showExit()
{
    using Promoted = TolmiCrossAdsDialog;
    holdForDialog();
    // The plain dialog sets the flag for the next time. With no promotion loaded, the plain one
    // appears again and the flag stays true.
    if (Promoted::shouldShowExitAds && Promoted::isExitAdsLoaded()) {
        Promoted::setExitAdsImageScale(0.9f);
        Promoted::setExitAdsImageOffset({0, -20});
        Promoted::setExitAdsCloseBtnOffset({-40, -44});
        Promoted::showExitAds(this, "PanelDialog.png", "ButtonClose.png", dialogCloser(), 99);
    } else {
        Promoted::shouldShowExitAds = true;
        TolmiGUI::showExit(this, dialogCloser());
    }
    // Both dialogs share this code, which is why ButtonCloseCb asks isShowingExitAds which of them
    // to hide.
    settleOn(TolmiGUI::DIALOG_EXIT, 0.5f);
    playEffect("sfx/ui_dialog");
}

void SceneMenu::ButtonCloseCb(Node*)
{
    if (frozen)
        return;
    // Copied now because holdForDialog overwrites the state with DialogMoving, and closeDialog
    // needs the real code.
    const int dialog = TolmiGUI::STATE_DIALOG;
    // Frozen first: hiding the promoted dialog presses its close button once more.
    holdForDialog();
    if (dialog == TolmiGUI::DIALOG_EXIT && TolmiCrossAdsDialog::isShowingExitAds()) {
        TolmiCrossAdsDialog::hideExitAds(this);
        settleOn(TolmiGUI::NoDialog, 0.5f);
    } else {
        settleOn(TolmiGUI::NoDialog, TolmiGUI::closeDialog(this, dialog));
    }
    playEffect("sfx/touch");
}

void SceneMenu::ButtonTontonCb(Node*)
{
    if (frozen || TolmiGUI::STATE_DIALOG != TolmiGUI::DIALOG_DAPATKAN_BINTANG)
        return;
    // Must come before holdForDialog for the same reason: it reads the code of the open dialog
    // from the state.
    TolmiGUI::closeDialog(this, TolmiGUI::STATE_DIALOG, false);
    holdForDialog();

    const bool online = GlobalVar::jniHasInternet();
    if (online && TolmiVideoAds::isVideoAvailable()) {
        // The menu stays held while the video plays; getXpListnener releases it with the result.
        TolmiVideoAds::playVideo(VideoVar::REWARD1);
    } else {
        playEffect("sfx/ui_dialog");
        showVideoFailure(online);
    }
}

// Expects the menu to be held already; settleOn then frees it for this dialog alone.
void SceneMenu::showVideoFailure(bool online)
{
    settleOn(TolmiGUI::DIALOG_VIDEO_GAGAL, TolmiGUI::showVideoGagal(this, dialogCloser(), online));
}

void SceneMenu::getXpListnener(bool watched)
{
    // The video could be started, so the failure is reported as one with a connection.
    if (!watched)
        return showVideoFailure(true);

    playEffect("sfx/cring1");
    // No stars are added here: the counter shows the stored total, so the reward must be in the
    // database by now.
    GlobalVar::setLabelWithValue(starCounter, TolmiDB::getUserXP());
    springFrom(*starCounter, 1.2f, 0.25f);

    plainStarBurst(
        *this, starsButton->position(), 100,
        {.duration = 0.25f, .life = {0.75f, 0.75f}, .speed = {150, 100}, .colour = colours::white, .alphaVariance = 1});
    // Ends the hold that ButtonTontonCb began.
    settleOn(TolmiGUI::NoDialog, 0.5f);
}

} // namespace fair
