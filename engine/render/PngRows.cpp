#include "engine/render/PngRows.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace engine {

// libpng reports a fault by jumping back to the setjmp of the call under way.
// Every function below that calls setjmp holds only plain values in its frame,
// so the jump skips no destructor.
struct PngRows::Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = {};

    ~Decoder() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

namespace {

void OnError(png_structp png, png_const_charp message)
{
    auto* decoder = static_cast<PngRows::Decoder*>(png_get_error_ptr(png));
    std::snprintf(decoder->message, sizeof decoder->message, "%s", message != nullptr ? message : "unknown fault");
    png_longjmp(png, 1);
}

// Warnings (an unknown chunk, a bad checksum of an ancillary chunk) change
// nothing in the pixels; SDL_image goes on after them too.
void OnWarning(png_structp, png_const_charp) {}

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool streamable = false;
    bool alpha = false;
};

bool ReadHeader(PngRows::Decoder& decoder, std::FILE* file, bool bgra, Header& header)
{
    if (setjmp(png_jmpbuf(decoder.png))) {
        return false;
    }
    png_init_io(decoder.png, file);
    png_read_info(decoder.png, decoder.info);
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(decoder.png, decoder.info, &header.width, &header.height, &depth, &colour, &interlace, nullptr,
                 nullptr);
    // SDL_image turns a transparent colour into a colour key, grey into a
    // palette and 16-bit channels into 8-bit ones; those pictures stay its
    // job. What is left, it copies from libpng as it comes.
    header.streamable = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                        interlace == PNG_INTERLACE_NONE && png_get_valid(decoder.png, decoder.info, PNG_INFO_tRNS) == 0;
    header.alpha = colour == PNG_COLOR_TYPE_RGB_ALPHA;
    if (!header.streamable) {
        return true;
    }
    if (!header.alpha) {
        // An RGB picture becomes an opaque texture with an alpha channel, as
        // SDL's conversion of SDL_image's 24-bit surface makes it.
        png_set_filler(decoder.png, 0xff, PNG_FILLER_AFTER);
    }
    if (bgra) {
        png_set_bgr(decoder.png);
    }
    png_read_update_info(decoder.png, decoder.info);
    return png_get_rowbytes(decoder.png, decoder.info) == static_cast<png_size_t>(header.width) * 4;
}

bool ReadInto(PngRows::Decoder& decoder, std::uint8_t* pixels, std::size_t pitch, int count)
{
    if (setjmp(png_jmpbuf(decoder.png))) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        png_read_row(decoder.png, pixels + static_cast<std::size_t>(i) * pitch, nullptr);
    }
    return true;
}

} // namespace

PngRows::PngRows() = default;

PngRows::~PngRows()
{
    Close();
}

void PngRows::Close()
{
    m_Decoder.reset();
    if (m_File != nullptr) {
        std::fclose(m_File);
        m_File = nullptr;
    }
    m_Width = 0;
    m_Height = 0;
    m_RowsRead = 0;
    m_HasAlpha = false;
}

bool PngRows::Open(const std::string& path, EOrder order)
{
    Close();
    m_Error.clear();
    m_File = std::fopen(path.c_str(), "rb");
    if (m_File == nullptr) {
        m_Error = "cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    m_Decoder = std::make_unique<Decoder>();
    m_Decoder->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, m_Decoder.get(), OnError, OnWarning);
    if (m_Decoder->png != nullptr) {
        m_Decoder->info = png_create_info_struct(m_Decoder->png);
    }
    if (m_Decoder->png == nullptr || m_Decoder->info == nullptr) {
        m_Error = "cannot set up the PNG reader for \"" + path + "\"";
        Close();
        return false;
    }
    Header header;
    if (!ReadHeader(*m_Decoder, m_File, order == EOrder::BGRA, header)) {
        m_Error = "cannot read PNG \"" + path + "\": " + m_Decoder->message;
        Close();
        return false;
    }
    if (!header.streamable || header.width == 0 || header.height == 0) {
        Close();
        return false;
    }
    m_Width = static_cast<int>(header.width);
    m_Height = static_cast<int>(header.height);
    m_HasAlpha = header.alpha;
    return true;
}

bool PngRows::ReadRows(std::uint8_t* pixels, std::size_t pitch, int count)
{
    if (!m_Decoder || count < 0 || count > m_Height - m_RowsRead) {
        m_Error = "PNG rows read past the picture's end";
        return false;
    }
    if (!ReadInto(*m_Decoder, pixels, pitch, count)) {
        m_Error = std::string("broken PNG pixel data: ") + m_Decoder->message;
        Close();
        return false;
    }
    m_RowsRead += count;
    return true;
}

} // namespace engine
