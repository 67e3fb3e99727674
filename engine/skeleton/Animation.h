#pragma once

#include "engine/base/Geometry.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// How every bone and slot of a skeleton stands at one moment.
struct Pose {
    static constexpr int noAttachment = -1;

    /// In its parent's space; the angle counts anticlockwise.
    struct Bone {
        Vec2 place;
        float angle = 0;
        Vec2 scale{1, 1};
    };

    struct Slot {
        int attachment = noAttachment;
        /// Red, green, blue and alpha from 0 to 1.
        std::array<float, 4> colour{1, 1, 1, 1};
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;

    /// Goes a share of the way back to another pose of the same skeleton. Attachments stay.
    void leanTowards(const Pose& other, float share);
};

/// One property of one bone or slot over time.
struct Channel {
    enum class Kind { Rotate, Move, Scale, Show, Alpha, Tint };
    enum class Ease { Smooth, In, Out, Linear, Back, Hold };
    using Value = std::array<float, 3>;

    struct Key {
        float time = 0;
        Value value{};
        /// On the way to the next key.
        Ease ease = Ease::Smooth;
    };

    Kind kind = Kind::Rotate;
    int target = 0;
    /// Starts over after the last key.
    bool repeats = false;
    /// At least one, in order of time.
    std::vector<Key> keys;

    Value valueAt(float time) const;
};

struct Animation {
    std::string name;
    float seconds = 0;
    std::vector<Channel> channels;

    /// Sets what it keys in `pose` and leaves the rest. Turns and moves count from `rest`.
    void apply(float time, const Pose& rest, Pose& pose) const;
};

} // namespace engine
