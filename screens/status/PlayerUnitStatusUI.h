#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
class RectTransform;
class Text;
class UIImage;
} // namespace engine

namespace screens {

// One faction's panel of the army status row: portrait, soldier count, and
// growth per tick with a bar whose width compares it with the growth of the
// whole map. The labels and the bar are authoring data (any may stay null);
// the bar's full width is taken from it when the panel is created. Made and
// kept by PlayerUnitStatusController; never touches the model.
class PlayerUnitStatusUI : public engine::Component {
public:
    engine::UIImage* factionImage = nullptr;
    engine::Text* unitCount = nullptr;
    engine::Text* unitGrowth = nullptr;
    engine::UIImage* unitGrowthProgressBar = nullptr;

    void SetUnitCount(int count);
    void SetUnitGrowth(int growth);
    void SetUnitGrowthTotal(int total) { unitGrowthTotal = total; }
    void SetFactionImage(const engine::Sprite& sprite);
    void SetColor(engine::Color color);

    int UnitGrowthTotal() const { return unitGrowthTotal; }
    float MaxProgressSizeDeltaX() const { return maxProgressSizeDeltaX; }

protected:
    void Awake() override;

private:
    std::string growthText;
    std::int32_t unitGrowthTotal = 0;
    engine::RectTransform* progressRect = nullptr;
    float maxProgressSizeDeltaX = 0.0f;
    // The count label's authored size, taken at the first count.
    float countFontSize = 0.0f;
    static constexpr std::size_t MAX_FULL_SIZE_DIGITS = 3;
};

} // namespace screens
