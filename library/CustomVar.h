#pragma once

#include <array>
#include <string>
#include <vector>

namespace fair {

/// The eleven children, and what one step of an attraction leaves for the next. A value stays until it is written
/// again. Main thread only.
class CustomVar {
public:
    CustomVar() = delete;

    /// A character index runs from 0 to one below this.
    static constexpr int characterCount = 11;
    using CharacterTable = std::array<std::string, characterCount>;

    /// The children's skeletons.
    static inline const CharacterTable pathKarakter{
        "Sefa", "Ardo", "TopaRindi", "Hembo", "Lirsa", "BenuKalvar", "Fenya", "Pako", "Wulis", "Dasrin", "Ovo",
    };
    /// Their voices, as in "sfx/chara_sefa_senang".
    static inline const CharacterTable pathKarakterVoice{
        "sefa", "ardo", "topa_rindi", "hembo", "lirsa", "benu", "fenya", "pako", "wulis", "dasrin", "ovo",
    };
    /// The pictures of their hands.
    static inline const CharacterTable pathKarakterTangan{
        "TanganBaby.png",  "TanganArdo.png", "TanganBaby.png", "TanganBaby.png", "TanganLirsa.png", "TanganBaby.png",
        "TanganFenya.png", "TanganPako.png", "TanganBaby.png", "TanganBaby.png", "TanganOvo.png",
    };

    /// The character indices of this visit's riders, in the order of their queue.
    static inline std::vector<int> ANTRIAN_PELANGGAN;
    /// The fish caught for the dolphin show, "Ikan1" to "Ikan5".
    static inline std::vector<std::string> listIkan;

    /// What the haunted-house run and its challenges tell one another.
    enum ChallengeState {
        CHALLENGE_NONE = 0,
        CHALLENGE_READY = 1,
        CHALLENGE_LEFT = 88,
        CHALLENGE_WON = 99,
        CHALLENGE_HANDLED = 100,
        CHALLENGE_RUNNING = 101,
    };
    static inline int CHALLENGE_STATE = CHALLENGE_NONE;

    /// The cotton-candy customer, or the child who walks through the haunted house.
    static inline int CURRENT_CHARA = -1;
    /// The cotton-candy order.
    static inline int CURRENT_FLAVOUR = -1;
    static inline int CURRENT_SHAPE = -1;
};

} // namespace fair
