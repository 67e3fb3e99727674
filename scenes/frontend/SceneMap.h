#pragma once

#include "scenes/common/Attractions.h"
#include "scenes/common/Convention.h"

namespace fair {

/// The hub of the game: a fairground three screens wide, with twelve attractions to tap and visitors who stroll past.
class SceneMap : public Layer {
public:
    static Scene* scene();
    SceneMap();

private:
    friend Convention;

    /// An attraction's exit is `ToAttraction` plus its index.
    enum ExitTarget { ToMenu = 0, ToStarShop = 1, ToAttraction = 2 };
    /// What a visitor does next: make up its mind, or walk on.
    enum class Obah { Decide = 0, Walk = 1 };

    static constexpr int pageWidth = 1366;
    static constexpr int lastPage = 2;
    /// The container's x when the last page shows.
    static constexpr float farEnd = -pageWidth * lastPage;

    struct WAHANA_DATA {
        /// How long the title narration is given before the map closes.
        float delayNarasi;
        const char* pathNarasi;
        Sprite* iconWahana = nullptr;
    };

    struct PELANGGAN_DATA {
        /// `Asking` outlasts the request itself, until the visitor is next tapped.
        enum State { Free = 1, Asking = 10, Waving = 99 };

        float speed;
        int wahanaIndex = 0;
        State state = Free;
        Size touchSize{};
        Sprite* balon = nullptr;
        Sprite* iconBalon = nullptr;
        Skeleton* skeleton = nullptr;
        bool requestOpen = false;
    };

    struct BalloonFence {
        Sprite* fence;
        Sprite* firstString;
        Sprite* secondString;
        Sprite* red;
        Sprite* yellow;
        Sprite* blue;
    };

    /// Two pictures of one lamp: the lower shows whenever the blinking upper one does not.
    struct LampPair {
        Sprite* lower = nullptr;
        Sprite* upper = nullptr;
    };

    // Opening, input and leaving

    void buildButtons();
    void playOpening();
    void afterOpening() { unfreeze(); }
    void playClosing();
    void afterClosing();
    void onfreeze() { frozen = true; }
    void unfreeze() { frozen = false; }
    void update(float seconds) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void keyPressed(Key) override { buttonHome->activate(); }
    void ButtonHomeCallback(Node* sender);
    void ButtonDressUpCallback(Node* sender);
    void ButtonHiasanCallback(Node* sender);
    void ButtonNextCallback(Node*) { turnPage(1); }
    void ButtonPrevCallback(Node*) { turnPage(-1); }

    /// Shows the page buttons that lead somewhere, and returns the page.
    int checkPage();
    void updatePage(int page);
    void turnPage(int direction);
    /// Moves the container to `x`, or as near as the map reaches.
    static Action scrollTo(float seconds, float x);

    /// Acts on the first thing at that place of the container.
    void tapAt(Vec2 place);
    /// The reaction of a tapped attraction or balloon fence.
    void animTouchWahana(Sprite* picture);
    /// Squashes the icon, says the attraction's name and closes the map.
    Action enterAttraction(int wahanaIndex);

    void aniTitle();
    /// Plays one of the three narrations, and opens the gate `pause` seconds after it has ended.
    void narrate(float pause);
    /// Ends the narration that is playing, and every pending step of the layer with it.
    void interrupt();

    // Scenery (SceneMapLayout.cpp)

    void buildScenery();
    void buildFountain();
    void buildBalloonFences();
    LampPair addLamp(Vec2 at, int z, Action blinking);
    void buildEmitters();
    static void flyBalloons(const BalloonFence& fence);
    void celebrate();

    // The attractions (SceneMapStalls.cpp, SceneMapRides.cpp). Each builder returns its icon's root.

    void buildAttractions();
    Sprite* buildCottonCandy(bool decorated);
    Sprite* buildBarbecue(bool decorated);
    Sprite* buildClawMachine(bool decorated);
    Sprite* buildRingToss(bool decorated);
    Sprite* buildFishing(bool decorated);
    Sprite* buildFerrisWheel(bool decorated);
    Sprite* buildPopcorn(bool decorated);
    Sprite* buildHauntedHouse(bool decorated);
    Sprite* buildCarousel(bool decorated);
    Sprite* buildPedalTrain(bool decorated);
    Sprite* buildDolphinShow(bool decorated);
    Sprite* buildPirateShip(bool decorated);
    /// Sends the named horse pole through one second of the carousel's circuit, and then through the next.
    void animKudaJalan(int iconIndex, const std::string& poleName, int phase);
    void keepWheelOnStand();

    // Visitors (SceneMapVisitors.cpp)

    void buildVisitors();
    void pelangganObah(Obah mode, int n);
    void beginRequest(int n);
    void endRequest(PELANGGAN_DATA& visitor);
    void walk(int n);
    /// False when no visitor at that place of the container takes the tap.
    bool tapVisitorAt(Vec2 place);
    void greet(int n);
    void leadTo(int wahanaIndex);
    /// Keeps the visitors in depth order, and their bubbles with them.
    void arrangeVisitors();

    bool frozen = false;
    int exitTarget = ToMenu;
    Menu* buttonMenu = nullptr;
    Button* buttonDressUp = nullptr;
    Button* buttonHome = nullptr;
    Button* buttonHiasan = nullptr;
    Button* buttonNext = nullptr;
    Button* buttonPrev = nullptr;

    /// Everything that scrolls. Its tag is `Held` while a finger drags it.
    Layer* mapContainer = nullptr;
    bool isFling = false;
    float touchLastX = 0;
    float touchStartX = 0;
    int currentPage = 0;

    /// While it is set, no new narration starts.
    bool isNarasi = true;
    int idNarasi = -1;
    int idRamai = -1;

    Sprite* bgMap1 = nullptr;
    Sprite* bgMap2 = nullptr;
    Sprite* bgMap3 = nullptr;
    std::vector<BalloonFence> pagarBalon;
    LampPair lampuHias1;
    LampPair lampuHias2;
    std::vector<ParticleSystem*> partikelBalon;
    std::vector<ParticleSystem*> partikelKonfeti;

    std::vector<Ref<Sprite>> listIconWahana;
    std::vector<WAHANA_DATA> listWahana;
    Sprite* tiangKomediPutar = nullptr;
    Sprite* tiangBianglala = nullptr;
    Sprite* bunderanBianglala = nullptr;
    Sprite* porosBianglala = nullptr;
    /// Only the decorated popcorn stall has these two.
    Sprite* lampuPopCorn1 = nullptr;
    Sprite* lampuPopCorn2 = nullptr;

    static constexpr const auto& listIconBalon = attractionIcons;
    std::vector<PELANGGAN_DATA> listPelanggan;
    /// At most one visitor asks at a time.
    bool isPelangganMinta = false;
};

} // namespace fair
