#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where a stencil lies. The stencil is placed as if it were a child, but is not shown by
/// this node; it may stand elsewhere in the tree, and the window then follows its moves.
class ClippingNode : public Node {
public:
    /// With a threshold from 0 to 1, the window is where the stencil's alpha exceeds it; without, its whole box.
    explicit ClippingNode(Node* stencil, std::optional<float> alphaThreshold = {})
        : stencil_(stencil), alphaThreshold_(alphaThreshold)
    {
    }

    const Node& stencil() const { return *stencil_.get(); }
    std::optional<float> alphaThreshold() const { return alphaThreshold_; }

private:
    Ref<Node> stencil_;
    std::optional<float> alphaThreshold_;
};

} // namespace engine
