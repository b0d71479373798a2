#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

// Reads the pixels of a PNG file a few rows at a time, as 32-bit pixels, so
// that a texture can be filled strip by strip without the whole decoded
// picture ever being in memory beside it. Only the kinds of PNG whose pixels
// SDL_image hands over unchanged are read here: 8 bits a channel, RGB or
// RGBA, not interlaced, with no transparent colour (what the art tool
// writes). For any other kind Open answers false with an empty Error(), and
// the caller decodes the file whole with SDL_image, which gives some of them a
// colour key or a palette that rows read here would not reproduce.
//
// Owns the open file and libpng's state until it is destroyed; neither
// copyable nor movable. Never throws and never prints: a broken file makes
// Open or ReadRows answer false, with Error() saying why.
class PngRows {
public:
    // The order of the four bytes of each pixel.
    enum class EOrder { RGBA, BGRA };

    PngRows();
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // Opens the file and reads everything up to the pixels, which will come
    // out in `order`. False for a file that cannot be read (Error() says why)
    // and for a kind not read here (Error() empty).
    bool Open(const std::string& path, EOrder order);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // False for an RGB file: its pixels come out with alpha 255.
    bool HasAlpha() const { return m_HasAlpha; }
    // Reads the next `count` rows (Open must have succeeded, and `count` must
    // not go past the last row) into `pixels`, rows `pitch` bytes apart.
    bool ReadRows(std::uint8_t* pixels, std::size_t pitch, int count);
    const std::string& Error() const { return m_Error; }

    // libpng's state, defined in PngRows.cpp.
    struct Decoder;

private:
    void Close();

    std::FILE* m_File = nullptr;
    std::unique_ptr<Decoder> m_Decoder;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowsRead = 0;
    bool m_HasAlpha = false;
    std::string m_Error;
};

} // namespace engine
