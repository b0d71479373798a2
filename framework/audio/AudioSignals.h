#pragma once

#include <string>

namespace fw {

// Records sent on the event bus by the clip players (declared by the audio
// binding set-up, each allowed to have no subscriber). AudioPreloadedSignal
// and AudioUnloadedSignal are declared but not sent.
struct AudioBeganPlayingSignal {
    std::string clipID;
};

struct AudioStoppedPlayingSignal {
    std::string clipID;
};

struct AudioPreloadedSignal {
    std::string clipID;
};

struct AudioUnloadedSignal {};

} // namespace fw
