#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/Enums.h"

#include <vector>

namespace app {

// Anchors, sizes and the faction order that the battle scene's screen
// builders share. The canvases are laid out on a 1280 x 720 reference and
// scaled to the output.
inline constexpr engine::Vector2 REFERENCE{1280.0f, 720.0f};
inline constexpr engine::Vector2 CENTRE{0.5f, 0.5f};
inline constexpr engine::Vector2 TOP_LEFT{0.0f, 1.0f};
inline constexpr engine::Vector2 TOP_RIGHT{1.0f, 1.0f};
inline constexpr engine::Vector2 BOTTOM{0.5f, 0.0f};
inline constexpr engine::Vector2 TOP{0.5f, 1.0f};

// The round buttons at the top right and their distance from the edges.
inline constexpr float HUD_BUTTON = 84.0f;
inline constexpr float HUD_MARGIN = 18.0f;
// The gap between the round buttons (the speed, menu and pause buttons from
// the right).
inline constexpr float HUD_BUTTON_GAP = 12.0f;
inline constexpr int HUD_BUTTON_COUNT = 3;
// The width at the right of the top bar the round buttons take, with a gap
// before the army panels.
inline constexpr float HUD_RESERVED_RIGHT =
    HUD_MARGIN + HUD_BUTTON_COUNT * HUD_BUTTON + (HUD_BUTTON_COUNT - 1) * HUD_BUTTON_GAP + HUD_BUTTON_GAP;

// One army status panel and the gaps between panels (across, down).
inline constexpr engine::Vector2 STATUS_PANEL{202.0f, 70.0f};
inline constexpr engine::Vector2 STATUS_PANEL_SPACING{12.0f, 10.0f};

// The factions with a statistics row and a status panel, in display order.
inline const std::vector<sim::ERace> FACTIONS{sim::ERace::Nyan, sim::ERace::Zombies, sim::ERace::Toasters,
                                              sim::ERace::Frog};

} // namespace app
