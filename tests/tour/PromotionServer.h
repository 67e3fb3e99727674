#pragma once

#include "tests/loopback/LoopbackServer.h"

#include <string>
#include <vector>

namespace fair::tour {

/// The maker's promotion server, answering as it does out in the world: while it lives, the game's list names four
/// icons for the menu's side panel and the exit picture in both languages, and their pictures are handed out. It
/// takes every request of the game, so the other web pages find no page.
class PromotionServer {
public:
    /// Serves the pictures of `folder`, or those drawn with the build when it is empty.
    explicit PromotionServer(const std::string& folder);

    /// Whether the game has the list, and has kept or refused the picture of every unit.
    static bool hasBeenFetched();
    /// The units whose pictures the game kept, in the order of the list.
    static std::vector<std::string> keptUnits();
    /// Where the game opens the click of a unit.
    static std::string clickAddress(const std::string& unit);

private:
    engine::LoopbackServer server_;
};

} // namespace fair::tour
