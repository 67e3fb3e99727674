/*
 * Builds the prize cupboard, nine lockers with a doll in each, and runs its opening, its taps and
 * its closing. ButtonHadiahCallback leads from Throwing to CupboardOpen and closeCupboard leads
 * back; both pass through Between, which keeps the back button from cutting in. Locker i has door
 * picture i + 1, the same numbering as the target boxes. A locker left open is still open on the
 * next visit.
 */
#include "scenes/booths/SceneSouvenir3_LemparGelang.h"

#include "library/Layout.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Effects.h"
#include "scenes/common/Motions.h"

#include <algorithm>

namespace fair {
namespace {

constexpr float lockerColumns[] = {334, 512, 689};
constexpr float lockerRows[] = {512, 334, 158};
/// The scale from which the cupboard arrives, and to which it leaves.
constexpr float nearScale = 1.3f;
/// The seconds from one locker's arrival to the next.
constexpr float stagger = 0.02f;

} // namespace

void SceneSouvenir3_LemparGelang::buildCupboard()
{
    // The list is shuffled and its first nine entries are used, so no design appears twice.
    int dolls[booths::dollDesigns] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    GlobalVar::shuffle(dolls);

    cupboardLayer = add(make<Layer>(), {.z = 10, .visible = false});
    cupboardBackground = cupboardLayer->add(pictures.sprite("BGKotakSouvenir"),
                                            {.at = inLayout(512, 385), .scale = nearScale, .opacity = 0});
    for (int i = 0; i < boxCount; ++i)
        buildLocker(i, dolls[i]);
}

void SceneSouvenir3_LemparGelang::buildLocker(int index, int doll)
{
    const auto addFace = [this](const std::string& picture, Vec2 at) {
        Sprite* face = cupboardLayer->add(pictures.sprite(picture), {.at = at, .scale = nearScale, .opacity = 0});
        // Lets the doll and the door handle, added as children, fade together with their face.
        face->setCascadesOpacity(true);
        return face;
    };
    const Vec2 at = inLayout(lockerColumns[index % 3], lockerRows[index / 3]);
    // The open picture stands 20 to the left and its doll is shifted 20 back, so that the doll
    // sits at the locker's own place.
    const Vec2 flap{20, 0};

    Sprite* inside = addFace("Kotak789Buka", at - flap);
    inside->setVisible(false);
    // The doll's longer side is then fitted to 20 less than the height of the open picture: in one
    // 120 high, a doll of 200 by 150 gets 100 / 200 = 0.5.
    Sprite* dollSprite =
        inside->add(TolmiRes::createSprite(booths::dollPicture(doll)), {.at = inside->size().centre() + flap, .z = 20});
    // A missing picture has no size.
    dollSprite->setScale((inside->height() - 20) / std::max({dollSprite->width(), dollSprite->height(), 1.0f}));

    Sprite* door = addFace(format("Kotak%d", index + 1), at);
    door->add(pictures.sprite("KotakGagang"), {.at = door->size().centre() + Vec2{40, 0}, .z = 40, .scale = 0.65f});
    lockers[index] = {.open = false, .doll = doll, .openPicture = inside, .door = door, .dollSprite = dollSprite};
}

void SceneSouvenir3_LemparGelang::ButtonHadiahCallback(Node*)
{
    if (frozen || phase != Throwing)
        return;
    phase = Between;
    playEffect("sfx/ui_dialog");
    cupboardLayer->setVisible(true);
    prizeButton->setEnabled(false);
    prizeButton->run(scaleTo(0.15f, 0));
    cupboardBackground->run(spawn(sineOut(scaleTo(0.25f, 1)), fadeIn(0.25f)));

    float wait = 0.1f;
    // `wait` is taken by reference, so each call uses its current value. The ninth locker starts
    // at 0.26 s and is done at 0.51 s, before the 0.78 s of enterAfter are over.
    const auto arrive = [&wait](Sprite* face, float from, float to) {
        face->setScale(from);
        face->run(sequence(delay(wait), spawn(fadeIn(0.25f), backOut(scaleTo(0.25f, to)))));
    };
    for (const LOCKER_DATA& locker : lockers) {
        arrive(locker.openPicture, nearScale, 1);
        arrive(locker.door, 1.8f, 1.5f);
        wait += stagger;
    }
    enterAfter(0.78f, CupboardOpen);
}

void SceneSouvenir3_LemparGelang::tapLocker(Vec2 finger)
{
    const auto isTapped = [finger](const Sprite* face) { return face->boundingBox().contains(finger); };
    // Both faces are tested, shown or not. A closed locker hit beside its door is found but stays
    // closed, while an open one closes at a tap on either face.
    const auto locker = std::ranges::find_if(
        lockers, [&](const LOCKER_DATA& each) { return isTapped(each.openPicture) || isTapped(each.door); });
    if (locker == lockers.end())
        return;

    if (locker->open) {
        locker->open = false;
        playEffect("sfx/pintu_tutup");
    } else if (isTapped(locker->door)) {
        locker->open = true;
        playEffect("sfx/cring2");
        playEffect("sfx/pintu_buka");
        starBurst(*cupboardLayer, locker->door->position());
    }
    locker->door->setVisible(!locker->open);
    locker->openPicture->setVisible(locker->open);
}

void SceneSouvenir3_LemparGelang::closeCupboard()
{
    phase = Between;
    playEffect("sfx/ui_dialog");
    prizeButton->run(popIn(0.43f));
    // The background waits for the lockers: the ninth starts at 0.16 s and is gone at 0.41 s. Its
    // own fade ends at 0.68 s, just when the layer is hidden.
    cupboardBackground->run(sequence(delay(0.43f), spawn(sineIn(scaleTo(0.25f, nearScale)), fadeOut(0.25f))));

    float wait = 0;
    for (const LOCKER_DATA& locker : lockers) {
        for (Sprite* face : {locker.openPicture, locker.door})
            face->run(sequence(delay(wait), spawn(fadeOut(0.25f), backIn(scaleTo(0.25f, nearScale)))));
        wait += stagger;
    }
    after(0.68f, [this] {
        cupboardLayer->setVisible(false);
        prizeButton->setEnabled(true);
    });
    enterAfter(0.68f, Throwing);
}

} // namespace fair
