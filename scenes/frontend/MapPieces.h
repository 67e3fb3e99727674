#pragma once

#include "library/Engine.h"

// The words that the fair map's scenery and attractions are laid out in.
namespace fair::pieces {

inline constexpr Vec2 centre{0.5f, 0.5f};
inline constexpr Vec2 foot{0.5f, 0};
inline constexpr Vec2 nearFoot{0.5f, 0.1f};
inline constexpr Vec2 top{0.5f, 1};

/// The z of what stands on the near side of the promenade, and hides the visitors.
inline constexpr int nearSide = 10;

inline constexpr std::nullopt_t still = std::nullopt;

/// One picture on the map.
struct Piece {
    /// Its name in "SceneMap/", without the extension.
    std::string name;
    /// Its centre, counted from the layout area of the first page.
    Vec2 at;
    Vec2 pivot = centre;
    std::optional<Action> idle = still;
    int z = 0;
    float scale = 1;
    float rotation = 0;
};

Picture pictureNamed(const std::string& name);

/// Stands a piece on the map, with `parts` as its children, and returns it. Each part is known by its name.
Sprite* put(Node& map, const Piece& piece, const std::vector<Piece>& parts = {});
void putAll(Node& map, const std::vector<Piece>& pieces);

/// Skews sideways to that angle.
Action lean(float seconds, float angle);
/// Leans to `angle` and to its opposite for ever, each way taking `seconds`.
Action sway(float seconds, float angle);
/// The same, turning about the pivot.
Action swing(float seconds, float angle);

} // namespace fair::pieces
