#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/Animation.h"

#include <list>
#include <memory>

namespace engine {

struct SkeletonData;

enum class Loop { Once, Forever };

/// One animation on a track, playing or waiting. An entry that is replaced or cleared calls no listener.
class TrackEntry {
public:
    /// Called in the entry's first step. Listeners may change the tracks or remove the node.
    TrackEntry& onStart(std::function<void()> listener);
    /// Called when it has played to its end; a loop ends only when another entry waits behind it.
    TrackEntry& onEnd(std::function<void()> listener);

private:
    friend class Skeleton;

    /// How far into its present round it is.
    float playhead() const;

    const Animation* animation_ = nullptr;
    double elapsed_ = 0;
    double endsAt_ = 0;
    std::function<void()> onStart_;
    std::function<void()> onEnd_;
};

/// How a bone stands at present.
struct BoneState {
    /// From the skeleton's origin, before the node's own scale and rotation.
    Vec2 position;
    /// Against its parent, in degrees anticlockwise.
    float rotation = 0;
    /// Against its parent.
    Vec2 scale;
    /// Empty for a root.
    std::string parent;
};

/// An animated figure. Its content size is zero, so children count from its origin.
///
/// Track 0 holds its last frame when it ends. Track 1 lies over it in what it keys, and clears itself when it ends.
/// What neither keys is at rest. Every change of a figure that is in sight blends briefly.
class Skeleton : public Node {
public:
    /// Without data it shows nothing, and its animations end at once.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

    /// Becomes another figure, at rest and with empty tracks.
    void setData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    const std::string& dataName() const;

    // The entry that these return is for adding listeners there and then. An unknown animation is logged and ends at
    // once.

    /// Replaces everything on the track.
    TrackEntry& play(std::string_view animation, Loop loop = Loop::Once, int track = 0);
    /// Starts when the entry before it ends (a loop: its present round), or now on an idle track.
    TrackEntry& queue(std::string_view animation, Loop loop = Loop::Once, int track = 0);
    /// Clears the tracks, takes the rest pose and plays on track 0.
    TrackEntry& restart(std::string_view animation, Loop loop = Loop::Once);

    void clearTracks();
    /// The setup pose; it also undoes `setAttachment`.
    void takeRestPose();
    /// Empty when the track is.
    std::string animationName(int track = 0) const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float factor) { timeScale_ = factor; }

    /// What a slot shows while no animation keys it; "" is nothing.
    void setAttachment(std::string_view slot, std::string_view attachment);
    /// What a slot shows now; "" is nothing.
    std::string attachment(std::string_view slot) const;
    /// Nothing, and logged, when there is no such bone.
    std::optional<BoneState> bone(std::string_view name) const;

    /// Around the pose of the last step, or the rest pose if that was taken since. A blend does not count.
    Rect boundingBox() const override;
    void draw(Canvas& canvas) const override;

protected:
    void update(float seconds) override;

private:
    using Track = std::list<TrackEntry>;

    void advance(Track& track, double seconds);
    void startBlend();
    Pose animatedPose() const;
    /// From each bone's space to the node's.
    std::vector<Transform> boneTransforms(const Pose& pose) const;

    std::shared_ptr<const SkeletonData> data_;
    std::array<Track, 2> tracks_;
    float timeScale_ = 1;
    /// The rest pose, with the attachments that were set by hand.
    Pose base_;
    /// What the tracks ask for, and what is drawn while blending there.
    Pose pose_;
    Pose shown_;
    Pose blendFrom_;
    float blendLeft_ = 0;
    bool inSight_ = false;
};

} // namespace engine
