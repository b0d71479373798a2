#include "screens/status/PlayerUnitStatusUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <algorithm>

namespace screens {

void PlayerUnitStatusUI::Awake()
{
    if (unitGrowthProgressBar != nullptr) {
        progressRect = unitGrowthProgressBar->GetComponent<engine::RectTransform>();
        if (progressRect != nullptr) {
            maxProgressSizeDeltaX = progressRect->SizeDelta().x;
        }
    }
}

void PlayerUnitStatusUI::SetUnitCount(int count)
{
    if (unitCount != nullptr) {
        unitCount->SetText(std::to_string(count));
    }
}

void PlayerUnitStatusUI::SetUnitGrowth(int growth)
{
    if (unitGrowth != nullptr) {
        // Reuses the buffer: refreshes run often during a battle.
        growthText.assign(1, '+');
        growthText += std::to_string(growth);
        unitGrowth->SetText(growthText);
    }
    if (progressRect != nullptr) {
        const float fraction =
            unitGrowthTotal != 0
                ? std::clamp(static_cast<float>(growth) / static_cast<float>(unitGrowthTotal), 0.0f, 1.0f)
                : 0.0f;
        const engine::Vector2 size = progressRect->SizeDelta();
        progressRect->SetSizeDelta({maxProgressSizeDeltaX * fraction, size.y});
    }
}

void PlayerUnitStatusUI::SetFactionImage(const engine::Sprite& sprite)
{
    if (factionImage != nullptr) {
        factionImage->SetSprite(sprite);
    }
}

void PlayerUnitStatusUI::SetColor(engine::Color color)
{
    for (engine::Text* label : {unitCount, unitGrowth}) {
        if (label != nullptr) {
            label->SetColor(color);
        }
    }
    if (unitGrowthProgressBar != nullptr) {
        unitGrowthProgressBar->SetColor(color);
    }
}

} // namespace screens
