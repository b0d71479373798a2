/*
 * Writes one faction's numbers, portrait and tint into whichever widgets were assigned. Awake
 * records the bar's full width, and SetUnitGrowth later scales that width by the faction's share
 * of the total. SetUnitGrowthTotal therefore has to come before SetUnitGrowth for the bar to be
 * right.
 */
#include "screens/status/PlayerUnitStatusUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <string>

namespace screens {

void PlayerUnitStatusUI::Awake()
{
    if (unitGrowthProgressBar != nullptr) {
        progressRect = unitGrowthProgressBar->GetComponent<engine::RectTransform>();
        if (progressRect != nullptr) {
            // Read before the first SetUnitGrowth, which overwrites the width.
            maxProgressSizeDeltaX = progressRect->SizeDelta().x;
        }
    }
}

void PlayerUnitStatusUI::SetUnitCount(int count)
{
    if (unitCount == nullptr) {
        return;
    }
    // Taken once only: reading the size again after a long count would return the shrunken value,
    // and the text would get smaller with each refresh.
    if (countFontSize <= 0.0f) {
        countFontSize = unitCount->FontSize();
    }
    std::string text = std::to_string(count);
    // The panel has room for three digits at the authored size; longer
    // counts shrink so they never run into the growth figure.
    const std::size_t digits = text.size();
    // At an authored size of 40, four digits give 40 * 3 / 4 = 30 and five give 24.
    unitCount->SetFontSize(digits > MAX_FULL_SIZE_DIGITS
                               ? countFontSize * static_cast<float>(MAX_FULL_SIZE_DIGITS) / static_cast<float>(digits)
                               : countFontSize);
    unitCount->SetText(std::move(text));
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
        // A growth of 3 against a total of 12 fills a quarter of the bar. The clamp keeps the bar
        // within its full width when captures lift growth above the fixed total, and a zero total
        // gives an empty bar.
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
