#include "engine/skeleton/Skeleton.h"

#include "engine/base/Log.h"
#include "engine/base/Polygon.h"
#include "engine/render/Canvas.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float blendSeconds = 0.12f;
/// Keeps listeners that go on queueing empty animations from stalling the game.
constexpr int maxEventsPerStep = 32;

/// The number of the item of this name; nothing, and logged, when there is none.
template <class Named>
std::optional<int> lookUp(const std::vector<Named>& items, std::string_view name, const char* kind,
                          const SkeletonData& data)
{
    const auto found = std::ranges::find(items, name, &Named::name);
    if (found != items.end())
        return static_cast<int>(found - items.begin());
    logMissing(kind, data.name + ": " + std::string(name));
    return std::nullopt;
}

Colour colourOf(const Pose::Slot& slot)
{
    const auto byte = [&](int i) {
        return static_cast<std::uint8_t>(std::clamp(slot.colour[i], 0.0f, 1.0f) * 255 + 0.5f);
    };
    return {byte(0), byte(1), byte(2), byte(3)};
}

/// Visits what a pose shows from back to front, each picture with its way into the node's space and its colour.
void forEachPicture(const SkeletonData& data, const Pose& pose, const std::vector<Transform>& bones, const auto& visit)
{
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        if (pose.slots[i].attachment == Pose::noAttachment)
            continue;
        const SkeletonData::Slot& slot = data.slots[i];
        const SkeletonData::Attachment& shown = slot.attachments[pose.slots[i].attachment];
        if (!shown.picture.isEmpty())
            visit(shown.picture, bones[slot.bone] * Transform::translation(shown.corner), colourOf(pose.slots[i]));
    }
}

} // namespace

TrackEntry& TrackEntry::onStart(std::function<void()> listener)
{
    onStart_ = std::move(listener);
    return *this;
}

TrackEntry& TrackEntry::onEnd(std::function<void()> listener)
{
    onEnd_ = std::move(listener);
    return *this;
}

float TrackEntry::playhead() const
{
    return elapsed_ >= endsAt_ ? animation_->seconds : static_cast<float>(std::fmod(elapsed_, animation_->seconds));
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
{
    setData(std::move(data));
    startUpdates();
}

void Skeleton::setData(std::shared_ptr<const SkeletonData> data)
{
    for (Track& track : tracks_)
        track.clear();
    data_ = data ? std::move(data) : std::make_shared<SkeletonData>();
    base_ = pose_ = shown_ = data_->rest;
    blendLeft_ = 0;
    inSight_ = false;
}

const std::string& Skeleton::dataName() const
{
    return data_->name;
}

TrackEntry& Skeleton::play(std::string_view animation, Loop loop, int track)
{
    tracks_.at(track).clear();
    return queue(animation, loop, track);
}

TrackEntry& Skeleton::queue(std::string_view animation, Loop loop, int track)
{
    Track& entries = tracks_.at(track);
    if (!entries.empty() && std::isinf(entries.back().endsAt_)) {
        TrackEntry& looping = entries.back();
        const double round = looping.animation_->seconds;
        looping.endsAt_ = (std::floor(looping.elapsed_ / round) + 1) * round;
    }

    TrackEntry& entry = entries.emplace_back();
    if (const auto number = lookUp(data_->animations, animation, "animation", *data_)) {
        entry.animation_ = &data_->animations[*number];
        entry.endsAt_ = loop == Loop::Forever ? INFINITY : entry.animation_->seconds;
    }
    if (entries.size() == 1)
        startBlend();
    return entry;
}

TrackEntry& Skeleton::restart(std::string_view animation, Loop loop)
{
    clearTracks();
    takeRestPose();
    return play(animation, loop);
}

void Skeleton::clearTracks()
{
    for (Track& track : tracks_)
        track.clear();
    startBlend();
}

void Skeleton::takeRestPose()
{
    base_ = pose_ = data_->rest;
    startBlend();
}

std::string Skeleton::animationName(int track) const
{
    const Track& entries = tracks_.at(track);
    return entries.empty() || !entries.front().animation_ ? "" : entries.front().animation_->name;
}

void Skeleton::setAttachment(std::string_view slot, std::string_view attachment)
{
    const auto number = lookUp(data_->slots, slot, "slot", *data_);
    if (!number)
        return;
    const auto shown = attachment.empty() ? Pose::noAttachment
                                          : lookUp(data_->slots[*number].attachments, attachment, "attachment", *data_);
    if (shown)
        for (Pose* pose : {&base_, &pose_, &shown_})
            pose->slots[*number].attachment = *shown;
}

std::string Skeleton::attachment(std::string_view slot) const
{
    const auto number = lookUp(data_->slots, slot, "slot", *data_);
    const int shown = number ? shown_.slots[*number].attachment : Pose::noAttachment;
    return shown == Pose::noAttachment ? "" : data_->slots[*number].attachments[shown].name;
}

std::optional<BoneState> Skeleton::bone(std::string_view name) const
{
    const auto number = lookUp(data_->bones, name, "bone", *data_);
    if (!number)
        return std::nullopt;
    const Pose::Bone& local = shown_.bones[*number];
    const int parent = data_->bones[*number].parent;
    return BoneState{boneTransforms(shown_)[*number].origin, local.angle, local.scale,
                     parent < 0 ? "" : data_->bones[parent].name};
}

Rect Skeleton::boundingBox() const
{
    const Transform toParent = transform();
    std::optional<Rect> box;
    forEachPicture(*data_, pose_, boneTransforms(pose_), [&](const Picture& picture, const Transform& toNode, Colour) {
        const Rect part = (toParent * toNode)(picture.box);
        box = joined(box.value_or(part), part);
    });
    return box.value_or(Rect{position(), {}});
}

void Skeleton::draw(Canvas& canvas) const
{
    forEachPicture(*data_, shown_, boneTransforms(shown_),
                   [&](const Picture& picture, const Transform& toNode, Colour colour) {
                       canvas.drawPicture(picture, toNode, colour);
                   });
}

void Skeleton::update(float seconds)
{
    for (Track& track : tracks_)
        advance(track, seconds * timeScale_);

    shown_ = pose_ = animatedPose();
    blendLeft_ = std::max(blendLeft_ - seconds, 0.0f);
    if (blendLeft_ > 0)
        shown_.leanTowards(blendFrom_, blendLeft_ / blendSeconds);
    inSight_ = isShown() && opacity() > 0;
}

void Skeleton::advance(Track& track, double seconds)
{
    if (!track.empty())
        track.front().elapsed_ += seconds;

    // One event at a time, because a listener may have changed the track.
    for (int events = 0; events < maxEventsPerStep && !track.empty(); ++events) {
        TrackEntry& entry = track.front();
        const double overrun = entry.elapsed_ - entry.endsAt_;
        if (entry.onStart_) {
            std::exchange(entry.onStart_, nullptr)();
        } else if (overrun < 0) {
            return;
        } else if (entry.onEnd_) {
            std::exchange(entry.onEnd_, nullptr)();
        } else if (track.size() == 1 && &track == &tracks_.front()) {
            entry.elapsed_ = entry.endsAt_;
            return;
        } else {
            track.pop_front();
            if (!track.empty())
                track.front().elapsed_ = overrun;
            startBlend();
        }
    }
}

void Skeleton::startBlend()
{
    // A figure that is only now appearing starts on its first frame, not on a pose that nobody saw.
    if (inSight_) {
        blendFrom_ = shown_;
        blendLeft_ = blendSeconds;
    } else {
        shown_ = animatedPose();
        blendLeft_ = 0;
    }
}

Pose Skeleton::animatedPose() const
{
    Pose pose = base_;
    for (const Track& track : tracks_)
        if (!track.empty() && track.front().animation_)
            track.front().animation_->apply(track.front().playhead(), base_, pose);
    return pose;
}

std::vector<Transform> Skeleton::boneTransforms(const Pose& pose) const
{
    const Transform root = Transform::scaling({data_->scale, data_->scale});
    std::vector<Transform> transforms(pose.bones.size());
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        const Pose::Bone& bone = pose.bones[i];
        Transform local = Transform::rotation(-bone.angle) * Transform::scaling(bone.scale);
        local.origin = bone.place;
        const int parent = data_->bones[i].parent;
        transforms[i] = (parent < 0 ? root : transforms[parent]) * local;
    }
    return transforms;
}

} // namespace engine
