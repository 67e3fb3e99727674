#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

void View::setDesignResolution(Size design, ResolutionPolicy policy)
{
    visibleSize_ = design;
    if (policy == ResolutionPolicy::FixedHeight)
        visibleSize_.width = std::ceil(screenSize_.width * design.height / screenSize_.height);
}

Rect View::viewport() const
{
    const float zoom = std::min(screenSize_.width / visibleSize_.width, screenSize_.height / visibleSize_.height);
    // Rounding the bars down leaves none where the shapes differ by less than a pixel on each side.
    const Vec2 spare = screenSize_.centre() - visibleSize_.centre() * zoom;
    const Vec2 bar{std::floor(std::max(spare.x, 0.f)), std::floor(std::max(spare.y, 0.f))};
    return {bar.x, bar.y, screenSize_.width - 2 * bar.x, screenSize_.height - 2 * bar.y};
}

Vec2 View::toDesign(Vec2 pixel) const
{
    const Rect port = viewport();
    return {(pixel.x - port.x) * visibleSize_.width / port.width,
            (port.top() - pixel.y) * visibleSize_.height / port.height};
}

} // namespace engine
