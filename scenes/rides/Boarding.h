#pragma once

#include "scenes/common/Riders.h"

#include <algorithm>

// What the Ferris wheel and the pirate ship do alike as their riders walk up to a platform, the last one first.
namespace fair::boarding {

enum RiderState { Waiting = 0, OnPlatform = 1, Dragged = 99, Seated = 100, JumpingIn = 101 };

/// Where riders wait out of sight.
inline constexpr Vec2 offStage{-200, 66};
inline constexpr float walkingSpeed = 250;

/// Has `send` called with each rider's index, a second and a half apart.
void callInTurn(Node& host, int riderCount, const std::function<void(int)>& send);

void startWalking(Skeleton& rider);
/// The rider stands still on a waiting spot.
void standInLine(Skeleton& rider);
/// The rider waves to the child, then stands still.
void greet(Skeleton& rider);

/// The little bounce after a fall.
Action hop();

int seatedCount(const auto& riders)
{
    return static_cast<int>(std::ranges::count_if(riders, [](const auto& rider) { return rider.state == Seated; }));
}

/// Has `send` called at once with the index of each rider who still needs a seat.
void moveUp(const auto& riders, const std::function<void(int)>& send)
{
    for (int i = static_cast<int>(riders.size()) - 1; i >= 0; --i)
        if (riders[i].state == Waiting || riders[i].state == OnPlatform)
            send(i);
}

} // namespace fair::boarding
