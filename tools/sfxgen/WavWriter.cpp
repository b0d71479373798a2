/*
 * Builds the whole WAV image in memory, header first and then the interleaved samples, and writes
 * it in one go. The Put helpers append the low byte first, as RIFF requires, whatever the byte
 * order of the machine.
 */
#include "WavWriter.h"

#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace sfxgen {

namespace {

void PutU32(std::vector<char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<char>& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

short WavWriter::ToPcm(float sample)
{
    // Limiting happens on the wide integer, before the cast could wrap: 1.0 becomes 32767, -1.0
    // becomes -32767, and 1.5 becomes 49151 and is held at 32767.
    const long v = std::lround(static_cast<double>(sample) * 32767.0);
    return static_cast<short>(std::clamp(v, -32768L, 32767L));
}

void WavWriter::Write(const std::string& path, const AudioBuffer& buffer)
{
    const auto channels = static_cast<std::uint16_t>(buffer.Channels());
    const auto dataBytes = static_cast<std::uint32_t>(buffer.Samples().size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size, hence 36 of the 44 header bytes
    // plus the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, SAMPLE_RATE);
    PutU32(out, SAMPLE_RATE * channels * 2u);
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : buffer.Samples())
        PutU16(out, static_cast<std::uint16_t>(ToPcm(s)));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot open " + path + " for writing");
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

} // namespace sfxgen
