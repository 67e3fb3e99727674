#pragma once

#include "library/Engine.h"

#include <initializer_list>

namespace fair {

/// The folder that holds a screen's pictures, which are named without it and without ".png".
class PictureFolder {
public:
    /// One row of a table of scenery. The place is in the layout area.
    struct Prop {
        const char* picture;
        Vec2 at;
        int z = 0;
    };

    explicit constexpr PictureFolder(const char* folder) : folder_(folder) {}

    /// The full name: "SceneMap/BGMap1.png".
    std::string operator()(const std::string& picture) const;
    Sprite* sprite(const std::string& picture) const;
    /// Adds a picture at a place in the layout area.
    Sprite* addTo(Node& parent, const std::string& picture, Vec2 at, int z = 0) const;
    void addTo(Node& parent, std::initializer_list<Prop> props) const;

private:
    const char* folder_;
};

} // namespace fair
