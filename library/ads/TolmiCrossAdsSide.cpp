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

constexpr char iconPicture[] = "internal/PanelIconAds.png";
/// The sizes that the buttons' pictures are made at.
constexpr Size madeIconButton{116, 116};
constexpr Size madeMoreButton{130, 180};

bool isRow(TolmiCrossAdsSide::Position edge)
{
    return edge == TOP || edge == BOTTOM;
}

std::string morePicture(TolmiCrossAdsSide::Position edge)
{
    return edge == BOTTOM ? "internal/MoreButton/PanelMoreGamesB.png" : "internal/MoreButton/PanelMoreGamesA.png";
}

TolmiRes::AlignType moreAlignment(TolmiCrossAdsSide::Position edge)
{
    return edge == BOTTOM ? TolmiRes::BottomLeft : TolmiRes::TopLeft;
}

/// A row along the top or the bottom of a tablet's screen is drawn smaller.
float buttonScale(TolmiCrossAdsSide::Position edge)
{
    return isRow(edge) && GlobalVar::jniIsTablet() ? 0.7f : 1;
}

/// The icons share the room below the more-games button, with the same gap above and below each.
float columnGap(float panelHeight, Size more, Size icon)
{
    return (panelHeight - more.height - iconCount * icon.height) / (iconCount + 1);
}

/// The room of one icon, in the units of its button: in a column, the strip's width and its share of the column; in a
/// row, its share of the row and the strip's thickness.
promotion::IconRoom iconRoomOf(TolmiCrossAdsSide::Position edge, float panelHeight, Size more, Size icon)
{
    const Size slot = isRow(edge) ? Size{icon.width + rowGap, thickness}
                                  : Size{thickness, icon.height + columnGap(panelHeight, more, icon)};
    return {.slot = slot, .largestScale = promotion::downloadedScale(), .buttonScale = buttonScale(edge)};
}

/// Hangs the ad mark on the button's top-left corner, sticking out by `overhang`.
void markCorner(Button* button, float scale, float overhang)
{
    button->add(promotion::adMark(scale), {.at = Vec2{-overhang, button->height() + overhang}, .anchor = Vec2{0, 1}});
}

/// Fills a new panel.
class PanelBuilder {
public:
    PanelBuilder(Layer* panel, TolmiCrossAdsSide::Position edge) : panel_(panel), edge_(edge), scale_(buttonScale(edge))
    {
        strip_ = panel->add(make<GradientLayer>(colours::black, brown(255), Vec2{1, 0}), {.opacity = 0});
        strip_->setSize({thickness, panel->height()});
        menu_ = panel->add(make<Menu>());
    }

    void addMoreButton(Layer* host)
    {
        const bool low = edge_ == BOTTOM;
        more_ = TolmiRes::createButton(
            morePicture(edge_), [host](Node*) { openMoreApps(host); }, moreAlignment(edge_), true);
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
            addPicture(icon, units[i], iconRoomOf(edge_, panel_->height(), more_->size(), iconSize));
            menu_->add(icon, {.at = isRow(edge_) ? placeInRow(i, iconSize) : placeInColumn(i, iconSize)});
            promotion::popIn(icon, 0.4f + 0.05f * i, 0.5f, scale_);
        }
        if (isRow(edge_))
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
        Button* icon = TolmiRes::createButton(iconPicture, promotion::linkOpener(unit), TolmiRes::Centre, true);
        icon->setName(unit);
        return icon;
    }

    /// The picture lies inside its slot: one that would reach beyond it is drawn smaller, in proportion.
    static void addPicture(Button* icon, const char* unit, const promotion::IconRoom& room)
    {
        Sprite* picture = TolmiCrossAds::getSprite(unit);
        picture->setScale(promotion::iconScale(picture->size(), room));
        GlobalVar::addChildNodeToButton(picture, icon, false, 0, 0);
        markCorner(icon, 0.65f, 3);
    }

    Vec2 placeInColumn(int index, Size icon) const
    {
        const float room = panel_->height() - more_->height();
        const float gap = columnGap(panel_->height(), more_->size(), icon);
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

promotion::IconRoom TolmiCrossAdsSide::iconRoom(Position edge)
{
    // As a panel added now would lay its buttons out over the window. On the first start the game's pictures may not
    // be there yet, before they are unpacked, and asking for one would have the next start unpack them again: the
    // buttons are then taken at the sizes that their pictures are made at.
    const auto sizeOf = [](const std::string& picture, TolmiRes::AlignType alignment, Size made) {
        return TolmiRes::hasLooseFile(picture) ? TolmiRes::createButton(picture, alignment, true)->size() : made;
    };
    return iconRoomOf(edge, director().view().visibleSize().height,
                      sizeOf(morePicture(edge), moreAlignment(edge), madeMoreButton),
                      sizeOf(iconPicture, TolmiRes::Centre, madeIconButton));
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
