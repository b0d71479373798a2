/*
 * Encoding is a single pass: the header packets, then the samples in blocks, then an end mark,
 * with every packet going through the Ogg stream into pages and from there to the file. The two
 * lambdas share the current page, the packet and the ok flag, so after one short write nothing
 * more is written, though the encoder still runs to its end.
 */
#pragma once

// Writes interleaved float samples as an Ogg Vorbis file through libvorbisenc,
// so the audio tests can make small Ogg fixtures in code. Answers false when
// the encoder refuses the layout or the file cannot be written.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace rs::test::audio {

inline bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                           float quality = 0.5f)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    // When this fails, dsp, block and stream are never set up, so their clean-up stays inside the
    // branch below; info and comment are cleared either way.
    bool ok = vorbis_encode_init_vbr(&info, channels, rate, quality) == 0;
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 1234);
        ogg_page page;
        ogg_packet packet;
        const auto write = [&] {
            ok = ok && std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
                           static_cast<std::size_t>(page.header_len);
            ok = ok && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
                           static_cast<std::size_t>(page.body_len);
        };
        // Takes every block the encoder has ready, turns it into packets and writes the pages that
        // are full; a partly filled page waits for later packets or the flush.
        const auto drain = [&] {
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page) != 0) {
                        write();
                    }
                }
            }
        };
        ogg_packet headers[3];
        vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) {
            ogg_stream_packetin(&stream, &header);
        }
        // Flushing puts the headers out even though their last page is not full, so the audio
        // packets begin on a fresh page, as Vorbis in Ogg requires.
        while (ogg_stream_flush(&stream, &page) != 0) {
            write();
        }
        const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
        for (std::size_t at = 0; at < frames; at += 4096) {
            const std::size_t count = std::min<std::size_t>(4096, frames - at);
            // The encoder wants one array per channel, so the interleaved samples are split: in
            // stereo, frame 3 comes from samples 6 and 7.
            float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    planes[c][i] = samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            drain();
        }
        // A count of zero tells the encoder that the input has ended; without it the last packets
        // would not come out and no page would be marked as the end of the stream.
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        while (ogg_stream_flush(&stream, &page) != 0) {
            write();
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // The file is closed before ok is looked at, so it is closed after a failure too, and an error
    // that shows only on closing also counts.
    return std::fclose(file) == 0 && ok;
}

} // namespace rs::test::audio
