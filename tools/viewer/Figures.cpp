// Draws figures through the engine into a PNG; see assets/figures/README.md.

#include "engine/base/Log.h"
#include "engine/nodes/ColourLayer.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/render/Offscreen.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

using namespace engine;

namespace {

constexpr const char* usage =
    "usage: figures OUT.png [--marks] [--scale S] [--frames N] [FIGURE... | --strip FIGURE [ANIMATION...]]";
constexpr Size largestSheet{2000, 4000};
constexpr float margin = 12;
constexpr float captionHeight = 40;
constexpr int figuresInARow = 7;

const std::filesystem::path resources = FUNFAIR_RESOURCES;

// The names are figures on a sheet, where none means every figure. For a strip the first is the
// figure and the rest are its animations, and only there does the number of frames count.
struct Options {
    std::string output;
    std::vector<std::string> names;
    bool strip = false;
    bool marks = false;
    /// 0 shows each figure at the size it is drawn in.
    float scale = 0;
    int frames = 8;
};

/// A figure that stands still, and what is written under it.
struct Cell {
    Skeleton* figure;
    std::string caption;
};

using Row = std::vector<Cell>;

/// A figure at one moment of an animation.
class Still : public Skeleton {
public:
    // Plays the animation first, so that the single update can carry it to `seconds`. Without an
    // animation nothing is played.
    Still(std::shared_ptr<const SkeletonData> data, const Animation* animation, float seconds)
        : Skeleton(std::move(data))
    {
        if (animation)
            play(animation->name);
        update(seconds);
        stopUpdates();
    }
};

Options readOptions(const std::vector<std::string>& words)
{
    Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An option that lacks its value falls through to the test for a leading dash, and so
        // shows the usage.
        const bool hasValue = i + 1 < words.size();
        if (words[i] == "--strip")
            options.strip = true;
        else if (words[i] == "--marks")
            options.marks = true;
        else if (words[i] == "--scale" && hasValue)
            options.scale = std::stof(words[++i]);
        else if (words[i] == "--frames" && hasValue)
            options.frames = std::stoi(words[++i]);
        else if (words[i].starts_with('-'))
            throw std::runtime_error(usage);
        else if (options.output.empty())
            options.output = words[i];
        else
            options.names.push_back(words[i]);
    }
    // A missing output is caught here as well, since an empty name does not end in .png.
    if (!options.output.ends_with(".png") || options.frames < 1 || (options.strip && options.names.empty()))
        throw std::runtime_error(usage);
    return options;
}

std::shared_ptr<const SkeletonData> load(const std::string& name, float scale)
{
    const std::string path = resources / "spine" / name;
    const auto data = SkeletonData::load(path + ".json", path + ".atlas", scale > 0 ? scale : 1);
    if (!data)
        throw std::runtime_error("there is no figure \"" + name + "\"");
    // With no scale asked for, the first load at 1 only serves to learn the data's own scale, and
    // the second undoes it: a scale of 0.5 is loaded again at 2. The recursion ends there, because
    // the new scale is above 0.
    return scale > 0 ? data : load(name, 1 / data->scale);
}

std::vector<Row> sheetRows(const Options& options)
{
    std::vector<std::string> names = options.names;
    if (names.empty()) {
        for (const auto& file : std::filesystem::directory_iterator(resources / "spine"))
            if (file.path().extension() == ".json")
                names.push_back(file.path().stem());
        // Directory order is unspecified; sorting keeps the sheet's order the same between runs.
        std::ranges::sort(names);
    }

    std::vector<Row> rows;
    for (const std::string& name : names) {
        // Fifteen figures make rows of 7, 7 and 1.
        if (rows.empty() || rows.back().size() == figuresInARow)
            rows.emplace_back();
        const auto data = load(name, options.scale);
        // A figure without an "Idle" animation is still shown, with nothing played.
        const auto idle = std::ranges::find(data->animations, "Idle", &Animation::name);
        rows.back().push_back({make<Still>(data, idle == data->animations.end() ? nullptr : &*idle, 0), name});
    }
    return rows;
}

std::vector<Row> stripRows(const Options& options)
{
    const auto data = load(options.names.front(), options.scale);
    std::vector<std::string> wanted(options.names.begin() + 1, options.names.end());
    if (wanted.empty())
        std::ranges::transform(data->animations, std::back_inserter(wanted), &Animation::name);

    std::vector<Row> rows;
    for (const std::string& name : wanted) {
        const auto animation = std::ranges::find(data->animations, name, &Animation::name);
        if (animation == data->animations.end())
            throw std::runtime_error(data->name + " has no animation \"" + name + "\"");
        Row& row = rows.emplace_back();
        for (int i = 0; i < options.frames; ++i) {
            // Dividing by one less than the count puts the first still at the start and the last
            // at the very end: 5 frames of a 2 s animation fall at 0, 0.5, 1, 1.5 and 2. The max()
            // avoids dividing by 0 for a single frame.
            const float seconds = animation->seconds * i / std::max(options.frames - 1, 1);
            row.push_back({make<Still>(data, &*animation, seconds), format("%s %.2f", name.c_str(), seconds)});
        }
    }
    return rows;
}

// Draws the bounding box in blue and a red cross at the figure's origin. The box is in the
// figure's coordinates, which the cell shares because the figure is added to it without an offset.
void mark(Node& cell, const Rect& box)
{
    constexpr Colour red{220, 30, 60};
    constexpr Colour blue{40, 90, 220};
    DrawNode* lines = cell.add(make<DrawNode>());
    const Vec2 corners[] = {box.origin(), {box.right(), box.y}, {box.right(), box.top()}, {box.x, box.top()}};
    for (int i = 0; i < 4; ++i)
        lines->drawLine(corners[i], corners[(i + 1) % 4], 1.5f, blue);
    lines->drawLine({-12, 0}, {12, 0}, 3, red);
    lines->drawLine({0, -12}, {0, 12}, 3, red);
}

/// Hangs a row from `top` with its origins on one line, and returns the room that it takes.
Size layOut(Node& sheet, const Row& row, float top, bool marks)
{
    // The tallest reach above the origin and the deepest below it, over the row. Starting from 0
    // keeps the origin line inside the row even when every box lies to one side of it.
    float above = 0, below = 0;
    for (const Cell& cell : row) {
        above = std::max(above, cell.figure->boundingBox().top());
        below = std::max(below, -cell.figure->boundingBox().y);
    }

    const TextStyle style{
        .font = resources / "fonts/Tulisora.ttf", .size = 16, .align = Align::Centre, .colour = colours::black};
    float x = margin;
    // Copies each cell, so the caption can grow here while the row stays as it was.
    for (auto [figure, caption] : row) {
        const Rect box = figure->boundingBox();
        if (marks)
            caption += format("\n%.0f x %.0f at (%.0f, %.0f)", box.width, box.height, box.x, box.y);
        Label* label = make<Label>(caption, style);
        const float width = std::max(box.width, label->width());
        // Centres the box, not the origin, in its column: at x = 12 with a width of 100 and a box
        // centre of 10, the origin goes to 52 and the box centre to 62. The height is the same for
        // the whole row, which lines up the origins.
        Node* cell = sheet.add(make<Node>(), {.at = Vec2{x + width / 2 - box.centre().x, top - margin - above}});
        cell->add(figure);
        cell->add(label, {.at = Vec2{box.centre().x, -below - captionHeight / 2}});
        if (marks)
            mark(*cell, box);
        x += width + margin;
    }
    // The last step has already added the right margin to x.
    return {x, margin + above + below + captionHeight};
}

bool draw(const std::vector<Row>& rows, const Options& options)
{
    Node* sheet = make<Node>();
    // Not 0, since the room is a divisor below even when there are no rows.
    Size room{1, 1};
    for (const Row& row : rows) {
        // Rows hang downwards from 0 into negative heights; the sheet is later placed at the top
        // edge of the picture to bring them into view.
        const Size taken = layOut(*sheet, row, -room.height, options.marks);
        room = {std::max(room.width, taken.width), room.height + taken.height};
    }

    // Shrinks a sheet that is too large but never enlarges one: a room of 4000 x 1000 gives 0.5
    // and a picture of 2000 x 500.
    const float fit = std::min({1.0f, largestSheet.width / room.width, largestSheet.height / room.height});
    const Size pixels{std::ceil(room.width * fit), std::ceil(room.height * fit)};
    director().view().setScreenSize(pixels);
    director().view().setDesignResolution(pixels, ResolutionPolicy::ShowAll);

    Scene* scene = make<Scene>();
    scene->add(make<ColourLayer>(Colour{208, 232, 240}));
    scene->add(sheet, {.at = Vec2{0, pixels.height}, .scale = fit});
    director().replaceScene(scene);
    director().step();
    // The result is kept so that the director is reset whether or not saving worked.
    const bool saved = Offscreen().savePng(options.output);
    director().reset();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = readOptions({argv + 1, argv + argc});
        // A picture that could not be saved ends with 1, as an exception does, but prints nothing
        // here.
        return draw(options.strip ? stripRows(options) : sheetRows(options), options) ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
