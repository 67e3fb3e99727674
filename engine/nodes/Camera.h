#pragma once

#include "engine/scene/Director.h"

namespace engine {

/// An orthographic view of the nodes whose camera mask has its flag, from its own position as the lower-left corner.
/// What a scene's cameras see is drawn first; the nodes of the default flag come over it.
class Camera : public Node {
public:
    static constexpr unsigned defaultFlag = 1;

    /// `area`, in design units, fills the screen.
    Camera(Size area, unsigned flag) : area_(area), flag_(flag) {}

    unsigned flag() const { return flag_; }
    /// From the camera's space to the visible area.
    Transform projection() const
    {
        const Size visible = director().view().visibleSize();
        return Transform::scaling({visible.width / area_.width, visible.height / area_.height});
    }

private:
    Size area_;
    unsigned flag_;
};

} // namespace engine
