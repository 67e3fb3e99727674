#include "engine/web/PageRecord.h"

#include "engine/base/Polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Farther than any page reaches.
constexpr Rect everywhere{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};

Rect moved(Rect rect, Vec2 by)
{
    return {rect.origin() + by, rect.size()};
}

RoundedBox moved(RoundedBox box, Vec2 by)
{
    box.rect = moved(box.rect, by);
    return box;
}

/// The copies of a background picture that reach into an area: the first of them, and how many there are across and
/// down, which are counted without being made.
struct TileGrid {
    Rect first;
    int columns = 0;
    int rows = 0;

    int count() const { return std::min(columns * rows, PageRecord::maxTiles); }
    Rect at(int i) const
    {
        return {first.origin() + Vec2{i % columns * first.width, i / columns * first.height}, first.size()};
    }
};

TileGrid tilesOf(const PageRecord::Tiles& tiles, const Rect& area)
{
    Rect first = tiles.first;
    if (first.width <= 0 || first.height <= 0)
        return {};
    // A copy is drawn no smaller than the least tile, its sides in proportion, so that what a window holds of them
    // is bounded whatever size the page asks for.
    const float grown = std::max({tiles.across ? PageRecord::minTileSide / first.width : 1.f,
                                  tiles.down ? PageRecord::minTileSide / first.height : 1.f, 1.f});
    first.width *= grown;
    first.height *= grown;
    if (tiles.across)
        first.x += std::floor((area.x - first.x) / first.width) * first.width;
    if (tiles.down)
        first.y += std::floor((area.y - first.y) / first.height) * first.height;

    const auto count = [](float span, float tile) {
        return static_cast<int>(std::clamp<float>(std::ceil(span / tile), 0, PageRecord::maxTiles));
    };
    return {first, tiles.across ? count(area.right() - first.x, first.width) : 1,
            tiles.down ? count(area.top() - first.y, first.height) : 1};
}

} // namespace

void PageRecord::pushClip(const Rect& box)
{
    clips_.push_back(overlapOf(clips_.empty() ? everywhere : clips_.back(), box));
}

void PageRecord::popClip()
{
    if (!clips_.empty())
        clips_.pop_back();
}

void PageRecord::add(Shape shape, const Rect& reach, bool isRoot)
{
    const Rect clip = clips_.empty() ? everywhere : clips_.back();
    // A border is painted out to the hole inside it, which a border wider than its box puts far past the box.
    const auto* stroke = std::get_if<Stroke>(&shape);
    const Rect painted = stroke ? PagePainter::reachOf(stroke->box, stroke->edges) : reach;
    const Rect cut = isRoot ? everywhere : overlapOf(painted, clip);
    if (cut.width > 0 && cut.height > 0)
        items_.push_back({std::move(shape), cut, clip, isRoot});
}

void PageRecord::addLink(std::span<const Rect> boxes, std::string url)
{
    const auto address = static_cast<std::uint32_t>(addresses_.size());
    for (const Rect& box : boxes)
        if (box.width > 0 && box.height > 0)
            links_.emplace_back(box, address);
    if (!links_.empty() && links_.back().second == address)
        addresses_.push_back(std::move(url));
}

void PageRecord::addName(std::string name, float y)
{
    names_.emplace(std::move(name), y);
}

void PageRecord::finish()
{
    clips_.clear();
    byTop_.resize(items_.size());
    for (std::uint32_t i = 0; i < byTop_.size(); ++i)
        byTop_[i] = i;
    std::ranges::stable_sort(byTop_, {}, [&](std::uint32_t i) { return items_[i].reach.y; });
    reachEnd_.assign(4 * std::max<std::size_t>(items_.size(), 1), 0);
    if (!items_.empty())
        index(1, 0, items_.size());
}

float PageRecord::index(std::size_t node, std::size_t first, std::size_t last)
{
    if (last - first == 1)
        return reachEnd_[node] = items_[byTop_[first]].reach.top();
    const std::size_t middle = (first + last) / 2;
    return reachEnd_[node] = std::max(index(2 * node, first, middle), index(2 * node + 1, middle, last));
}

void PageRecord::collect(std::size_t node, std::size_t first, std::size_t last, std::size_t limit, float top,
                         std::vector<std::uint32_t>& found) const
{
    if (first >= limit || reachEnd_[node] <= top)
        return;
    if (last - first == 1)
        return found.push_back(byTop_[first]);
    const std::size_t middle = (first + last) / 2;
    collect(2 * node, first, middle, limit, top, found);
    collect(2 * node + 1, middle, last, limit, top, found);
}

std::string PageRecord::linkAt(Vec2 point) const
{
    const auto link = std::ranges::find_if(links_.rbegin(), links_.rend(),
                                           [&](const auto& link) { return link.first.contains(point); });
    return link == links_.rend() ? "" : addresses_[link->second];
}

float PageRecord::placeOf(const std::string& name) const
{
    const auto place = names_.find(name);
    return place == names_.end() ? 0 : place->second;
}

namespace {

/// The draw calls of a frame as the renderer gathers them: a shape joins the last call of its texture unless a call
/// of another texture since then lies where it does. Only the last few calls are looked back at.
class DrawCalls {
public:
    void add(const void* texture, const Rect& part)
    {
        for (auto call = calls_.rbegin(); call != calls_.rend() && call - calls_.rbegin() < lookBack; ++call) {
            if (call->texture == texture) {
                call->bounds = joined(call->bounds, part);
                return;
            }
            if (call->bounds.intersects(part))
                break;
        }
        calls_.push_back({texture, part});
    }
    std::size_t count() const { return calls_.size(); }

private:
    static constexpr std::ptrdiff_t lookBack = 8;
    struct Call {
        const void* texture;
        Rect bounds;
    };
    std::vector<Call> calls_;
};

/// What a shape is drawn with, first and last: a picture's texture, the sheets of words, or plain colour, which the
/// lines over a word are drawn in.
std::pair<const void*, const void*> texturesOf(const PageRecord::Shape& shape)
{
    static constexpr char words = 0;
    return std::visit(
        [&]<class Kind>(const Kind& shape) -> std::pair<const void*, const void*> {
            if constexpr (std::is_same_v<Kind, PageRecord::Picture> || std::is_same_v<Kind, PageRecord::Tiles>)
                return {shape.texture.get(), shape.texture.get()};
            else if constexpr (std::is_same_v<Kind, PageRecord::Word>)
                return {&words, shape.font->lines().under || shape.font->lines().through ? nullptr : &words};
            else
                return {nullptr, nullptr};
        },
        shape);
}

} // namespace

std::vector<std::uint32_t> PageRecord::shownIn(const Rect& window) const
{
    std::vector<std::uint32_t> found;
    if (items_.empty())
        return found;
    const auto below =
        std::ranges::upper_bound(byTop_, window.top(), {}, [&](std::uint32_t i) { return items_[i].reach.y; });
    collect(1, 0, items_.size(), static_cast<std::size_t>(below - byTop_.begin()), window.y, found);
    std::ranges::sort(found);

    // Each shape is weighed by what painting it would emit, with the window where the frame draws it. What a page
    // piles past the budget is left out, from the first shape that does not fit: once there, the rest is not even
    // weighed.
    const double budget = maxWindowsCovered * static_cast<double>(window.width) * window.height;
    PagePainter weigher({{}, window.size()});
    DrawCalls calls;
    std::size_t kept = 0;
    for (const std::uint32_t i : found) {
        const Rect part = overlapOf(items_[i].reach, window);
        if (part.width <= 0 || part.height <= 0)
            continue;
        paint(weigher, items_[i], Vec2{} - window.origin(), nullptr);
        const auto [first, last] = texturesOf(items_[i].shape);
        calls.add(first, part);
        if (last != first)
            calls.add(last, part);
        if (weigher.weight().pixels > budget || weigher.weight().quads > maxQuadsDrawn || calls.count() > maxDrawCalls)
            break;
        found[kept++] = i;
    }
    found.resize(kept);
    return found;
}

void PageRecord::paint(PagePainter& painter, const Item& item, Vec2 offset, WordAtlas* words) const
{
    painter.pushClip(moved(item.clip, offset));
    std::visit(
        [&]<class Kind>(const Kind& shape) {
            if constexpr (std::is_same_v<Kind, Fill>) {
                painter.fill(item.isRoot ? RoundedBox{painter.clip()} : moved(shape.box, offset), shape.colour);
            } else if constexpr (std::is_same_v<Kind, Stroke>) {
                painter.stroke(moved(shape.box, offset), shape.edges);
            } else if constexpr (std::is_same_v<Kind, Picture>) {
                painter.paint(shape.texture.get(), moved(shape.place, offset), moved(shape.within, offset));
            } else if constexpr (std::is_same_v<Kind, Tiles>) {
                const RoundedBox within = item.isRoot ? RoundedBox{painter.clip()} : moved(shape.within, offset);
                Tiles tiles = shape;
                tiles.first = moved(shape.first, offset);
                const TileGrid grid = tilesOf(tiles, painter.clip());
                // Past the budget, the frame leaves the shape out: the rest of its copies need not be weighed.
                for (int tile = 0; tile < grid.count() && painter.weight().quads <= maxQuadsDrawn; ++tile)
                    painter.paint(shape.texture.get(), grid.at(tile), within);
            } else {
                shape.font->paint(painter, words, shape.setting, moved(shape.box, offset), shape.colour);
            }
        },
        item.shape);
    painter.popClip();
}

void PageRecord::draw(Canvas& canvas, const Rect& window, WordAtlas& words) const
{
    // The page is drawn with the window's corner at the origin, as the pixels of the screen fall.
    PagePainter painter(canvas, {{}, window.size()});
    for (const std::uint32_t i : shownIn(window))
        paint(painter, items_[i], Vec2{} - window.origin(), &words);
}

} // namespace engine
