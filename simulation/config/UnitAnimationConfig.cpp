/*
 * Loads a faction's frame lists from JSON and, in a separate step, regroups them by variation and
 * direction. FromJson leaves animationSprites empty, so Init has to run before the lookup is used.
 */
#include "simulation/config/UnitAnimationConfig.h"

#include "engine/core/Errors.h"

namespace sim {

void UnitAnimationConfig::Init()
{
    if (!animationSprites.empty()) {
        return;
    }
    // Entries are sized by the move variations: 3 moves and 2 deaths give 3 entries, the last
    // without death frames, while 2 moves and 3 deaths would write past the end.
    if (deathSprites.size() > moveSprites.size()) {
        throw engine::IndexOutOfRangeError(std::string("UnitAnimationConfig ") + RaceName(race) + ": " +
                                           std::to_string(deathSprites.size()) + " death variations but only " +
                                           std::to_string(moveSprites.size()) + " move variations");
    }
    std::vector<AnimationSprites> built(moveSprites.size());
    for (std::size_t i = 0; i < moveSprites.size(); ++i) {
        for (EOrientation o : ORIENTATION_ORDER) {
            built[i].moveSpritesByOrientation[o] = moveSprites[i].Get(o);
        }
    }
    for (std::size_t i = 0; i < deathSprites.size(); ++i) {
        for (EOrientation o : ORIENTATION_ORDER) {
            built[i].deathSpritesByOrientation[o] = deathSprites[i].Get(o);
        }
    }
    // Moved in last, so an exception on the way leaves the lookup empty and Init can run again.
    animationSprites = std::move(built);
}

std::unique_ptr<UnitAnimationConfig> UnitAnimationConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<UnitAnimationConfig>();
    config->race = root["race"].AsRace();
    config->moveSprites = root["moveSprites"].Map<OrientationSprites>(&OrientationSprites::Read);
    if (auto attack = root.Find("attackSprites")) {
        config->attackSprites = attack->Map<OrientationSprites>(&OrientationSprites::Read);
    }
    config->deathSprites = root["deathSprites"].Map<OrientationSprites>(&OrientationSprites::Read);
    config->spriteSwitchTime = root.Float("spriteSwitchTime");
    return config;
}

} // namespace sim
