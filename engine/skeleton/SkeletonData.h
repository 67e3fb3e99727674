#pragma once

#include "engine/render/Picture.h"
#include "engine/skeleton/Animation.h"

namespace engine {

/// What all skeletons of one kind share. It is read from two files:
///
/// The atlas has a line "texture pixelsPerUnit", and then a line "name x y width height" for each picture.
///
/// The JSON refers to bones, slots and a slot's pictures by their numbers, with -1 for none:
///     {scale, bones: [{name, parent, place, angle}], slots: [{name, bone, shows, pictures: [{name, corner}]}],
///      animations: [{name, seconds, channels: [{kind, target, repeats, keys: [{at, is, ease}]}]}]}
/// A picture without a corner shows nothing.
struct SkeletonData {
    struct Bone {
        std::string name;
        /// An earlier bone, or -1.
        int parent = -1;
    };

    struct Attachment {
        std::string name;
        Picture picture{};
        /// The picture's lower-left corner, in its bone's space.
        Vec2 corner{};
    };

    struct Slot {
        std::string name;
        int bone = 0;
        std::vector<Attachment> attachments{};
    };

    /// Null, and logged, when a file is missing or damaged.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonPath, const std::string& atlasPath,
                                                    float scale = 1);

    /// The JSON file's name, without folder and extension.
    std::string name;
    /// From the units of the bones to those of the node.
    float scale = 1;
    std::vector<Bone> bones;
    /// From back to front.
    std::vector<Slot> slots;
    Pose rest;
    std::vector<Animation> animations;
};

} // namespace engine
