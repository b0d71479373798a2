#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "presentation/terrain/Road.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace sim {
class Town;
}

namespace pres {

// The other ground a battle scene may use: the level's own background
// picture instead of the terrain mesh. At every map reload it shows the
// level's picture (the fallback picture when the level has none or the art
// lacks it) and lays the road views afresh through the scene pool. Never
// changes the model.
class MapGraphicsManager : public engine::Component {
public:
    // Authoring data.
    engine::SpriteRenderer* mapSprite = nullptr;
    std::string fallbackPicture = "terrain/grass";

    void OnMapReload(const std::vector<sim::Town*>& towns);
    void SetSprite();
    void CreateRoads();

    const std::string& ShownPicture() const { return shownPicture; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<sim::Town*> allTowns;
    std::vector<Road> roads;
    std::string shownPicture;
    engine::Subscription reloadSubscription;
};

} // namespace pres
