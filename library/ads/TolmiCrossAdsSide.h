#pragma once

#include "library/Engine.h"
#include "library/ads/Promotion.h"

namespace fair {

/// The strip along an edge of a screen with the more-games button and, once all four of their pictures have been
/// downloaded, the icons of our other apps.
class TolmiCrossAdsSide {
public:
    TolmiCrossAdsSide() = delete;

    enum Position { LEFT = 0, TOP = 1, BOTTOM = 2 };

    static void add(Layer* host, Position position, int z);

    // On a host without a panel these do nothing, and answer false or 0. A hidden panel takes no taps.
    static void setVisible(Layer* host, bool visible);
    static bool isVisible(Layer* host);
    static void setZOrder(Layer* host, int z);
    static int getZOrder(Layer* host);

    /// Where a panel added now at that edge would draw its icons.
    static promotion::IconRoom iconRoom(Position edge);
};

} // namespace fair
