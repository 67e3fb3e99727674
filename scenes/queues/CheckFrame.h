#pragma once

#include "engine/nodes/ClippingNode.h"
#include "library/Engine.h"

namespace fair {

/// Shows its children inside the rim of the check frame at rest, so that a child's arm comes out from under the rim.
inline ClippingNode* makeWindowOf(const Sprite& checkFrame)
{
    constexpr Scale insideRim{0.905f, 0.861f};
    Sprite* stencil = make<Sprite>(checkFrame.picture());
    stencil->setPosition(checkFrame.position());
    stencil->setScale(insideRim);
    return make<ClippingNode>(stencil, 0.01f);
}

} // namespace fair
