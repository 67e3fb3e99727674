/*
 * Writes a rig as the JSON text that the game loads. skeletonJson() nests callbacks that all write
 * to one Json, so the order of the calls is the order of the text. Bones, slots and pictures are
 * referred to by their position in the written lists, which therefore must keep the order of the
 * rig. Places, angles and corners are turned from y down to y up here, while the values of
 * animation keys arrive already turned.
 */
#include "tools/figures/SkeletonJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace packer {
namespace {

class Json {
public:
    // Further decimals are cut off, not rounded: 0.12345 becomes 0.1234.
    Json() { writer_.SetMaxDecimalPlaces(4); }

    void put(const char* key, const std::string& text) { member(key).String(text.c_str()); }
    void put(const char* key, int number) { member(key).Int(number); }
    void put(const char* key, double number) { member(key).Double(number); }
    // A bare string literal as the value would land here, since a pointer turns into a bool before
    // it turns into a std::string.
    void put(const char* key, bool flag) { member(key).Bool(flag); }
    void put(const char* key, const std::vector<double>& numbers)
    {
        member(key).StartArray();
        for (const double number : numbers)
            writer_.Double(number);
        writer_.EndArray();
    }

    // Writes no key, so it serves for the outermost object and for the items of a list.
    void object(const auto& putMembers)
    {
        writer_.StartObject();
        putMembers();
        writer_.EndObject();
    }

    /// An object for each item.
    void list(const char* key, const auto& items, const auto& putMembers)
    {
        member(key).StartArray();
        for (const auto& item : items)
            object([&] { putMembers(item); });
        writer_.EndArray();
    }

    // The text is whole only once the outermost object is closed.
    Bytes text() const { return buffer_.GetString(); }

private:
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

    Writer& member(const char* key)
    {
        writer_.Key(key);
        return writer_;
    }

    // Must be declared before the writer, which is built on it.
    rapidjson::StringBuffer buffer_;
    Writer writer_{buffer_};
};

void putBone(Json& json, const Rig::Bone& bone, const Rig& rig)
{
    json.put("name", bone.name);
    // A root has "-" as its parent, which is found among no bones and so becomes -1.
    json.put("parent", rig.boneNumber(bone.parent));
    json.put("place", std::vector{bone.place.x, -bone.place.y});
    json.put("angle", -bone.angle);
}

void putSlot(Json& json, const Rig::Slot& slot, const Rig& rig, const std::map<std::string, Point>& corners)
{
    // Must not be -1, which Rig::read() makes sure of.
    const int bone = rig.boneNumber(slot.bone);
    const Point pivot = rig.bones[bone].pivot;
    json.put("name", slot.name);
    json.put("bone", bone);
    // Picture 0 shows at rest unless the slot starts empty.
    json.put("shows", slot.emptyAtRest ? -1 : 0);
    json.list("pictures", slot.pictures, [&](const std::string& name) {
        json.put("name", name);
        // A picture that shows nothing has no corner, and the member is left out. Otherwise the
        // corner is counted from the pivot, y up: a corner at 40,100 with the pivot at 50,80 gives
        // -10,-20. The pivot of a plain "bone" is 0,0, the origin of the drawing.
        if (const auto found = corners.find(name); found != corners.end())
            json.put("corner", std::vector{found->second.x - pivot.x, pivot.y - found->second.y});
    });
}

void putAnimation(Json& json, const std::string& name, const Rig::Animation& animation)
{
    json.put("name", name);
    json.put("seconds", animation.seconds);
    json.list("channels", animation.channels, [&](const auto& entry) {
        const auto& [subject, channel] = entry;
        json.put("kind", subject.first);
        json.put("target", subject.second);
        json.put("repeats", channel.repeats);
        json.list("keys", channel.keys, [&](const Rig::Key& key) {
            json.put("at", key.time);
            json.put("is", key.values);
            json.put("ease", key.ease);
        });
    });
}

} // namespace

Bytes skeletonJson(const Rig& rig, double scale, const std::map<std::string, Point>& corners)
{
    Json json;
    json.object([&] {
        json.put("scale", scale);
        json.list("bones", rig.bones, [&](const Rig::Bone& bone) { putBone(json, bone, rig); });
        json.list("slots", rig.slots, [&](const Rig::Slot& slot) { putSlot(json, slot, rig, corners); });
        json.list("animations", rig.animations,
                  [&](const auto& named) { putAnimation(json, named.first, named.second); });
    });
    return json.text();
}

} // namespace packer
