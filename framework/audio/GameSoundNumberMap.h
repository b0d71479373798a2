#pragma once

#include "framework/audio/IAudioManagerHelper.h"

namespace fw {

// The game's sound-number map (engine::AudioList::Sounds → leaf ID). Stateless; bound
// as a single instance by the game's audio binding set-up.
class ProjectSpecificAudioHelper : public IAudioManagerHelper {
public:
    std::optional<std::string> AudioEnumToStringId(std::int32_t number) const override;
};

} // namespace fw
