/*
 * Puts different origins of pixels behind one function, `source_`, which runs only when `decode`
 * is called. The size is fixed when the texture is made, and `decode` checks the pixels against
 * it. Textures of files are shared by path through `fileTextures`.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// These are owning references, so a file's texture lives until it is forgotten, even if nothing
// shows it.
std::unordered_map<std::string, std::shared_ptr<Texture>> fileTextures;

} // namespace

Texture::Texture(std::string name, Size pixels, Source source)
    : name_(std::move(name)), size_(pixels), source_(std::move(source))
{
}

std::shared_ptr<Texture> Texture::fromBytes(std::string name, std::string bytes)
{
    const Size size = Image::measure(bytes);
    if (!Image::fitsEveryDevice(size)) {
        logMissing("picture", name);
        return nullptr;
    }
    // The size was measured above, before the bytes move into the source.
    return std::make_shared<Texture>(std::move(name), size,
                                     [bytes = std::move(bytes)] { return Image::decode(bytes); });
}

std::shared_ptr<Texture> Texture::fromImage(std::string name, Image image)
{
    const Size size{image.width, image.height};
    return std::make_shared<Texture>(std::move(name), size, [image = std::move(image)] { return image; });
}

std::shared_ptr<Texture> Texture::fromImageOnce(std::string name, Image image)
{
    const Size size{image.width, image.height};
    // The image sits behind a shared pointer because a `std::function` must be copyable. The first
    // call takes the pixels and leaves an empty image for later ones.
    auto texture =
        std::make_shared<Texture>(std::move(name), size, [image = std::make_shared<Image>(std::move(image))] {
            return std::exchange(*image, {});
        });
    texture->once_ = true;
    return texture;
}

const Texture& Texture::white()
{
    static const auto texture = fromImage("white", Image::filled(1, 1, colours::white));
    return *texture;
}

Image Texture::decode() const
{
    Image image = source_();
    // Texture coordinates are worked out from `size_`, so pixels of another size count as damaged.
    if (!image.isEmpty() && Size{image.width, image.height} == size_)
        return image;
    logMissing("picture", name_);
    return {};
}

std::shared_ptr<Texture> loadTexture(const std::string& path)
{
    if (const auto known = fileTextures.find(path); known != fileTextures.end())
        return known->second;
    auto texture = Texture::fromBytes(path, readFile(path).value_or(""));
    // A failure is not remembered, so the next call tries the file again.
    if (texture)
        fileTextures.emplace(path, texture);
    return texture;
}

void forgetTexture(const std::string& path)
{
    fileTextures.erase(path);
}

} // namespace engine
