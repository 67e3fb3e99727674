#pragma once

#include "engine/render/Canvas.h"

#include <optional>
#include <variant>
#include <vector>

namespace engine {

/// A region of a texture, laid on the screen.
struct Quad {
    Rect region;
    /// From the texture's pixels to the screen's.
    Transform toScreen;
    Colour colour;
};

using Triangles = std::vector<Vertex>;

/// One thing to draw, in screen pixels and premultiplied colours.
struct Shape {
    const Texture* texture;
    std::variant<Quad, Triangles> form;
    Rect bounds;
    /// It is drawn at less than half its size.
    bool shrunken;
};

/// What masks do to the shapes of a section.
struct Masking {
    /// How many masks are open.
    int depth = 0;
    /// Set when the shapes are not shown, but make up the innermost mask.
    std::optional<float> threshold{};
    /// Tells a mask from the one before it.
    int serial = 0;

    bool operator==(const Masking&) const = default;
};

/// All that a frame draws, from back to front. What is off screen or transparent is left out, and what is on screen
/// but folded flat or transparent is noted as waiting to show.
class DrawList {
public:
    struct Section {
        Masking masking{};
        std::vector<Shape> shapes{};
    };

    explicit DrawList(Size screen) : screen_(screen) {}

    /// The textures must outlive the list.
    void addPicture(const Texture& texture, const Rect& region, const Transform& toScreen, Colour colour);
    void addTriangle(const Texture& texture, std::span<const Vertex, 3> triangle);

    /// What is added up to `endMask` is not shown; where its alpha exceeds the threshold it opens a window, and what
    /// is added after that, up to `dropMask`, shows only through the window. Masks nest.
    void beginMask(float alphaThreshold);
    /// False when the mask has come out empty; the caller then goes straight on to `dropMask`.
    [[nodiscard]] bool endMask();
    void dropMask();

    Size screen() const { return screen_; }
    const std::vector<Section>& sections() const { return sections_; }
    /// The texture of every shape.
    std::vector<const Texture*> textures() const;
    /// The textures of what is about to show: on screen, but folded flat or transparent for now.
    const std::vector<const Texture*>& waiting() const { return waiting_; }

private:
    bool shows(const Rect& box) const;
    void wait(const Texture& texture);
    int depth() const { return sections_.back().masking.depth; }

    Size screen_;
    std::vector<Section> sections_{1};
    std::vector<const Texture*> waiting_;
};

} // namespace engine
