/*
 * Reads rig files, a text format with one statement a line, into bones, slots and animations.
 * readLines() splits all files into words and remembers where each line stood, so that any later
 * step can report a mistake by file and line. Rig::read() first collects bones and slots, where a
 * repeated name replaces the earlier entry, and sets the other lines aside. Then parentsFirst()
 * settles the order of the bones, and readAnimations() turns the lines set aside into channels.
 * That order matters because channels refer to bones and slots by number.
 */
#include "tools/figures/Rig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>

namespace packer {
namespace {

using Words = std::vector<std::string>;

// The set that holds a kind decides whether its targets are looked up among the bones or the
// slots.
const std::set<std::string> boneChannels = {"rotate", "move", "scale"};
const std::set<std::string> slotChannels = {"show", "alpha", "tint"};
const std::set<std::string> eases = {"smooth", "in", "out", "linear", "back", "hold"};

// `words` must not be empty, since word() and its message use the first one; readLines() drops
// blank lines for this reason.
struct Line {
    Words words;
    std::string place;

    [[noreturn]] void fail(const std::string& what) const { throw Error(place, what); }

    const std::string& word(std::size_t index) const
    {
        if (index >= words.size())
            fail("\"" + words.front() + "\" needs more words");
        return words[index];
    }

    // The whole text must be a finite number: "5px", "+5", "inf" and "1e999" all fail.
    double number(const std::string& text) const
    {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail("\"" + text + "\" is not a number");
        return value;
    }
};

std::vector<Line> readLines(const std::vector<Path>& files)
{
    std::vector<Line> lines;
    for (const Path& file : files) {
        std::istringstream content(readFile(file));
        // Blank lines and comments count too, so that the number matches what an editor shows.
        int number = 1;
        for (std::string text; std::getline(content, text); ++number) {
            std::istringstream line(text.substr(0, text.find('#')));
            if (const Words words(std::istream_iterator<std::string>(line), {}); !words.empty())
                lines.push_back({words, file.string() + ":" + std::to_string(number)});
        }
    }
    return lines;
}

template <class Named>
int numberOf(const std::vector<Named>& items, const std::string& name)
{
    const auto found = std::ranges::find(items, name, &Named::name);
    return found == items.end() ? -1 : int(found - items.begin());
}

// A replacement keeps the old position, so a later file can change a slot without moving it in the
// drawing order.
template <class Named>
void addOrReplace(std::vector<Named>& items, Named item)
{
    if (const int number = numberOf(items, item.name); number >= 0)
        items[number] = std::move(item);
    else
        items.push_back(std::move(item));
}

// A "bone" gives its place in its parent and may add an angle. The other kinds give a point of the
// drawing, which is kept as the pivot because placeInParent() later overwrites the place.
Rig::Bone readBone(const Line& line)
{
    Rig::Bone bone{line.word(1), line.word(2), {line.number(line.word(3)), line.number(line.word(4))}};
    bone.source = line.place;
    bone.drawnInPlace = line.word(0) != "bone";
    if (bone.drawnInPlace)
        bone.pivot = bone.place;
    else if (line.words.size() > 5)
        bone.angle = line.number(line.word(5));
    return bone;
}

// The line must have at least `firstPicture` words. Both callers see to it by reading the word
// before that one first.
Rig::Slot readSlot(const Line& line, const std::string& bone, std::size_t firstPicture)
{
    Rig::Slot slot{line.word(1), bone, {line.words.begin() + firstPicture, line.words.end()}};
    slot.source = line.place;
    // A leading "none" means that the slot starts empty. The word is then removed, so it takes up
    // no picture number: "slot hat head none" gives the one picture "hat", hidden at rest.
    slot.emptyAtRest = !slot.pictures.empty() && slot.pictures.front() == "none";
    std::erase(slot.pictures, "none");
    if (slot.pictures.empty())
        slot.pictures.push_back(slot.name);
    return slot;
}

/// Turns a joint's point of the drawing into its place in its parent.
void placeInParent(Rig::Bone& joint, const std::vector<Rig::Bone>& bones)
{
    // Needs ancestors that are already placed in their own parents. With a root at 100,200 and a
    // child drawn at 110,180, the child's place is 10,-20. A grandchild drawn at 130,150 then
    // loses 10,-20 and 100,200, and ends at 20,-30.
    for (int i = numberOf(bones, joint.parent); i >= 0; i = numberOf(bones, bones[i].parent)) {
        // Subtracting places is right only while no ancestor turns the axes.
        if (bones[i].angle != 0)
            throw Error(joint.source, "a joint cannot hang from the turned bone \"" + bones[i].name + "\"");
        joint.place = {joint.place.x - bones[i].place.x, joint.place.y - bones[i].place.y};
    }
}

// Moves over the first bone whose parent is "-" or has already been moved, until none waits. If no
// bone qualifies, the parents left are unknown or form a circle.
std::vector<Rig::Bone> parentsFirst(std::vector<Rig::Bone> waiting)
{
    std::vector<Rig::Bone> bones;
    while (!waiting.empty()) {
        const auto next = std::ranges::find_if(
            waiting, [&](const Rig::Bone& bone) { return bone.parent == "-" || numberOf(bones, bone.parent) >= 0; });
        if (next == waiting.end())
            throw Error(waiting.front().source, "the parent \"" + waiting.front().parent + "\" leads to no root");
        if (next->drawnInPlace)
            placeInParent(*next, bones);
        bones.push_back(*next);
        waiting.erase(next);
    }
    return bones;
}

// Returns numbers in `items`, for "*" or for names with commas between them.
template <class Named>
std::vector<int> readTargets(const Line& line, const std::vector<Named>& items)
{
    std::vector<int> targets;
    if (line.word(1) == "*") {
        for (int i = 0; i < std::ssize(items); ++i)
            targets.push_back(i);
        return targets;
    }
    for (const std::string& name : split(line.word(1), ','))
        if (targets.emplace_back(numberOf(items, name)) < 0)
            line.fail("there is no \"" + name + "\" to " + line.word(0));
    return targets;
}

// The number counts from 0 in the slot's own list, so the same name can have another number in
// another slot.
double readPicture(const Line& line, const std::string& name, const Rig::Slot& slot)
{
    if (name == "none")
        return -1;
    const auto found = std::ranges::find(slot.pictures, name);
    if (found == slot.pictures.end())
        line.fail("the slot \"" + slot.name + "\" has no picture \"" + name + "\"");
    return double(found - slot.pictures.begin());
}

// Six hex digits without a "#", which readLines() would take for a comment. "ff8000" becomes 1,
// 128 / 255 and 0.
std::vector<double> readColour(const Line& line, const std::string& text)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != text.npos)
        line.fail("\"" + text + "\" is not a colour");
    const auto channel = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(2), channel(4)};
}

// Turns a value of the drawing into one for the game: rotations and the y of a move change sign,
// as y points up there. "3,4" for a move becomes 3,-4.
std::vector<double> readValues(const Line& line, const std::string& text, const Rig& rig, int target)
{
    const std::string& kind = line.word(0);
    if (kind == "show")
        return {readPicture(line, text, rig.slots[target])};
    if (kind == "tint")
        return readColour(line, text);
    if (kind == "alpha")
        return {line.number(text)};
    if (kind == "rotate")
        return {-line.number(text)};

    // A scale may be a single number, which front() and back() then both return: "2" becomes 2,2.
    const Words pair = split(text, ',');
    if (pair.size() != 2 && (kind == "move" || pair.size() != 1))
        line.fail("\"" + text + "\" is not x,y");
    return {line.number(pair.front()), line.number(pair.back()) * (kind == "move" ? -1 : 1)};
}

Rig::Channel readChannel(const Line& line, const Rig& rig, int target)
{
    Rig::Channel channel{.keys = {}, .repeats = line.words.back() == "repeat"};
    // `repeats` counts as 1 when true, which leaves the closing word "repeat" out of the keys.
    for (std::size_t i = 2; i + channel.repeats < line.words.size(); ++i) {
        Words key = split(line.word(i), ':');
        if (key.size() == 2)
            key.push_back("smooth");
        if (key.size() != 3 || !eases.contains(key[2]))
            line.fail("\"" + line.word(i) + "\" is not time:value or time:value:ease");
        const double time = line.number(key[0]);
        // The first key may not be before 0. Two keys may share a time, which allows a sudden
        // jump.
        if (time < (channel.keys.empty() ? 0 : channel.keys.back().time))
            line.fail("the key \"" + line.word(i) + "\" goes back in time");
        channel.keys.push_back({time, readValues(line, key[1], rig, target), key[2]});
    }
    if (channel.keys.empty())
        line.fail("has no keys");
    return channel;
}

// Naming an animation again without a source keeps its channels and sets a new length, so a later
// file can add to it. With a source, the channels become a copy that the next lines can override.
Rig::Animation& startAnimation(const Line& line, Rig& rig)
{
    // Checked before the map is indexed, because indexing would create the missing animation.
    if (line.words.size() > 3 && !rig.animations.contains(line.word(3)))
        line.fail("there is no animation \"" + line.word(3) + "\" to copy");
    Rig::Animation& animation = rig.animations[line.word(1)];
    if (line.words.size() > 3)
        animation = rig.animations[line.word(3)];
    animation.seconds = line.number(line.word(2));
    if (animation.seconds <= 0)
        line.fail("an animation must take some time");
    return animation;
}

void readAnimations(const std::vector<Line>& lines, Rig& rig)
{
    // Stays valid while further animations are added, as a std::map does not move its entries.
    Rig::Animation* animation = nullptr;
    for (const Line& line : lines) {
        const std::string& kind = line.word(0);
        if (kind == "animation") {
            animation = &startAnimation(line, rig);
            continue;
        }
        if (!boneChannels.contains(kind) && !slotChannels.contains(kind))
            line.fail("\"" + kind + "\" means nothing in a rig");
        if (!animation)
            line.fail("\"" + kind + "\" comes before any animation");
        // The line is read anew for each target, since picture numbers depend on the slot. A later
        // line for the same kind and target replaces the whole channel.
        for (const int target :
             boneChannels.contains(kind) ? readTargets(line, rig.bones) : readTargets(line, rig.slots))
            animation->channels[{kind, target}] = readChannel(line, rig, target);
    }
}

} // namespace

Rig Rig::read(const std::vector<Path>& files)
{
    Rig rig;
    std::vector<Line> animationLines;
    for (const Line& line : readLines(files)) {
        const std::string& kind = line.word(0);
        if (kind == "bone" || kind == "joint") {
            addOrReplace(rig.bones, readBone(line));
        } else if (kind == "slot") {
            addOrReplace(rig.slots, readSlot(line, line.word(2), 3));
        } else if (kind == "part") {
            // A part is a joint and a slot of the same name, with the pictures after the joint's
            // five words.
            addOrReplace(rig.bones, readBone(line));
            addOrReplace(rig.slots, readSlot(line, line.word(1), 5));
        } else {
            animationLines.push_back(line);
        }
    }

    // Waits until all files are read, as a later one may still replace a bone or its parent.
    rig.bones = parentsFirst(rig.bones);
    // Writing the skeleton indexes the bones with this number unchecked, so a slot without a bone
    // must stop here.
    for (const Slot& slot : rig.slots)
        if (rig.boneNumber(slot.bone) < 0)
            throw Error(slot.source, "there is no bone \"" + slot.bone + "\"");
    readAnimations(animationLines, rig);
    return rig;
}

int Rig::boneNumber(const std::string& name) const
{
    return numberOf(bones, name);
}

} // namespace packer
