#pragma once

#include "library/Engine.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Skeleton;
class Sprite3D;
struct Mesh;
struct SkeletonData;
} // namespace engine

namespace fair {

/// Where the resources lie, and the nodes that are made of them. What is missing is logged and gives an empty node,
/// never null. A picture's name is a frame of a loaded pack or, with `looseFile`, a file in the quality folder.
/// Main thread only, but for `unzipFile`.
class TolmiRes {
public:
    TolmiRes() = delete;

    /// What a name without `looseFile` stands for. In any other mode it stands for nothing.
    enum Mode { GfxFolder = 0, TexturePacks = 1 };

    /// What a button's pressed picture keeps of its place as it shrinks.
    enum AlignType { Centre = 0, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft };

    /// The resource root, ending in a slash once it is set.
    static inline std::string respath;
    static inline int mode = TexturePacks;
    /// Whether loose files lie in a quality folder, "hd_res/" or "sd_res/".
    static inline bool USING_DOUBLE_RESOURCES = true;

    /// The root; the stored one is taken when there is none yet.
    static std::string getResourcesPath();
    /// The path up to its last separator; all of it when it has none.
    static std::string basename(const std::string& path);

    // Pictures

    static void loadTexturePack(const std::string& name);
    static void unloadTexturePack(const std::string& name);

    /// The picture itself, for timers and frame animations.
    static Picture picture(const std::string& name, bool looseFile = false);
    /// A part of a frame; `rect` counts in design units from the frame's upper-left corner.
    static Picture getSpriteFrameWithAdditionalRect(const std::string& name, Rect rect);

    static Sprite* createSprite(const std::string& name, bool looseFile = false);
    /// Whether the loose file is there, as a picture would be found; asks for nothing and marks nothing missing.
    static bool hasLooseFile(const std::string& name);
    /// Gives the sprite another picture and keeps everything else.
    static void initSprite(Sprite* sprite, const std::string& name, bool looseFile = false);
    static void setParticleTexture(ParticleSystem* particles, const std::string& name, bool looseFile = false);

    // Buttons. Unless it is given, the pressed picture is the normal one, grey and a tenth smaller.

    static Button* createButton(const std::string& name, Callback callback, int alignType = Centre,
                                bool looseFile = false);
    /// A button that does nothing, used as a panel.
    static Button* createButton(const std::string& name, int alignType = Centre, bool looseFile = false);
    static Button* createButton(const std::string& normal, const std::string& disabled, Callback callback,
                                int alignType = Centre, bool looseFile = false);
    /// The three pictures are shown as they are.
    static Button* createButton(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                Callback callback, int alignType = Centre, bool looseFile = false);
    /// Unlike a created button, this one does not turn grey when it is disabled.
    static void initButton(Button* button, const std::string& name, Callback callback, int alignType = Centre,
                           bool looseFile = false);
    static void initButton(Button* button, const std::string& normal, const std::string& disabled, Callback callback,
                           int alignType = Centre, bool looseFile = false);
    /// Where the shrunken pressed picture lies in its button.
    static Vec2 getButtonPosition(const Node* picture, int alignType);

    // Models

    /// With `looseFile` the model lies directly under the root.
    static Sprite3D* createSprite3D(const std::string& name, bool looseFile = false);
    /// Always from the quality folder.
    static void initSprite3D(Sprite3D* sprite, const std::string& name, bool unused = false);
    static void setSprite3DTexture(Sprite3D* sprite, const std::string& name);
    static void setMeshTexture(Mesh* mesh, const std::string& name);

    // Labels. A font is named from the root: "fonts/Tulisora.ttf".

    static Label* createLabelTTF(const std::string& text, const std::string& font, float size, Size box = {},
                                 Align align = Align::Left, VerticalAlign verticalAlign = VerticalAlign::Top);
    /// Everything but the font's path is taken from the style as it is.
    static Label* createLabel(const std::string& text, TextStyle style);
    static Label* createLabelTTF(TextStyle style, const std::string& text, Align align = Align::Left,
                                 float maxLineWidth = 0);
    static Label* createLabelSystemFont(const std::string& text, const std::string& font, float size, Size box = {},
                                        Align align = Align::Left, VerticalAlign verticalAlign = VerticalAlign::Top);

    // Skeletons. They lie in "spine/"; a name may be given with or without that folder.

    /// As an atlas's name: the atlas is named like the skeleton.
    static constexpr const char* sameAsData = "samadenganjson";

    /// An entry of the pool. Skeletons share its data, and keep it when the entry is unloaded.
    struct preloadedSkeletonData {
        std::string name;
        std::shared_ptr<const SkeletonData> data;
    };
    static inline std::vector<preloadedSkeletonData> preloadPool;

    /// A preloaded skeleton keeps the scale that it was preloaded with.
    static Skeleton* createSkeletonByDataName(const std::string& name, float scale = 1,
                                              const std::string& atlas = sameAsData);
    static void initSkeletonByDataName(Skeleton* skeleton, const std::string& name, float scale = 1,
                                       const std::string& atlas = sameAsData);
    static std::shared_ptr<const SkeletonData> preloadSkeletonData(const std::string& name, const std::string& atlas,
                                                                   float scale);
    static std::shared_ptr<const SkeletonData> preloadSkeletonData(const std::string& name, float scale = 1);
    /// Null when the pool has none.
    static std::shared_ptr<const SkeletonData> getPreloadedSkeletonDataByName(const std::string& name);
    /// These two take the first such entry out of the pool.
    static void unloadSkeletonDataByName(const std::string& name);
    static void unloadSkeletonData(const std::shared_ptr<const SkeletonData>& data);
    static void unloadAllSkeletonData();
    static void _unloadSkeletonData(preloadedSkeletonData& entry);

    // Unpacking the resource archive. The worker writes these, and the main thread reads them.

    static inline std::atomic<bool> unzDone = false;
    static inline std::atomic<int> unzTotal = 0;
    static inline std::atomic<int> unzProcessed = 0;
    static inline std::atomic<const char*> unzFailure = nullptr;
    /// From `unzipResources` until the worker has finished, however it ended.
    static inline std::atomic<bool> unzRunning = false;

    /// Chooses the root, and starts unpacking the package's archive into it on a worker thread.
    static void unzipResources();
    /// Extracts the archive into its own folder. True when every entry is there.
    static bool unzipFile(const std::string& zipPath, bool deleteAfter, const std::string& password = {});
    /// "(3/10)", or "(done)" from the last entry on.
    static std::string getUnzipProgress();
    static bool getUnzIsDone();
    /// Why the unpacking gave up, as a sentence to show; empty while it runs and after a success.
    static std::string getUnzipFailure();
    /// Has the worker give up after its present entry, waits for it, and clears the progress.
    static void stopUnzip();

private:
    /// A shorter root counts as none.
    static constexpr std::size_t shortestRoot = 5;
};

} // namespace fair
