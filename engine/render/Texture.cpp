#include "engine/render/Texture.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerThread.h"
#include "engine/render/PngRows.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace engine {

namespace {

// Bytes of decoded picture uploaded at one go.
constexpr std::size_t STRIP_BYTES = 256 * 1024;

// What a PNG file's IHDR chunk says.
struct PngHeader {
    int width = 0;
    int height = 0;
    // 8-bit RGB or RGBA, not interlaced: PngRows may read it (a transparent
    // colour, which it leaves to SDL_image, shows only in later chunks).
    bool rows = false;
    bool alpha = false;
};

// False when the file is no PNG.
bool ReadPngHeader(const std::string& path, PngHeader& png)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[29] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, signature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return false;
    }
    const auto be32 = [](const unsigned char* p) {
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t w = be32(header + 16);
    const std::uint32_t h = be32(header + 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) {
        return false;
    }
    png.width = static_cast<int>(w);
    png.height = static_cast<int>(h);
    const unsigned depth = header[24];
    const unsigned colour = header[25];
    const unsigned interlace = header[28];
    png.rows = depth == 8 && (colour == 2 || colour == 6) && interlace == 0;
    png.alpha = colour == 6;
    return true;
}

} // namespace

// Whoever moves `state` from Queued to Decoding decodes (the worker, or the
// main thread when it needs the picture first); the others wait for Done.
// `mutex` guards everything below it.
struct Texture::Pending {
    enum class EState { Queued, Decoding, Done };

    SDL_Renderer* renderer = nullptr;
    std::string path;
    std::int64_t pixels = 0;
    // Read strip by strip by PngRows at the first use (see Stream).
    bool rows = false;
    bool alpha = false;
    // The renderer's texture formats, read on the main thread.
    std::vector<std::uint32_t> formats;

    // The strip-by-strip reading of a `rows` picture, main thread only: a
    // warm-up step or the first Get() starts it, warm-up steps may read part
    // of it, Get() reads what is left and takes `texture`.
    enum class EStream { NotStarted, Reading, Finished, Whole };
    EStream stream = EStream::NotStarted;
    int width = 0;
    int height = 0;
    std::uint32_t streamFormat = 0;
    std::unique_ptr<PngRows> reader;
    int rowsRead = 0;
    SDL_Texture* texture = nullptr; // until Get() takes it

    std::mutex mutex;
    std::condition_variable done;
    EState state = EState::Queued;
    bool abandoned = false; // the texture is gone: a decode in hand is dropped
    SDL_Surface* surface = nullptr;
    std::uint32_t textureFormat = 0; // what the pixels of `surface` are
    std::string error;

    ~Pending()
    {
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }

    // Opens the file for reading in strips and makes the texture; Whole when
    // the picture has to be decoded whole instead (nothing is made then).
    void BeginStream()
    {
        stream = EStream::Whole;
        // The texture format the eager path would choose for SDL_image's
        // surface of this file; PngRows can give two of them.
        const std::uint32_t format = TextureFormat(alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_BGRA32) {
            return;
        }
        auto opened = std::make_unique<PngRows>();
        // A file PngRows does not read, or cannot read, is left to SDL_image,
        // which also reports the fault of a broken one.
        if (!opened->Open(path, format == SDL_PIXELFORMAT_RGBA32 ? PngRows::EOrder::RGBA : PngRows::EOrder::BGRA) ||
            opened->Width() != width || opened->Height() != height) {
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            state = EState::Done;
        }
        stream = EStream::Reading;
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture == nullptr) {
            Fail(SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        streamFormat = format;
        reader = std::move(opened);
    }

    // Reads and uploads up to `maxRows` more rows (whole strips of
    // STRIP_BYTES); a fault leaves the texture empty, logged once.
    void StreamRows(int maxRows)
    {
        const std::size_t pitch = static_cast<std::size_t>(width) * 4;
        const int strip = std::clamp(static_cast<int>(STRIP_BYTES / pitch), 1, height);
        std::vector<std::uint8_t> pixels(pitch * static_cast<std::size_t>(strip));
        int left = maxRows;
        while (stream == EStream::Reading && left > 0) {
            const SDL_Rect rect{0, rowsRead, width, std::min({strip, height - rowsRead, left})};
            if (!reader->ReadRows(pixels.data(), pitch, rect.h)) {
                Fail(reader->Error());
                return;
            }
            SDL_UpdateTexture(texture, &rect, pixels.data(), static_cast<int>(pitch));
            rowsRead += rect.h;
            left -= rect.h;
            if (rowsRead == height) {
                stream = EStream::Finished;
                reader.reset();
            }
        }
    }

    void Fail(const std::string& why)
    {
        Log::Error("texture \"" + path + "\" stays empty: " + why);
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        reader.reset();
        stream = EStream::Finished;
    }

    // SDL_CreateTextureFromSurface keeps a surface of one of the renderer's
    // formats as it is and converts any other to its first format with
    // alpha; the texture gets that format here too, so it is the eager one's
    // twin.
    std::uint32_t TextureFormat(std::uint32_t surfaceFormat) const
    {
        if (std::find(formats.begin(), formats.end(), surfaceFormat) != formats.end()) {
            return surfaceFormat;
        }
        const auto target = std::find_if(formats.begin(), formats.end(), [](std::uint32_t f) {
            return !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f);
        });
        return target == formats.end() ? surfaceFormat : *target;
    }

    // Brings the decoded pixels into `format` (a conversion SDL cannot do
    // leaves `format` the decoded one). Between two orders of 8-bit
    // channels in 32-bit pixels (RGBA as decoded, ARGB as renderers want)
    // the channels are moved in place: a converted copy would hold the whole
    // picture twice for a moment.
    static SDL_Surface* Convert(SDL_Surface* decoded, std::uint32_t& format)
    {
        const std::uint32_t from = decoded->format->format;
        if (from == format) {
            return decoded;
        }
        SDL_PixelFormat* to = SDL_AllocFormat(format);
        const SDL_PixelFormat* f = decoded->format;
        const auto whole8888 = [](const SDL_PixelFormat* p) {
            return p->BytesPerPixel == 4 && p->Rloss == 0 && p->Gloss == 0 && p->Bloss == 0 && p->Aloss == 0 &&
                   p->Amask != 0;
        };
        if (to != nullptr && whole8888(f) && whole8888(to)) {
            SDL_LockSurface(decoded);
            for (int y = 0; y < decoded->h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(decoded->pixels) +
                                                             static_cast<std::size_t>(y) * decoded->pitch);
                for (int x = 0; x < decoded->w; ++x) {
                    const std::uint32_t p = row[x];
                    const std::uint32_t r = (p & f->Rmask) >> f->Rshift;
                    const std::uint32_t g = (p & f->Gmask) >> f->Gshift;
                    const std::uint32_t b = (p & f->Bmask) >> f->Bshift;
                    const std::uint32_t a = (p & f->Amask) >> f->Ashift;
                    row[x] = (r << to->Rshift) | (g << to->Gshift) | (b << to->Bshift) | (a << to->Ashift);
                }
            }
            SDL_UnlockSurface(decoded);
            SDL_FreeFormat(to);
            // The surface's own format record still says `from`: only its
            // pixels are used from here on, uploaded as `format`.
            return decoded;
        }
        if (to != nullptr) {
            SDL_FreeFormat(to);
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, format, 0);
        if (converted == nullptr) {
            format = from;
            return decoded;
        }
        SDL_FreeSurface(decoded);
        return converted;
    }

    // The caller has moved the state to Decoding; decodes outside the lock.
    void Decode()
    {
        SDL_Surface* decoded = IMG_Load(path.c_str());
        std::string failure;
        if (decoded == nullptr) {
            failure = "cannot read picture \"" + path + "\": " + IMG_GetError();
        }
        std::uint32_t format = 0;
        if (decoded != nullptr) {
            format = TextureFormat(decoded->format->format);
            decoded = Convert(decoded, format);
        }
        std::lock_guard<std::mutex> lock(mutex);
        if (abandoned && decoded != nullptr) {
            SDL_FreeSurface(decoded);
            decoded = nullptr;
        }
        surface = decoded;
        textureFormat = format;
        error = std::move(failure);
        state = EState::Done;
        done.notify_all();
    }
};

namespace {

// The one background thread that decodes deferred pictures ahead of their
// first use. It takes the queued picture of fewest pixels first, so the small
// pictures of the first screens are ready soonest and the largest (the
// soldiers' atlas) comes last: every queued picture posts one job, which
// decodes whichever live picture is smallest then. It only ever makes
// surfaces; textures are made on the main thread. Made by the first picture
// queued; at the program's end it finishes the picture in hand and stops.
class DecodeWorker {
public:
    static DecodeWorker& Instance()
    {
        static DecodeWorker worker;
        return worker;
    }

    void Add(const std::shared_ptr<Texture::Pending>& job)
    {
        ReportFailures();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back(job);
        }
        m_Worker.Post([this] { DecodeSmallest(); });
    }

private:
    // SDL_image sets itself up on its first load; that happens here, on the
    // main thread, before any job is posted, so the worker never races it.
    DecodeWorker() { IMG_Init(IMG_INIT_PNG); }

    void DecodeSmallest()
    {
        std::shared_ptr<Texture::Pending> job;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Pictures already taken by the main thread or gone drop out.
            std::int64_t fewest = -1;
            std::size_t chosen = 0;
            for (std::size_t i = 0; i < m_Queue.size(); ++i) {
                if (const auto candidate = m_Queue[i].lock()) {
                    if (fewest < 0 || candidate->pixels < fewest) {
                        fewest = candidate->pixels;
                        chosen = i;
                        job = candidate;
                    }
                }
            }
            if (!job) {
                m_Queue.clear();
                return;
            }
            m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(chosen));
        }
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            if (job->state != Texture::Pending::EState::Queued || job->abandoned) {
                return;
            }
            job->state = Texture::Pending::EState::Decoding;
        }
        try {
            job->Decode();
        } catch (const std::exception& e) {
            Abandon(*job, e.what());
            throw;
        } catch (...) {
            Abandon(*job, "unknown exception");
            throw;
        }
    }

    // The main thread may be waiting for a picture whose decode threw: it
    // gets the error instead of waiting for ever.
    static void Abandon(Texture::Pending& job, const std::string& why)
    {
        {
            std::lock_guard<std::mutex> lock(job.mutex);
            job.error = "cannot read picture \"" + job.path + "\": the decoder failed (" + why + ")";
            job.state = Texture::Pending::EState::Done;
        }
        job.done.notify_all();
    }

    // On the main thread: what escaped a decode goes to the log.
    void ReportFailures()
    {
        for (const std::exception_ptr& failure : m_Worker.TakeFailures()) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Log::Exception(e.what(), "texture decode worker");
            } catch (...) {
                Log::Exception("unknown exception", "texture decode worker");
            }
        }
    }

    std::mutex m_Mutex;
    std::vector<std::weak_ptr<Texture::Pending>> m_Queue; // guarded by m_Mutex
    // Last: stopped and joined before the queue goes.
    WorkerThread m_Worker;
};

// The deferred pictures read in strips, in the order they were made, for
// WarmUpStep; main thread only, like everything about their streams.
std::vector<std::weak_ptr<Texture::Pending>>& WarmUpList()
{
    static std::vector<std::weak_ptr<Texture::Pending>> list;
    return list;
}

} // namespace

bool Texture::WarmUpStep(std::size_t budgetBytes)
{
    auto& list = WarmUpList();
    std::int64_t budget = static_cast<std::int64_t>(std::max<std::size_t>(budgetBytes, 1));
    while (budget > 0) {
        // The picture under way first, else the one of fewest pixels: the
        // small pictures of the menus are drawn first, the soldiers' atlas
        // last.
        std::shared_ptr<Pending> next;
        std::erase_if(list, [&](const std::weak_ptr<Pending>& entry) {
            const auto pending = entry.lock();
            if (!pending || pending->stream == Pending::EStream::Finished ||
                pending->stream == Pending::EStream::Whole) {
                return true;
            }
            if (!next || (next->stream != Pending::EStream::Reading &&
                          (pending->stream == Pending::EStream::Reading || pending->pixels < next->pixels))) {
                next = pending;
            }
            return false;
        });
        if (!next) {
            return false;
        }
        if (next->stream == Pending::EStream::NotStarted) {
            next->BeginStream();
        }
        if (next->stream == Pending::EStream::Reading) {
            const std::int64_t pitch = static_cast<std::int64_t>(next->width) * 4;
            const int rows = static_cast<int>(std::clamp<std::int64_t>(budget / pitch, 1, next->height));
            next->StreamRows(rows);
            budget -= rows * pitch;
        }
    }
    return !list.empty();
}

Texture::~Texture()
{
    Reset();
}

Texture::Texture(Texture&& other) noexcept
    : m_Texture(std::exchange(other.m_Texture, nullptr)), m_Width(std::exchange(other.m_Width, 0)),
      m_Height(std::exchange(other.m_Height, 0)), m_Deferred(std::move(other.m_Deferred))
{
}

Texture& Texture::operator=(Texture&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_Texture = std::exchange(other.m_Texture, nullptr);
        m_Width = std::exchange(other.m_Width, 0);
        m_Height = std::exchange(other.m_Height, 0);
        m_Deferred = std::move(other.m_Deferred);
    }
    return *this;
}

void Texture::Reset()
{
    if (m_Deferred) {
        std::lock_guard<std::mutex> lock(m_Deferred->mutex);
        m_Deferred->abandoned = true;
    }
    m_Deferred.reset();
    if (m_Texture != nullptr) {
        SDL_DestroyTexture(m_Texture);
        m_Texture = nullptr;
    }
    m_Width = 0;
    m_Height = 0;
}

Texture Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (renderer == nullptr || surface == nullptr) {
        throw ArgumentOutOfRangeError("Texture::FromSurface: renderer and surface must not be null");
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::FromSurface: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, surface->w, surface->h);
}

Texture Texture::FromFile(SDL_Renderer* renderer, const std::string& path)
{
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        throw DataError("cannot read picture \"" + path + "\": " + IMG_GetError());
    }
    try {
        Texture texture = FromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    } catch (...) {
        SDL_FreeSurface(surface);
        throw;
    }
}

Texture Texture::FromFileDeferred(SDL_Renderer* renderer, const std::string& path, ETextureDecode decode)
{
    if (renderer == nullptr) {
        throw ArgumentOutOfRangeError("Texture::FromFileDeferred: renderer must not be null");
    }
    PngHeader png;
    if (decode == ETextureDecode::Eager || !ReadPngHeader(path, png)) {
        return FromFile(renderer, path);
    }
    Texture texture;
    texture.m_Width = png.width;
    texture.m_Height = png.height;
    auto pending = std::make_shared<Pending>();
    pending->renderer = renderer;
    pending->path = path;
    pending->pixels = static_cast<std::int64_t>(png.width) * png.height;
    pending->rows = png.rows;
    pending->alpha = png.alpha;
    pending->width = png.width;
    pending->height = png.height;
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(renderer, &info) == 0) {
        pending->formats.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    }
    texture.m_Deferred = pending;
    // A picture read in strips at its first use never exists whole beside
    // its texture; decoded ahead it would be held whole until then (for a
    // picture the run never draws, for the whole run).
    if (decode == ETextureDecode::Worker && !pending->rows) {
        DecodeWorker::Instance().Add(pending);
    }
    if (pending->rows) {
        WarmUpList().push_back(pending);
    }
    return texture;
}

void Texture::Upload() const
{
    const std::shared_ptr<Pending> pending = std::move(m_Deferred);
    bool decodeHere = false;
    {
        std::unique_lock<std::mutex> lock(pending->mutex);
        if (pending->state == Pending::EState::Queued) {
            pending->state = Pending::EState::Decoding;
            decodeHere = true;
        }
    }
    if (pending->rows && pending->stream == Pending::EStream::NotStarted) {
        pending->BeginStream();
    }
    if (pending->rows && pending->stream != Pending::EStream::Whole) {
        pending->StreamRows(m_Height);
        m_Texture = std::exchange(pending->texture, nullptr);
        return;
    }

    if (decodeHere) {
        pending->Decode();
    }
    SDL_Surface* surface = nullptr;
    std::uint32_t format = 0;
    std::string error;
    {
        std::unique_lock<std::mutex> lock(pending->mutex);
        pending->done.wait(lock, [&] { return pending->state == Pending::EState::Done; });
        surface = std::exchange(pending->surface, nullptr);
        format = pending->textureFormat;
        error = pending->error;
    }
    if (surface == nullptr) {
        Log::Error("texture \"" + pending->path + "\" stays empty: " + error);
        return;
    }
    // The pixels already have a format of the renderer (see TextureFormat),
    // so this is the texture FromSurface makes. It is filled in strips, and
    // the pages of the strips already uploaded go back to the system at
    // once: the decoded copy and the texture never both hold the whole
    // picture (for the soldiers' atlas that is 16 MB less at its first draw).
    m_Texture = SDL_CreateTexture(pending->renderer, format, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (m_Texture == nullptr) {
        Log::Error("texture \"" + pending->path + "\" stays empty: " + SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_BLEND);
    SDL_LockSurface(surface);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t pitch = static_cast<std::size_t>(surface->pitch);
    const int rows = std::max(1, static_cast<int>(STRIP_BYTES / std::max<std::size_t>(pitch, 1)));
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t released = (reinterpret_cast<std::uintptr_t>(pixels) + page - 1) / page * page;
    for (int y = 0; y < surface->h; y += rows) {
        const SDL_Rect strip{0, y, surface->w, std::min(rows, surface->h - y)};
        SDL_UpdateTexture(m_Texture, &strip, pixels + static_cast<std::size_t>(y) * pitch, surface->pitch);
        // Only whole pages inside the pixel block: the allocator's own
        // records lie outside it.
        const std::uintptr_t done =
            (reinterpret_cast<std::uintptr_t>(pixels) + static_cast<std::size_t>(y + strip.h) * pitch) / page * page;
        if (done > released) {
            madvise(reinterpret_cast<void*>(released), done - released, MADV_DONTNEED);
            released = done;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

Texture Texture::FromPixels(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba)
{
    if (renderer == nullptr || rgba == nullptr || width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("Texture::FromPixels: needs a renderer, pixels and a positive size");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::FromPixels: ") + SDL_GetError());
    }
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, width, height);
}

Texture Texture::CreateTarget(SDL_Renderer* renderer, int width, int height, std::uint32_t format)
{
    if (renderer == nullptr || width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeError("Texture::CreateTarget: needs a renderer and a positive size");
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format != 0 ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32),
                          SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        throw DataError(std::string("Texture::CreateTarget: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return Texture(texture, width, height);
}

} // namespace engine
