/*
 * Makes round models from drawings: a picture's data-profile is an outline of radius and height,
 * which is turned about the y axis, and the picture itself is wrapped round it. packModels() goes
 * through the pictures one after another and gives the cache a function that does the work. That
 * function passes the outline from readProfile() through lathe() to binaryGltf(), which puts the
 * mesh and the PNG into one binary glTF file. In it, addView() appends raw bytes to a single
 * buffer, and addAccessor() describes those that hold numbers.
 */
#include "tools/Steps.h"
#include "tools/pictures/Image.h"
#include "tools/pictures/Sheet.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace packer {
namespace {

constexpr int sides = 64;
// Keeps vertex numbers within 16 bits: 256 points with 65 vertices each make 16640, well below
// 65536.
constexpr std::size_t maxProfilePoints = 256;

struct ProfilePoint {
    float radius = 0;
    float height = 0;
    float distance = 0; ///< along the profile, from its first point
};

// Vertices have three floats in `positions` and two in `texturePoints`, in the same order; three
// entries of `triangles` make one triangle.
struct Mesh {
    std::vector<float> positions;
    std::vector<float> texturePoints;
    std::vector<std::uint16_t> triangles;
};

std::vector<ProfilePoint> readProfile(const std::string& text, const std::string& source)
{
    const Error malformed(source, "data-profile is not a list of points: \"radius height, radius height, ...\"");
    std::vector<ProfilePoint> profile;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        std::istringstream numbers(item);
        ProfilePoint point;
        // Fails on a missing number, on anything after the second one and on a negative radius.
        if (std::string rest; !(numbers >> point.radius >> point.height) || numbers >> rest || point.radius < 0)
            throw malformed;
        if (!profile.empty()) {
            const ProfilePoint& last = profile.back();
            // "0 0, 3 4, 3 10" gives the distances 0, 5 and 11.
            point.distance = last.distance + std::hypot(point.radius - last.radius, point.height - last.height);
        }
        profile.push_back(point);
    }
    // lathe() divides by the last distance, so a profile without length, such as a single point,
    // is refused.
    if (profile.empty() || profile.size() > maxProfilePoints || profile.back().distance == 0)
        throw malformed;
    return profile;
}

/// Turns the profile about the y axis. The middle of the texture faces +z, and reads left to right from there.
Mesh lathe(const std::vector<ProfilePoint>& profile)
{
    // The first and last vertex of a ring share a place but have the texture's opposite edges, 0
    // and 1, so the seam needs both.
    constexpr int ring = sides + 1;
    Mesh mesh;
    for (const ProfilePoint& point : profile)
        for (int side = 0; side < ring; ++side) {
            const float around = float(side) / sides;
            // Halfway round, the angle is 0 and the vertex lies towards +z; at three quarters it
            // lies towards +x. The seam is at the back.
            const float angle = (around - 0.5f) * 2 * std::numbers::pi_v<float>;
            mesh.positions.insert(mesh.positions.end(),
                                  {point.radius * std::sin(angle), point.height, point.radius * std::cos(angle)});
            // The texture runs down the profile by distance, not by height, so slopes and flat
            // parts get their full share of it.
            mesh.texturePoints.insert(mesh.texturePoints.end(), {around, point.distance / profile.back().distance});
        }
    for (int row = 0; row + 1 < std::ssize(profile); ++row)
        for (int side = 0; side < sides; ++side)
            for (const int corner : {0, ring, ring + 1, 0, ring + 1, 1})
                mesh.triangles.push_back(row * ring + side + corner);
    return mesh;
}

/// Appends the values to the model's one buffer and returns their view.
template <class Values>
int addView(tinygltf::Model& model, const Values& values)
{
    std::vector<unsigned char>& buffer = model.buffers.front().data;
    // Pads to a multiple of 4, as glTF wants numbers aligned to their size: 10 bytes become 12.
    // The offset below must be taken after this.
    buffer.resize((buffer.size() + 3) / 4 * 4);
    tinygltf::BufferView& view = model.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = values.size() * sizeof(values[0]);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    buffer.insert(buffer.end(), bytes, bytes + view.byteLength);
    return std::ssize(model.bufferViews) - 1;
}

// Needs at least one whole element, as the first one starts off the minimum and maximum. glTF
// demands both for positions.
template <class Values>
int addAccessor(tinygltf::Model& model, const Values& values, int componentType, int type)
{
    const std::size_t components = tinygltf::GetNumComponentsInType(type);
    tinygltf::Accessor& accessor = model.accessors.emplace_back();
    accessor.bufferView = addView(model, values);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = values.size() / components;
    accessor.minValues.assign(values.begin(), values.begin() + components);
    accessor.maxValues = accessor.minValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The remainder picks the component, so x, y and z each get a range of their own.
        accessor.minValues[i % components] = std::min<double>(accessor.minValues[i % components], values[i]);
        accessor.maxValues[i % components] = std::max<double>(accessor.maxValues[i % components], values[i]);
    }
    return std::ssize(model.accessors) - 1;
}

Bytes binaryGltf(const Mesh& mesh, const Bytes& png, const std::string& source)
{
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    // The model has one scene, node, mesh, material, texture and image, so the links between them
    // are all 0.
    model.scenes.emplace_back().nodes = {0};
    model.defaultScene = 0;
    model.nodes.emplace_back().mesh = 0;

    tinygltf::Primitive& surface = model.meshes.emplace_back().primitives.emplace_back();
    surface.mode = TINYGLTF_MODE_TRIANGLES;
    surface.material = 0;
    surface.attributes["POSITION"] =
        addAccessor(model, mesh.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3);
    surface.attributes["TEXCOORD_0"] =
        addAccessor(model, mesh.texturePoints, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2);
    surface.indices = addAccessor(model, mesh.triangles, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR);

    model.materials.emplace_back().pbrMetallicRoughness.baseColorTexture.index = 0;
    model.textures.emplace_back().source = 0;
    tinygltf::Image& texture = model.images.emplace_back();
    texture.mimeType = "image/png";
    texture.bufferView = addView(model, png);

    tinygltf::TinyGLTF writer;
    // The PNG already lies in the buffer, so the writer needs no function for encoding images.
    writer.SetImageWriter(nullptr, nullptr);
    std::ostringstream file;
    // The last two arguments ask for compact JSON and for the binary form.
    if (!writer.WriteGltfSceneToStream(&model, file, false, true))
        throw Error(source, "cannot be written as glTF");
    return file.str();
}

} // namespace

void packModels(Build& build)
{
    const Key code = build.codeKey("models").with(build.codeKey("pictures").text());
    for (const Path& file : filesIn(build.assets / "models", ".svg")) {
        const Sheet sheet(file, readFile(build.assets / "pictures/palette.css"));
        for (const pugi::xml_node group : sheet.pictures()) {
            const ViewBox box = sheet.boxOf(group);
            const std::string texture = sheet.cutOut(group, box);
            // Drawing and meshing wait inside this function, so they cost nothing unless the cache
            // calls it. The texture gets one pixel for each unit of the box, with fractions
            // dropped.
            const auto make = [&] {
                const Mesh mesh = lathe(readProfile(group.attribute("data-profile").value(), file));
                return binaryGltf(mesh, Image::fromSvg(texture, int(box.width), int(box.height), file).png(), file);
            };
            build.resources.add(group.attribute("data-model").value(), build.cache.get(code.with(texture), make), file);
        }
    }
}

} // namespace packer
