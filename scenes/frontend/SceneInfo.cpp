/*
 * Builds the information page and runs its links. A tap on a link freezes the page, bounces the
 * button, opens the target and unfreezes again, with `followLink` adding the analytics entry that
 * the mail button does without. Closing fades the pieces out and returns to SceneKhususOrangTua.
 * `frozen` is what keeps a second tap from starting anything while a bounce or the closing is
 * under way.
 */
#include "scenes/frontend/SceneInfo.h"

#include "Settings.h"
#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/TolmiAnalytics.h"
#include "scenes/common/Motions.h"
#include "scenes/frontend/Entrances.h"
#include "scenes/frontend/SceneKhususOrangTua.h"

namespace fair {
namespace {

/// How far above or below the screen the title and the mail row wait.
constexpr Vec2 offScreen{0, 500};

void addAdBadge(Button* button, float rise)
{
    Sprite* badge = make<Sprite>(Picture::fromFile("internal/data/AdTrans.png", 1));
    badge->setScale(0.75f);
    GlobalVar::addChildFromParent(badge, button, 0, rise);
}

// Takes 0.15 + 0.25 = 0.4 s, which is also how long the link waits before it opens.
Action swell()
{
    return sequence(scaleTo(0.15f, 1.1f), backOut(scaleTo(0.25f, 1)));
}

// The scaling of zero length jumps to `scale` at once, and only the way back to 1 is seen as
// movement.
Action rebound(float scale, float seconds)
{
    return sequence(scaleTo(0, scale), backOut(scaleTo(seconds, 1)));
}

} // namespace

Scene* SceneInfo::scene()
{
    return Convention::sceneOf(make<SceneInfo>());
}

SceneInfo::SceneInfo()
{
    Convention::announce("SceneInfo", Banner::Hidden);
    add(TolmiRes::createSprite("BGKhususOrangTua.png"), {.at = inLayout(512, 384)});
    mailIcon = add(TolmiRes::createSprite("SceneInfo/IconMail.png"), zoomedAt(inLayout(72, 174)));
    // Lies above the menu, which has z 1, so that the icon is not hidden by the mail button.
    mailIcon->setZ(2);
    // The mail row waits below its place and the title above its own. `playOpening` moves each by
    // the opposite of the shift given here, so both must use the same constant.
    mailText = add(TolmiRes::createSprite(localised("SceneInfo/TextMail.png")), {.at = inLayout(197, 258) - offScreen});
    infoText = add(TolmiRes::createSprite(localised("SceneInfo/TextInfo.png")), zoomedAt(inLayout(511, 526)));
    title = add(TolmiRes::createSprite("TitleHaloAyahdanBunda.png"), {.at = inLayout(512, 704) + offScreen});

    buttonMenu = add(make<Menu>(), 1);
    closeButton = addButton("ButtonClose.png", &SceneInfo::ButtonCloseCallback, {.at = Vec2{60, 704}});
    siteButton =
        addButton(localised("SceneInfo/ButtonTolmi.png"), &SceneInfo::ButtonTolmiCallback, {.at = inLayout(881, 196)});
    addAdBadge(siteButton, 25);
    siteButton->setScale(0);
    mailButton = addButton("SceneInfo/ButtonMail.png", &SceneInfo::ButtonEmailCallback,
                           {.at = inLayout(198, 170) - offScreen, .opacity = 0});
    addSocialButtons();
    playOpening();
}

Button* SceneInfo::addButton(const std::string& picture, Handler handler, const Placement& placement)
{
    // Binding `this` leaves the sender as the only open argument, which is what a button passes to
    // its callback.
    return buttonMenu->add(TolmiRes::createButton(picture, std::bind_front(handler, this)), placement);
}

void SceneInfo::addSocialButtons()
{
    // The sign of `floatRise` alternates, so that neighbouring buttons float in opposite
    // directions.
    static constexpr struct {
        const char* picture;
        Handler handler;
        float x, arrivalSeconds, floatRise, floatSeconds;
    } services[] = {
        {"SceneInfo/ButtonGoogle.png", &SceneInfo::ButtonGPlusCallback, 240, 0.65f, 10, 1.85f},
        {"SceneInfo/ButtonFacebook.png", &SceneInfo::ButtonFacebookCallback, 421, 0.5f, -10, 1.65f},
        {"SceneInfo/ButtonTwitter.png", &SceneInfo::ButtonTwitterCallback, 601, 0.75f, 10, 1.75f},
        {"SceneInfo/ButtonInstagram.png", &SceneInfo::ButtonInstagramCallback, 782, 0.7f, -10, 1.55f},
    };
    for (const auto& service : services) {
        Button* button = addButton(service.picture, service.handler, zoomedAt(inLayout(service.x, 369)));
        addAdBadge(button, 40);
        // Floating and arriving are separate actions that run side by side, so the endless one
        // does not hold up the other.
        button->run(drift(service.floatSeconds, {0, service.floatRise}));
        button->run(spawn(fadeIn(service.arrivalSeconds), bounceOut(scaleTo(service.arrivalSeconds, 1))));
        socialButtons.push_back(button);
    }
}

void SceneInfo::playOpening()
{
    title->run(sineOut(moveBy(0.5f, -offScreen)));
    infoText->run(zoomIn(0, 0.75f));
    mailText->run(sineOut(moveBy(0.5f, offScreen)));
    mailButton->run(spawn(fadeIn(0.75f), sineOut(moveBy(0.75f, offScreen))));
    mailIcon->run(sequence(delay(0.75f), spawn(bounceInOut(scaleTo(0.5f, 1)), fadeIn(0.5f))));
    siteButton->run(spawn(scaleTo(0.5f, 1), rotateBy(0.5f, 720)));
    // Called at once, not after a delay: the page takes taps while its pieces are still arriving,
    // and `fadeAway` stops their movements if it is closed that early.
    afterOpening();
}

void SceneInfo::keyPressed(Key key)
{
    if (key == Key::Back)
        ButtonCloseCallback(closeButton);
}

void SceneInfo::ButtonTolmiCallback(Node* sender)
{
    followLink("Web", sender, rebound(0.8f, 0.25f), [] { GlobalVar::jniShowUrl(settings::siteUrl); });
}

void SceneInfo::ButtonGPlusCallback(Node* sender)
{
    followLink("GooglePlus", sender, swell(), GlobalVar::jniShowGooglePlus);
}

void SceneInfo::ButtonFacebookCallback(Node* sender)
{
    followLink("Facebook", sender, swell(), [] { GlobalVar::jniShowUrl(settings::facebookUrl); });
}

void SceneInfo::ButtonTwitterCallback(Node* sender)
{
    followLink("Twitter", sender, swell(), GlobalVar::jniShowTwitter);
}

void SceneInfo::ButtonInstagramCallback(Node* sender)
{
    followLink("Instagram", sender, swell(), GlobalVar::jniShowInstagram);
}

void SceneInfo::ButtonEmailCallback(Node* sender)
{
    if (frozen)
        return;
    // The icon is not a child of the button, so it needs a bounce of its own.
    mailIcon->run(rebound(1.3f, 0.5f));
    bounceThen(sender, rebound(0.8f, 0.25f), GlobalVar::jniShowMail);
}

void SceneInfo::followLink(const char* action, Node* button, Action bounce, std::function<void()> open)
{
    // Checked before logging, so that a refused tap leaves no entry.
    if (frozen)
        return;
    TolmiAnalytics::logAction("Button", action);
    bounceThen(button, std::move(bounce), std::move(open));
}

void SceneInfo::bounceThen(Node* button, Action bounce, std::function<void()> open)
{
    frozen = true;
    // The page unfreezes only after `open` has returned. Stopping the button's actions in between
    // would leave it frozen; `playClosing` does stop them, but is refused while `frozen` is set.
    button->run(sequence(std::move(bounce), call(std::move(open)), call([this] { unfreeze(); })));
    playEffect("sfx/touch");
}

void SceneInfo::ButtonCloseCallback(Node*)
{
    if (frozen)
        return;
    playClosing();
    playEffect("sfx/touch");
}

void SceneInfo::playClosing()
{
    frozen = true;
    fadeAway(socialButtons);
    // Both fades take the same 0.25 s, so the time returned by this one serves for all. The
    // background and the close button are left alone, because SceneKhususOrangTua shows the same
    // pictures in the same places.
    after(fadeAway({title, infoText, mailText, mailIcon, mailButton, siteButton}), [this] { afterClosing(); });
}

void SceneInfo::afterClosing()
{
    Convention::replaceWith(*this, SceneKhususOrangTua::scene);
}

} // namespace fair
