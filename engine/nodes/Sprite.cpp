/*
 * Shows one picture at its own size, and builds the tween and instant actions that swap the
 * picture or mirror it on the sprite they run on.
 */
#include "engine/nodes/Sprite.h"

#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(Picture picture)
{
    setAnchor({0.5f, 0.5f});
    setPicture(std::move(picture));
}

void Sprite::setPicture(Picture picture)
{
    picture_ = std::move(picture);
    setSize(picture_.size);
}

void Sprite::draw(Canvas& canvas) const
{
    // Maps x to width - x, so in a picture 40 wide, 10 lands on 30 and the result stays in the
    // same box.
    const Transform mirror{.xAxis{-1, 0}, .origin{picture_.size.width, 0}};
    canvas.drawPicture(picture_, flippedX_ ? mirror : Transform{});
}

Action animate(float secondsEach, std::vector<Picture> pictures)
{
    const int count = static_cast<int>(pictures.size());
    const auto frames = std::make_shared<const std::vector<Picture>>(std::move(pictures));
    return tween(secondsEach * count, [frames, count](Node& node) -> Interpolator {
        return [frames, count, sprite = dynamic_cast<Sprite*>(&node), shown = -1](float progress) mutable {
            if (!sprite || count == 0)
                return;
            // With 4 pictures, progress 0.5 gives 2.001 and so index 2; the small addition makes
            // up for products that round to just below a whole number, and the clamp gives
            // progress 1 index 3.
            const int due = std::clamp(static_cast<int>(progress * count + 1e-3f), 0, count - 1);
            if (std::exchange(shown, due) != due)
                sprite->setPicture((*frames)[due]);
        };
    });
}

Action flipX(bool flipped)
{
    return instant([flipped](Node& node) {
        if (auto* sprite = dynamic_cast<Sprite*>(&node))
            sprite->setFlippedX(flipped);
    });
}

} // namespace engine
