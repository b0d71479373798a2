#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

#include <string>

namespace engine {
class GameObject;
class ScrollRect;
class Text;
} // namespace engine

namespace levelmap {

class LevelRoadWalker;
class MapLevelState;
class MapLevelStars;
class MetamapUI;

// One level's marker on the map: a plate with the level's number, a lock
// over it until the level is open, its flag, its stars, and (all but the
// last level) the trail towards the next marker. A click on an open marker
// loads its level, or resumes it when it is the level in progress (as the
// map's Play does); a press that became a drag of the map is no click. Its
// pointer down, drag and up also go to the map's scroll view, so the map
// drags from a marker too. The references and the level's index and asset
// name are authoring data; the map manager drives it.
class MapLevel : public engine::Component, public engine::UIPointerHandler {
public:
    MetamapUI* metamapUI = nullptr;
    int levelIndex = 0;
    // The level asset's name (the key of its stored stars).
    std::string levelAssetName;
    engine::GameObject* lockImage = nullptr;
    MapLevelStars* levelStars = nullptr;
    engine::Text* levelId = nullptr;
    MapLevelState* flagState = nullptr;
    LevelRoadWalker* roadWalker = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

    void SetBeaten(bool animate);
    void SetUnlocked();
    void DoPinningAnimation(bool activate);

    bool Locked() const;
    bool Beaten() const { return m_Beaten; }

    void OnUIPointerDown(const engine::PointerEventData& e) override;
    void OnUIDrag(const engine::PointerEventData& e) override;
    void OnUIPointerUp(const engine::PointerEventData& e) override;
    void OnUIPointerClick(const engine::PointerEventData& e) override;
    // What a click does, without the pointer.
    void Click();

protected:
    void Start() override;

private:
    bool m_Beaten = false;
};

} // namespace levelmap
