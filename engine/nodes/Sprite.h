#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows a picture and has its size. It is anchored at its centre.
class Sprite : public Node {
public:
    explicit Sprite(Picture picture = {});

    const Picture& picture() const { return picture_; }
    /// The frame's name or the file's path; empty without a picture.
    const std::string& pictureName() const { return picture_.name; }
    /// Takes the new picture's size and keeps everything else.
    void setPicture(Picture picture);

    /// Mirrors the picture only, not the children.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }

    void draw(Canvas& canvas) const override;

private:
    Picture picture_;
    bool flippedX_ = false;
};

// Actions for sprites; on other nodes they only take their time.

/// Shows the pictures in turn, and stays on the last.
Action animate(float secondsEach, std::vector<Picture> pictures);
Action flipX(bool flipped);

} // namespace engine
