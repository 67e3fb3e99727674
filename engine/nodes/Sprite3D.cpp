/*
 * Turns the triangles of a model by the node's three angles, shades and sorts them, and hands them
 * to the canvas as flat triangles. Only x and y reach the canvas, so there is no perspective; z
 * serves just for culling, shading and order. The rotation action changes the angles, which the
 * next draw reads afresh.
 */
#include "engine/nodes/Sprite3D.h"

#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Face {
    std::array<Vertex, 3> vertices{};
    const Texture* texture = nullptr;
    float depth = 0;

    // Compares the two halves of a cross product: corners (0, 0), (1, 0), (0, 1) run anticlockwise
    // and give 1 > 0. A triangle seen edge-on gives 0 and fails.
    bool looksAtViewer() const
    {
        const Vec2 a = vertices[1].position - vertices[0].position;
        const Vec2 b = vertices[2].position - vertices[0].position;
        return a.x * b.y > a.y * b.x;
    }
};

glm::vec3 toGlm(Vec3 v)
{
    return {v.x, v.y, v.z};
}

/// A soft light from the viewer's side: enough to look round beside flat pictures, never dark.
Colour lit(Colour colour, glm::vec3 normal)
{
    if (normal == glm::vec3{0})
        return colour;
    // A normal facing sideways gives 185 and one along z gives 255. The minimum caps normals
    // longer than 1, which would overflow the byte.
    const auto light = static_cast<std::uint8_t>(std::lerp(185.f, 255.f, std::min(1.f, std::abs(normal.z))));
    return modulate(colour, {light, light, light});
}

} // namespace

void Sprite3D::setTexture(const std::shared_ptr<const Texture>& texture)
{
    for (Mesh& mesh : meshes_)
        mesh.texture = texture;
}

void Sprite3D::draw(Canvas& canvas) const
{
    const glm::mat3 turn = glm::mat3_cast(glm::quat{glm::radians(toGlm(rotation3D_))});
    std::vector<Face> faces;
    for (const Mesh& mesh : meshes_) {
        for (std::size_t first = 0; first + 3 <= mesh.corners.size(); first += 3) {
            Face face{.texture = mesh.texture.get()};
            for (std::size_t i = 0; i < 3; ++i) {
                const Mesh::Corner& corner = mesh.corners[first + i];
                const glm::vec3 at = turn * toGlm(corner.position);
                face.vertices[i] = {{at.x, at.y}, corner.uv, lit(corner.colour, turn * toGlm(corner.normal))};
                face.depth += at.z;
            }
            // A NaN depth would break the strict ordering that the sort relies on.
            if (std::isfinite(face.depth) && (mesh.doubleSided || face.looksAtViewer()))
                faces.push_back(face);
        }
    }

    // Far to near, so that the model needs no depth buffer and is batched like everything else.
    std::ranges::stable_sort(faces, {}, &Face::depth);
    for (const Face& face : faces)
        canvas.drawTriangles(face.texture, face.vertices);
}

Action rotate3DBy(float seconds, Vec3 angles)
{
    return tween(seconds, [angles](Node& node) -> Interpolator {
        auto* sprite = dynamic_cast<Sprite3D*>(&node);
        if (!sprite)
            return [](float) {};
        // Each step counts from the start angles, so rounding errors do not pile up over the
        // frames.
        return [sprite, start = toGlm(sprite->rotation3D()), angles](float progress) {
            const glm::vec3 now = start + toGlm(angles) * progress;
            sprite->setRotation3D({now.x, now.y, now.z});
        };
    });
}

} // namespace engine
