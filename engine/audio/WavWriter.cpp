/*
 * Writes a WAV file in one pass and returns to its start to fill in the sizes. Open writes a
 * header for zero frames, Append adds samples behind it and counts the frames that reached the
 * file, and Close writes the header again from that count. A failed write sets m_Failed and is
 * thrown only by Close, so a caller that wants to know must call Close itself.
 */
#include "engine/audio/WavWriter.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

} // namespace

WavWriter::~WavWriter()
{
    // An exception leaving a destructor would end the program, so a failed close is only logged.
    try {
        Close();
    } catch (const DataError& e) {
        Log::Error(e.what());
    }
}

void WavWriter::Open(const std::string& path, int channels, int sampleRate, EWavSampleFormat format)
{
    // Finishes a file still open from before; if that fails, the exception leaves before the new
    // file is created.
    Close();
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        throw ArgumentOutOfRangeError("WAV file '" + path + "': unsupported layout");
    }
    m_File = std::fopen(path.c_str(), "wb");
    if (m_File == nullptr) {
        throw DataError("WAV file '" + path + "': cannot be created");
    }
    m_Path = path;
    m_Channels = channels;
    m_SampleRate = sampleRate;
    m_Format = format;
    m_Frames = 0;
    m_Failed = false;
    WriteHeader();
}

// Runs at Open and again at Close. Its length depends only on the format (44 bytes for PCM, 58 for
// float), so the second run covers the first exactly and leaves the samples untouched.
void WavWriter::WriteHeader()
{
    const bool isFloat = m_Format == EWavSampleFormat::Float32;
    const std::uint32_t bytesPerSample = isFloat ? 4 : 2;
    const std::uint32_t blockAlign = bytesPerSample * static_cast<std::uint32_t>(m_Channels);
    // A RIFF size field holds 32 bits; a longer capture keeps its first 4 GB.
    const std::uint64_t maxFrames = (0xFFFFFF00ull) / blockAlign;
    const auto frames = static_cast<std::uint32_t>(std::min(m_Frames, maxFrames));
    const std::uint32_t dataBytes = frames * blockAlign;
    const std::uint32_t fmtSize = isFloat ? 18 : 16;
    const std::uint32_t factSize = isFloat ? 12 : 0;

    std::vector<std::uint8_t> h;
    PutTag(h, "RIFF");
    // Counts what follows this field: 36 + dataBytes for PCM, 50 + dataBytes for float. Data needs
    // no pad byte, as blockAlign is always even.
    Put32(h, 4 + (8 + fmtSize) + factSize + 8 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, fmtSize);
    Put16(h, isFloat ? 3 : 1);
    Put16(h, static_cast<std::uint32_t>(m_Channels));
    Put32(h, static_cast<std::uint32_t>(m_SampleRate));
    Put32(h, static_cast<std::uint32_t>(m_SampleRate) * blockAlign);
    Put16(h, blockAlign);
    Put16(h, bytesPerSample * 8);
    if (isFloat) {
        Put16(h, 0); // cbSize
        PutTag(h, "fact");
        Put32(h, 4);
        Put32(h, frames);
    }
    PutTag(h, "data");
    Put32(h, dataBytes);
    if (std::fseek(m_File, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), m_File) != h.size()) {
        m_Failed = true;
    }
}

void WavWriter::Append(const float* interleaved, std::size_t frames)
{
    if (m_File == nullptr || frames == 0) {
        return;
    }
    const std::size_t count = frames * static_cast<std::size_t>(m_Channels);
    std::size_t written = 0;
    if (m_Format == EWavSampleFormat::Float32) {
        written = std::fwrite(interleaved, sizeof(float), count, m_File);
        static_assert(sizeof(float) == 4);
    } else {
        std::vector<std::uint8_t> buf(count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            const float v = std::clamp(interleaved[i], -1.0f, 1.0f);
            // Scaling by 32767 keeps +1 within 16 bits, and -1 becomes -32767. A value of 0.25
            // gives 8191.75, rounded to 8192 and stored as 00 20.
            const auto s = static_cast<std::int16_t>(std::lrintf(v * 32767.0f));
            const auto u = static_cast<std::uint16_t>(s);
            buf[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
            buf[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
        }
        written = std::fwrite(buf.data(), 2, count, m_File);
    }
    if (written != count) {
        m_Failed = true;
    }
    // After a short write only whole frames count, so the header does not claim samples that are
    // missing.
    m_Frames += written / static_cast<std::size_t>(m_Channels);
}

void WavWriter::Close()
{
    if (m_File == nullptr) {
        return;
    }
    WriteHeader();
    const bool closeFailed = std::fclose(m_File) != 0;
    // Cleared before the throw, so that the destructor does not close the same handle again.
    m_File = nullptr;
    if (m_Failed || closeFailed) {
        throw DataError("WAV file '" + m_Path + "': write failed");
    }
}

} // namespace engine
