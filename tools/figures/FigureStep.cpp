/*
 * Turns the drawings that have a data-rig attribute into a skeleton, an atlas text and a texture.
 * packFigures handles the drawings in parallel: each gets a Figure, which reads its rig and
 * isolates the pictures that the slots name. The figure's key covers what its output is made from,
 * and the cache gets make() to call under that key. make() finds the extent of each picture, draws
 * it, packs the frames and notes where their corners lie in the drawing. The three results travel
 * through the cache as one string and are split again at the zero bytes.
 */
#include "tools/Steps.h"
#include "tools/figures/SkeletonJson.h"
#include "tools/pictures/Atlas.h"
#include "tools/pictures/Sheet.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace packer {
namespace {

/// Where a picture is looked for, and how coarsely.
constexpr ViewBox searchBox{-1024, -1024, 2048, 2048};
constexpr int unitsPerSearchPixel = 4;

/// One drawing and its rig.
class Figure {
public:
    Figure(const Path& file, const Sheet& sheet) : file_(file), sheet_(sheet), name_(file.stem())
    {
        std::istringstream rigNames(sheet.root().attribute("data-rig").value());
        for (std::string name; rigNames >> name;)
            rigFiles_.push_back(file.parent_path() / (name + ".rig"));
        rig_ = Rig::read(rigFiles_);
        // Slots may share a picture, but it is isolated once: a second call would wrap it in
        // another group.
        for (const Rig::Slot& slot : rig_.slots)
            for (const std::string& name : slot.pictures)
                if (!pictures_.contains(name))
                    pictures_[name] = isolate(name, slot);
    }

    const std::string& name() const { return name_; }

    // Covers the rig files byte for byte, so even a changed comment in a rig gives a new key. The
    // pictures come from a sorted map, which keeps their order the same from run to run.
    Key key(const Key& code) const
    {
        Key key = code.with(name_).with(std::to_string(scale_) + " " + std::to_string(pixels_));
        for (const Path& file : rigFiles_)
            key = key.with(readFile(file));
        for (const auto& [name, element] : pictures_)
            key = key.with(sheet_.cutOut(element, searchBox));
        return key;
    }

    /// The ".json", the ".atlas" and the ".png", with a zero byte between them.
    Bytes make() const
    {
        std::vector<Frame> frames;
        std::map<std::string, Point> corners;
        for (const auto& [name, element] : pictures_)
            if (const std::optional<Area> area = pixelsAround(name)) {
                const ViewBox box{area->x / pixels_, area->y / pixels_, area->width / pixels_, area->height / pixels_};
                const Frame& frame = frames.emplace_back(name, draw(name, box, area->width, area->height));
                // The frame is cropped to what is drawn, so its offset is added back. The lower
                // edge is top plus height because y points down.
                corners[name] = {box.x + frame.left / pixels_, box.y + (frame.top + frame.image.height()) / pixels_};
            }
        // Must come before atlasText(), as packing sets each frame's x and y.
        const Image texture = packAtlas(frames, file_);
        // The texture goes last because a PNG has zero bytes of its own; the reader splits at the
        // first two only.
        return skeletonJson(rig_, scale_, corners) + '\0' + atlasText(frames) + '\0' + texture.png();
    }

private:
    double factor(const char* attribute) const
    {
        // A missing attribute counts as 1. The test is written as a negation so that NaN fails it
        // too.
        const double value = sheet_.root().attribute(attribute).as_double(1);
        if (!(value > 0 && value <= 8))
            throw Error(file_, std::string(attribute) + " must be above 0 and at most 8");
        return value;
    }

    /// Cutting out drops an element's transform, so the picture is cut out by a new group around it.
    pugi::xml_node isolate(const std::string& name, const Rig::Slot& slot) const
    {
        // Falls back to an element named "shared-" plus the name. Though const, this method
        // changes the sheet's document, since a node is a handle into it.
        pugi::xml_node element = sheet_.find(name) ? sheet_.find(name) : sheet_.find("shared-" + name);
        if (!element)
            throw Error(file_, "has no picture \"" + name + "\", which " + slot.source + " asks for");
        element.remove_attribute("display");
        // The group takes the element's place in the same parent before the element moves into it.
        pugi::xml_node group = element.parent().insert_child_before("g", element);
        group.append_move(element);
        return group;
    }

    Image draw(const std::string& picture, const ViewBox& box, int width, int height) const
    {
        return Image::fromSvg(sheet_.cutOut(pictures_.at(picture), box), width, height,
                              file_.string() + ": " + picture);
    }

    /// The atlas pixels, counted from the drawing's origin, that hold all of a picture; none when it is empty.
    std::optional<Area> pixelsAround(const std::string& picture) const
    {
        // 2048 units at 4 units a pixel make a search image of 512 by 512.
        constexpr int side = int(searchBox.width) / unitsPerSearchPixel;
        const Area found = draw(picture, searchBox, side, side).drawnArea();
        if (found.width == 1)
            return std::nullopt;
        // A picture that touches the edge of the search image may go on beyond it, so its true
        // extent is unknown.
        if (std::min(found.x, found.y) == 0 || std::max(found.x + found.width, found.y + found.height) == side)
            throw Error(file_, "\"" + picture + "\" reaches too far from the origin");
        // Rounding the start down can shift the area by almost a pixel, which the extra pixel of
        // length makes up for. With pixels_ at 0.375, a find at 251 that spans 10 covers -7.5 to
        // 7.5: it starts at -8 and gets 15 + 1 pixels, so it ends at 8.
        const auto start = [&](int at) { return int(std::floor((searchBox.x + at * unitsPerSearchPixel) * pixels_)); };
        const auto length = [&](int span) { return int(std::ceil(span * unitsPerSearchPixel * pixels_)) + 1; };
        return Area{start(found.x), start(found.y), length(found.width), length(found.height)};
    }

    Bytes atlasText(const std::vector<Frame>& frames) const
    {
        std::ostringstream text;
        text << name_ << ".png " << pixels_ << '\n';
        for (const Frame& frame : frames)
            text << frame.name << ' ' << frame.x << ' ' << frame.y << ' ' << frame.image.width() << ' '
                 << frame.image.height() << '\n';
        return text.str();
    }

    Path file_;
    // The sheet must outlive the figure, as pictures_ points into its document as well.
    const Sheet& sheet_;
    std::string name_;
    // factor() reads file_ and sheet_, so both must be declared above this field.
    double scale_ = factor("data-scale");
    double pixels_ = factor("data-pixels");
    std::vector<Path> rigFiles_;
    Rig rig_;
    std::map<std::string, pugi::xml_node> pictures_;
};

} // namespace

void packFigures(Build& build)
{
    const Key code = build.codeKey("figures").with(build.codeKey("pictures").text());
    const Bytes palette = readFile(build.assets / "pictures/palette.css");
    const std::vector<Path> files = filesIn(build.assets / "figures", ".svg");
    // The jobs share the cache and the resources, which are therefore called from several threads
    // at once; each job has its own sheet.
    inParallel(files, [&](const Path& file) {
        const Sheet sheet(file, palette);
        if (!sheet.root().attribute("data-rig"))
            return;
        const Figure figure(file, sheet);
        const Bytes made = build.cache.get(figure.key(code), [&] { return figure.make(); });
        // Both numbers point just past a zero byte. With 100 bytes of JSON and 50 of atlas text,
        // atlas is 101 and texture is 152, and the atlas text has 152 - 101 - 1 = 50 bytes.
        const std::size_t atlas = made.find('\0') + 1;
        const std::size_t texture = made.find('\0', atlas) + 1;
        const std::string path = "spine/" + figure.name();
        build.resources.add(path + ".json", made.substr(0, atlas - 1), file);
        build.resources.add(path + ".atlas", made.substr(atlas, texture - atlas - 1), file);
        build.resources.add(path + ".png", made.substr(texture), file);
    });
}

} // namespace packer
