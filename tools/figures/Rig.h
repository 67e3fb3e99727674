#pragma once

#include "tools/base/Files.h"

#include <map>

namespace packer {

/// A place in a drawing, y down.
struct Point {
    double x = 0;
    double y = 0;
};

/// The bones, slots and animations of a figure, as assets/figures/README.md describes them.
struct Rig {
    struct Bone {
        std::string name;
        std::string parent;
        /// In the parent.
        Point place;
        double angle = 0;
        /// The point of the drawing that its pictures hang from.
        Point pivot{};
        bool drawnInPlace = false;
        std::string source{};
    };

    struct Slot {
        std::string name;
        std::string bone;
        std::vector<std::string> pictures;
        bool emptyAtRest = false;
        std::string source{};
    };

    struct Key {
        double time;
        /// As the game takes them: y up, angles anticlockwise, a picture by its number in the slot.
        std::vector<double> values;
        std::string ease;
    };

    struct Channel {
        std::vector<Key> keys;
        bool repeats = false;
    };

    struct Animation {
        double seconds = 0;
        /// By their kind and the number of their bone or slot.
        std::map<std::pair<std::string, int>, Channel> channels;
    };

    /// Later files override earlier ones. Throws with the file and line of a mistake.
    static Rig read(const std::vector<Path>& files);

    /// -1 when there is none.
    int boneNumber(const std::string& name) const;

    /// Parents come before their children.
    std::vector<Bone> bones;
    /// From back to front.
    std::vector<Slot> slots;
    std::map<std::string, Animation> animations;
};

} // namespace packer
