/*
 * Translates the game's sound numbers into the text IDs by which the category tree knows its
 * leaves, using one fixed switch. Each text has to match a leaf ID in the audio data, since
 * GlobalAudioManager looks the leaf up by it and otherwise reports a missing trigger.
 */
#include "framework/audio/GameSoundNumberMap.h"

#include "engine/core/AudioList.h"

namespace fw {

std::optional<std::string> ProjectSpecificAudioHelper::AudioEnumToStringId(std::int32_t number) const
{
    using namespace engine::AudioList;
    switch (number) {
    case CHARACTERS:
        return "Characters";
    case WINFIGHTWITHENEMYUNIT:
        return "WinFightWithEnemyUnit";
    case TOWNLOST:
        return "TownLost";
    case DEFEAT:
        return "Defeat";
    case UIBUTTONCLICK:
        return "UIButtonClick";
    case FIRSTTIMEAPPSTARTMUSIC:
        return "FirstTimeAppStartMusic";
    case PAUSEMENUMUSIC:
        return "PauseMenuMusic";
    case TOWNSELECTED:
        return "TownSelected";
    case TOWNDESELECTED:
        return "TownDeselected";
    case TOWNCAPTURED:
        return "TownCaptured";
    case LOSEFIGHTWITHENEMYUNIT:
        return "LoseFightWithEnemyUnit";
    case STARGAINED:
        return "StarGained";
    case VOICE_FROGS:
        return "Voice_Frogs";
    case SELECTEDENEMYTOWN:
        return "SelectedEnemyTown";
    case VOICE_ZOMBIES:
        return "Voice_Zombies";
    case VOICE_TOASTERS:
        return "Voice_Toasters";
    case VOICE_CATS:
        return "Voice_Cats";
    case VICTORY:
        return "Victory";
    case UNITSENT:
        return "UnitSent";
    case GAMEAMBIENTMUSIC:
        return "GameAmbientMusic";
    // A number without a case gives no value, which the adapter turns into an empty ID, so nothing
    // is played.
    default:
        return std::nullopt;
    }
}

} // namespace fw
