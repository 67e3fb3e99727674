#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

enum class ResolutionPolicy {
    /// The whole design area is visible, with bars where the screen has another shape.
    ShowAll = 2,
    /// The design height fills the screen, and the visible width follows the screen's shape.
    FixedHeight = 3,
};

/// How design units lie on the pixels of the screen.
class View {
public:
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// In pixels. A later change keeps the visible size and fits it into the new screen.
    Size screenSize() const { return screenSize_; }
    void setScreenSize(Size pixels) { screenSize_ = pixels; }

    void setDesignResolution(Size design, ResolutionPolicy policy);
    /// In design units.
    Size visibleSize() const { return visibleSize_; }

    /// Pixels of a picture file for each design unit.
    float contentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale; }

    /// The whole pixels that show the visible area, centred on the screen.
    Rect viewport() const;
    /// From a pixel counted from the screen's upper-left corner.
    Vec2 toDesign(Vec2 pixel) const;

private:
    std::string name_;
    Size screenSize_{1366, 768};
    Size visibleSize_{1366, 768};
    float contentScale_ = 1;
};

} // namespace engine
