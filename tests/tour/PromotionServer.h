#pragma once

#include "tests/loopback/LoopbackServer.h"

#include <optional>
#include <string>
#include <vector>

namespace fair::tour {

/// The maker's promotion server, answering as it does out in the world: while it lives, the game's list names four
/// icons for the menu's side panel and the exit picture in both languages, and their pictures are handed out. It
/// takes every request of the game, so the other web pages find no page. One lives at a time.
class PromotionServer {
public:
    struct Unit {
        int id = 0;
        std::string name;
    };

    /// Serves the pictures of `folder`, or those drawn with the build when it is empty. Where the folder has a
    /// `list.json`, that is the list, and each other file of the folder is served under "/cross/v2/pictures/".
    explicit PromotionServer(const std::string& folder);
    ~PromotionServer();
    PromotionServer(const PromotionServer&) = delete;
    PromotionServer& operator=(const PromotionServer&) = delete;

    /// Whether the game has the list, and has kept or refused the picture of every unit.
    static bool hasBeenFetched();
    /// The units whose pictures the game kept, in the order of the list.
    static std::vector<std::string> keptUnits();
    /// Where the game opens the click of a unit.
    static std::string clickAddress(const std::string& unit);

private:
    /// What the list gives the server: its units as the game reads them, repeats and all, and the sites of its
    /// pictures, which the certificate must name.
    struct Listed {
        std::vector<Unit> units;
        std::vector<std::string> sites;
    };
    /// Without a list, the six units.
    static Listed read(const std::optional<std::string>& list);
    PromotionServer(const std::string& pictures, const std::optional<std::string>& list);

    static inline const PromotionServer* serving_ = nullptr;
    Listed listed_;
    engine::LoopbackServer server_;
};

} // namespace fair::tour
