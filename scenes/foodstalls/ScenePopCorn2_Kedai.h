#pragma once

#include "engine/audio/Audio.h"
#include "scenes/common/Convention.h"
#include "scenes/common/Hold.h"

#include <array>

namespace fair {

/// The popcorn stall: box after box is taken from the stack, filled and handed to the customers in two places.
class ScenePopCorn2_Kedai : public Layer {
public:
    static Scene* scene();
    ScenePopCorn2_Kedai();

private:
    friend Convention;
    enum class Phase { NoCustomer = 0, TakeBox = 1, Fill = 2, Serve = 3, HandingOver = 100 };
    /// The tag of a customer's skeleton.
    enum CustomerTag { WalkingIn = 0, Waiting = 1, Served = 100 };

    /// One of the two places at the counter.
    struct PELANGGAN_SLOT {
        /// -1 on the left, 1 on the right.
        int side = 0;
        /// The boxes ordered, and those still to be handed over.
        int jmlPesanan = 0;
        int sisaPesanan = 0;
        int karakter = -1;
        EffectId footstepSoundId = noEffect;
        Skeleton* skeleton = nullptr;
        Sprite* balonKata = nullptr;
        Sprite* iconPesanan = nullptr;
    };

    void buildCounter();
    void buildPlace(PELANGGAN_SLOT& place, int side);

    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void ButtonBackCallback(Node* sender);
    void keyPressed(Key) override { backButton->activate(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    // The child's work
    void beginPhase(Phase next);
    void takeBox();
    void pickUp(Sprite* thing, Vec2 point);
    void returnSpoon();
    void fillBox();
    void dropBox(Vec2 point);

    // The customers
    /// Brings the next customer into the place, or sends its customer away.
    void updatePelanggan(bool arrive, int slot);
    void walkIn(PELANGGAN_SLOT& place);
    void order(PELANGGAN_SLOT& place);
    void walkOff(PELANGGAN_SLOT& place);
    void handOver(PELANGGAN_SLOT& place);
    /// Counts a box that was handed over, and completes the order with the last.
    void cekJmlPesanan(int slot);

    bool frozen = false;
    int exitTarget = Convention::wayBack;
    Menu* buttonMenu = nullptr;
    Button* backButton = nullptr;

    Phase phase = Phase::NoCustomer;
    /// The customers of this visit, those still to come, and those who have left.
    int jmlPelanggan = randomInt(5, 7);
    int sisaPelanggan = jmlPelanggan;
    int pelangganSelesai = 0;
    std::vector<int> antrianKarakter;
    std::array<PELANGGAN_SLOT, 2> slots;

    Hold hold;
    ParticleSystem* dragTrail = nullptr;
    Sprite* hintPointer = nullptr;
    Sprite* stack = nullptr;
    Sprite* box = nullptr;
    Sprite* boxShadow = nullptr;
    std::vector<Sprite*> boxPopcorn;
    Sprite* spoon = nullptr;
    Sprite* spoonPopcorn = nullptr;
    Sprite* tray = nullptr;
};

} // namespace fair
