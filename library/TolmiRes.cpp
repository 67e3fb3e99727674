// Resource paths, and the factories of sprites, buttons, models and labels.

#include "library/TolmiRes.h"

#include "engine/nodes/Sprite3D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Files.h"
#include "engine/platform/Store.h"
#include "engine/render/Texture.h"
#include "library/GlobalVar.h"
#include "library/TolmiUserData.h"

namespace fair {
namespace {

// What this leaves free, a tenth of each side, is what the offsets in `getButtonPosition` share
// out, so the two have to change together.
constexpr float pressedScale = 0.9f;

std::string qualityPath(const std::string& name)
{
    // Without quality folders a name lies directly under the root. Otherwise "gfx/a.png" becomes
    // "sd_res/gfx/a.png" under the root for capability code 1, and "hd_res/gfx/a.png" for any
    // other code.
    if (!TolmiRes::USING_DOUBLE_RESOURCES)
        return TolmiRes::respath + name;
    return TolmiRes::respath + (GlobalVar::jniGetDeviceCapabilityCode() == 1 ? "sd_res/" : "hd_res/") + name;
}

std::string packPath(const std::string& name)
{
    return qualityPath("tpack/" + name);
}

/// A file that has gone missing makes the next start unpack the archive again.
void checkPresent(const std::string& path, const char* extension = "")
{
    if (fileExists(path + extension))
        return;
    // Nothing is stopped here: the caller goes on and loads the path all the same.
    logLine("HILANG %s", path.c_str());
    store().setBool("assetLoaded", false);
}

// `None` skips `checkPresent`; `initSprite` and `setParticleTexture` ask for that.
enum class Check { None, Presence };

// `looseFile` goes before the mode. A loose "a.png" is sought in the quality folder itself, and in
// `GfxFolder` mode a plain one in its "gfx/". A pack's frame is looked up by name with no check
// for a file, and any other mode gives an empty picture.
Picture findPicture(const std::string& name, bool looseFile, Check check)
{
    if (!looseFile && TolmiRes::mode != TolmiRes::GfxFolder)
        return TolmiRes::mode == TolmiRes::TexturePacks ? Picture::fromPack(name) : Picture{};

    const std::string path = qualityPath(looseFile ? name : "gfx/" + name);
    if (check == Check::Presence)
        checkPresent(path);
    return Picture::fromFile(path);
}

Sprite* greySprite(const std::string& name, bool looseFile)
{
    Sprite* sprite = TolmiRes::createSprite(name, looseFile);
    sprite->setColour(colours::grey);
    return sprite;
}

Sprite* pressedSprite(const std::string& name, int alignType, bool looseFile)
{
    Sprite* sprite = greySprite(name, looseFile);
    sprite->setScale(pressedScale);
    sprite->setPosition(TolmiRes::getButtonPosition(sprite, alignType));
    return sprite;
}

} // namespace

std::string TolmiRes::getResourcesPath()
{
    // Once a long enough root is found it stays in `respath`, and later calls skip the store.
    // Reading it throws while TolmiUserData has no key, so `TolmiUserData::init` comes first.
    if (respath.size() < shortestRoot)
        respath = TolmiUserData::LoadStringData("resourcespath", "");
    return respath;
}

std::string TolmiRes::basename(const std::string& path)
{
    // Without a separator the position is `npos`, which `substr` takes as the whole length. "a/b/"
    // gives "a/b", so a folder's path with a slash at its end names that same folder.
    return path.substr(0, path.find_last_of("/\\"));
}

void TolmiRes::loadTexturePack(const std::string& name)
{
    if (mode != TexturePacks)
        return;
    const std::string path = packPath(name);
    checkPresent(path, ".plist");
    loadPack(path + ".plist", path + ".png");
}

void TolmiRes::unloadTexturePack(const std::string& name)
{
    if (mode == TexturePacks)
        unloadPack(packPath(name) + ".plist");
}

Picture TolmiRes::picture(const std::string& name, bool looseFile)
{
    return findPicture(name, looseFile, Check::Presence);
}

Picture TolmiRes::getSpriteFrameWithAdditionalRect(const std::string& name, Rect rect)
{
    if (mode != TexturePacks && mode != GfxFolder)
        return {};
    const Picture whole = mode == TexturePacks ? Picture::fromPack(name) : Picture::fromFile(respath + name);
    const float pixelsPerUnit = director().view().contentScale();
    // Units become pixels here. With 2 pixels per unit, a frame at {100, 50} and a rect at {10,
    // 20} of 30 by 40, the region starts at {120, 90} and measures 60 by 80.
    const Rect region{whole.region.origin() + rect.origin() * pixelsPerUnit, rect.size() * pixelsPerUnit};
    return Picture::fromRegion(whole.texture, region, pixelsPerUnit);
}

bool TolmiRes::hasLooseFile(const std::string& name)
{
    return fileExists(qualityPath(name));
}

Sprite* TolmiRes::createSprite(const std::string& name, bool looseFile)
{
    return make<Sprite>(picture(name, looseFile));
}

void TolmiRes::initSprite(Sprite* sprite, const std::string& name, bool looseFile)
{
    // In any other mode `findPicture` would give an empty picture, and the sprite would lose the
    // one it has.
    if (looseFile || mode == TexturePacks || mode == GfxFolder)
        sprite->setPicture(findPicture(name, looseFile, Check::None));
}

void TolmiRes::setParticleTexture(ParticleSystem* particles, const std::string& name, bool looseFile)
{
    particles->setPicture(findPicture(name, looseFile, Check::None));
}

Button* TolmiRes::createButton(const std::string& name, Callback callback, int alignType, bool looseFile)
{
    return createButton(name, name, std::move(callback), alignType, looseFile);
}

Button* TolmiRes::createButton(const std::string& name, int alignType, bool looseFile)
{
    return createButton(name, Callback{}, alignType, looseFile);
}

Button* TolmiRes::createButton(const std::string& normal, const std::string& disabled, Callback callback, int alignType,
                               bool looseFile)
{
    auto* button = make<Button>(nullptr);
    initButton(button, normal, disabled, std::move(callback), alignType, looseFile);
    return button;
}

// The alignment goes unused, since no picture is shrunk here and so none has to be moved.
Button* TolmiRes::createButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                               Callback callback, int /*alignType*/, bool looseFile)
{
    return make<Button>(createSprite(normal, looseFile), createSprite(pressed, looseFile),
                        createSprite(disabled, looseFile), std::move(callback));
}

void TolmiRes::initButton(Button* button, const std::string& name, Callback callback, int alignType, bool looseFile)
{
    initButton(button, name, name, std::move(callback), alignType, looseFile);
    // Takes back the grey that the other `initButton` has just given this picture, so it has to
    // come after that call.
    button->disabledPicture()->setColour(colours::white);
}

void TolmiRes::initButton(Button* button, const std::string& normal, const std::string& disabled, Callback callback,
                          int alignType, bool looseFile)
{
    // Three sprites even for one name, since each has its own colour, scale and place.
    button->setPictures(createSprite(normal, looseFile), pressedSprite(normal, alignType, looseFile),
                        greySprite(disabled, looseFile));
    button->setCallback(std::move(callback));
}

Vec2 TolmiRes::getButtonPosition(const Node* picture, int alignType)
{
    // In shares of the picture's size, in the order of `AlignType`.
    constexpr Vec2 offsets[] = {
        {0.05, 0.05}, {0.05, 0.1}, {0.1, 0.1}, {0.1, 0.05}, {0.1, 0}, {0.05, 0}, {0, 0}, {0, 0.05}, {0, 0.1},
    };
    // Values outside the enum count as `TopLeft`. A 200 by 100 picture shrinks to 180 by 90;
    // `Centre` moves it by {10, 5}, half of what is left free, and `TopRight` by {20, 10}, all of
    // it.
    const Vec2 offset = offsets[alignType >= Centre && alignType < TopLeft ? alignType : TopLeft];
    return {offset.x * picture->width(), offset.y * picture->height()};
}

Sprite3D* TolmiRes::createSprite3D(const std::string& name, bool looseFile)
{
    const std::string path = looseFile ? respath + name : qualityPath(name);
    checkPresent(path);
    return make<Sprite3D>(path);
}

void TolmiRes::initSprite3D(Sprite3D* sprite, const std::string& name, bool)
{
    sprite->setModel(qualityPath(name));
}

void TolmiRes::setSprite3DTexture(Sprite3D* sprite, const std::string& name)
{
    sprite->setTexture(loadTexture(qualityPath(name)));
}

void TolmiRes::setMeshTexture(Mesh* mesh, const std::string& name)
{
    mesh->texture = loadTexture(qualityPath(name));
}

Label* TolmiRes::createLabel(const std::string& text, TextStyle style)
{
    // The style is a copy, so the caller's font name stays as it was. The other label makers end
    // here, so the root is put in front once; callers must not add it themselves.
    style.font.insert(0, respath);
    return make<Label>(text, std::move(style));
}

Label* TolmiRes::createLabelTTF(const std::string& text, const std::string& font, float size, Size box, Align align,
                                VerticalAlign verticalAlign)
{
    return createLabel(text, {.font = font, .size = size, .box = box, .align = align, .verticalAlign = verticalAlign});
}

Label* TolmiRes::createLabelTTF(TextStyle style, const std::string& text, Align align, float maxLineWidth)
{
    // Both replace what the style holds, even when the caller leaves them out: then the text is
    // aligned left and `maxLineWidth` is 0.
    style.align = align;
    style.maxLineWidth = maxLineWidth;
    return createLabel(text, std::move(style));
}

Label* TolmiRes::createLabelSystemFont(const std::string& text, const std::string& font, float size, Size box,
                                       Align align, VerticalAlign verticalAlign)
{
    // The engine sets all its text from font files.
    return createLabelTTF(text, font, size, box, align, verticalAlign);
}

} // namespace fair
