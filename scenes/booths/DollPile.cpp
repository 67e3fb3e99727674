#include "scenes/booths/DollPile.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"
#include "scenes/booths/Booths.h"
#include "scenes/common/Convention.h"

#include <algorithm>

namespace fair {
namespace {

constexpr int dollCount = 21;
constexpr float reach = 80;
constexpr float floorY = 270;
/// Units a frame, of a push and of a fall.
constexpr float step = 3;

/// Where the claw holds each design.
constexpr Vec2 anchors[booths::dollDesigns] = {{0.5, 0.5}, {0.5, 0.5},  {0.25, 0.5}, {0.45, 0.5}, {0.5, 0.5},
                                               {0.5, 0.5}, {0.35, 0.5}, {0.5, 0.35}, {0.5, 0.5},  {0.5, 0.5}};

/// 1, 0 or -1 as `a` is more than, level with or less than `b`, in whole units.
float side(float a, float b)
{
    return std::clamp(std::trunc(a) - std::trunc(b), -1.0f, 1.0f);
}

/// Whether two dolls meet with boxes that are these fractions of their sizes.
bool meet(const Node& a, const Node& b, float widthDivisor, float heightDivisor)
{
    const auto box = [&](const Node& doll) {
        return Rect{doll.position(), {doll.width() / widthDivisor, doll.height() / heightDivisor}};
    };
    return box(a).intersects(box(b));
}

/// `doll` makes room for itself. Returns whether it rests on `other`.
bool jostle(Node& doll, Node& other)
{
    // All three are judged before either doll moves.
    const bool coresMeet = meet(doll, other, 6, 3);
    const bool halvesMeet = meet(doll, other, 2, 2);
    const bool feetMeet = meet(doll, other, 20, 4);

    const auto part = [&](float push) {
        doll.shift({push, 0});
        other.shift({-push, 0});
    };
    if (coresMeet) {
        if (const float above = side(doll.y(), other.y()); above != 0)
            other.shift({0, -step * above});
        else
            part(-step);
    }
    if (halvesMeet) {
        if (const float right = side(doll.x(), other.x()); right != 0)
            other.shift({-step * right, 0});
        else
            part(step);
    }
    return feetMeet;
}

} // namespace

void DollPile::fill(Node& machine, int z)
{
    for (int i = 0; i < dollCount; ++i) {
        const int design = randomInt(0, booths::dollDesigns - 1);
        const int x = randomInt(300, 500);
        const int y = randomInt(300, 600);
        dolls.push_back(machine.add(TolmiRes::createSprite(booths::dollPicture(design)),
                                    {.at = inLayout(x, y), .z = z, .anchor = anchors[design], .tag = Ready}));
    }
}

void DollPile::settle(const Node& pole)
{
    const Rect poleBox = pole.boundingBox();
    for (Sprite* doll : dolls) {
        if (!doll->isVisible())
            continue;
        if (poleBox.intersects(doll->boundingBox()))
            doll->shift({side(doll->x(), pole.x()), 0});

        bool supported = false;
        for (Sprite* other : dolls)
            if (other != doll && other->isVisible())
                supported |= jostle(*doll, *other);

        doll->setY(std::max(doll->y() - (supported ? 0 : step), floorY));
        doll->setX(std::clamp(doll->x(), inLayout(100, 0).x, inLayout(650, 0).x));
    }
}

int DollPile::firstInReach(Vec2 grip) const
{
    const auto found = std::ranges::find_if(dolls, [grip](const Sprite* doll) {
        return doll->isVisible() && std::abs(doll->x() - grip.x) < reach && std::abs(doll->y() - grip.y) < reach;
    });
    return found == dolls.end() ? none : static_cast<int>(found - dolls.begin());
}

} // namespace fair
