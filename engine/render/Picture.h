#pragma once

#include "engine/base/Geometry.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

/// What a sprite shows: a frame of a texture pack, or a whole file. A value; the default is empty.
struct Picture {
    /// The frame's name or the file's path.
    std::string name{};
    std::shared_ptr<const Texture> texture{};
    /// The texture's pixels that are shown, y down.
    Rect region{};
    /// The content size in design units, trimmed margins included.
    Size size{};
    /// Where the region lies in the content box, in design units, y up.
    Rect box{};

    /// A frame of a loaded pack. Empty, and logged, when there is none.
    static Picture fromPack(const std::string& name);
    /// A file, at the view's content scale. Empty, and logged, when it is missing or damaged.
    static Picture fromFile(const std::string& path);
    /// For a file that exists at one quality only.
    static Picture fromFile(const std::string& path, float pixelsPerUnit);
    /// All of a texture, or a region of it. Null gives an empty picture.
    static Picture fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 1);
    static Picture fromRegion(std::shared_ptr<const Texture> texture, Rect region, float pixelsPerUnit = 1);

    bool isEmpty() const { return !texture; }
};

/// Adds the frames of a frame list, at the view's content scale; the texture stays compressed until it is drawn.
/// A frame that names a page lies in a texture of that number beside the first: "Pack.1.png" beside "Pack.png".
/// A pack that is loaded already is left alone. A damaged one is logged and adds nothing.
void loadPack(const std::string& listPath, const std::string& texturePath);
bool isPackLoaded(const std::string& listPath);
/// Sprites that show its frames keep them.
void unloadPack(const std::string& listPath);
void unloadAllPacks();
/// Whether a loaded pack has this frame. Logs nothing.
bool hasPackPicture(const std::string& name);

} // namespace engine
