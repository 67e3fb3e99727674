#pragma once

#include "library/Engine.h"

namespace fair {

/// What several screens show over themselves: the dialogs, the end of a visit and the transition. Each is a layer
/// added to `host`, and each function returns how many seconds the caller waits before its next step.
class TolmiGUI {
public:
    TolmiGUI() = delete;

    static constexpr int DIALOG_BUKA_ITEM = 1;
    static constexpr int DIALOG_DAPATKAN_BINTANG = 2;
    static constexpr int DIALOG_EXIT = 3;
    static constexpr int DIALOG_RESULT = 5;
    static constexpr int DIALOG_RESULT_BINTANG = 6;
    static constexpr int DIALOG_SET_BAHASA = 7;
    static constexpr int DIALOG_VIDEO_KONFIRMASI = 8;
    static constexpr int DIALOG_TROPHY = 9;
    static constexpr int DIALOG_VIDEO_GAGAL = 10;
    static constexpr int DIALOG_TRANSITION = 932;

    /// The values of `STATE_DIALOG` that are no dialog's code.
    enum DialogState { NoDialog = 0, DialogMoving = 99 };
    /// The code of the open dialog. The menu and the star shop keep it; nothing here reads it.
    static inline int STATE_DIALOG = NoDialog;

    /// The map or the menu stops the music at its next opening.
    static inline bool NEED_TO_STOP = true;
    /// The menu opens with the transition.
    static inline bool NEED_TRANSITION = false;
    /// Where the menu was entered from.
    enum LastScene { FromElsewhere = 0, FromMap = 1 };
    static inline int LAST_SCENE = FromElsewhere;

    /// Gives the flags above the values that they have at load.
    static void resetFlags();

    // Dialogs. They stay until the caller closes them.

    /// The name of the layer that shows the dialog with that code.
    static const char* getDialogName(int code);
    /// Its buttons take no more taps. Harmless when that dialog is not open.
    static float closeDialog(Node* host, int code, bool animated = true);

    /// Offers to rate the game, or to leave it for the goodbye screen.
    static float showExit(Node* host, const Callback& onClose);
    /// Tells how stars are earned. Its row for watching a video stays hidden.
    static float showDapatkanBintang(Node* host, const Callback& onClose, const Callback& onWatch, int stars);
    /// Tells that the video failed or, without `videoFailed`, that there is no connection.
    static float showVideoGagal(Node* host, const Callback& onOk, bool videoFailed);
    static float showVideoKonfirmasi(Node* host, const Callback& onNo, const Callback& onWatch);
    /// The sender of `onLanguage` is named "INDONESIA" or "ENGLISH". Only while `changing` can it be closed.
    static float showSetBahasa(Node* host, const Callback& onClose, const Callback& onLanguage, bool changing);
    /// Offers item 0 to 5 for stars; any other number is taken as the nearest of these.
    static float showBukaItem(Node* host, const Callback& onNo, const Callback& onExchange, int item);
    /// A padlock on a layer named "TERKUNCI", which `closeDialog` cannot reach.
    static float showTerkunci(Node* host, const Callback& onTap);

    // The end of a visit. Both remove themselves.

    static constexpr int anyResult = -1;
    /// Stops all sound, and cheers with praise number 1 to 5.
    static float showResult(Node* host, int number = anyResult);
    /// Stores 1 to 5 stars at once, and shows them flying into the counter. `durationOnly` does neither.
    static float showResultBintang(Node* host, int stars, bool durationOnly = false);
    /// Lets one piece of confetti fall across the window.
    static void showParticles(Node* layer, float duration);

    /// With `opening` the transition clears from a new screen; without, it covers one that is about to go.
    static float showTransition(Node* host, bool opening);
};

} // namespace fair
