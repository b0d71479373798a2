#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

// An RGBA picture in main memory: width × height pixels, four bytes each in R, G,
// B, A order, rows top to bottom. The screenshot, the blur and the tests work on
// it. A plain value that owns its pixels. Reading or writing a file that fails
// throws DataError naming the file.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    std::vector<std::uint8_t>& Pixels() { return m_Pixels; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }
    // The four bytes of pixel (x, y); fails with IndexOutOfRangeError outside the image.
    std::uint8_t* At(int x, int y);
    const std::uint8_t* At(int x, int y) const;

    // The pixels of the renderer's current target (the output, or a bound
    // RenderTarget), as drawn so far this frame.
    static Image ReadPixels(SDL_Renderer* renderer);
    // Any picture SDL2_image reads, converted to RGBA.
    static Image Load(const std::string& path);
    void WritePng(const std::string& path) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace engine
