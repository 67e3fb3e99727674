#pragma once

#include "engine/base/Colour.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// y is up, and z points at the viewer.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

/// The triangles of a model that share a material.
struct Mesh {
    struct Corner {
        Vec3 position{};
        /// Zero where the model has none: the corner is then not shaded.
        Vec3 normal{};
        Vec2 uv{};
        Colour colour{};
    };

    std::string name{};
    /// Three for each triangle, anticlockwise as seen from outside.
    std::vector<Corner> corners{};
    std::shared_ptr<const Texture> texture{};
    bool doubleSided = false;
};

/// The meshes of a binary glTF file, placed as its scene places them. None, and logged, when it is missing or damaged.
std::vector<Mesh> loadModel(const std::string& path);

} // namespace engine
