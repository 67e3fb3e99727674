#pragma once

#include "library/Engine.h"

#include <array>

namespace fair {

/// The dimmer over a booth, with the coins that the child pays one by one. The booth adds what takes the coins, and
/// hands its touches on.
class CoinPayment : public ColourLayer {
public:
    /// How far below their places the coins, and what takes them, wait to come up.
    static constexpr Vec2 rise{0, 500};

    /// How one booth is paid. Places are in the layout area.
    struct Till {
        std::array<Vec2, 5> coinHomes;
        /// The middle of the area in which the finger must let go.
        Vec2 coinSlot;
        /// From here a coin sinks into the till, at `zInside`.
        Vec2 mouth;
        int zInside;
        Vec2 starGravity;
        /// What is heard as a coin arrives, is picked up, is accepted and passes the mouth; each may be null.
        const char* arrivalSound;
        const char* pickSound;
        const char* acceptSound;
        const char* swallowSound;
    };

    /// `onSettled` is called whenever a released coin has come to rest, at home or in the till.
    CoinPayment(const Till& till, int coinCount, std::function<void()> onSettled);

    /// Dims the booth and brings the coins up. Returns the seconds until they may be taken.
    float open();
    /// Goes out of sight once the till has had time to sink.
    void close();

    /// Whether there was a free coin under the finger.
    bool pick(Vec2 finger);
    void drag(Vec2 finger);
    void release(Vec2 finger);
    bool isPaid() const;

    /// Fades in while it rises into its place.
    static Action rising();
    /// Fades out while it sinks away.
    static Action sinking();

private:
    static constexpr int none = -1;

    void pay(Sprite& coin);
    void sendHome(Sprite& coin, Vec2 home);

    Till till;
    std::function<void()> onSettled;
    std::vector<Sprite*> coins;
    int draggedCoin = none;
    Vec2 dragOffset;
};

} // namespace fair
