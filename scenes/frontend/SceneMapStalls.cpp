/*
 * Builds the stalls, each in a plain or a decorated look, and returns the root picture of each.
 * The parts are children of that root with places given on the map, and they move by endless loops
 * started once. Nothing else keeps them in step: loops that belong together simply have rounds of
 * equal length, so a changed duration in one usually calls for the same change in its partners.
 * The container must exist before any of these builders runs.
 */
#include "scenes/frontend/SceneMap.h"

#include "library/GlobalVar.h"
#include "scenes/frontend/MapPieces.h"

namespace fair {
using namespace pieces;
namespace {

Action blinking(float seconds, int times)
{
    return forever(blink(seconds, times));
}

/// The one and then the other for ever, eased, with a short rest after each.
Action toAndFro(Action there, Action back)
{
    // A round lasts one second more than the two actions. Relative moves have to cancel out, as
    // +20 and -20 do, or the piece would wander off.
    return forever(sineInOut(std::move(there)), delay(0.5f), sineInOut(std::move(back)), delay(0.5f));
}

/// Bottles hop in turn: all share one round, and each has its own moment in it.
Action hop(float after)
{
    // `after` is taken off the closing delay, so a round always lasts 1.7 seconds. It must not
    // exceed 1.25, or that delay would be negative.
    return forever(delay(after), jumpBy(0.45f, {}, 20), delay(1.25f - after));
}

Action throb(float after)
{
    // The same device with a round of 2.6 seconds; `after` may be 2.25 at most.
    return forever(delay(after), scaleTo(0.1f, 1.1f), backOut(scaleTo(0.25f, 1)), delay(2.25f - after));
}

/// Leans to each angle in turn, then springs upright.
Action quiver(float secondsEach, std::initializer_list<float> angles, float springSeconds)
{
    // Lasts secondsEach for each angle plus the spring: quiver(0.2f, {5, -5}, 0.75f) takes 1.15
    // seconds. Repeating an angle holds the lean for one more step.
    std::vector<Action> steps;
    for (const float angle : angles)
        steps.push_back(lean(secondsEach, angle));
    steps.push_back(elasticOut(lean(springSeconds, 0)));
    return sequence(steps);
}

/// A doll jumps off its box, falls over and climbs back.
Action tumble(float angle)
{
    // The second jump undoes the first, {-50, -20} against {50, 20}, so the doll lands on its box
    // again in every round.
    return forever(delay(0.5f), jumpBy(0.5f, {-50, -20}, 20), sineIn(bounceOut(rotateTo(0.5f, angle))), delay(1),
                   rotateTo(0.25f, 0), jumpBy(0.5f, {50, 20}, 20));
}

Action wriggle()
{
    return forever(delay(0.5f), scaleTo(0.2f, {0.9f, 1.1f}), scaleTo(0.2f, {1.1f, 0.9f}), scaleTo(0.2f, {0.9f, 1.1f}),
                   elasticOut(scaleTo(0.75f, 1)));
}

/// A doll drops from the opening claws, and is lifted by them at the end of their round.
Action dropAndRise(float after)
{
    // The rise begins 0.25 + 2.25 = 2.5 seconds into the round for any `after` up to 2.25, and the
    // round lasts 3.5. That is the moment when the pole in buildClawMachine starts upwards, by the
    // same 50 in the same second.
    return forever(delay(after), sineIn(moveBy(0.25f, {0, -50})), delay(2.25f - after), moveBy(1, {0, 50}));
}

void hangClaws(Sprite& pole)
{
    // `side` mirrors the offset, pivot and angles: the right claw turns about {0.2, 0.8} and the
    // left about {0.8, 0.8}.
    for (const auto& [name, side] : {std::pair{"IconClawACakarKanan", 1.f}, {"IconClawACakarKiri", -1.f}}) {
        Sprite* claw = make<Sprite>(pictureNamed(name));
        GlobalVar::addChildFromParent(claw, &pole, 40 * side, -30);
        claw->setAnchor({0.5f - 0.3f * side, 0.8f});
        claw->setZ(-1);
        // Open for the first quarter second, shut between 2.25 and 2.5, then still for a second
        // while the pole rises. The round of 3.5 seconds must match those of the pole and the
        // dolls.
        claw->run(forever(bounceOut(rotateTo(0.25f, -10 * side)), delay(2), rotateTo(0.25f, 10 * side), delay(1)));
    }
}

} // namespace

Sprite* SceneMap::buildCottonCandy(bool decorated)
{
    const auto onStick = [](const char* name, Vec2 at, float after, const Action& idle) {
        // The delay stands outside the endless idle, so it is waited for only once. With 0.5 and
        // 0.35 the two pieces stay 0.15 seconds apart from then on.
        return Piece{.name = name, .at = at, .pivot = foot, .idle = sequence(delay(after), idle), .rotation = -2};
    };
    if (decorated)
        return put(*mapContainer, {"IconArumBWahana", {797, 146}, foot, still, nearSide},
                   {
                       onStick("IconArumBBalon1", {694, 231}, 0.5f, swing(1, 2)),
                       onStick("IconArumBBalon2", {897, 232}, 0.35f, swing(1, 2)),
                       {"IconArumBTitle1", {796, 215}},
                       {"IconArumBTitle2", {796, 215}, centre, blinking(1, 2)},
                   });

    // Cart, nod and wheel all have rounds of three seconds, so the wheel turns just while the cart
    // rolls and turns back with it.
    const Action roll = toAndFro(moveBy(1, {20, 0}), moveBy(1, {-20, 0}));
    const Action nod = toAndFro(rotateTo(1, 2), rotateTo(1, -2));
    return put(*mapContainer, {"IconArumAGerobak", {798, 159}, foot, roll, nearSide},
               {
                   onStick("IconArumABeruang", {873, 245}, 0.5f, nod),
                   onStick("IconArumALop", {700, 239}, 0.35f, nod),
                   {"IconArumARoda", {831, 69}, centre, toAndFro(rotateBy(1, 40), rotateBy(1, -40))},
               });
}

Sprite* SceneMap::buildBarbecue(bool decorated)
{
    // The sauces hop at 0.35, 0.45 and 0.55 seconds of a shared round, one after the other. The
    // lettering throbs a quarter of a second after its panel. The plain look below uses the same
    // times.
    if (decorated)
        return put(*mapContainer, {"IconBBQBTruk", {2142, 156}, nearFoot, still, nearSide},
                   {
                       {"IconBBQBPanelTeks", {2280, 59}, centre, throb(1)},
                       {"IconBBQBSaosMayones", {2285, 132}, foot, hop(0.45f)},
                       {"IconBBQBSaosTomat", {2297, 130}, foot, hop(0.35f)},
                       {"IconBBQBSate", {2235, 260}, centre, forever(delay(1), quiver(0.2f, {5, -5}, 0.75f))},
                       {"IconBBQBteks", {2280, 59}, centre, throb(1.25f)},
                       {"IconBBQBSaosBBQ", {2314, 118}, foot, hop(0.55f)},
                   });
    return put(*mapContainer, {"IconBBQATruk", {2142, 154}, nearFoot, still, nearSide},
               {
                   {"IconBBQAPanelTeks", {2222, 270}, centre, throb(1)},
                   {"IconBBQASaosBBQ", {2304, 130}, foot, hop(0.55f)},
                   {"IconBBQASaosMayones", {2271, 142}, foot, hop(0.45f)},
                   {"IconBBQASaosTomat", {2286, 137}, foot, hop(0.35f)},
                   {"IconBBQATeks", {2222, 272}, centre, throb(1.25f)},
               });
}

Sprite* SceneMap::buildClawMachine(bool decorated)
{
    // Down from 1.25 to 2.25 seconds, up from 2.5 to 3.5. The claws are children of the pole, so
    // they travel with it and need only open and shut.
    const Action dip = forever(delay(1.25f), moveBy(1, {0, -50}), delay(0.25f), moveBy(1, {0, 50}));
    Sprite* machine = nullptr;
    if (decorated)
        machine = put(*mapContainer, {"IconClawBWahana", {3462, 122}, nearFoot, still, nearSide},
                      {
                          {"IconClawBTitle1", {3461, 260}},
                          {"IconClawBTitle2", {3461, 260}, centre, blinking(0.5f, 2)},
                          {"IconClawATiang", {3462, 360}, centre, dip},
                      });
    else
        machine = put(*mapContainer, {"IconClawADepan", {3462, 127}, nearFoot, still, nearSide},
                      {
                          {"IconClawABelakang", {3463, 253}, centre, still, -4},
                          {"IconClawABoneka1", {3480, 262}, centre, dropAndRise(0.15f), -1},
                          {"IconClawABoneka2", {3434, 261}, centre, dropAndRise(0.1f), -3},
                          {"IconClawATiang", {3462, 347}, centre, dip, -2},
                      });
    // Both looks name the pole alike, so one call serves them; a pole of another name would not be
    // found here.
    hangClaws(*machine->childNamed<Sprite>("IconClawATiang"));
    return machine;
}

Sprite* SceneMap::buildRingToss(bool decorated)
{
    // The first doll hangs from its top edge and swings, while the second turns about a point near
    // its foot as it falls over. The blinking lamp picture lies exactly on the steady one, which
    // shows whenever it is off.
    if (decorated)
        return put(*mapContainer, {"IconSouvenirBWahana", {2092, 559}, foot},
                   {
                       {"IconSouvenirBBoneka1", {2002, 559}, top, swing(0.5f, 10)},
                       {"IconSouvenirBBoneka2", {2166, 527}, {0.5f, 0.2f}, tumble(60)},
                       {"IconSouvenirBLampu1", {2098, 592}},
                       {"IconSouvenirBLampu2", {2098, 592}, centre, blinking(1.5f, 2)},
                   });

    const Action stretch =
        forever(delay(1), scaleTo(0.2f, {1, 0.9f}), scaleTo(0.2f, {1, 1.1f}), elasticOut(scaleTo(0.75f, 1)));
    return put(*mapContainer, {"IconSouvenirAWahana", {2092, 537}, nearFoot},
               {
                   {"IconSouvenirABonekaGajah", {2029, 466}, nearFoot, stretch},
                   {"IconSouvenirABonekaTeddy", {2175, 507}, {0.5f, 0.2f}, tumble(-70)},
               });
}

Sprite* SceneMap::buildFishing(bool decorated)
{
    if (!decorated)
        return put(*mapContainer, {"IconMancingAWahana", {3031, 160}, foot, still, nearSide},
                   {
                       {"IconMancingAAir1", {3034, 128}},
                       {"IconMancingAAir2", {3034, 128}, centre, blinking(1, 2)},
                       {"IconMancingAIkan", {3032, 260}, centre, wriggle()},
                   });

    const auto star = [](Vec2 at, float after) {
        // The jingle lasts 2.5 seconds. The growing delays of the stars below, waited for once,
        // send it along the row from left to right.
        const Action jingle = forever(delay(1.5f), rotateTo(0.25f, -10), rotateTo(0.25f, 10), rotateTo(0.25f, -10),
                                      elasticOut(rotateTo(0.25f, 0)));
        return Piece{"IconMancingBBintang", at, top, sequence(delay(after), jingle)};
    };
    return put(*mapContainer, {"IconMancingBWahana", {3033, 175}, foot, still, nearSide},
               {
                   {"IconMancingBAir1", {3033, 131}},
                   {"IconMancingBAir2", {3033, 131}, centre, blinking(1, 2)},
                   {"IconMancingBPancing", {3066, 355}, foot, forever(delay(0.5f), quiver(0.2f, {5, -5, 5}, 0.75f))},
                   {"IconMancingBIwak", {2978, 325}, centre, wriggle()},
                   star({2929, 241}, 0),
                   star({2984, 225}, 0.1f),
                   star({3031, 221}, 0.2f),
                   star({3081, 224}, 0.3f),
                   star({3137, 242}, 0.5f),
               });
}

Sprite* SceneMap::buildPopcorn(bool decorated)
{
    if (!decorated) {
        // The cart's push and return take one second and the quiver another. The wheels' turn and
        // rest, and the banner's wait and quiver, also make two seconds, so the wheels turn just
        // while the cart moves.
        const Action bump =
            forever(moveBy(0.75f, {10, 0}), sineIn(moveBy(0.25f, {-10, 0})), quiver(0.1f, {-1, -1}, 0.8f));
        const Action roll = forever(rotateBy(0.75f, 50), sineIn(rotateBy(0.25f, -50)), delay(1));
        return put(*mapContainer, {"IconPopCornAGerobak", {1706, 152}, foot, bump, nearSide},
                   {
                       {"IconPopCornABayangan", {1665, 13}},
                       {"IconPopCornARoda", {1649, 33}, centre, roll},
                       {"IconPopCornARoda", {1765, 33}, centre, roll},
                       {"IconPopCornABanner", {1591, 123}, foot, forever(delay(1), quiver(0.1f, {-3, -2}, 0.8f))},
                   });
    }

    const Action pop =
        forever(delay(1.5f), jumpBy(0.5f, {}, 20), rotateTo(0.2f, 10), rotateTo(0.15f, -5), rotateTo(0.1f, 0));
    Sprite* kiosk = put(*mapContainer, {"IconPopCornBWahana", {1664, 161}, foot, still, nearSide},
                        {
                            {"IconPopCornBJagung", {1709, 286}, {0.15f, 0.15f}, pop},
                            {"IconPopCornBLampu1", {1669, 195}},
                            {"IconPopCornBLampu2", {1669, 195}, centre, blinking(1.75f, 2)},
                            {"IconPopCornBMinyak", {1720, 77}, centre, hop(0.55f)},
                            {"IconPopCornBTitle1", {1664, 229}},
                            {"IconPopCornBTitle2", {1664, 229}, centre, blinking(1, 3)},
                        });
    // Only this branch sets the two lamp members. They remain null for the plain cart, so code
    // that uses them has to check first.
    lampuPopCorn1 = kiosk->childNamed<Sprite>("IconPopCornBLampu1");
    lampuPopCorn2 = kiosk->childNamed<Sprite>("IconPopCornBLampu2");
    return kiosk;
}

} // namespace fair
