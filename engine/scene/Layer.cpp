/*
 * Sizes a layer once, from the view's visible size at construction.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer()
{
    setSize(director().view().visibleSize());
    setAnchor({0.5f, 0.5f});
    placeByCorner();
}

} // namespace engine
