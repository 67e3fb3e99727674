/*
 * Runs the parents' page, where music and language are switched and from where the menu or the
 * information page is reached. The music switch works in place, while every other button ends in
 * `leaveFor`, which stores the target, closes the page and lets `afterClosing` pick the next
 * scene. A change of language is also an exit: the page is replaced by a new instance of itself,
 * which loads its pictures in the new language. `frozen` guards the opening and the closing.
 */
#include "scenes/frontend/SceneKhususOrangTua.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/common/Motions.h"
#include "scenes/frontend/Entrances.h"
#include "scenes/frontend/SceneInfo.h"

namespace fair {
namespace {

// Each column is shared by a button and the label below it.
constexpr float musicX = 332;
constexpr float infoX = 692;

std::string inFolder(const char* picture)
{
    return format("SceneKhususOrangTua/%s.png", picture);
}

Placement unseenAt(float x, float y)
{
    return {.at = inLayout(x, y), .opacity = 0};
}

Button* switchFace(const char* panel, const char* icon)
{
    Button* face = TolmiRes::createButton(inFolder(panel));
    GlobalVar::addChildNodeToButton(TolmiRes::createSprite(inFolder(icon)), face, false);
    return face;
}

// Ends 100 below the starting point, so pieces are placed that much too high: the title is put at
// 804 to come to rest at 704.
Action dropIn(float after)
{
    return sequence(delay(after), spawn(fadeIn(0.25f), bounceOut(moveBy(0.5f, {0, -100}))));
}

} // namespace

Scene* SceneKhususOrangTua::scene()
{
    return Convention::sceneOf(make<SceneKhususOrangTua>());
}

SceneKhususOrangTua::SceneKhususOrangTua()
{
    Convention::announce("SceneKhususOrangTua", Banner::Hidden);
    add(TolmiRes::createSprite("BGKhususOrangTua.png"), {.at = inLayout(512, 384)});
    title = add(TolmiRes::createSprite(localised("TitleHaloAyahdanBunda.png")), unseenAt(512, 804));
    infoLabel = add(TolmiRes::createSprite(inFolder("TextInfo")), unseenAt(infoX, 370));
    heading = add(TolmiRes::createSprite(localised(inFolder("TextKhususOrangTua"))), unseenAt(512, 717));
    addButtons();
    // Starts without a picture. `showMusicSetting` supplies it and also turns the switch, so it
    // can run only after both `addButtons` and this line.
    musicLabel = add(make<Sprite>(), unseenAt(musicX, 370));
    showMusicSetting();
    addVersion();
    playOpening();
}

void SceneKhususOrangTua::addButtons()
{
    using Self = SceneKhususOrangTua;
    buttonMenu = add(make<Menu>());

    const bool english = GlobalVar::getLanguage() == GlobalVar::English;
    languageButton = TolmiRes::createButton(inFolder(english ? "ButtonBahasaEN" : "ButtonBahasaID"),
                                            std::bind_front(&Self::ButtonBahasaCallback, this));
    buttonMenu->add(languageButton, unseenAt(511, 62));

    closeButton = TolmiRes::createButton("ButtonClose.png", std::bind_front(&Self::ButtonCloseCallback, this));
    buttonMenu->add(closeButton, {.at = Vec2{60, 704}});

    // The order of the faces must match `SwitchFace`, with on at index 0 and off at index 1.
    const std::vector faces{switchFace("PanelIcon", "IconMusik"), switchFace("PanelIconMusik0", "IconMusik0")};
    musicSwitch = make<ToggleButton>(faces, std::bind_front(&Self::ButtonMusicCb, this));
    buttonMenu->add(musicSwitch, zoomedAt(inLayout(musicX, 455)));

    infoButton = TolmiRes::createButton(inFolder("PanelIcon"), std::bind_front(&Self::ButtonInfoCb, this));
    buttonMenu->add(infoButton, zoomedAt(inLayout(infoX, 455)));
    infoIcon = TolmiRes::createSprite(inFolder("IconInfo"));
    GlobalVar::addChildNodeToButton(infoIcon, infoButton, false);
    // Stays invisible until `popIn` brings it up, shortly after the button beneath it has begun to
    // grow.
    infoIcon->setScale(0);
}

void SceneKhususOrangTua::addVersion()
{
    Label* version = TolmiRes::createLabel("v" + GlobalVar::jniGetVersion(), {.font = "fonts/Rombeta.ttf",
                                                                              .size = 20,
                                                                              .align = Align::Centre,
                                                                              .verticalAlign = VerticalAlign::Centre,
                                                                              .outlineWidth = 2});
    const Vec2 half = version->size().centre();
    // Keeps the label half its height away from the right edge and standing on the bottom one.
    // With a label of 60 by 20 on a screen 1024 wide, the centre is at 1024 - 30 - 10 = 984 and
    // the right side at 1014.
    add(version, {.at = Vec2{GlobalVar::winSize.x - half.x - half.y, half.y}});
}

void SceneKhususOrangTua::showMusicSetting()
{
    const bool on = TolmiAudio::isMusicEnabled();
    musicSwitch->setSelectedIndex(on ? MusicOn : MusicOff);
    TolmiRes::initSprite(musicLabel, localised(inFolder(on ? "TextMusikHidup" : "TextMusikMati")));
}

void SceneKhususOrangTua::playOpening()
{
    onfreeze();
    musicSwitch->run(zoomIn(0.35f));
    heading->run(dropIn(0.35f));
    musicLabel->run(dropIn(0.41f));
    infoButton->run(zoomIn(0.45f));
    title->run(dropIn(0.45f));
    infoIcon->run(popIn(0.48f));
    languageButton->run(sequence(delay(0.5f), spawn(fadeIn(0.25f), backOut(moveBy(0.25f, {0, 100})))));
    infoLabel->run(dropIn(0.51f));
    // Taps count from 0.5 s on, while the information label moves until 0.51 + 0.5 = 1.01 s.
    // Leaving earlier is possible because `fadeAway` stops unfinished arrivals.
    after(0.5f, [this] { afterOpening(); });
}

void SceneKhususOrangTua::keyPressed(Key key)
{
    if (key == Key::Back)
        closeButton->activate();
}

void SceneKhususOrangTua::ButtonMusicCb(Node*)
{
    if (!frozen) {
        TolmiAudio::setMusicEnabled(!TolmiAudio::isMusicEnabled());
        if (TolmiAudio::isMusicEnabled())
            TolmiAudio::playMainTheme();
        else
            TolmiAudio::stopBackgroundMusic();
        playEffect("sfx/touch");
    }
    // The switch has turned by itself, even for a tap that is refused.
    showMusicSetting();
}

void SceneKhususOrangTua::ButtonBahasaCallback(Node*)
{
    // `leaveFor` checks this too, but only after the language would already have been changed.
    if (frozen)
        return;
    GlobalVar::setLanguage(GlobalVar::getLanguage() == GlobalVar::English ? GlobalVar::Indonesian : GlobalVar::English);
    leaveFor(ToOtherLanguage);
}

void SceneKhususOrangTua::leaveFor(Exit target)
{
    if (frozen)
        return;
    // Must be set before `playClosing`, which already reads it to decide whether to fade.
    exitTarget = target;
    playClosing();
    playEffect("sfx/touch");
}

void SceneKhususOrangTua::playClosing()
{
    onfreeze();
    buttonMenu->setEnabled(false);
    // The way to the menu brings its own fading transition, so the pieces stay and the scene is
    // replaced within this call.
    if (exitTarget == ToMenu)
        return afterClosing();
    after(fadeAway({title, heading, musicSwitch, infoButton, musicLabel, infoLabel, languageButton}),
          [this] { afterClosing(); });
}

void SceneKhususOrangTua::afterClosing()
{
    switch (exitTarget) {
    case ToMenu: return Convention::replaceWith(*this, routes::menu, Transition::fade());
    case ToInfo: return Convention::replaceWith(*this, SceneInfo::scene);
    case ToOtherLanguage: return Convention::replaceWith(*this, scene);
    }
}

} // namespace fair
