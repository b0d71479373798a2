#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Errors.h"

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
    if (targetSampleRate > 0 && clip->Frequency() != targetSampleRate) {
        clip = clip->Resampled(targetSampleRate);
    }
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::string& path, int targetSampleRate)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError("audio file '" + path + "': cannot be opened");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw DataError("audio file '" + path + "': read failed");
    }
    auto clip = Decode(bytes, path, targetSampleRate);
    // Errors name the full path; the clip itself goes by its short name.
    const std::string shortName = std::filesystem::path(path).stem().string();
    return AudioClip::Create(shortName, clip->Data(), clip->Channels(), clip->Frequency());
}

} // namespace engine
