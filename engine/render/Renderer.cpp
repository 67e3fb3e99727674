/*
 * Flattens each shown scene into a list of items, and draws those once per camera into a
 * `DrawList`. `collect` and `collectFamily` call each other down the tree, working out transforms
 * and tints on the way. A clipping node stays a single item, and its children are collected only
 * when a `Pass` reaches it, between the start and the end of its mask. `Renderer::draw` then takes
 * the finished list through the texture store, the batcher and the painter, in that order.
 */
#include "engine/render/Renderer.h"

#include "engine/nodes/Camera.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/render/Painter.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {
namespace {

/// A visible node, with all that it inherits worked out.
struct Item {
    // Points into the live tree, so items must not outlast the draw that collected them.
    const Node* node;
    Transform toWorld;
    Colour tint;
    /// Set when the node clips; its children are then not listed beside it.
    const ClippingNode* clip;
};

using Items = std::vector<Item>;

void collect(const Node& node, const Transform& parentToWorld, Colour inherited, Items& items);

/// Lists the item's node among its children.
void collectFamily(const Item& item, Items& items)
{
    const Node& node = *item.node;
    // Colour and opacity cascade separately. A node that passes on only its opacity gives its
    // children white with its own alpha.
    Colour passedOn = node.cascadesColour() ? item.tint : colours::white;
    passedOn.a = node.cascadesOpacity() ? item.tint.a : 255;

    auto child = node.childRefs().begin();
    const auto end = node.childRefs().end();
    // Relies on the children being in rising z: the loop stops at the first that is not negative.
    // Those before it lie behind the node, the rest in front.
    for (; child != end && (*child)->z() < 0; ++child)
        collect(*child->get(), item.toWorld, passedOn, items);
    // The clip is left null even for a clipping node. Otherwise drawing its content would find the
    // same clip again, without end.
    items.push_back({item.node, item.toWorld, item.tint, nullptr});
    for (; child != end; ++child)
        collect(*child->get(), item.toWorld, passedOn, items);
}

void collect(const Node& node, const Transform& parentToWorld, Colour inherited, Items& items)
{
    // What is folded flat or transparent draws nothing, but its textures are readied for when it shows.
    if (!node.isVisible())
        return;
    Colour own = node.colour();
    // The node's opacity takes the place of its colour's alpha.
    own.a = static_cast<std::uint8_t>(node.opacity());
    const Item item{&node, parentToWorld * node.transform(), modulate(own, inherited),
                    dynamic_cast<const ClippingNode*>(&node)};
    if (item.clip)
        items.push_back(item);
    else
        collectFamily(item, items);
}

void sortByGlobalZ(Items& items)
{
    // The sort must be stable, so that nodes of equal global z stay in tree order.
    std::ranges::stable_sort(items, {}, [](const Item& item) { return item.node->globalZ(); });
}

/// Draws what one camera sees.
struct Pass {
    DrawList& list;
    Transform worldToScreen;
    unsigned cameraFlag;

    void draw(const Items& items) const
    {
        for (const Item& item : items) {
            // Tested for each item by itself, so a child can show where its parent does not. A
            // clipping node that fails the test takes its whole content with it.
            if (!(item.node->cameraMask() & cameraFlag))
                continue;
            if (item.clip)
                drawClipped(item);
            else
                drawNode(item, item.tint);
        }
    }

    void drawNode(const Item& item, Colour tint) const
    {
        Canvas canvas{list, worldToScreen, item.toWorld, tint};
        item.node->draw(canvas);
    }

    // Draws the stencil in the clipping node's space, then the content through it. The content
    // goes back through `draw`, so clips can nest, and its global z sorts it only within this
    // clip. `dropMask` runs even when the content is skipped, to pair with `beginMask`.
    void drawClipped(const Item& item) const
    {
        Items stencil;
        collect(item.clip->stencil(), item.toWorld, colours::white, stencil);
        const std::optional<float> threshold = item.clip->alphaThreshold();
        // Without a threshold, -1 is passed and the stencil's parts are drawn in white, so their
        // tints play no part.
        list.beginMask(threshold.value_or(-1));
        for (const Item& part : stencil)
            drawNode(part, threshold ? part.tint : colours::white);
        if (list.endMask()) {
            Items content;
            collectFamily(item, content);
            sortByGlobalZ(content);
            draw(content);
        }
        list.dropMask();
    }
};

// Cameras are looked for among the collected items, so a hidden one, or one inside a clipping
// node, draws nothing. The default camera's pass comes last and lies over the others.
void drawScene(DrawList& list, const Scene& scene, const Transform& toScreen)
{
    Items items;
    collect(scene, {}, colours::white, items);
    sortByGlobalZ(items);
    for (const Item& item : items)
        if (const auto* camera = dynamic_cast<const Camera*>(item.node))
            Pass{list, toScreen * camera->projection() * item.toWorld.inverse(), camera->flag()}.draw(items);
    Pass{list, toScreen, Camera::defaultFlag}.draw(items);
}

/// A software driver compiles code the first time that it makes mipmaps, and again for each mix of sides that are
/// and are not powers of two. That takes several frames' time, better spent before the game begins.
void rehearseMipmaps()
{
    // Neither side, both sides, the width only, and the height only are powers of two here. Each
    // texture is gone by the end of its statement.
    for (const auto& [width, height] : {std::pair{24, 24}, {32, 32}, {32, 24}, {24, 32}})
        LiveTexture{*Texture::fromImage("rehearsal", Image::filled(width, height, colours::white))}.bind(
            Filter::Shrunken);
}

} // namespace

Renderer::Renderer() : painter_(std::make_unique<Painter>()), textures_(std::make_unique<TextureStore>())
{
    rehearseMipmaps();
}

Renderer::~Renderer() = default;

void Renderer::draw()
{
    const Rect viewport = director().view().viewport();
    const Size visible = director().view().visibleSize();
    // A viewport 1600 pixels wide that shows 800 units gives a scale of 2.
    const Transform toScreen = Transform::scaling({viewport.width / visible.width, viewport.height / visible.height});
    const Presentation presentation = director().presentation();

    DrawList list{viewport.size()};
    for (const auto& [scene, offset] : presentation.scenes)
        drawScene(list, *scene, toScreen * Transform::translation(offset));
    // A blackout of 0.5 gives 127.5, rounded to 128. The black goes over the scenes because it is
    // added after them.
    const auto black = static_cast<std::uint8_t>(std::lround(255 * std::clamp(presentation.blackout, 0.f, 1.f)));
    if (black > 0)
        Canvas{list, toScreen, {}, colours::white}.fillRect({{}, visible}, {0, 0, 0, black});

    const std::vector<const Texture*> shown = list.textures();
    std::vector<const Texture*> wanted = shown;
    wanted.insert(wanted.end(), list.waiting().begin(), list.waiting().end());
    // Must come before the batches are made: it stamps this frame's textures, so that making room
    // for one does not evict another.
    textures_->beginFrame(director().stepCount(), wanted);
    const std::vector<Batch> batches = batchesOf(list, *textures_);
    painter_->paint(viewport, batches);
    // Comes last because it works only when drawing the frame has decoded nothing.
    textures_->decodeAhead(shown, list.waiting());
    drawCalls_ = static_cast<int>(batches.size());
}

RenderStats Renderer::stats() const
{
    return {drawCalls_, textures_->liveCount(), textures_->liveBytes()};
}

} // namespace engine
