#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows a share of a picture, as a slice of a pie or as a bar. It is anchored at its centre and starts at 0 %.
class ProgressTimer : public Node {
public:
    /// How the shown part grows with the percentage.
    enum Fill {
        /// A slice from twelve o'clock.
        Clockwise,
        /// The reverse slice: counting down, its edge moves as a clock's hand does.
        Anticlockwise,
        /// A bar from the left edge.
        Rightwards,
        /// A bar from the bottom edge.
        Upwards,
    };

    ProgressTimer(Picture picture, Fill fill, float percentage = 0);

    const Picture& picture() const { return picture_; }
    /// From 0 to 100.
    float percentage() const { return percentage_; }
    void setPercentage(float percentage);

    void draw(Canvas& canvas) const override;

private:
    void drawSlice(Canvas& canvas, float fromAngle, float toAngle) const;

    Picture picture_;
    Fill fill_;
    float percentage_ = 0;
};

// Actions for progress timers; on other nodes they only take their time.

Action progressTo(float seconds, float percentage);
Action progressFromTo(float seconds, float from, float to);

} // namespace engine
