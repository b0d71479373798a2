#include "OggWriter.h"

#include "AudioBuffer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace sfxgen {

namespace {

// The libvorbis state of one encoding, released in the reverse order of its
// making whatever happens in between.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false;

    Encoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder()
    {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page)
{
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Hands every finished block to the stream and writes the pages it fills.
void Drain(Encoder& e, std::ofstream& out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page) != 0)
                WritePage(out, page);
        }
    }
}

} // namespace

void OggWriter::Write(const std::string& path, const AudioBuffer& buffer)
{
    constexpr int SERIAL = 0x52534731; // any fixed number: the output must not vary
    constexpr std::size_t CHUNK = 4096;
    Encoder e;
    const int channels = buffer.Channels();
    if (vorbis_encode_init_vbr(&e.info, channels, SAMPLE_RATE, QUALITY) != 0)
        throw std::runtime_error("cannot set up the Vorbis encoder for " + path);
    vorbis_comment_add_tag(&e.comment, "ENCODER", "sfxgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, SERIAL);
    e.analysing = true;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &identification);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    // The headers end their own pages, so the audio starts on a fresh one.
    while (ogg_stream_flush(&e.stream, &page) != 0)
        WritePage(out, page);

    const std::size_t frames = buffer.Frames();
    for (std::size_t at = 0; at < frames; at += CHUNK) {
        const std::size_t count = std::min(CHUNK, frames - at);
        float** planes = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                planes[c][i] = buffer.At(at + i, c);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        Drain(e, out);
    }
    // No more samples: the encoder ends the stream with its last packet.
    vorbis_analysis_wrote(&e.dsp, 0);
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page) != 0)
        WritePage(out, page);
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace sfxgen
