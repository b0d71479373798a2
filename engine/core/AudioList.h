#pragma once

#include <cstdint>

namespace engine::AudioList {

// The game's sound numbers: each is the unique number of a node of the audio
// category tree (the names are the nodes' enum strings). The one table of
// them: it sits in the engine core so that every layer that plays a sound
// (the battle model through its IGameAudio, the views, the audio framework)
// and the sound generator name the same numbers.
enum Sounds : std::int32_t {
    NONE = -1,
    CHARACTERS = 4,
    WINFIGHTWITHENEMYUNIT = 143578609,
    TOWNLOST = 185418533,
    DEFEAT = 254780147,
    UIBUTTONCLICK = 298325950,
    FIRSTTIMEAPPSTARTMUSIC = 497819204,
    PAUSEMENUMUSIC = 696825595,
    TOWNSELECTED = 767158172,
    TOWNDESELECTED = 1013233528,
    TOWNCAPTURED = 1461492879,
    LOSEFIGHTWITHENEMYUNIT = 1525796561,
    STARGAINED = 1569843081,
    VOICE_FROGS = 1629422396,
    SELECTEDENEMYTOWN = 1669468430,
    VOICE_ZOMBIES = 1675269875,
    VOICE_TOASTERS = 1718909841,
    VOICE_CATS = 1735243141,
    VICTORY = 1768614120,
    UNITSENT = 1778484317,
    GAMEAMBIENTMUSIC = 2024552842,
};

} // namespace engine::AudioList
