/*
 * Makes the texture packs and loose pictures of the game from the SVG sheets, once for each
 * quality. Sheets are read in parallel into one sorted list of pictures, a plan assigns these to
 * output files, and the drawings that the cache lacks are rendered before the packs are put
 * together from them. Drawings point into the list of pictures, so it must stay unchanged until
 * the last file is written. Cache keys grow from the code's key and the cut-out SVG text, so a
 * change in either makes the affected files anew.
 */
#include "tools/Steps.h"
#include "tools/pictures/Atlas.h"
#include "tools/pictures/Sheet.h"

#include <algorithm>
#include <sstream>

namespace packer {
namespace {

constexpr std::size_t packCount = 24;

// The divisor is the number of design units to a pixel, and the prefix goes into the output paths.
struct Quality {
    std::string prefix;
    int divisor;
};

const Quality qualities[] = {{"hd", 1}, {"sd", 2}};

// Box and room are in design units, and only a Drawing turns them into pixels. The key stands for
// the look at every quality; a Drawing adds its divisor.
struct Picture {
    std::string name;
    std::string pack;
    std::string source;
    std::string svg;
    ViewBox box;
    Room room;
    Key key;
};

/// A picture at one quality.
struct Drawing {
    const Picture* picture;
    int divisor;

    Key key() const { return picture->key.with(std::to_string(divisor)); }
    // Rounds up, so that a picture one unit wide keeps a pixel: at divisor 2, 1 gives 1 and 101
    // gives 51.
    int pixels(double units) const { return (int(units) + divisor - 1) / divisor; }
    Image draw() const
    {
        return Image::fromSvg(picture->svg, pixels(picture->box.width), pixels(picture->box.height),
                              picture->source + ": " + picture->name);
    }
    Room room() const
    {
        const Room& units = picture->room;
        return {pixels(units.left), pixels(units.top), pixels(units.right), pixels(units.bottom)};
    }
    Bytes stored(const Cache& cache) const
    {
        return cache.get(key(), [&] { return draw().stored(); });
    }
};

/// A file to make: a texture pack (its path has no extension) or one loose picture.
struct Output {
    FileTree* tree;
    std::string path;
    std::string source;
    std::vector<Drawing> drawings;

    Key key(const Key& code) const
    {
        // The sheet's file name counts because makePack groups frames by sheet, so a picture that
        // moves to another sheet can change the pages. Its folder is left out, which keeps the
        // listing the same wherever the assets lie.
        std::string listing;
        for (const Drawing& drawing : drawings)
            listing += Path(drawing.picture->source).filename().string() + drawing.picture->name + drawing.key().text();
        return code.with(listing);
    }
};

std::string nameOf(pugi::xml_node group, const Path& file)
{
    const std::string id = group.attribute("id").value();
    // A "data-name" replaces the whole file name, extension included. Without one, the id "star"
    // in the folder "ui" gives "ui/star.png", and a missing id leaves just ".png", which is
    // refused below.
    const std::string name = group.attribute("data-name").as_string((id + ".png").c_str());
    if (name == ".png")
        throw Error(file, "a picture has no id");
    return Path(inherited(group, "data-folder").value()) / name;
}

std::vector<Picture> readPictures(const Build& build, const Key& code)
{
    const Bytes palette = readFile(build.assets / "pictures/palette.css");
    const std::vector<Path> files = filesIn(build.assets / "pictures", ".svg");
    // Each job fills only the slot of its own sheet, so no lock is needed and the order does not
    // depend on which job ends first.
    std::vector<std::vector<Picture>> bySheet(files.size());
    runJobs(files.size(), [&](std::size_t i) {
        const Sheet sheet(files[i], palette);
        for (const pugi::xml_node group : sheet.pictures()) {
            const ViewBox box = sheet.boxOf(group);
            const Room room = sheet.roomOf(group);
            const std::string svg = sheet.cutOut(group, box);
            Key key = code.with(svg);
            if (room != Room{})
                key = key.with(group.attribute("data-room").value());
            bySheet[i].push_back(
                {nameOf(group, files[i]), inherited(group, "data-pack").value(), files[i], svg, box, room, key});
        }
    });

    std::vector<Picture> pictures;
    for (auto& sheet : bySheet)
        std::ranges::move(sheet, std::back_inserter(pictures));
    // Keys and packs follow this order. Being stable, the sort leaves pictures of the same name in
    // the order of their sheets.
    std::ranges::stable_sort(pictures, {}, &Picture::name);
    return pictures;
}

/// The packs that pictures may name, with their numbers.
std::map<std::string, std::size_t> readPackNumbers(const Path& file)
{
    std::map<std::string, std::size_t> numbers;
    // A pack's number is its position in the table, from 0, and becomes part of its file name, so
    // reordering the table renames packs.
    for (const auto& row : readTable(file))
        if (!numbers.emplace(row.front(), numbers.size()).second)
            throw Error(file, "\"" + row.front() + "\" is listed twice");
    if (numbers.size() != packCount)
        throw Error(file, "must list " + std::to_string(packCount) + " packs");
    return numbers;
}

/// The frames of all packs share one set of names; a loose file may repeat one of them.
void checkFrameNames(const std::vector<Output>& packs)
{
    std::map<std::string, const Picture*> seen;
    for (const Output& pack : packs)
        for (const Drawing& drawing : pack.drawings) {
            const Picture* picture = drawing.picture;
            // `emplace` keeps the first picture of a name and returns it. Pointers are compared
            // because the same picture turns up once per quality, which is no clash.
            if (const Picture* first = seen.emplace(picture->name, picture).first->second; first != picture)
                throw Error(picture->source, "\"" + picture->name + "\" is drawn in " + first->source + " too");
        }
}

struct Plan {
    std::vector<Output> packs;
    std::vector<Output> loose;
};

Plan planOutputs(Build& build, const std::vector<Picture>& pictures)
{
    const auto numbers = readPackNumbers(build.assets / "packs.txt");
    Plan plan;
    for (const auto& [prefix, divisor] : qualities) {
        const std::string folder = prefix + "_res/";
        // Every listed pack gets an entry before the pictures are dealt out, so one that no
        // picture names is still made.
        std::map<std::string, Output> packs;
        packs["splash"] = {&build.package, "splash/tpack/" + prefix + "_SceneSplash", "the splash's pack", {}};
        for (const auto& [name, number] : numbers)
            packs[name] = {&build.resources,
                           folder + "tpack/QuenloLobrenti-" + std::to_string(number),
                           "the pack \"" + name + "\"",
                           {}};

        // The order of the cases matters: room is refused before the loose and app cases, which
        // would drop it silently. An "app" picture has no quality in its path, so it is planned at
        // divisor 1 only; a second one would claim the same path.
        for (const Picture& picture : pictures) {
            const Drawing drawing{&picture, divisor};
            if (packs.contains(picture.pack))
                packs[picture.pack].drawings.push_back(drawing);
            else if (picture.room != Room{})
                throw Error(picture.source, "\"" + picture.name + "\" has room, which only a frame of a pack can have");
            else if (picture.pack == "loose")
                plan.loose.push_back({&build.resources, folder + picture.name, picture.source, {drawing}});
            else if (picture.pack != "app")
                throw Error(picture.source,
                            "\"" + picture.name + "\" has the unknown data-pack \"" + picture.pack + "\"");
            else if (divisor == 1)
                plan.loose.push_back({&build.package, picture.name, picture.source, {drawing}});
        }
        for (auto& [name, pack] : packs)
            plan.packs.push_back(std::move(pack));
    }
    checkFrameNames(plan.packs);
    return plan;
}

/// The pack's files, each after a line with the end of its name and its size. Kept as one result, they can never be out
/// of step.
Bytes makePack(const Output& pack, const Cache& cache)
{
    std::map<std::string, std::vector<Frame>> bySheet;
    for (const Drawing& drawing : pack.drawings)
        bySheet[drawing.picture->source].emplace_back(drawing.picture->name, Image::fromStored(drawing.stored(cache)),
                                                      drawing.room());
    std::vector<std::vector<Frame>> sheets;
    for (auto& [name, sheet] : bySheet)
        sheets.push_back(std::move(sheet));
    const auto [frames, pages] = packPages(std::move(sheets), pack.source);

    // The size lets addPack find the end of binary content, which may itself hold spaces and
    // newlines. Twelve bytes of picture start with the line ".png 12".
    const auto file = [](const std::string& ending, const Bytes& content) {
        return ending + ' ' + std::to_string(content.size()) + '\n' + content;
    };
    // The first page has the plain ending ".png"; later ones are numbered from 1, as in ".1.png".
    Bytes files = file(".plist", frameList(frames)) + file(".png", pages.front().png());
    for (std::size_t page = 1; page < pages.size(); ++page)
        files += file("." + std::to_string(page) + ".png", pages[page].png());
    return files;
}

void addPack(const Output& pack, const Bytes& made)
{
    std::istringstream files(made);
    std::string ending;
    for (std::size_t size = 0; files >> ending >> size;) {
        Bytes content(size, '\0');
        // Reading the size stops before the newline. Exactly that one character is skipped, and
        // `read` then takes the content raw, even where it begins with white space.
        files.ignore().read(content.data(), size);
        pack.tree->add(pack.path + ending, std::move(content), pack.source);
    }
}

} // namespace

void packPictures(Build& build)
{
    const Key code = build.codeKey("pictures");
    const std::vector<Picture> pictures = readPictures(build, code);
    const Plan plan = planOutputs(build, pictures);

    // Drawn beforehand, so that the pictures of a single pack keep every processor busy.
    std::vector<Drawing> missing;
    // Uses the same keys as Drawing::stored, so makePack finds these pictures in the cache later.
    for (const Output& pack : plan.packs)
        for (const Drawing& drawing : pack.drawings)
            if (!build.cache.has(drawing.key()))
                missing.push_back(drawing);
    inParallel(missing, [&](const Drawing& drawing) { drawing.stored(build.cache); });

    inParallel(plan.packs, [&](const Output& pack) {
        addPack(pack, build.cache.get(pack.key(code.with("pack")), [&] { return makePack(pack, build.cache); }));
    });
    // The words "pack" and "loose" keep the keys apart: a pack of one picture has the same listing
    // as that picture as a loose file, but other content. planOutputs gives each loose file
    // exactly one drawing.
    inParallel(plan.loose, [&](const Output& file) {
        const auto draw = [&] { return file.drawings.front().draw().png(); };
        file.tree->add(file.path, build.cache.get(file.key(code.with("loose")), draw), file.source);
    });
}

} // namespace packer
