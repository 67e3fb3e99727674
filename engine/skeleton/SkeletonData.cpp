#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace engine {
namespace {

using Json = rapidjson::Value;
using Atlas = std::map<std::string, Picture>;

// In the order of their enumerations.
constexpr std::array kindNames = {"rotate", "move", "scale", "show", "alpha", "tint"};
constexpr std::array easeNames = {"smooth", "in", "out", "linear", "back", "hold"};

struct Damaged {};

void require(bool sound)
{
    if (!sound)
        throw Damaged{};
}

const Json& member(const Json& object, const char* key, bool (Json::*hasType)() const)
{
    require(object.IsObject() && object.HasMember(key) && (object[key].*hasType)());
    return object[key];
}

std::string text(const Json& object, const char* key)
{
    return member(object, key, &Json::IsString).GetString();
}

Json::ConstArray list(const Json& object, const char* key)
{
    return member(object, key, &Json::IsArray).GetArray();
}

float number(const Json& value)
{
    require(value.IsNumber() && std::abs(value.GetDouble()) < 1e6);
    return value.GetFloat();
}

float number(const Json& object, const char* key)
{
    return number(member(object, key, &Json::IsNumber));
}

Channel::Value numbers(const Json& object, const char* key)
{
    Channel::Value values{};
    require(list(object, key).Size() <= values.size());
    std::ranges::transform(list(object, key), values.begin(), [](const Json& value) { return number(value); });
    return values;
}

Vec2 point(const Json& object, const char* key)
{
    const Channel::Value values = numbers(object, key);
    return {values[0], values[1]};
}

/// The number of one of `items`; with `lowest` -1, it may stand for none.
int indexIn(const auto& items, float index, int lowest = 0)
{
    require(index >= static_cast<float>(lowest) && index < static_cast<float>(items.size()));
    return static_cast<int>(std::floor(index));
}

template <class Enum>
Enum named(const auto& names, const std::string& name)
{
    const auto found = std::ranges::find(names, name);
    require(found != names.end());
    return static_cast<Enum>(found - names.begin());
}

Atlas readAtlas(const std::string& path)
{
    std::istringstream lines(readFile(path).value_or(""));
    std::string textureName;
    float pixelsPerUnit = 0;
    require(lines >> textureName >> pixelsPerUnit && pixelsPerUnit > 0);
    const auto texture = loadTexture(std::filesystem::path(path).replace_filename(textureName));
    require(texture != nullptr);

    Atlas atlas;
    for (std::string name; lines >> name;) {
        Rect region;
        require(!(lines >> region.x >> region.y >> region.width >> region.height).fail());
        const Rect whole{{}, texture->size()};
        require(whole.contains(region.origin()) && whole.contains({region.right(), region.top()}));
        atlas[name] = Picture::fromRegion(texture, region, pixelsPerUnit);
    }
    return atlas;
}

void readBone(const Json& json, SkeletonData& data)
{
    data.bones.push_back({text(json, "name"), indexIn(data.bones, number(json, "parent"), -1)});
    data.rest.bones.push_back({point(json, "place"), number(json, "angle")});
}

void readSlot(const Json& json, const Atlas& atlas, SkeletonData& data)
{
    SkeletonData::Slot slot{text(json, "name"), indexIn(data.bones, number(json, "bone"))};
    for (const Json& picture : list(json, "pictures")) {
        SkeletonData::Attachment attachment{text(picture, "name")};
        if (picture.HasMember("corner")) {
            require(atlas.contains(attachment.name));
            attachment.picture = atlas.at(attachment.name);
            attachment.corner = point(picture, "corner");
        }
        slot.attachments.push_back(std::move(attachment));
    }
    data.rest.slots.push_back({indexIn(slot.attachments, number(json, "shows"), Pose::noAttachment)});
    data.slots.push_back(std::move(slot));
}

Channel readChannel(const Json& json, const SkeletonData& data)
{
    Channel channel;
    channel.kind = named<Channel::Kind>(kindNames, text(json, "kind"));
    const float target = number(json, "target");
    channel.target = channel.kind < Channel::Kind::Show ? indexIn(data.bones, target) : indexIn(data.slots, target);
    channel.repeats = member(json, "repeats", &Json::IsBool).GetBool();
    for (const Json& key : list(json, "keys")) {
        channel.keys.push_back(
            {number(key, "at"), numbers(key, "is"), named<Channel::Ease>(easeNames, text(key, "ease"))});
        if (channel.kind == Channel::Kind::Show) {
            float& shown = channel.keys.back().value[0];
            shown = static_cast<float>(indexIn(data.slots[channel.target].attachments, shown, Pose::noAttachment));
        }
    }
    require(!channel.keys.empty() && std::ranges::is_sorted(channel.keys, {}, &Channel::Key::time));
    return channel;
}

void readAnimation(const Json& json, SkeletonData& data)
{
    Animation animation{text(json, "name"), number(json, "seconds"), {}};
    require(animation.seconds > 0);
    for (const Json& channel : list(json, "channels"))
        animation.channels.push_back(readChannel(channel, data));
    data.animations.push_back(std::move(animation));
}

SkeletonData readSkeleton(const std::string& path, const Atlas& atlas, float scale)
{
    rapidjson::Document json;
    require(!json.Parse<rapidjson::kParseIterativeFlag>(readFile(path).value_or("").c_str()).HasParseError());

    SkeletonData data;
    data.name = std::filesystem::path(path).stem();
    data.scale = number(json, "scale") * scale;
    for (const Json& bone : list(json, "bones"))
        readBone(bone, data);
    for (const Json& slot : list(json, "slots"))
        readSlot(slot, atlas, data);
    for (const Json& animation : list(json, "animations"))
        readAnimation(animation, data);
    return data;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& jsonPath, const std::string& atlasPath,
                                                       float scale)
{
    const std::string* reading = &atlasPath;
    try {
        const Atlas atlas = readAtlas(atlasPath);
        reading = &jsonPath;
        return std::make_shared<SkeletonData>(readSkeleton(jsonPath, atlas, scale));
    } catch (const Damaged&) {
        logMissing("skeleton", *reading);
        return nullptr;
    }
}

} // namespace engine
