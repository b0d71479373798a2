/*
 * Turns the current game state into text lines and draws them down the screen. Lines() reads the
 * game afresh on each call and sums soldiers and towns per owner; Draw() queues one text per line.
 * Nothing is kept between frames.
 */
#include "app/BattleHud.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer2D.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/GameState.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/MapSave.h"

#include <array>

namespace app {

std::vector<std::string> BattleHud::Lines()
{
    sim::Game& game = sim::Game::Instance();
    std::vector<std::string> lines;
    std::string level = "Level " + std::to_string(sim::Game::Level());
    if (const sim::MapSave* save = game.CurrentMapSave()) {
        level += ": " + save->name;
    }
    lines.push_back(level);
    lines.push_back(std::string("State: ") + sim::GameStateName(sim::Game::State()) +
                    (sim::Game::Paused() ? " (paused)" : ""));

    constexpr std::size_t RACES = 6;
    std::array<int, RACES> soldiers{};
    std::array<int, RACES> towns{};
    for (const sim::Town* town : game.Map().GetAllTownLikeEntities()) {
        // A negative owner turns into a very large number here, so the one test against RACES
        // rejects it as well as owners of 6 and up.
        const auto race = static_cast<std::size_t>(town->Owner());
        if (race < RACES) {
            soldiers[race] += town->SoldierCount();
            towns[race] += 1;
        }
    }
    for (std::size_t race = 0; race < RACES; ++race) {
        // A race needs a town to be listed, not soldiers: towns holding 0 and 5 give "5 soldiers
        // in 2 towns", and a single empty town still gives "0 soldiers in 1 town".
        if (towns[race] > 0) {
            lines.push_back(std::string(sim::RaceName(static_cast<sim::ERace>(race))) + ": " +
                            std::to_string(soldiers[race]) + " soldiers in " + std::to_string(towns[race]) +
                            (towns[race] == 1 ? " town" : " towns"));
        }
    }
    return lines;
}

void BattleHud::Draw(engine::Renderer2D& renderer, const engine::Font& font)
{
    engine::TextStyle style;
    style.outlineWidth = 1;
    float y = 10.0f;
    for (const std::string& line : Lines()) {
        renderer.DrawText(line, font, {12.0f, y}, style);
        // With a line height of 20 the lines are placed at y 10, 30 and 50.
        y += static_cast<float>(font.LineHeight());
    }
}

} // namespace app
