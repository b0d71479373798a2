#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// When the pixels of a picture file become a texture. Eager: read, decoded
// and uploaded at once. OnFirstUse: only the size is read at once; the first
// Get() decodes and uploads on the calling (main) thread, so a picture that is
// never drawn is never decoded. Worker: as OnFirstUse, but one background
// thread decodes ahead, fewest pixels first, the pictures that have to be
// decoded whole (see Texture), so their first use usually only uploads.
enum class ETextureDecode { Eager = 0, OnFirstUse = 1, Worker = 2 };

// One GPU (or software) texture of an SDL renderer, owned for its whole life:
// destroying the object destroys the SDL texture. Move-only. Made from a surface,
// a PNG file or raw RGBA pixels, or as an empty render target. It must never
// outlive the renderer that made it. Loading failures throw DataError naming the
// file; nothing here logs or crashes on bad input.
//
// A deferred texture (FromFileDeferred) knows its size from the file's header
// at once and gets its pixels on the first Get(), which must come from the main
// thread: SDL textures are made and filled there only, while a worker only ever
// decodes into a surface. An 8-bit RGB or RGBA PNG (all the game's art) is
// read a strip of rows at a time straight into the texture (PngRows), so its
// decoded pixels never exist whole beside the texture; the decode worker
// leaves such pictures alone, since holding them decoded until their first
// draw costs the memory this saves. Other pictures are decoded whole by
// SDL_image, ahead by the worker in Worker mode; Get() waits for a decode
// still running, so what is drawn never depends on the worker's timing, and
// frees the decoded pixels as it uploads them. Both ways give the eager
// texture's format and pixels. A file that turns out broken then is logged
// once and the texture stays empty (Get() answers null). WarmUpStep reads the
// strips of such textures a little at a time ahead of their first Get().
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;

    // Copies the surface's pixels into a new texture with alpha blending on.
    static Texture FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // Reads a picture file (PNG or any format SDL2_image reads).
    static Texture FromFile(SDL_Renderer* renderer, const std::string& path);
    // A PNG file whose pixels come later (see ETextureDecode); any other file,
    // and ETextureDecode::Eager, is read as FromFile does. A file whose PNG
    // header cannot be read throws DataError at once.
    static Texture FromFileDeferred(SDL_Renderer* renderer, const std::string& path, ETextureDecode decode);
    // `rgba` holds width × height pixels, four bytes each in R, G, B, A order,
    // rows top to bottom.
    static Texture FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba);
    // A texture that can be drawn into (see RenderTarget), RGBA unless an SDL
    // pixel format is given.
    static Texture CreateTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format = 0);

    // Main thread only: uploads a deferred texture's pixels first.
    SDL_Texture* Get() const
    {
        if (m_Deferred) {
            Upload();
        }
        return m_Texture;
    }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Valid() const { return m_Texture != nullptr || m_Deferred != nullptr; }
    explicit operator bool() const { return Valid(); }
    // True until the first Get() of a deferred texture (warm-up steps may
    // have read all of its pixels by then).
    bool Deferred() const { return m_Deferred != nullptr; }

    // Main thread only: reads and uploads about `budgetBytes` of decoded rows
    // (at least one row) of the deferred textures read in strips that no
    // Get() has finished yet: the one under way, then the one of fewest
    // pixels. Lets an idle frame fill textures ahead of their first draw;
    // the pixels are the same either way, and a Get() in the middle reads
    // what is left at once. False once none is left.
    static bool WarmUpStep(std::size_t budgetBytes);

    void Reset();

    // The state of a deferred decode, shared by the texture and the worker
    // (defined in Texture.cpp).
    struct Pending;

private:
    Texture(SDL_Texture* texture, int width, int height) : m_Texture(texture), m_Width(width), m_Height(height) {}
    void Upload() const;

    mutable SDL_Texture* m_Texture = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    mutable std::shared_ptr<Pending> m_Deferred;
};

} // namespace engine
