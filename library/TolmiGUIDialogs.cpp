// The dialogs: one frame, and a table of elements for each.

#include "library/TolmiGUI.h"

#include "library/Layout.h"
#include "library/Overlay.h"
#include "library/Routes.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"

#include <algorithm>

namespace fair {
namespace {

using namespace overlay;

// Covers the latest entrance: the largest delay in the tables is 0.25, plus `moveSeconds`. A
// longer delay in a table needs a larger value here.
constexpr float openingSeconds = 0.5f;
constexpr float moveSeconds = 0.25f;
constexpr Vec2 panelCentre{512, 384};

/// How an element comes in while it fades in.
enum Entrance { Zoom, Drop, Rise, FromLeft };

/// A row of a dialog's table. The place is where the element starts, in the layout area.
struct Element {
    Node* node;
    Vec2 at;
    float delay;
    Entrance entrance;
};

// Three of the entrances shift the element by 100, so a table gives the place before that shift: a
// `Drop` from y 809 comes to rest at 709. `Zoom` stays in place and grows or shrinks to scale 1.
Action motion(Entrance entrance)
{
    constexpr int way = 100;
    switch (entrance) {
    case Drop: return moveBy(moveSeconds, {0, -way});
    case Rise: return moveBy(moveSeconds, {0, way});
    case FromLeft: return moveBy(moveSeconds, {way, 0});
    case Zoom: break;
    }
    return scaleTo(moveSeconds, 1);
}

Sprite* picture(const std::string& name)
{
    return TolmiRes::createSprite(name);
}

Sprite* words(const std::string& name)
{
    return picture(localised(name));
}

Button* button(const std::string& name, Callback callback)
{
    return TolmiRes::createButton(name, std::move(callback));
}

/// Builds a dialog: the veil, the panel, and a menu for the buttons among its elements.
class Dialog {
public:
    // What differs between dialogs apart from their elements. Without `dims` the constructor
    // starts no fade on the veil.
    struct Look {
        Level level;
        float panelDelay = 0.17f;
        bool dims = true;
    };

    // Names the veil by the dialog's code, which is how `closeDialog` finds it later. The builder
    // itself ends with the function that shows the dialog, while the layer stays on `host`. The
    // panel comes in through the same path as the other elements.
    Dialog(Node* host, int code, Look look)
        : veil_(addVeil(host, TolmiGUI::getDialogName(code), look.level)), menu_(veil_->add(make<Menu>(), 1)),
          panel_(picture("PanelDialog.png"))
    {
        if (look.dims)
            veil_->run(fadeTo(dimSeconds, dimOpacity));
        bringIn({panel_, panelCentre, look.panelDelay, Zoom});
    }

    // Needed by a button that must disable its whole menu, as `exitButton` does.
    Menu* menu() const { return menu_; }

    /// Drops into the panel's upper-right corner.
    Element closeButton(const Callback& onClose, float delay) const
    {
        Button* close = button("ButtonClose.png", onClose);
        // Half the panel's size minus half the button's makes their upper and right edges meet,
        // and the extra 100 is what `Drop` takes away again. A panel of 800 by 600 and a button of
        // 80 by 80 give a start at {872, 744} and a rest at {872, 644}.
        return {close, panelCentre + panel_->size().centre() - close->size().centre() + Vec2{0, 100}, delay, Drop};
    }

    /// Returns the length of the opening.
    float open(std::initializer_list<Element> elements)
    {
        for (const Element& element : elements)
            bringIn(element);
        // A fixed length, not worked out from the delays of the elements.
        return openingSeconds;
    }

private:
    void bringIn(const Element& element)
    {
        // Buttons go into the menu and everything else directly onto the veil. Disabling that one
        // menu is therefore enough to stop taps on all buttons of the dialog.
        Node* parent = dynamic_cast<Button*>(element.node) ? static_cast<Node*>(menu_) : veil_;
        // Invisible from the start, because the element is already in place while its delay runs.
        parent->add(element.node, {.at = inLayout(element.at), .opacity = 0});
        // The other entrances leave the scale alone. An element given scale 0 beforehand stays
        // unseen if it uses one of them, but `Zoom` would bring it up to full size.
        if (element.entrance == Zoom)
            element.node->setScale(zoomedScale);
        element.node->run(
            sequence(delay(element.delay), spawn(fadeIn(moveSeconds), backOut(motion(element.entrance)))));
    }

    // Members are initialised in this order, and `menu_` is created by adding it to `veil_`, so
    // `veil_` must stay ahead of it.
    ColourLayer* veil_;
    Menu* menu_;
    Sprite* panel_;
};

// Hides by visibility, not opacity, so the fade-in that `bringIn` gives the button later does not
// bring it back.
void withdraw(Button* button)
{
    button->setEnabled(false);
    button->setVisible(false);
}

void rateGame(Node*)
{
    playEffect("sfx/touch");
    GlobalVar::jniShowRate();
}

Button* exitButton(Node* host, Menu* menu)
{
    const auto leaveGame = [host, menu](Node*) {
        // Disabled first, so that a second tap cannot start another change of scene.
        menu->setEnabled(false);
        host->stopAllActions();
        TolmiAudio::stopAllEffects();
        TolmiAudio::stopBackgroundMusic();
        // Played after `stopAllEffects`, which would otherwise cut this sound off too.
        playEffect("sfx/touch");
        director().replaceScene(routes::goodbye(), Transition::fade());
    };
    // The language is a prefix of the file name here, as in "ID_ButtonExit.png", so the path is
    // built by hand and not by `localised`.
    const char* language = GlobalVar::getLanguage() == GlobalVar::Indonesian ? "ID" : "EN";
    return TolmiRes::createButton(format("internal/ExitDialog/%s_ButtonExit.png", language), leaveGame,
                                  TolmiRes::Centre, true);
}

/// The game offers no videos, so this button is built and kept out of sight.
Button* hiddenWatchButton(const Callback& onWatch)
{
    Button* watch = button(localised("DialogDapatkanBintang/ButtonTontonVideo.png"), onWatch);
    auto* adMark = make<Sprite>(Picture::fromFile("internal/data/AdTrans.png", 1));
    adMark->setScale(0.7f);
    // The height is taken while the button still has its full scale; the zero scales are set
    // further down.
    GlobalVar::addChildNodeToButton(adMark, watch, false, 0, watch->boundingBox().height / 2);
    adMark->setZ(5);
    adMark->setScale(0);
    watch->setScale(0);
    withdraw(watch);
    return watch;
}

struct Unlockable {
    int price;
    const char* icon;
};

// The position in this table is the item number that `showBukaItem` takes: item 0 costs 10 stars
// and item 5 costs 25. Reordering the rows changes what callers offer, while a row added at the
// end widens the accepted range by itself.
constexpr Unlockable unlockables[] = {
    {10, "DialogBukaFitur/IconLocked4PopCorn.png"},     {20, "DialogBukaFitur/IconLocked3RumahHantu.png"},
    {20, "DialogBukaFitur/IconLocked2KomediPutar.png"}, {20, "DialogBukaFitur/IconLocked1OdongOdong.png"},
    {20, "DialogBukaFitur/IconLocked5LumbaLumba.png"},  {25, "DialogBukaFitur/IconLocked6Kora.png"},
};

} // namespace

// Repeats the initial values from the class declaration, so a changed default has to be changed in
// both places.
void TolmiGUI::resetFlags()
{
    STATE_DIALOG = NoDialog;
    NEED_TO_STOP = true;
    NEED_TRANSITION = false;
    LAST_SCENE = FromElsewhere;
}

// The link between showing and closing: a layer gets its name here, and `closeDialog` searches for
// the same name. Two codes with one name would let one dialog be closed in place of the other. An
// unknown code gets "die" instead of a null pointer.
const char* TolmiGUI::getDialogName(int code)
{
    switch (code) {
    case DIALOG_BUKA_ITEM: return "dialog_buka_item";
    case DIALOG_DAPATKAN_BINTANG: return "dialog_dapatkan_bintang";
    case DIALOG_EXIT: return "dialog_exit";
    case DIALOG_RESULT: return "dialog_result";
    case DIALOG_RESULT_BINTANG: return "dialog_result_bintang";
    case DIALOG_SET_BAHASA: return "dialog_set_bahasa";
    case DIALOG_VIDEO_KONFIRMASI: return "dialog_tonton_video";
    case DIALOG_TROPHY: return "dialog_trophy";
    case DIALOG_VIDEO_GAGAL: return "dialog_video_gagal";
    case DIALOG_TRANSITION: return "dialog_transition";
    default: return "die";
    }
}

// Finds the dialog by name among the children of `host`, then removes it at once or fades it out.
// The result is `moveSeconds` on every path, even if nothing was open, so a caller can schedule
// its next step without asking.
float TolmiGUI::closeDialog(Node* host, int code, bool animated)
{
    Node* dialog = host->childNamed(getDialogName(code));
    if (!dialog)
        return moveSeconds;
    if (!animated) {
        dialog->removeFromParent();
        return moveSeconds;
    }

    for (Node* child : dialog->children()) {
        // Without this the buttons could still be tapped during the fade.
        if (auto* menu = dynamic_cast<Menu*>(child))
            menu->setEnabled(false);
        // A dialog may be closed before it has fully opened. An entrance still running on a
        // picture would fade it in against the fade-out started below.
        child->stopAllActions();
        // Lets the fade reach what hangs below the child, such as the buttons inside the menu.
        child->setCascadesOpacity(true);
        child->run(fadeOut(moveSeconds));
    }
    // Without its name, a dialog that is fading cannot take the closing meant for another of its kind.
    dialog->setName({});
    dialog->setCascadesOpacity(true);
    dialog->run(sequence(fadeOut(moveSeconds), removeSelf()));
    return moveSeconds;
}

float TolmiGUI::showExit(Node* host, const Callback& onClose)
{
    Dialog dialog(host, DIALOG_EXIT, {Low});
    // `bringIn` passes every place through `inLayout`. `relativeSize` is taken off first because
    // this place is meant for the window, not the layout area. `FromLeft` then carries the button
    // from x -6 to 94.
    const Vec2 windowCorner = Vec2{-6, 713} - GlobalVar::relativeSize;
    return dialog.open({
        {words("DialogExit/TextExit.png"), {510, 321}, 0.19f, Zoom},
        {words("TitleGame.png"), {517, 619}, 0.20f, Drop},
        {words("DialogExit/TitleExit.png"), {518, 809}, 0.21f, Drop},
        dialog.closeButton(onClose, 0.22f),
        {exitButton(host, dialog.menu()), windowCorner, 0.24f, FromLeft},
        {button("DialogExit/ButtonReview.png", rateGame), {511, 120}, 0.25f, Rise},
    });
}

float TolmiGUI::showDapatkanBintang(Node* host, const Callback& onClose, const Callback& onWatch, int stars)
{
    // The number shown is the one the caller passes; the stored total is not read here.
    Label* count = TolmiRes::createLabel(std::to_string(stars), {.font = "fonts/Brakonta.ttf",
                                                                 .size = 250,
                                                                 .verticalAlign = VerticalAlign::Centre,
                                                                 .shrinkToFit = true,
                                                                 .colour = {45, 30, 26}});
    count->setAnchor({0, 0.5f});
    Sprite* star = picture("BintangBesar.png");
    star->setAnchor({1, 0.5f});
    const Vec2 pairCentre{panelCentre.x, 376 - GlobalVar::relativeSize.y};
    // The count is anchored at its left edge and the star at its right, so the pair is centred as
    // a whole, whatever the number of digits, with a gap of 20. A count 200 wide and a star 180
    // wide give a half of 200: the count spans 312 to 512 and the star 532 to 712.
    const Vec2 halfPair{(count->width() + star->width()) / 2 + 10, 0};

    Sprite* watchCaption = words("DialogDapatkanBintang/TextCariBintangB.png");
    // Stays at 0, because its entrance is `Rise`, which does not scale.
    watchCaption->setScale(0);

    Dialog dialog(host, DIALOG_DAPATKAN_BINTANG, {High});
    return dialog.open({
        {star, pairCentre + halfPair, 0.20f, Zoom},
        {count, pairCentre - halfPair, 0.20f, Zoom},
        {words("DialogDapatkanBintang/TextCariBintangA.png"), {512, 642}, 0.21f, Drop},
        dialog.closeButton(onClose, 0.23f),
        {watchCaption, {419, 118}, 0.24f, Rise},
        {hiddenWatchButton(onWatch), {769, 119}, 0.25f, Rise},
    });
}

float TolmiGUI::showVideoGagal(Node* host, const Callback& onOk, bool videoFailed)
{
    const char* icon = videoFailed ? "DialogKonfirmasi/IconVideoGagal.png" : "DialogKonfirmasi/IconTidakAdaKoneksi.png";
    // Both messages use the same code, so the caller closes either one with `DIALOG_VIDEO_GAGAL`.
    Dialog dialog(host, DIALOG_VIDEO_GAGAL, {High});
    return dialog.open({
        {words(icon), {512, 424}, 0.19f, Zoom},
        {button("DialogKonfirmasi/ButtonOK.png", onOk), {512, 128}, 0.23f, Rise},
    });
}

float TolmiGUI::showVideoKonfirmasi(Node* host, const Callback& onNo, const Callback& onWatch)
{
    Dialog dialog(host, DIALOG_VIDEO_KONFIRMASI, {High});
    return dialog.open({
        {words("DialogKonfirmasi/IconLihatVideo.png"), {512, 424}, 0.19f, Zoom},
        {button(localised("DialogKonfirmasi/ButtonTonton.png"), onWatch), {643, 130}, 0.23f, Rise},
        {words("DialogKonfirmasi/TitleDapatkanBintang.png"), {512, 744}, 0.24f, Drop},
        {button(localised("DialogKonfirmasi/ButtonTidak.png"), onNo), {363, 130}, 0.25f, Rise},
    });
}

// `changing` tells a later change of language from a choice that has to be made. In the second
// case the close button is withdrawn, the veil does not dim, and both flags can be tapped, so the
// current language can be confirmed as well.
float TolmiGUI::showSetBahasa(Node* host, const Callback& onClose, const Callback& onLanguage, bool changing)
{
    const int language = GlobalVar::getLanguage();
    const auto flag = [&](const char* pictureName, const char* name, int standsFor) {
        Button* choice = button(pictureName, onLanguage);
        choice->setName(name);
        // While changing, the flag of the current language is disabled: with Indonesian set, just
        // the English one reacts.
        choice->setEnabled(!changing || language != standsFor);
        return choice;
    };
    Button* indonesian = flag("DialogSetBahasa/ButtonBahasaIndonesia.png", "INDONESIA", GlobalVar::Indonesian);
    Button* english = flag("DialogSetBahasa/ButtonBahasaInggris.png", "ENGLISH", GlobalVar::English);

    Sprite* tick = picture("DialogSetBahasa/IconCentangBahasa.png");
    // The tick overlaps the corner of a flag, so it has to be drawn above the menu that holds the
    // flags.
    tick->setZ(2);
    Button* close = button("ButtonClose.png", onClose);
    // The button still goes through the table below, but hidden and disabled.
    if (!changing)
        withdraw(close);

    Dialog dialog(host, DIALOG_SET_BAHASA, {.level = Low, .dims = changing});
    return dialog.open({
        {indonesian, {310, 400}, 0.19f, Zoom},
        {english, {713, 400}, 0.20f, Zoom},
        {tick, language == GlobalVar::Indonesian ? Vec2{382, 320} : Vec2{787, 317}, 0.21f, Zoom},
        {words("DialogSetBahasa/TitleSetBahasa.png"), {520, 760}, 0.22f, Drop},
        {picture("DialogSetBahasa/TextBahasaIndonesia.png"), {310, 121}, 0.23f, Rise},
        {picture("DialogSetBahasa/TextBahasaInggris.png"), {714, 119}, 0.24f, Rise},
        {close, {931, 768}, 0.25f, Drop},
    });
}

// Shows the offer and nothing more: whether the stars suffice, and taking them, is left to
// `onExchange`.
float TolmiGUI::showBukaItem(Node* host, const Callback& onNo, const Callback& onExchange, int item)
{
    // Item -3 gives the first row and item 9 the last. `std::ssize` is signed but wider than
    // `int`, hence the explicit type for `clamp`.
    const auto& [price, icon] = unlockables[std::clamp<int>(item, 0, std::ssize(unlockables) - 1)];

    // The price stands in a gap of the sentence, and comes in with it.
    constexpr Vec2 textPlace{729, 453};
    // In layout coordinates like `textPlace`. The gap sits elsewhere in each language's sentence.
    const Vec2 gap{GlobalVar::getLanguage() == GlobalVar::Indonesian ? 806 : 795, 440};
    Sprite* text = words("DialogBukaFitur/TextUnlock.png");
    text->setCascadesOpacity(true);
    // A child is placed from its parent's corner, so the distance between the two layout points is
    // added to the centre of the picture. In Indonesian that is 77 to the right and 13 down.
    text->add(TolmiRes::createLabel(std::to_string(price), fittedText(30, {38, 28}, colours::black)),
              {.at = text->size().centre() + gap - textPlace});

    Dialog dialog(host, DIALOG_BUKA_ITEM, {.level = High, .panelDelay = 0.15f});
    return dialog.open({
        {picture(icon), {345, 383}, 0.17f, Zoom},
        {text, textPlace, 0.19f, Zoom},
        {button(localised("DialogBukaFitur/ButtonTukar.png"), onExchange), {809, 333}, 0.22f, Zoom},
        {button(localised("DialogBukaFitur/ButtonUnlockTidak.png"), onNo), {647, 333}, 0.25f, Zoom},
    });
}

float TolmiGUI::showTerkunci(Node* host, const Callback& onTap)
{
    // This name is not one that `getDialogName` returns, so whoever opens the padlock has to
    // remove the layer by other means.
    ColourLayer* veil = addVeil(host, "TERKUNCI", Low);
    veil->run(fadeTo(moveSeconds, 100));

    Menu* menu = veil->add(make<Menu>());
    // Starts at scale 0 and stays unseen until the veil has finished darkening.
    Button* padlock = menu->add(button("IconGembok.png", onTap), {.at = windowCentre(), .scale = 0});
    padlock->run(sequence(delay(moveSeconds), backOut(scaleTo(moveSeconds, 2))));

    // A child of the padlock, so it grows with it: 0.5 times the final 2 shows the glow at its
    // natural size. The negative z puts it behind the padlock.
    Sprite* glow = padlock->add(picture("Glow.png"), {.at = padlock->size().centre(), .z = -1, .scale = 0.5f});
    glow->run(forever(rotateBy(1, 100)));
    // The veil and the padlock take 0.25 seconds each, one after the other, which leaves a small
    // margin.
    return 0.55f;
}

} // namespace fair
