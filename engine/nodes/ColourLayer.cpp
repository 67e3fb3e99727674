/*
 * Fills a layer's box with one flat colour, kept as the node's colour and opacity, or with a
 * gradient made by giving each corner of one polygon its own colour.
 */
#include "engine/nodes/ColourLayer.h"

#include "engine/render/Canvas.h"

#include <array>

namespace engine {
namespace {

Colour mix(Colour from, Colour to, float share)
{
    const auto channel = [share](float a, float b) {
        return static_cast<std::uint8_t>(std::lround(std::lerp(a, b, share)));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

ColourLayer::ColourLayer(Colour colour)
{
    setColour({colour.r, colour.g, colour.b});
    setOpacity(colour.a);
}

ColourLayer::ColourLayer(Colour colour, Size size) : ColourLayer(colour)
{
    setSize(size);
}

void ColourLayer::draw(Canvas& canvas) const
{
    canvas.fillRect({{}, size()});
}

void GradientLayer::draw(Canvas& canvas) const
{
    // The sum of both parts is the full spread of `along` over the corners, so shares run from 0
    // to 1: direction (1, 1) gives 0, 0.5, 1 and 0.5. A zero direction leaves `from_` everywhere.
    const float reach = std::abs(direction_.x) + std::abs(direction_.y);
    const auto corner = [&](float x, float y) {
        const float along = (x - 0.5f) * direction_.x + (y - 0.5f) * direction_.y;
        return Vertex{{x * width(), y * height()}, {}, mix(from_, to_, reach > 0 ? 0.5f + along / reach : 0)};
    };
    canvas.drawPolygon(nullptr, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

} // namespace engine
