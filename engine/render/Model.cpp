/*
 * Reads a binary glTF file and flattens its scene into lists of triangle corners, with placements,
 * colours and normals already worked out. The loader parses the container, then a walk over the
 * node tree gathers placements from parent to child and turns each primitive into one mesh.
 * Everything the file claims is checked as it is used, and a failed check throws. The one public
 * function catches that, so a caller gets either the whole model or no meshes.
 */
#include "engine/render/Model.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <set>
#include <span>
#include <stdexcept>

namespace engine {
namespace {

void require(bool sound)
{
    if (!sound)
        throw std::runtime_error{"damaged model"};
}

// The bytes may lie at any address, so they are copied out instead of being read through a cast
// pointer. Normalised integers are divided by their type's maximum: a byte of 51 becomes 0.2.
template <class T>
float numberAt(const unsigned char* bytes, bool normalised)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return normalised ? static_cast<float>(value) / static_cast<float>(std::numeric_limits<T>::max()) : value;
}

float numberAt(const unsigned char* bytes, const tinygltf::Accessor& accessor)
{
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return numberAt<std::uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return numberAt<std::uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return numberAt<std::uint32_t>(bytes, false);
    // Signed integer components end here too and are refused.
    default: require(accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT); return numberAt<float>(bytes, false);
    }
}

// A full matrix takes precedence. Otherwise the parts are multiplied as translation, rotation,
// scale, so a point is scaled first and moved last.
glm::mat4 placementOf(const tinygltf::Node& node)
{
    if (node.matrix.size() == 16)
        return glm::make_mat4(node.matrix.data());
    glm::dmat4 placement{1};
    if (node.translation.size() == 3)
        placement = glm::translate(placement, glm::make_vec3(node.translation.data()));
    // glTF stores a quaternion as x, y, z, w, but glm's constructor takes w first.
    if (const auto& q = node.rotation; q.size() == 4)
        placement *= glm::mat4_cast(glm::dquat{q[3], q[0], q[1], q[2]});
    if (node.scale.size() == 3)
        placement = glm::scale(placement, glm::make_vec3(node.scale.data()));
    return placement;
}

/// glTF gives colours as linear light, and the screen takes them gamma-encoded.
Colour toColour(glm::vec4 linear)
{
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(255 * std::min(1.f, value))); };
    // The sRGB curve, with its straight piece near black. A linear 0.5 becomes about 0.735, stored
    // as 188; alpha is coverage and not light, so 0.5 there stays linear and is stored as 128.
    const auto encoded = [&](float value) {
        return byte(value > 0.0031308f ? 1.055f * std::pow(value, 1 / 2.4f) - 0.055f : 12.92f * std::max(0.f, value));
    };
    return {encoded(linear.r), encoded(linear.g), encoded(linear.b), byte(std::max(0.f, linear.a))};
}

/// Flattens a file into meshes. Throws at any index or range that the file does not hold.
class ModelReader {
public:
    explicit ModelReader(const std::string& path) : path_(path)
    {
        // A file that cannot be read becomes an empty string, which the loader refuses like a
        // damaged one.
        const std::string bytes = readFile(path).value_or("");
        tinygltf::TinyGLTF loader;
        // Images stay encoded at parsing; `texture` later takes their bytes from the buffer view.
        loader.SetImageLoader([](auto...) { return true; }, nullptr);
        // A model is one file, and may not name others.
        loader.SetFsCallbacks({});
        std::string errors;
        std::string warnings;
        require(loader.LoadBinaryFromMemory(&file_, &errors, &warnings,
                                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }

    std::vector<Mesh> meshes()
    {
        // A work list that grows while it is walked. Hence the loop counts by index, and each
        // entry is copied out, since adding children may move the storage.
        std::vector<std::pair<int, glm::mat4>> pending;
        // The default scene is -1 when the file names none, and the first is then taken.
        for (const int root : file_.scenes.at(std::max(file_.defaultScene, 0)).nodes)
            pending.emplace_back(root, 1);

        std::vector<Mesh> meshes;
        std::set<int> seen;
        for (std::size_t next = 0; next < pending.size(); ++next) {
            const auto [index, parentPlacement] = pending[next];
            // A node reached twice is refused, which also ends the walk when nodes form a cycle.
            require(seen.insert(index).second);
            const tinygltf::Node& node = file_.nodes.at(index);
            const glm::mat4 placement = parentPlacement * placementOf(node);
            for (const int child : node.children)
                pending.emplace_back(child, placement);
            // Such a node only places its children, which are already queued.
            if (node.mesh < 0)
                continue;
            const tinygltf::Mesh& source = file_.meshes.at(node.mesh);
            for (const tinygltf::Primitive& primitive : source.primitives)
                meshes.push_back(mesh(source.name, primitive, placement));
        }
        return meshes;
    }

private:
    std::span<const unsigned char> bytesOf(const tinygltf::BufferView& view) const
    {
        const std::span bytes{file_.buffers.at(view.buffer).data};
        // The second test subtracts so that no sum can overflow, and relies on the first. With 100
        // bytes, an offset of 90 and a length of 20, it compares 20 with 10 and throws.
        require(view.byteOffset <= bytes.size() && view.byteLength <= bytes.size() - view.byteOffset);
        return bytes.subspan(view.byteOffset, view.byteLength);
    }

    /// Components that the accessor does not have are 1.
    std::vector<glm::vec4> values(int accessorIndex) const
    {
        const tinygltf::Accessor& accessor = file_.accessors.at(accessorIndex);
        const tinygltf::BufferView& view = file_.bufferViews.at(accessor.bufferView);
        const auto bytes = bytesOf(view);
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        // Matrices of more than four components would not fit a vec4. Unknown types and strides
        // come back from the loader as negative numbers, and fail here as well.
        require(components > 0 && components <= 4 && width > 0 && stride > 0 && accessor.byteOffset <= bytes.size());

        std::vector<glm::vec4> values;
        // Interleaved data have a stride longer than the element, and the last element needs only
        // its own bytes: two elements of 12 bytes at a stride of 32 fit in 44. An exaggerated
        // count runs into the check below before the vector can outgrow the view.
        for (std::size_t at = accessor.byteOffset; values.size() < accessor.count; at += stride) {
            require(at + components * width <= bytes.size());
            glm::vec4& value = values.emplace_back(1);
            for (int i = 0; i < components; ++i)
                value[i] = numberAt(&bytes[at + i * width], accessor);
        }
        return values;
    }

    std::vector<glm::vec4> attribute(const tinygltf::Primitive& primitive, const char* name,
                                     std::vector<glm::vec4> otherwise = {}) const
    {
        const auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? otherwise : values(found->second);
    }

    // Materials that name the same index share one texture. An index of -1 means no texture and
    // yields null.
    std::shared_ptr<const Texture> texture(int index)
    {
        auto& known = textures_[index];
        if (!known && index >= 0) {
            const auto bytes =
                bytesOf(file_.bufferViews.at(file_.images.at(file_.textures.at(index).source).bufferView));
            known = Texture::fromBytes(path_, {bytes.begin(), bytes.end()});
        }
        return known;
    }

    Mesh mesh(const std::string& name, const tinygltf::Primitive& primitive, const glm::mat4& placement)
    {
        require(primitive.mode == TINYGLTF_MODE_TRIANGLES);
        // A primitive without a material gets the loader's default, whose base colour is white.
        const tinygltf::Material material =
            primitive.material < 0 ? tinygltf::Material{} : file_.materials.at(primitive.material);
        const auto& surface = material.pbrMetallicRoughness;
        require(surface.baseColorFactor.size() == 4);
        const glm::vec4 baseColour = glm::make_vec4(surface.baseColorFactor.data());

        const auto positions = attribute(primitive, "POSITION");
        const auto normals = attribute(primitive, "NORMAL", std::vector(positions.size(), glm::vec4{0}));
        const auto uvs = attribute(primitive, "TEXCOORD_0", std::vector(positions.size(), glm::vec4{0}));
        const auto colours = attribute(primitive, "COLOR_0", std::vector(positions.size(), glm::vec4{1}));
        // The inverse transpose keeps normals at right angles to a surface that is scaled
        // unevenly. Doubling x turns the direction (1, -1, 0) into (2, -1, 0) and the normal (1,
        // 1, 0) into (0.5, 1, 0), and their product is still 0.
        const glm::mat3 normalPlacement = glm::transpose(glm::inverse(glm::mat3{placement}));

        Mesh mesh{name, {}, texture(surface.baseColorTexture.index), material.doubleSided};
        // An attribute list shorter than the positions makes `at` throw. A zero normal is kept as
        // it is, because normalising it would divide by zero.
        const auto addCorner = [&](std::size_t i) {
            const glm::vec3 at = placement * positions.at(i);
            glm::vec3 normal = normalPlacement * glm::vec3{normals.at(i)};
            normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3{0};
            mesh.corners.push_back({{at.x, at.y, at.z},
                                    {normal.x, normal.y, normal.z},
                                    {uvs.at(i).x, uvs.at(i).y},
                                    toColour(baseColour * colours.at(i))});
        };
        // Shared vertices are written out once per use: indices 0, 1, 2, 2, 1, 3 turn four
        // positions into six corners.
        if (primitive.indices >= 0) {
            for (const glm::vec4& index : values(primitive.indices)) {
                // Tested before the cast to an integer; a NaN fails the comparison too.
                require(index.x >= 0 && index.x < positions.size());
                addCorner(static_cast<std::size_t>(index.x));
            }
        } else {
            for (std::size_t i = 0; i < positions.size(); ++i)
                addCorner(i);
        }
        return mesh;
    }

    std::string path_;
    tinygltf::Model file_;
    std::map<int, std::shared_ptr<const Texture>> textures_;
};

} // namespace

std::vector<Mesh> loadModel(const std::string& path)
{
    try {
        return ModelReader{path}.meshes();
    } catch (const std::exception&) {
        logMissing("model", path);
        return {};
    }
}

} // namespace engine
