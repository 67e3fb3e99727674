// The language, and the helpers for labels, nodes and chance.

#include "library/GlobalVar.h"

#include "library/TolmiUserData.h"

#include <algorithm>
#include <cstdlib>

namespace fair {
namespace {

constexpr const char* languageKey = "USER_LANG";

/// Where a node that stands beside `holder` has to go to look the same as its child.
Vec2 placeInside(const Node& node, const Node& holder)
{
    // A child's position counts from its holder's corner, hence the added half size. With a 100x40
    // holder at (300, 200), a node at (310, 205) goes to (60, 25).
    return node.position() - holder.position() + holder.size().centre();
}

// Carries over only what is set here; a scale or a name given to the label is not copied.
Label* copyOf(const Label& label)
{
    auto* copy = make<Label>(label.text(), label.style());
    copy->setColour(label.colour());
    copy->setPosition(label.position());
    copy->setTag(label.tag());
    return copy;
}

Sprite* copyOf(const Sprite& sprite)
{
    auto* copy = make<Sprite>(sprite.picture());
    copy->setScale(sprite.scale());
    copy->setPosition(sprite.position());
    copy->setColour(sprite.colour());
    copy->setName(sprite.name());
    return copy;
}

void halt(Node& node)
{
    node.stopUpdates();
    node.stopAllActions();
}

} // namespace

int GlobalVar::getLanguage()
{
    // Reads the stored choice on each call and also refreshes the shared `language`.
    language = TolmiUserData::LoadIntData(languageKey, Indonesian);
    return language;
}

void GlobalVar::setLanguage(int chosen)
{
    language = chosen;
    TolmiUserData::SaveIntData(languageKey, chosen);
}

void GlobalVar::setLabelWithValue(Label* label, int value, int digits)
{
    // Other digit counts leave the label as it was. The count is a minimum width: 7 with three
    // digits shows "007", but 1234 with two shows "1234".
    if (digits >= 1 && digits <= 4)
        label->setText(format("%0*d", digits, value));
}

void GlobalVar::setLabelTimer(Label* label, int seconds)
{
    // Minutes do not roll over into hours: 125 gives "02:05" and 3725 gives "62:05".
    label->setText(format("%02d:%02d", seconds / 60, seconds % 60));
}

void GlobalVar::setAnchor(Node* node, Vec2 anchor)
{
    // Moves the node by as much as its anchor moves, so the picture stays in place. For a width of
    // 100 at scale 2, going from 0 to 0.5 shifts it by 100. The old anchor has to be read before
    // it is replaced.
    const Vec2 change = anchor - node->anchor();
    node->shift({change.x * node->width() * node->scale().x, change.y * node->height() * node->scale().y});
    node->setAnchor(anchor);
}

void GlobalVar::addChildFromParent(Node* child, Node* parent, bool fromCentre)
{
    // With `fromCentre` the child's position is an offset from the parent's centre; otherwise it
    // is a place in the space where the parent itself stands.
    parent->add(child, {.at = fromCentre ? child->position() + parent->size().centre() : placeInside(*child, *parent)});
}

void GlobalVar::addChildFromParent(Node* child, Node* parent, int z)
{
    addChildFromParent(child, parent, true);
    child->setZ(z);
}

void GlobalVar::addChildFromParent(Node* child, Node* parent, float dx, float dy)
{
    addChildFromParent(child, parent, true);
    child->shift({dx, dy});
}

void GlobalVar::addChildNodeToButton(Node* normal, Node* pressed, Node* disabled, Button* button, bool keepPlace,
                                     float dx, float dy)
{
    // A button may lack one of its pictures, and the node meant for it is then not added.
    // Cascading makes the node take on the picture's tint and fade. With `keepPlace`, `dx` and
    // `dy` are ignored.
    const auto decorate = [&](Node* picture, Node* node) {
        if (!picture)
            return;
        picture->setCascadesColour(true);
        picture->setCascadesOpacity(true);
        picture->add(node, {.at = keepPlace ? placeInside(*node, *button) : button->size().centre() + Vec2{dx, dy}});
    };
    decorate(button->normalPicture(), normal);
    decorate(button->pressedPicture(), pressed);
    decorate(button->disabledPicture(), disabled);
}

void GlobalVar::addChildNodeToButton(Label* label, Button* button, bool keepPlace, float dx, float dy)
{
    // A node can have only one parent, so each picture needs its own. The copies are made before
    // the original is added, and thus start from its old position.
    addChildNodeToButton(label, copyOf(*label), copyOf(*label), button, keepPlace, dx, dy);
}

void GlobalVar::addChildNodeToButton(Sprite* sprite, Button* button, bool keepPlace, float dx, float dy)
{
    addChildNodeToButton(sprite, copyOf(*sprite), copyOf(*sprite), button, keepPlace, dx, dy);
}

Rect GlobalVar::cloneBoundingBoxWithScale(const Node* node, float scale)
{
    return cloneBoundingBoxWithScale(node, scale, scale, 0, 0);
}

Rect GlobalVar::cloneBoundingBoxWithScale(const Node* node, float scaleX, float scaleY, float dx, float dy)
{
    const Rect box = node->boundingBox();
    // The corner stays put while the size scales, so the box does not shrink towards its centre.
    // Half of a 100x50 box at (10, 20) is 50x25, still at (10, 20); `dx` and `dy` can move it.
    return {box.x + dx, box.y + dy, box.width * scaleX, box.height * scaleY};
}

void GlobalVar::layerCleanup(Node* layer)
{
    halt(*layer);
    // Walks over a copy of the list, whose references keep the children alive meanwhile. Only
    // direct children are halted, not what lies below them.
    for (const Ref<Node>& child : std::vector(layer->childRefs()))
        halt(*child);
}

void GlobalVar::shuffle(int* values, unsigned count)
{
    // Written as `i + 1 < count` because `count - 1` would wrap around for an empty array.
    for (unsigned i = 0; i + 1 < count; ++i) {
        // Splits the range of `std::rand` into one equal stretch for each place left. Rounding up
        // keeps the quotient below `count - i`, so the swap stays inside the array. A seeded
        // runtime also seeds `std::rand`, which makes the order repeatable.
        const unsigned drawsPerPlace = RAND_MAX / (count - i) + 1;
        std::swap(values[i], values[i + static_cast<unsigned>(std::rand()) / drawsPerPlace]);
    }
}

int GlobalVar::getRandom(int min, int max)
{
    return randomInt(min, max);
}

std::string GlobalVar::getRandomHuruf(int min, int max)
{
    constexpr int lastLetter = 'Z' - 'A';
    // Bounds count from A as 0 and are clamped to the alphabet, so -2 and 40 become 0 and 25.
    return {static_cast<char>('A' + getRandom(std::clamp(min, 0, lastLetter), std::clamp(max, 0, lastLetter)))};
}

} // namespace fair
