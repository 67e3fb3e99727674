// The end of a visit: the cheering, and the stars that fly into the counter.

#include "library/TolmiGUI.h"

#include "engine/skeleton/Skeleton.h"
#include "library/Layout.h"
#include "library/Overlay.h"
#include "library/TolmiAudio.h"
#include "library/TolmiDB.h"
#include "library/TolmiRes.h"

#include <algorithm>

namespace fair {
namespace {

using namespace overlay;

constexpr float vanishSeconds = 0.15f;

// The result.

constexpr int praiseCount = 5;

// `turn` is in degrees and is repeated every `turnSeconds`, so 10 in 0.5 seconds is 20 degrees a
// second. A negative value turns the other way.
struct Wheel {
    const char* picture;
    Vec2 at;
    float delay;
    float turn;
    float turnSeconds;
};

constexpr Wheel wheels[] = {
    {"SceneResult/RodaResult1.png", {513, 381}, 0.16f, 10, 1},
    {"SceneResult/RodaResult2.png", {512, 384}, 0.17f, -10, 0.75f},
    {"Glow.png", {506, 391}, 0.18f, 10, 0.5f},
};

struct Cheerer {
    const char* skeleton;
    Vec2 at;
    float delay;
    float lean;
};

constexpr Cheerer cheerers[] = {
    {"Sefa", {644, 345}, 0.18f, 15},
    {"Wulis", {352, 365}, 0.19f, -15},
    {"Hembo", {512, 385}, 0.20f, 0},
};

/// However late they come in, all parts of the result leave together.
Action appearInResult(float wait, float scale)
{
    constexpr float entranceSeconds = 0.25f;
    constexpr float leaveAt = 3.15f;
    // The pause makes up for the wait: with a wait of 0.16 it lasts 2.74, so the fade starts at
    // 3.15 whichever part it is. A wait above 2.9 would make the pause negative.
    return sequence(delay(wait), spawn(fadeIn(entranceSeconds), sineInOut(scaleTo(entranceSeconds, scale))),
                    delay(leaveAt - wait - entranceSeconds), fadeOut(vanishSeconds));
}

void addCheering(Node& veil, int praiseNumber)
{
    // The order of adding is the order of drawing: wheels at the back, then the children, then the
    // praise.
    for (const Wheel& wheel : wheels) {
        Sprite* sprite = TolmiRes::createSprite(wheel.picture);
        veil.add(sprite, {.at = inLayout(wheel.at), .scale = 0.5f, .opacity = 0});
        sprite->run(forever(rotateBy(wheel.turnSeconds, wheel.turn)));
        sprite->run(appearInResult(wheel.delay, 1));
    }
    for (const Cheerer& cheerer : cheerers) {
        Skeleton* child = TolmiRes::createSkeletonByDataName(cheerer.skeleton);
        veil.add(child, {.at = inLayout(cheerer.at), .scale = 0.35f, .rotation = cheerer.lean, .opacity = 0});
        child->play("Senang", Loop::Forever);
        child->run(appearInResult(cheerer.delay, 0.7f));
    }
    Sprite* praise = TolmiRes::createSprite(localised(format("SceneResult/TextResult%d.png", praiseNumber)));
    veil.add(praise, {.at = inLayout(512, 243), .scale = zoomedScale, .opacity = 0});
    praise->run(appearInResult(0.23f, 1));
}

void startConfetti(Node* veil)
{
    // Half of the throwers start early, so that the shower is thickest with the fanfare.
    constexpr int throwers = 40;
    // Each thrower draws its wait once and then repeats wait, piece, two seconds' pause. A wait of
    // 0.5 drops pieces at 0.5, 3 and 5.5 seconds, as long as the veil is there. The loops run on
    // the veil itself, so they end with it and the captured pointer does not outlive it.
    for (int i = 0; i < throwers; ++i) {
        const float lateWait = randomFraction() * 4.9f + 0.1f;
        const float fallSeconds = randomFraction() + 1;
        const float wait = i < throwers / 2 ? randomFraction() * 1.4f + 0.1f : lateWait;
        veil->run(forever(delay(wait), call([=] { TolmiGUI::showParticles(veil, fallSeconds); }), delay(2)));
    }
}

// The star reward.

constexpr int mostStars = 5;
// The glow, the message, the counter, the veil and `rewardSeconds` all stretch by this much per
// star. A new timing must include the same term to stay in step.
constexpr float secondsPerStar = 0.1f;

// One star's resting place. In `starPlaces`, row `stars - 1` fills its first `stars` entries and
// the rest are zero, so an index must stay below the number of stars.
struct StarPlace {
    Vec2 at;
    float rotation;
    float scale;
};

/// A row for each number of stars.
constexpr StarPlace starPlaces[mostStars][mostStars] = {
    {{{512, 334}, 0, 1}},
    {{{386, 300}, -15, 0.9f}, {{636, 300}, 15, 0.9f}},
    {{{512, 334}, 0, 1}, {{306, 300}, -15, 0.8f}, {{716, 300}, 15, 0.8f}},
    {{{396, 420}, -15, 0.8f}, {{626, 420}, 15, 0.8f}, {{406, 250}, -30, 0.7f}, {{616, 250}, 30, 0.7f}},
    {{{512, 470}, 0, 1},
     {{326, 370}, -15, 0.8f},
     {{696, 370}, 15, 0.8f},
     {{406, 200}, -30, 0.7f},
     {{616, 200}, 30, 0.7f}},
};

float rewardSeconds(int stars)
{
    // Three stars give 2.6 seconds.
    return 2.3f + secondsPerStar * stars;
}

/// The reward keeps its heights whatever the window's shape.
Vec2 acrossLayout(Vec2 point)
{
    return point + Vec2{GlobalVar::relativeSize.x, 0};
}

std::string rewardMessage(int stars)
{
    // Both tables are indexed with `stars - 1`, so the number must already be within 1 to 5, as
    // `showResultBintang` ensures.
    constexpr const char* indonesian[] = {"SATU", "DUA", "TIGA", "EMPAT", "LIMA"};
    constexpr const char* english[] = {"ONE star", "TWO stars", "THREE stars", "FOUR stars", "FIVE stars"};
    if (GlobalVar::getLanguage() == GlobalVar::Indonesian)
        return format("Hore! Kamu dapat\n%s bintang!", indonesian[stars - 1]);
    return format("Hooray! You earned\n%s!", english[stars - 1]);
}

Action bobAround(Vec2 place, float secondsEachWay)
{
    constexpr Vec2 swing{0, 10};
    // Four moves, so the whole takes four times `secondsEachWay`. The targets are absolute and the
    // last one lies 10 below `place`, so it does not end exactly where it began.
    return repeat(2, sequence(sineInOut(moveTo(secondsEachWay, place + swing)),
                              sineInOut(moveTo(secondsEachWay, place - swing))));
}

/// A zoomed picture, not yet seen, with a label that fades with it.
Sprite* addPlaque(Node& veil, const char* picture, Vec2 at, Label* label, Vec2 labelOffset = {})
{
    Sprite* plaque = veil.add(TolmiRes::createSprite(picture), {.at = at, .scale = zoomedScale, .opacity = 0});
    plaque->setCascadesOpacity(true);
    plaque->add(label, {.at = plaque->size().centre() + labelOffset});
    return plaque;
}

void addGlow(Node& veil, int stars)
{
    Sprite* glow = veil.add(TolmiRes::createSprite("Glow.png"), {.at = acrossLayout({512, 334}), .opacity = 0});
    glow->run(forever(rotateBy(1, 30)));
    glow->run(sequence(delay(0.16f), fadeIn(0.25f), delay(1.35f + secondsPerStar * stars), fadeOut(vanishSeconds)));
}

void addMessage(Node& veil, int stars)
{
    Label* message = TolmiRes::createLabel(rewardMessage(stars), fittedText(100, {250, 68}, {101, 0, 0}));
    Sprite* panel = addPlaque(veil, "SceneResult/PanelTextResult.png", acrossLayout({512, 60}), message, {0, 10});
    // Runs beside the sequence below without conflict, since this one changes the position and the
    // other scale and opacity.
    panel->run(bobAround(panel->position(), 0.75f));
    // The panel is squashed, widened and stretched before it settles at 1. The steps and the pause
    // add up to 1.81 seconds plus 0.1 per star, which is the moment the last star reaches the
    // counter.
    panel->run(sequence(delay(0.23f), spawn(fadeIn(0.15f), scaleTo(0.15f, {0.9f, 0.8f})), scaleTo(0.15f, {1.1f, 0.9f}),
                        scaleTo(0.15f, {0.9f, 1.1f}), backOut(scaleTo(0.25f, 1)), delay(0.88f + secondsPerStar * stars),
                        fadeOut(vanishSeconds)));
}

/// The total as it is shown, which lags behind the stored one. The veil's tag holds it.
struct StarCounter {
    Node* veil;
    Sprite* plaque;
    Label* total;

    // Called once for each star that lands. The tag is the running total, so no star needs to know
    // its own number.
    void countStar() const
    {
        veil->setTag(veil->tag() + 1);
        GlobalVar::setLabelWithValue(total, veil->tag());
        plaque->setScale(1.2f);
        plaque->run(backOut(scaleTo(0.15f, 1)));
    }
};

StarCounter addCounter(Node& veil, int stars)
{
    // Must be read before the reward is stored. With 40 stars saved and 3 earned, the label goes
    // from 40 to 43 as they land; read afterwards, it would start at 43 and end at 46.
    veil.setTag(TolmiDB::getUserXP());
    Label* total = TolmiRes::createLabel(std::to_string(veil.tag()), fittedText(100, {35, 35}, {89, 0, 0}));
    Sprite* plaque = addPlaque(veil, "ButtonBintang.png", {fromRight(970, 0).x, 595}, total);
    plaque->run(sequence(delay(0.25f), spawn(fadeIn(0.25f), backOut(scaleTo(0.25f, 1))),
                         delay(2.16f + secondsPerStar * stars), fadeOut(vanishSeconds)));
    return {&veil, plaque, total};
}

void addFlyingStar(const StarCounter& counter, int index, int stars)
{
    // `index` counts from 0 and must be below `stars`.
    const auto [at, rotation, scale] = starPlaces[stars - 1][index];
    Sprite* star = TolmiRes::createSprite("BintangBesar.png");
    counter.veil->add(
        star, {.at = acrossLayout(at), .z = stars - 1, .scale = scale - 0.3f, .rotation = rotation, .opacity = 0});

    const float wait = 0.16f + secondsPerStar * index;
    // Grows from 0.3 below its final scale to a shape slightly too narrow and too tall, then
    // springs back to even proportions.
    const Action springUp = sequence(spawn(fadeIn(0.25f), scaleTo(0.25f, {scale - 0.1f, scale + 0.1f})),
                                     elasticOut(scaleTo(1, scale), 0.3f));
    // Just the first star chimes. The others get an empty delay in its place, and the explicit
    // `Action` gives both branches one type.
    const Action chime = index == 0 ? Action(PlayEffect("sfx/cring1")) : delay(0);
    // The plaque's position can be the target as it stands, because star and plaque are both
    // children of the veil. The negative height bends the path downwards first.
    const Action fly =
        sineIn(spawn(scaleTo(0.5f, 0.3f), rotateBy(0.5f, 360), jumpTo(0.5f, counter.plaque->position(), -200)));

    star->run(sequence(delay(wait), bobAround(star->position(), 0.35f)));
    // `counter` is captured by value, as the call happens long after this function has returned.
    // Its pointers stay valid because the veil holds all three nodes' tree and runs the star.
    star->run(sequence(delay(wait), springUp, chime, fly, call([counter] { counter.countStar(); }), fadeOut(0.25f),
                       removeSelf()));
}

} // namespace

float TolmiGUI::showResult(Node* host, int number)
{
    // The music is stopped right here, so the next screen need not do it.
    NEED_TO_STOP = false;
    TolmiAudio::stopAllEffects();
    TolmiAudio::stopBackgroundMusic();

    // `anyResult` is tested before clamping, which would otherwise turn -1 into praise 1. The one
    // number picks both the picture and the voice, so they match.
    const int praise = number == anyResult ? randomInt(1, praiseCount) : std::clamp(number, 1, praiseCount);
    ColourLayer* veil = addVeil(host, getDialogName(DIALOG_RESULT), Low);
    addCheering(*veil, praise);
    // The sounds start at 0.05, 0.55 and 2.05 seconds.
    veil->run(sequence(delay(0.05f), PlayEffect("sfx/stage_complete"), delay(0.5f), PlayEffect("sfx/cheers"),
                       delay(1.5f), PlayEffect(format("sfx/result_%d", praise))));
    // The pictures have faded out by 3.3 seconds, before the veil begins to leave. Removing it
    // takes them and the confetti along.
    veil->run(sequence(fadeTo(dimSeconds, dimOpacity), delay(3.5f), fadeOut(vanishSeconds), removeSelf()));
    startConfetti(veil);
    return 4;
}

void TolmiGUI::showParticles(Node* layer, float duration)
{
    if (!layer)
        return;

    const float direction = randomInt(0, 1) == 1 ? -1 : 1;
    Sprite* piece = TolmiRes::createSprite(format("particles/Partikel%d.png", randomInt(1, 12)), true);
    // Anywhere across the window's width, and 100 above the top of the layout area.
    const Vec2 start{randomFraction() * fromRight(1024, 0).x, inLayout(0, 768 + 100).y};
    // Between one and three full turns, in either direction.
    const float turn = direction * (randomFraction() * 720 + 360);

    // Eight steps of 120 make a fall of 960, from 868 to -92 in layout heights, so the piece
    // passes the bottom edge. Sideways it strays by 80 at most.
    constexpr int flutters = 8;
    std::vector<Action> fall;
    for (int i = 0; i < flutters; ++i)
        fall.push_back(moveBy(duration / flutters, {randomInt(-10, 10), -120}));

    // Removing itself keeps the pieces from piling up on a layer that stays.
    piece->run(sequence(spawn(rotateBy(duration, turn), sequence(std::move(fall))), removeSelf()));
    piece->run(forever(rotateBy(1, randomInt(0, 359))));
    layer->add(piece, {.at = start, .z = 100});
}

float TolmiGUI::showResultBintang(Node* host, int stars, bool durationOnly)
{
    // Leaves before `host` is used, so a caller can ask for the length without having a layer
    // ready.
    if (durationOnly)
        return rewardSeconds(stars);

    // Keeps the table lookups in range. It also means that a call with 0 still grants one star.
    stars = std::clamp(stars, 1, mostStars);
    ColourLayer* veil = addVeil(host, getDialogName(DIALOG_RESULT_BINTANG), High);
    addGlow(*veil, stars);
    addMessage(*veil, stars);
    // Has to come before the total is stored, because the counter starts from the old one.
    const StarCounter counter = addCounter(*veil, stars);

    // Stored before they fly: a child who leaves now keeps them.
    TolmiDB::incrementUserXP(stars);
    for (int i = 0; i < stars; ++i)
        addFlyingStar(counter, i, stars);

    // Stays at least 2.3 seconds for three stars, while the last of them lands at 2.11, so every
    // star is counted before the fade.
    veil->run(sequence(fadeTo(dimSeconds, dimOpacity), PlayEffect("sfx/cring3"), delay(2 + secondsPerStar * stars),
                       fadeOut(vanishSeconds), removeSelf()));
    return rewardSeconds(stars);
}

} // namespace fair
