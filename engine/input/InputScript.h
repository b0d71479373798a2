#pragma once

#include <SDL_events.h>
#include <SDL_keycode.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Scripted input for headless runs: a list of input actions at given frames
// or times, turned into SDL events that the application hands to
// Input::HandleEvent exactly like the events of a real device.
//
// One action per line; blank lines and lines starting with '#' are skipped.
//     WHEN COMMAND ARGUMENTS...
// WHEN is a frame number (1 is the first frame, as Time::FrameCount()) or a
// time in seconds with an 's' suffix ("1.5s": the first frame at whose start
// Time::TimeSinceStart() is at least 1.5). Commands (X, Y in output pixels,
// x right, y down):
//     press X Y / move X Y / release X Y      mouse button 0 (the pointer)
//     touch-down ID X Y / touch-move ID X Y / touch-up ID X Y
//     key-down NAME / key-up NAME / key NAME  SDL key names ("Space", "F11",
//                                             "Left Shift"); `key` presses
//                                             and releases on the next frame
//     button-down NAME / button-up NAME / button NAME   named buttons
//                                             ("Submit", "Left"...) through
//                                             their first key
//     wheel DX DY                             mouse wheel
//     quit                                    end the run after this frame
// A malformed line fails with DataError naming the source and line.
class InputScript {
public:
    enum class ECommand {
        Press,
        Move,
        Release,
        RightPress,
        RightRelease,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Wheel,
        Quit
    };

    struct Action {
        int line = 0;
        bool atTime = false;
        std::int64_t frame = 0;
        double time = 0.0;
        ECommand command = ECommand::Move;
        float x = 0.0f, y = 0.0f;
        std::int64_t touchId = 0;
        SDL_Keycode key = SDLK_UNKNOWN;
        bool autoRelease = false; // `key` / `button`: release on the next frame
        bool fired = false;
    };

    // How positions are put into events.
    struct Output {
        int width = 1280;
        int height = 720;
        // Output pixels per window unit: mouse events carry window units.
        float pixelScaleX = 1.0f;
        float pixelScaleY = 1.0f;
    };

    static InputScript Parse(const std::string& text, const std::string& sourceName = "script");
    // Fails with DataError when the file cannot be read.
    static InputScript Load(const std::filesystem::path& path);

    const std::vector<Action>& Actions() const { return m_Actions; }

    // The events due in the frame with that number and start time, in line
    // order, each action once; releases left over from `key` / `button` come
    // first.
    std::vector<SDL_Event> TakeDue(std::int64_t frame, double time, const Output& output);
    bool QuitRequested() const { return m_Quit; }
    // Every action has fired.
    bool Finished() const;

private:
    std::vector<Action> m_Actions;
    std::vector<SDL_Keycode> m_PendingReleases;
    bool m_Quit = false;
};

} // namespace engine
