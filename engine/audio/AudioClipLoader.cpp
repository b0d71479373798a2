/*
 * Turns a file or a byte buffer into a clip. Load reads only the head of the file, then tries the
 * streamed route for WAV and Ogg Vorbis in turn. When a file does not qualify for streaming, the
 * rest is read and passed to Decode, which picks the decoder from the bytes and resamples if a
 * rate was asked for.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioStreamReader.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

std::shared_ptr<const AudioClip> AudioClipLoader::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                         int targetSampleRate)
{
    std::shared_ptr<const AudioClip> clip;
    if (WavFile::LooksLikeWav(bytes)) {
        clip = WavFile::Decode(bytes, name);
    } else if (OggVorbisFile::LooksLikeOgg(bytes)) {
        clip = OggVorbisFile::Decode(bytes, name);
    } else {
        throw DataError("audio file '" + name + "': neither WAV nor Ogg Vorbis");
    }
    // A target of 0 or less keeps the file's rate.
    if (targetSampleRate > 0 && clip->Frequency() != targetSampleRate) {
        clip = clip->Resampled(targetSampleRate);
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::string& path, int targetSampleRate,
                                                       EAudioClipLoad load)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError("audio file '" + path + "': cannot be opened");
    }
    // The head holds the chunks before the samples of any file written here.
    constexpr std::size_t HEAD_BYTES = 65536;
    std::vector<std::uint8_t> bytes(HEAD_BYTES);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the head sets eof and fail but not bad, so a short read is no error. The
    // buffer shrinks to what arrived, and the eof flag later tells that nothing is left to read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        throw DataError("audio file '" + path + "': read failed");
    }
    const std::string shortName = std::filesystem::path(path).stem().string();
    if (load != EAudioClipLoad::InMemory && WavFile::LooksLikeWav(bytes)) {
        std::error_code ec;
        const auto fileSize = static_cast<std::size_t>(std::filesystem::file_size(path, ec));
        // If the size cannot be queried, the value above is meaningless and the file is decoded
        // into memory instead.
        if (!ec) {
            const WavLayout layout = WavFile::ReadLayout(bytes, std::max(fileSize, bytes.size()), path);
            const bool rateFits = targetSampleRate <= 0 || layout.sampleRate == targetSampleRate;
            // At 44100 Hz the limit of 8 seconds is 352800 frames. An explicit Streamed request
            // skips this length test but not the rate test, because streamed clips cannot be
            // resampled.
            const bool longEnough = load == EAudioClipLoad::Streamed ||
                                    static_cast<double>(layout.frames) >= STREAM_MIN_SECONDS * layout.sampleRate;
            // A WAV file without frames is left to the in-memory route.
            if (rateFits && longEnough && layout.frames > 0) {
                auto source = std::make_shared<AudioStreamSource>(AudioStreamSource{path, layout});
                return AudioClip::CreateStreamed(shortName, std::move(source), layout.channels, layout.sampleRate,
                                                 layout.frames);
            }
        }
    }
    if (load != EAudioClipLoad::InMemory && OggVorbisFile::LooksLikeOgg(bytes)) {
        // Opens the decoder over the file, which reads the headers and the
        // last page, not the audio in between.
        const OggVorbisStreamInfo info = OggVorbisStream::Probe(path);
        const bool rateFits = targetSampleRate <= 0 || info.sampleRate == targetSampleRate;
        const bool longEnough = load == EAudioClipLoad::Streamed ||
                                static_cast<double>(info.frames) >= STREAM_MIN_SECONDS * info.sampleRate;
        if (rateFits && longEnough) {
            // Only these three fields are known from the probe; the rest of the layout keeps its
            // defaults, and the format tag marks the source as Ogg Vorbis.
            WavLayout layout;
            layout.channels = info.channels;
            layout.sampleRate = info.sampleRate;
            layout.frames = info.frames;
            auto source =
                std::make_shared<AudioStreamSource>(AudioStreamSource{path, layout, EAudioStreamFormat::OggVorbis});
            return AudioClip::CreateStreamed(shortName, std::move(source), info.channels, info.sampleRate, info.frames);
        }
    }
    // Continues from where the head ended, so the buffer then holds the file from its first byte.
    // A file of exactly 65536 bytes gets here without eof and simply adds nothing.
    if (!in.eof()) {
        bytes.insert(bytes.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            throw DataError("audio file '" + path + "': read failed");
        }
    }
    auto clip = Decode(bytes, path, targetSampleRate);
    // Errors name the full path; the clip itself goes by its short name.
    return AudioClip::Create(shortName, clip->Data(), clip->Channels(), clip->Frequency());
}

} // namespace engine
