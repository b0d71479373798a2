#pragma once

#include "engine/scene/Component.h"
#include "simulation/SyncManager.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class UIImage;
} // namespace engine

namespace levelmap {

// The stars a level's best win earned, on its marker: the first N of `stars`
// show, the rest hide; the empty slots behind them show once the level is
// beaten. Activate(levelId) reads the best count the result screen stored
// under "Stars_achieved_" + the level asset's name and follows later changes
// of that synced value (one listener per key, dropped when the component
// is freed). The images are authoring data. Never writes a setting.
class MapLevelStars : public engine::Component {
public:
    std::vector<engine::UIImage*> stars;
    // The empty star slots behind the stars.
    engine::GameObject* slots = nullptr;

    MapLevelStars() = default;
    ~MapLevelStars() override;

    void Activate(const std::string& levelId);
    // The count as the synced settings report a change (an int, or anything
    // else, which counts as none).
    void SetStars(const sim::SyncManager::Value& starCount);
    void ShowSlots(bool show);

    int Shown() const { return m_Shown; }
    const std::string& Key() const { return m_Key; }

private:
    std::string m_Key;
    int m_Shown = 0;
};

} // namespace levelmap
