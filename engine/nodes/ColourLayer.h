#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A box of one colour, window-sized unless told otherwise. The colour's alpha becomes its opacity.
class ColourLayer : public Layer {
public:
    explicit ColourLayer(Colour colour);
    ColourLayer(Colour colour, Size size);

    void draw(Canvas& canvas) const override;
};

/// A box that shades from one colour to another along a direction. Its opacity multiplies the colours' alphas.
class GradientLayer : public Layer {
public:
    GradientLayer(Colour from, Colour to, Vec2 direction) : from_(from), to_(to), direction_(direction) {}

    void draw(Canvas& canvas) const override;

private:
    Colour from_;
    Colour to_;
    Vec2 direction_;
};

} // namespace engine
