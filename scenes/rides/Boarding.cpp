/*
 * Supplies the moves that riders share and sends them off by timers on a host node.
 */
#include "scenes/rides/Boarding.h"

namespace fair::boarding {

void callInTurn(Node& host, int riderCount, const std::function<void(int)>& send)
{
    // Of six riders, number 5 goes after 0.25 s, number 4 after 1.75 s and number 0 after 7.75 s.
    for (int turn = 0; turn < riderCount; ++turn)
        host.after(0.25f + 1.5f * turn, [=] { send(riderCount - 1 - turn); });
}

void startWalking(Skeleton& rider)
{
    rider.play("Jalan", Loop::Forever);
    rider.setTimeScale(1.3f);
}

void standInLine(Skeleton& rider)
{
    rider.setTimeScale(1.2f);
    rider.restart("Idle", Loop::Forever);
}

void greet(Skeleton& rider)
{
    rider.setTimeScale(1.2f);
    playThenLoop(rider, "Dadah");
}

Action hop()
{
    return jumpBy(0.15f, {}, 15);
}

} // namespace fair::boarding
