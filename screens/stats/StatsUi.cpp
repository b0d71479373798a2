/*
 * Fills the result panel in two stages. Awake gives each row its pictures and text colour from the
 * configuration, which do not depend on how the level went. Set then takes the current level
 * statistics, hides the rows of factions without an entry for generated soldiers, writes the
 * counts and the time, and hands the star count to the star panel, which animates it on its own.
 */
#include "screens/stats/StatsUi.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "presentation/ArtCatalogue.h"
#include "screens/stats/StarsUi.h"
#include "simulation/Configs.h"
#include "simulation/Stats.h"
#include "simulation/config/OrientationSprites.h"
#include "simulation/config/RacesConfig.h"
#include "simulation/config/TownLevelConfig.h"
#include "simulation/config/UnitAnimationConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace screens {

namespace {

void SetImage(engine::UIImage* image, const std::string& picture)
{
    // An empty picture name leaves the image as it was authored.
    if (image != nullptr && !picture.empty()) {
        image->SetSprite(pres::ArtCatalogue::Instance().Get(picture));
        image->SetPreserveAspect(true);
    }
}

const std::string& FirstOf(const std::map<sim::EOrientation, std::vector<std::string>>& sprites)
{
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no sprite for this orientation.
    static const std::string none;
    const auto found = sprites.find(sim::EOrientation::S);
    return found != sprites.end() && !found->second.empty() ? found->second.front() : none;
}

void SetCount(engine::Text* label, const std::map<sim::ERace, std::int32_t>& counts, sim::ERace race)
{
    if (label == nullptr) {
        return;
    }
    const auto found = counts.find(race);
    // A faction missing from the map has a count of zero, so its label reads "0" instead of
    // keeping the text of an earlier level.
    label->SetText(std::to_string(found != counts.end() ? found->second : 0));
}

// The base picture of the faction's first town level (level 0, or 1 where
// the configuration counts from 1).
std::string FirstTownPicture(sim::ERace race)
{
    try {
        // Only a missing key leads to the second lookup; if level 1 is missing too, that exception
        // goes on to SetIcons.
        return sim::Configs::GetTownConfig(0, race).baseSprite;
    } catch (const engine::KeyNotFoundError&) {
        return sim::Configs::GetTownConfig(1, race).baseSprite;
    }
}

} // namespace

void StatsUi::Awake()
{
    for (RaceStats& row : racesStats) {
        SetIcons(row);
    }
}

void StatsUi::SetIcons(RaceStats& row)
{
    // The lookups may throw, and one badly configured faction must not stop the other rows.
    // Whatever was set before the exception stays, and the rest of the row keeps its authored
    // look.
    try {
        sim::UnitAnimationConfig& animation = sim::Configs::GetUnitAnimation(row.race);
        animation.Init();
        if (!animation.animationSprites.empty()) {
            SetImage(row.unitsCreatedImage, FirstOf(animation.animationSprites.front().moveSpritesByOrientation));
            SetImage(row.unitsKilledImage, FirstOf(animation.animationSprites.front().deathSpritesByOrientation));
        }
        SetImage(row.townsCapturedImage, FirstTownPicture(row.race));
        sim::RacesConfig& races = sim::Configs::RacesConfig();
        const engine::Color color = races.GetRaceColor(row.race);
        for (engine::Text* label : {row.unitsCreatedText, row.unitsKilledText, row.townsCapturedText}) {
            if (label != nullptr) {
                label->SetColor(color);
            }
        }
        SetImage(row.portraitImage, races.GetRacePortrait(row.race));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("StatsUi: no pictures for the row of ") + sim::RaceName(row.race) + ": " +
                             e.what());
    }
}

void StatsUi::Set()
{
    const sim::LevelStats stats = sim::Stats::CurrentLevelStats();
    for (const RaceStats& row : racesStats) {
        const auto generated = stats.soldiersGenerated.find(row.race);
        // Presence of the key decides, not the number: a faction listed with 0 soldiers still gets
        // its row.
        if (generated == stats.soldiersGenerated.end()) {
            row.SetActive(false);
            continue;
        }
        row.SetActive(true);
        SetCount(row.townsCapturedText, stats.townsCaptured, row.race);
        if (row.unitsCreatedText != nullptr) {
            row.unitsCreatedText->SetText(std::to_string(generated->second));
        }
        SetCount(row.unitsKilledText, stats.soldiersKilled, row.race);
    }
    if (levelFinishTime != nullptr) {
        // Without a positive finish time the label is hidden, so no "00:00" appears.
        const bool shown = stats.levelFinishTime > 0.0f;
        levelFinishTime->GetGameObject().SetActive(shown);
        if (shown) {
            levelFinishTime->SetText(FormatTime(stats.levelFinishTime));
        }
    }
    if (starsUi != nullptr) {
        starsUi->SetStars(stats.starsAchieved);
    }
}

std::string StatsUi::FormatTime(float seconds)
{
    // Rounding to milliseconds first keeps float error from dropping a second: 59.9996 becomes
    // 60000 ms and reads "01:00", while 59.9 reads "00:59". Hours are dropped, so 3725 s reads
    // "02:05".
    const auto millis = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0));
    const std::int64_t whole = millis / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((whole / 60) % 60), static_cast<int>(whole % 60));
    return text;
}

} // namespace screens
