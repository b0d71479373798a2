#include "engine/audio/OggVorbisFile.h"

#include "engine/core/Errors.h"

#include <climits>
#include <cstring>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Longest stream decoded into memory: ten minutes at 48 kHz stereo.
constexpr std::size_t MAX_SAMPLES = 48000u * 60u * 10u * 2u;

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

} // namespace

bool OggVorbisFile::LooksLikeOgg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<const AudioClip> OggVorbisFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name)
{
    if (!LooksLikeOgg(bytes)) {
        throw DataError("Ogg Vorbis file '" + name + "': not an Ogg stream");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw DataError("Ogg Vorbis file '" + name + "': too large");
    }
    int error = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        throw DataError("Ogg Vorbis file '" + name + "': cannot be decoded (stb_vorbis error " + std::to_string(error) +
                        ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        throw DataError("Ogg Vorbis file '" + name + "': " + std::to_string(info.channels) +
                        " channels (1 or 2 are supported)");
    }
    if (info.sample_rate == 0 || info.sample_rate > 384000) {
        throw DataError("Ogg Vorbis file '" + name + "': sample rate " + std::to_string(info.sample_rate));
    }
    std::vector<float> samples;
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), block.begin(), block.begin() + frames * info.channels);
        if (samples.size() > MAX_SAMPLES) {
            throw DataError("Ogg Vorbis file '" + name + "': longer than ten minutes");
        }
    }
    const int lastError = stb_vorbis_get_error(vorbis.get());
    if (samples.empty()) {
        throw DataError("Ogg Vorbis file '" + name + "': no audio could be decoded (stb_vorbis error " +
                        std::to_string(lastError) + ")");
    }
    return AudioClip::Create(name, std::move(samples), info.channels, static_cast<int>(info.sample_rate));
}

} // namespace engine
