#pragma once

#include <string>
#include <vector>

namespace engine {
class Font;
class Renderer2D;
} // namespace engine

namespace app {

// The plain screen-space HUD shown until the battle scene has its own screens:
// the level, the game state and, per faction, the soldiers in its towns. It
// reads sim::Game and draws text at the top-left corner; it never changes
// the model.
class BattleHud {
public:
    // The HUD's lines for the current game.
    static std::vector<std::string> Lines();
    // Queues the lines as screen text on a frame that has begun.
    static void Draw(engine::Renderer2D& renderer, const engine::Font& font);
};

} // namespace app
