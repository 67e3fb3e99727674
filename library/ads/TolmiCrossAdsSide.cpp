#include "library/ads/TolmiCrossAdsSide.h"

#include "library/GlobalVar.h"
#include "library/Routes.h"
#include "library/TolmiAudio.h"
#include "library/TolmiRes.h"
#include "library/ads/Promotion.h"
#include "library/ads/TolmiCrossAds.h"

#include <algorithm>

namespace fair {
namespace {

using enum TolmiCrossAdsSide::Position;

constexpr char panelName[] = "SIDE_ADS";
constexpr auto& units = promotion::iconUnits;
constexpr int iconCount = units.size();
constexpr float thickness = 130;
/// Between the icons of a row.
constexpr float rowGap = 20;
constexpr std::uint8_t stripOpacity = 155;

constexpr Colour brown(std::uint8_t alpha)
{
    return {102, 51, 51, alpha};
}

std::string moreIcon(int number)
{
    return format("internal/MoreButton/IconMore%d.png", number);
}

void openMoreApps(Layer* host)
{
    TolmiAudio::stopAllEffects();
    playEffect("sfx/touch");
    GlobalVar::layerCleanup(host);
    director().replaceScene(routes::moreApps(), Transition::fade());
}

void addCyclingIcon(Button* button)
{
    Sprite* icon = TolmiRes::createSprite(moreIcon(1), true);
    if (icon->width() > 0)
        icon->setScale(100 / icon->width());
    GlobalVar::addChildNodeToButton(icon, button, false, -2, 23);

    const auto next = [icon](int number) {
        return sequence(delay(1), call([icon, number] { TolmiRes::initSprite(icon, moreIcon(number), true); }));
    };
    icon->run(forever(next(2), next(3), next(1)));
}

/// Hangs the ad mark on the button's top-left corner, sticking out by `overhang`.
void markCorner(Button* button, float scale, float overhang)
{
    button->add(promotion::adMark(scale), {.at = Vec2{-overhang, button->height() + overhang}, .anchor = Vec2{0, 1}});
}

/// Fills a new panel.
class PanelBuilder {
public:
    PanelBuilder(Layer* panel, TolmiCrossAdsSide::Position edge)
        : panel_(panel), edge_(edge), scale_(isRow() && GlobalVar::jniIsTablet() ? 0.7f : 1)
    {
        strip_ = panel->add(make<GradientLayer>(colours::black, brown(255), Vec2{1, 0}), {.opacity = 0});
        strip_->setSize({thickness, panel->height()});
        menu_ = panel->add(make<Menu>());
    }

    void addMoreButton(Layer* host)
    {
        const bool low = edge_ == BOTTOM;
        more_ = TolmiRes::createButton(
            low ? "internal/MoreButton/PanelMoreGamesB.png" : "internal/MoreButton/PanelMoreGamesA.png",
            [host](Node*) { openMoreApps(host); }, low ? TolmiRes::BottomLeft : TolmiRes::TopLeft, true);
        const Vec2 half = more_->size().centre() * scale_;
        menu_->add(more_, {.at = Vec2{half.x, low ? half.y : panel_->height() - half.y}});
        addCyclingIcon(more_);
        markCorner(more_, 0.75f, 0);
    }

    void addIcons()
    {
        Size iconSize;
        for (int i = 0; i < iconCount; ++i) {
            Button* icon = makeIcon(units[i]);
            iconSize = icon->size();
            addPicture(icon, units[i], isRow() ? slotInRow(iconSize) : slotInColumn(iconSize));
            menu_->add(icon, {.at = isRow() ? placeInRow(i, iconSize) : placeInColumn(i, iconSize)});
            promotion::popIn(icon, 0.4f + 0.05f * i, 0.5f, scale_);
        }
        if (isRow())
            layStripFlat(iconSize);
        strip_->run(sequence(delay(0.15f), fadeTo(0.26f, stripOpacity)));
    }

    void slideIn()
    {
        const Vec2 way = inward() * thickness;
        panel_->shift(-way);
        panel_->run(sequence(delay(0.25f), sineOut(moveBy(0.15f, way))));
    }

private:
    bool isRow() const { return edge_ == TOP || edge_ == BOTTOM; }

    Vec2 inward() const
    {
        switch (edge_) {
        case LEFT: return {1, 0};
        case TOP: return {0, -1};
        case BOTTOM: return {0, 1};
        }
        return {};
    }

    static Button* makeIcon(const char* unit)
    {
        Button* icon =
            TolmiRes::createButton("internal/PanelIconAds.png", promotion::linkOpener(unit), TolmiRes::Centre, true);
        icon->setName(unit);
        return icon;
    }

    /// The picture lies inside its slot: one that would reach beyond it is drawn smaller, in proportion.
    static void addPicture(Button* icon, const char* unit, Size slot)
    {
        Sprite* picture = TolmiCrossAds::getSprite(unit);
        float scale = promotion::downloadedScale();
        if (picture->width() > 0 && picture->height() > 0)
            scale = std::min({scale, slot.width / picture->width(), slot.height / picture->height()});
        picture->setScale(scale);
        GlobalVar::addChildNodeToButton(picture, icon, false, 0, 0);
        markCorner(icon, 0.65f, 3);
    }

    /// The room of one icon, in the units of its button: the strip's width, and its share of the column.
    Size slotInColumn(Size icon) const { return {thickness, icon.height + columnGap(icon)}; }
    /// Its share of the row, and the strip's thickness.
    static Size slotInRow(Size icon) { return {icon.width + rowGap, thickness}; }

    float columnGap(Size icon) const
    {
        return (panel_->height() - more_->height() - iconCount * icon.height) / (iconCount + 1);
    }

    /// The icons share the room below the more-games button, with the same gap above and below each.
    Vec2 placeInColumn(int index, Size icon) const
    {
        const float room = panel_->height() - more_->height();
        const float gap = columnGap(icon);
        return {thickness / 2, room - gap - icon.height / 2 - index * (icon.height + gap)};
    }

    Vec2 placeInRow(int index, Size icon) const
    {
        const float x = (more_->width() + rowGap + icon.width / 2 + index * (icon.width + rowGap)) * scale_;
        const float inset = thickness * scale_ / 2;
        return {x, edge_ == TOP ? panel_->height() - inset : inset};
    }

    void layStripFlat(Size icon)
    {
        strip_->setSize(Size{more_->width() + (icon.width + rowGap) * iconCount, thickness} * scale_);
        if (edge_ == TOP)
            strip_->setY(panel_->height() - strip_->height());
        Node* tail = strip_->add(make<GradientLayer>(brown(stripOpacity), brown(0), Vec2{1, 0}),
                                 {.at = Vec2{strip_->width(), 0}});
        tail->setSize({2 * rowGap * scale_, strip_->height()});
    }

    Layer* panel_;
    TolmiCrossAdsSide::Position edge_;
    float scale_;
    Layer* strip_ = nullptr;
    Menu* menu_ = nullptr;
    Button* more_ = nullptr;
};

} // namespace

void TolmiCrossAdsSide::add(Layer* host, Position position, int z)
{
    Layer* panel =
        host->add(make<Layer>(), {.at = Vec2{-host->x(), GlobalVar::relativeSize.y}, .z = z, .name = panelName});
    PanelBuilder builder(panel, position);
    builder.addMoreButton(host);
    if (std::ranges::all_of(units, TolmiCrossAds::isLoaded)) {
        builder.addIcons();
        builder.slideIn();
    }
}

void TolmiCrossAdsSide::setVisible(Layer* host, bool visible)
{
    if (Node* panel = host->childNamed(panelName))
        panel->setVisible(visible);
}

bool TolmiCrossAdsSide::isVisible(Layer* host)
{
    const Node* panel = host->childNamed(panelName);
    return panel && panel->isVisible();
}

void TolmiCrossAdsSide::setZOrder(Layer* host, int z)
{
    if (Node* panel = host->childNamed(panelName))
        panel->setZ(z);
}

int TolmiCrossAdsSide::getZOrder(Layer* host)
{
    const Node* panel = host->childNamed(panelName);
    return panel ? panel->z() : 0;
}

} // namespace fair
