/*
 * Keeps a picture as tightly packed RGBA bytes and moves it between the renderer, picture files
 * and memory. ReadPixels and Load size an Image first and then fill its buffer, so rows follow
 * each other without padding. At and WritePng depend on that layout, with a row being exactly
 * width · 4 bytes.
 */
#include "engine/render/Image.h"

#include "engine/core/Errors.h"

#include <SDL.h>
#include <SDL_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

// The sign check comes first because a negative size cast to size_t would become huge. Zero is
// allowed and gives an empty image; other images start as transparent black.
Image::Image(int width, int height)
{
    if (width < 0 || height < 0) {
        throw ArgumentOutOfRangeError("image size " + std::to_string(width) + "x" + std::to_string(height) +
                                      " must not be negative");
    }
    m_Width = width;
    m_Height = height;
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

std::uint8_t* Image::At(int x, int y)
{
    // Going through the const overload keeps the bounds check in one place; the cast is valid
    // because this object is not const.
    return const_cast<std::uint8_t*>(std::as_const(*this).At(x, y));
}

const std::uint8_t* Image::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) {
        throw IndexOutOfRangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                   std::to_string(m_Width) + "x" + std::to_string(m_Height) + " image");
    }
    // In an image 10 pixels wide, pixel (3, 2) starts at byte (2 · 10 + 3) · 4 = 92.
    return m_Pixels.data() + (static_cast<std::size_t>(y) * m_Width + x) * 4;
}

Image Image::ReadPixels(SDL_Renderer* renderer)
{
    // With a null rectangle SDL reads the current viewport, so the buffer takes its size from
    // there. The output size is used only when the viewport is empty.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    int w = viewport.w;
    int h = viewport.h;
    if (w <= 0 || h <= 0) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    Image image(w, h);
    if (w > 0 && h > 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.m_Pixels.data(), w * 4) != 0) {
        throw DataError(std::string("cannot read the frame's pixels: ") + SDL_GetError());
    }
    return image;
}

Image Image::Load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        throw DataError("cannot read picture \"" + path + "\": " + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so the throw below does not leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        throw DataError("cannot convert picture \"" + path + "\": " + SDL_GetError());
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may exceed width · 4, while the image has no
    // padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.m_Pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void Image::WritePng(const std::string& path) const
{
    if (Empty()) {
        throw DataError("cannot write \"" + path + "\": the image is empty");
    }
    // Encoded in memory and written with every step checked: stb's own file
    // writer ignores a failing close, so a full disk was reported as success.
    std::vector<unsigned char> png;
    // Appends, so the result is right however many pieces the encoder hands over.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, m_Width, m_Height, 4, m_Pixels.data(), m_Width * 4) == 0) {
        throw DataError("cannot encode PNG file \"" + path + "\"");
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw DataError("cannot write PNG file \"" + path + "\": " + std::strerror(errno));
    }
    // Buffered bytes may reach the disk only at the flush or close, so a full write count alone
    // does not prove success. Each call stands before "&& ok", so it runs even after an earlier
    // failure and the file is always closed.
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fflush(file) == 0 && ok;
    // Saved here because fclose may overwrite errno.
    const int error = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        throw DataError("cannot write PNG file \"" + path + "\": " + std::strerror(error != 0 ? error : errno));
    }
}

} // namespace engine
