#pragma once

#include "engine/render/Model.h"
#include "engine/scene/Node.h"

namespace engine {

/// A model seen straight from the front, with its origin at the node's position. It takes its turn in the drawing
/// order like a flat picture, and the node's scale stretches what is seen.
class Sprite3D : public Node {
public:
    /// From a binary glTF file. A missing or damaged one is logged and gives an empty node.
    explicit Sprite3D(const std::string& path) { setModel(path); }
    void setModel(const std::string& path) { meshes_ = loadModel(path); }

    std::vector<Mesh>& meshes() { return meshes_; }
    /// Gives every mesh this texture.
    void setTexture(const std::shared_ptr<const Texture>& texture);

    /// Degrees about the x, y and z axes, anticlockwise as seen from each axis's tip.
    Vec3 rotation3D() const { return rotation3D_; }
    void setRotation3D(Vec3 angles) { rotation3D_ = angles; }

    void draw(Canvas& canvas) const override;

private:
    std::vector<Mesh> meshes_;
    Vec3 rotation3D_;
};

/// Turns a `Sprite3D` about its axes; on other nodes it only takes its time.
Action rotate3DBy(float seconds, Vec3 angles);

} // namespace engine
