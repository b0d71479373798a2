/*
 * Lists the sounds to generate, with their IDs, folders, loop flags and clips. One describes a
 * sound with a single clip, Variants a sound with several takes to draw from. Both wrap the
 * renderer in a closure, so building the list renders no audio; that happens when a clip's render
 * is called.
 */
#include "Catalogue.h"

#include "Effects.h"
#include "Music.h"

#include "engine/core/AudioList.h"

namespace sfxgen {

namespace {

namespace AudioList = engine::AudioList;

constexpr float FX = Catalogue::EFFECT_PEAK_DB;
constexpr float MUSIC = Catalogue::MUSIC_PEAK_DB;

// The lambda binds the peak level, so a ClipSpec can be rendered without arguments whichever kind
// of renderer is behind it. The id also names the file: "TownLost" becomes TownLost.wav, and a
// looping "PauseMenuMusic" becomes PauseMenuMusic.ogg.
LeafSpec One(std::string id, int uniqueId, std::string category, AudioBuffer (*render)(float), float peakDb,
             bool loop = false)
{
    // The loops (the music) are the bulk of the sound and go out as Ogg
    // Vorbis; the short effects stay WAV, which costs nothing to decode.
    const std::string file = id + (loop ? ".ogg" : ".wav");
    return {id, uniqueId, std::move(category), loop, {{file, 1, [render, peakDb] { return render(peakDb); }}}};
}

// The number of weights decides the number of clips: {4, 3, 3} gives three, the first drawn with 4
// parts in 10 if the weights are followed. The renderers index tables of three with the variant,
// so a fourth weight needs a fourth entry in those tables first.
LeafSpec Variants(std::string id, int uniqueId, std::string category, AudioBuffer (*render)(int, float),
                  std::vector<int> weights)
{
    LeafSpec leaf{id, uniqueId, std::move(category), false, {}};
    for (std::size_t v = 0; v < weights.size(); ++v) {
        const int variant = static_cast<int>(v);
        // File names count from 1 while the renderer counts from 0. The captures are by value
        // because the closure outlives this loop.
        leaf.clips.push_back(
            {id + "_" + std::to_string(v + 1) + ".wav", weights[v], [render, variant] { return render(variant, FX); }});
    }
    return leaf;
}

} // namespace

std::vector<LeafSpec> Catalogue::Build()
{
    return {
        Variants("WinFightWithEnemyUnit", AudioList::WINFIGHTWITHENEMYUNIT, "SFX", WinFight, {4, 3, 3}),
        One("TownLost", AudioList::TOWNLOST, "SFX", TownLost, FX),
        One("Defeat", AudioList::DEFEAT, "SFX", Defeat, FX),
        Variants("UIButtonClick", AudioList::UIBUTTONCLICK, "SFX", ButtonClick, {3, 2, 2}),
        One("FirstTimeAppStartMusic", AudioList::FIRSTTIMEAPPSTARTMUSIC, "Music", RenderTitleMusic, MUSIC, true),
        One("PauseMenuMusic", AudioList::PAUSEMENUMUSIC, "Music", RenderPauseMusic, MUSIC, true),
        Variants("TownSelected", AudioList::TOWNSELECTED, "SFX", TownSelected, {4, 3, 3}),
        Variants("TownDeselected", AudioList::TOWNDESELECTED, "SFX", TownDeselected, {4, 3, 3}),
        One("TownCaptured", AudioList::TOWNCAPTURED, "SFX", TownCaptured, FX),
        Variants("LoseFightWithEnemyUnit", AudioList::LOSEFIGHTWITHENEMYUNIT, "SFX", LoseFight, {4, 3, 3}),
        One("StarGained", AudioList::STARGAINED, "SFX", StarGained, FX),
        One("Voice_Frogs", AudioList::VOICE_FROGS, "Characters", VoiceFrogs, FX),
        Variants("SelectedEnemyTown", AudioList::SELECTEDENEMYTOWN, "SFX", SelectedEnemyTown, {4, 3, 3}),
        One("Voice_Zombies", AudioList::VOICE_ZOMBIES, "Characters", VoiceZombies, FX),
        One("Voice_Toasters", AudioList::VOICE_TOASTERS, "Characters", VoiceToasters, FX),
        One("Voice_Cats", AudioList::VOICE_CATS, "Characters", VoiceCats, FX),
        One("Victory", AudioList::VICTORY, "SFX", Victory, FX),
        One("UnitSent", AudioList::UNITSENT, "SFX", UnitSent, FX),
        One("GameAmbientMusic", AudioList::GAMEAMBIENTMUSIC, "Music", RenderBattleMusic, MUSIC, true),
    };
}

} // namespace sfxgen
