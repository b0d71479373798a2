#pragma once

namespace engine {

// The output the frame is drawn to: its size in pixels (the renderer's
// output, which on HiDPI screens is larger than the window), the frame-rate
// cap and whether full screen is wanted. The application writes the size each
// frame; components read it (Screen::Width()) and may ask for a frame-rate cap
// or full screen, which the application applies. Class-wide, reset by
// engine::ClassWide::ResetAll() to 1280 x 720, no cap.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    // 0 or less: no cap beyond the display's vertical sync.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);

    static void Reset();
};

} // namespace engine
