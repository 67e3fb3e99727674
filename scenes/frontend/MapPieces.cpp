/*
 * Turns `Piece` descriptions into sprites on a map node and supplies the looping motions that they
 * idle in. `put` builds a root, hangs its parts on it and sets each of them in motion, while
 * `putAll` does the same for pieces that have no parts.
 */
#include "scenes/frontend/MapPieces.h"

#include "library/Layout.h"
#include "library/TolmiRes.h"

namespace fair::pieces {
namespace {

Sprite* create(const Piece& piece)
{
    Sprite* sprite = make<Sprite>(pictureNamed(piece.name));
    sprite->setName(piece.name);
    sprite->setPosition(inLayout(piece.at));
    return sprite;
}

// Applies what `create` leaves out; an empty `idle` leaves the sprite at rest.
void setInMotion(Sprite& sprite, const Piece& piece)
{
    sprite.setScale(piece.scale);
    sprite.setRotation(piece.rotation);
    GlobalVar::setAnchor(&sprite, piece.pivot);
    if (piece.idle)
        sprite.run(*piece.idle);
}

} // namespace

Picture pictureNamed(const std::string& name)
{
    return TolmiRes::picture("SceneMap/" + name + ".png");
}

Sprite* put(Node& map, const Piece& piece, const std::vector<Piece>& parts)
{
    Sprite* root = map.add(create(piece), piece.z);
    // The parts keep their places only while the root is still anchored at its centre.
    for (const Piece& part : parts) {
        Sprite* sprite = create(part);
        GlobalVar::addChildFromParent(sprite, root, false);
        sprite->setZ(part.z);
        setInMotion(*sprite, part);
    }
    // Comes last because it moves the anchor from the centre to the pivot.
    setInMotion(*root, piece);
    return root;
}

void putAll(Node& map, const std::vector<Piece>& pieces)
{
    for (const Piece& piece : pieces)
        put(map, piece);
}

Action lean(float seconds, float angle)
{
    return skewTo(seconds, {angle, 0});
}

Action sway(float seconds, float angle)
{
    // Swings between +angle and -angle, so one full round takes twice `seconds`.
    return forever(sineInOut(lean(seconds, angle)), sineInOut(lean(seconds, -angle)));
}

Action swing(float seconds, float angle)
{
    return forever(sineInOut(rotateTo(seconds, angle)), sineInOut(rotateTo(seconds, -angle)));
}

} // namespace fair::pieces
