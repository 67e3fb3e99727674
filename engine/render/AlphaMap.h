#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

enum class Alpha { Clear, Mixed, Opaque };

/// Knows where an image is clear and where it is opaque, to the nearest few pixels.
class AlphaMap {
public:
    AlphaMap() = default;
    explicit AlphaMap(const Image& image);

    /// `Mixed` unless every pixel that the area touches is certain to be clear, or opaque. Beyond the image its edge
    /// goes on.
    Alpha over(const Rect& area) const;

private:
    /// How many tiles above and to the left of a point have something drawn, and something that is not opaque.
    struct Sums {
        int drawn = 0;
        int seeThrough = 0;
    };

    Sums sumsAt(int column, int row) const { return sums_[row * (columns_ + 1) + column]; }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Sums> sums_;
};

} // namespace engine
