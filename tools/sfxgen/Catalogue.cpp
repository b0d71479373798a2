#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"

namespace sfxgen {

namespace {

constexpr float FX = Catalogue::EFFECT_PEAK_DB;
constexpr float MUSIC = Catalogue::MUSIC_PEAK_DB;

LeafSpec One(std::string id, int uniqueId, std::string category, AudioBuffer (*render)(float), float peakDb,
             bool loop = false)
{
    return {id, uniqueId, std::move(category), loop, {{id + ".wav", 1, [render, peakDb] { return render(peakDb); }}}};
}

LeafSpec Variants(std::string id, int uniqueId, std::string category, AudioBuffer (*render)(int, float),
                  std::vector<int> weights)
{
    LeafSpec leaf{id, uniqueId, std::move(category), false, {}};
    for (std::size_t v = 0; v < weights.size(); ++v) {
        const int variant = static_cast<int>(v);
        leaf.clips.push_back(
            {id + "_" + std::to_string(v + 1) + ".wav", weights[v], [render, variant] { return render(variant, FX); }});
    }
    return leaf;
}

} // namespace

std::vector<LeafSpec> Catalogue::Build()
{
    return {
        Variants("WinFightWithEnemyUnit", 143578609, "SFX", WinFight, {4, 3, 3}),
        One("TownLost", 185418533, "SFX", TownLost, FX),
        One("Defeat", 254780147, "SFX", Defeat, FX),
        Variants("UIButtonClick", 298325950, "SFX", ButtonClick, {3, 2, 2}),
        One("FirstTimeAppStartMusic", 497819204, "Music", RenderTitleMusic, MUSIC, true),
        One("PauseMenuMusic", 696825595, "Music", RenderPauseMusic, MUSIC, true),
        Variants("TownSelected", 767158172, "SFX", TownSelected, {4, 3, 3}),
        Variants("TownDeselected", 1013233528, "SFX", TownDeselected, {4, 3, 3}),
        One("TownCaptured", 1461492879, "SFX", TownCaptured, FX),
        Variants("LoseFightWithEnemyUnit", 1525796561, "SFX", LoseFight, {4, 3, 3}),
        One("StarGained", 1569843081, "SFX", StarGained, FX),
        One("Voice_Frogs", 1629422396, "Characters", VoiceFrogs, FX),
        Variants("SelectedEnemyTown", 1669468430, "SFX", SelectedEnemyTown, {4, 3, 3}),
        One("Voice_Zombies", 1675269875, "Characters", VoiceZombies, FX),
        One("Voice_Toasters", 1718909841, "Characters", VoiceToasters, FX),
        One("Voice_Cats", 1735243141, "Characters", VoiceCats, FX),
        One("Victory", 1768614120, "SFX", Victory, FX),
        One("UnitSent", 1778484317, "SFX", UnitSent, FX),
        One("GameAmbientMusic", 2024552842, "Music", RenderBattleMusic, MUSIC, true),
    };
}

} // namespace sfxgen
