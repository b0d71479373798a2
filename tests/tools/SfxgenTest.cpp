// End-to-end checks of the sound generator: runs the real sfxgen executable
// into a temporary folder and reads back what it wrote.

#include "support/TestEnvironment.h"

#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs sfxgen and checks its manifest and clips against tables of expected sounds. Both readers
// turn a clip into this one shape, 16-bit samples interleaved by channel, so WAV effects and Ogg
// Vorbis music go through the same checks; a format of 0 marks a clip that couldn't be read. The
// fixture generates the full set once, and its tests share that folder and exit code, asserting
// the code before they read any output. The repeatability test makes a second, smaller set to
// compare with the first.
struct Wav {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    // One frame holds one sample per channel: 88200 stereo samples are 44100 frames. An unread
    // clip has no channels and counts as 0 frames instead of dividing by zero.
    std::size_t Frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles a little-endian number from its highest byte down: 44 AC 00 00 gives 0xAC44, which is
// 44100. The cast to unsigned char matters where char is signed, since AC would otherwise extend
// to a negative value and set the upper bits. The caller must make sure that four bytes are there.
std::uint32_t U32(const std::vector<char>& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t U16(const std::vector<char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Reads a RIFF/WAVE file chunk by chunk; an unreadable file gives format 0.
Wav ReadWav(const fs::path& path)
{
    Wav w;
    const std::vector<char> b = ReadBytes(path);
    // The 12 bytes are the RIFF tag, a size that isn't checked here, and the WAVE tag. The length
    // is tested first so that the two tags can be read without running past the end.
    if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE")
        return w;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string tag(b.data() + at, 4);
        const std::size_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than the file has makes the whole file unreadable.
        // Returning a fresh Wav also drops any format already parsed, so a truncated clip can't
        // pass as a good one.
        if (body + size > b.size())
            return Wav{};
        if (tag == "fmt " && size >= 16) {
            w.format = U16(b, body);
            w.channels = U16(b, body + 2);
            w.sampleRate = static_cast<int>(U32(b, body + 4));
            w.bits = U16(b, body + 14);
        } else if (tag == "data") {
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
        }
        // RIFF chunks start at even offsets, so an odd size is followed by a padding byte: a body
        // of 5 bytes advances by 6. Without this, the next tag would be read one byte too early.
        // Chunks with other tags are skipped the same way.
        at = body + size + (size & 1);
    }
    return w;
}

// Decodes an Ogg Vorbis file into the same shape, its samples rounded to 16
// bits; its format is -1, which no WAV has (0 when it cannot be read).
Wav ReadOgg(const fs::path& path)
{
    Wav w;
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0)
        return w;
    const vorbis_info* info = ov_info(&file, -1);
    w.format = -1;
    w.channels = info->channels;
    w.sampleRate = static_cast<int>(info->rate);
    w.bits = 16;
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &link);
        // A negative result is a decoding error or a gap in the stream. Everything decoded so far
        // is discarded, so a damaged file reports format 0. The loop is left with break, not
        // return, so that ov_clear still runs.
        if (got < 0) {
            w = Wav{};
            break;
        }
        if (got == 0)
            break;
        // The decoder gives one array per channel, and the loops interleave them to match the WAV
        // layout. A float of 1.0 scales to 32768, one more than 16 bits can hold, so the value is
        // clamped before the cast.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < w.channels; ++c)
                w.samples.push_back(static_cast<std::int16_t>(
                    std::clamp(std::lround(pcm[c][i] * 32768.0f), long{-32768}, long{32767})));
    }
    ov_clear(&file);
    return w;
}

// The music is Ogg Vorbis, the effects WAV.
Wav ReadClip(const fs::path& path)
{
    return path.extension() == ".ogg" ? ReadOgg(path) : ReadWav(path);
}

// Loudest sample relative to full scale, over all channels together. Samples are widened to int
// because the magnitude of -32768 doesn't fit in 16 bits. Silence is treated as a peak of 1, about
// -90 dB, which avoids the logarithm of zero.
double PeakDb(const Wav& w)
{
    int peak = 0;
    for (std::int16_t s : w.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// The shell splits the arguments at blanks, so a path passed in must contain none. The result is
// the raw status of std::system, which the tests compare only with 0.
int RunSfxgen(const std::string& args)
{
    const std::string command = std::string(RS_BIN_DIR) + "/sfxgen " + args + " --quiet";
    return std::system(command.c_str());
}

nlohmann::json ReadManifest(const fs::path& dir)
{
    std::ifstream in(dir / "manifest.json");
    return nlohmann::json::parse(in);
}

// The sound numbers the game asks for and the leaf each must name.
const std::map<std::string, int> LEAVES = {{"WinFightWithEnemyUnit", 143578609},
                                           {"TownLost", 185418533},
                                           {"Defeat", 254780147},
                                           {"UIButtonClick", 298325950},
                                           {"FirstTimeAppStartMusic", 497819204},
                                           {"PauseMenuMusic", 696825595},
                                           {"TownSelected", 767158172},
                                           {"TownDeselected", 1013233528},
                                           {"TownCaptured", 1461492879},
                                           {"LoseFightWithEnemyUnit", 1525796561},
                                           {"StarGained", 1569843081},
                                           {"Voice_Frogs", 1629422396},
                                           {"SelectedEnemyTown", 1669468430},
                                           {"Voice_Zombies", 1675269875},
                                           {"Voice_Toasters", 1718909841},
                                           {"Voice_Cats", 1735243141},
                                           {"Victory", 1768614120},
                                           {"UnitSent", 1778484317},
                                           {"GameAmbientMusic", 2024552842}};

// These names serve both as leaf ids and as file names under Music, so they must match the
// manifest exactly. A leaf listed here is expected to be stereo Ogg Vorbis; the others are
// expected to be mono WAV.
const std::vector<std::string> LOOPS = {"FirstTimeAppStartMusic", "GameAmbientMusic", "PauseMenuMusic"};

class SfxgenTest : public testing::Test {
protected:
    // Runs once for the whole suite, since generating every sound for each test would repeat the
    // same work. An assertion here wouldn't name the test it affects, so the exit code is stored
    // and each test asserts it.
    static void SetUpTestSuite()
    {
        s_Dir = std::make_unique<rs::test::TempDir>();
        s_Exit = RunSfxgen("--out " + s_Dir->Path());
    }
    static void TearDownTestSuite() { s_Dir.reset(); }

    static fs::path Dir() { return s_Dir->Path(); }

    static std::unique_ptr<rs::test::TempDir> s_Dir;
    static int s_Exit;
};

std::unique_ptr<rs::test::TempDir> SfxgenTest::s_Dir;
int SfxgenTest::s_Exit = -1;

TEST_F(SfxgenTest, EveryLeafHasItsNumberAndReadableClips)
{
    ASSERT_EQ(s_Exit, 0);
    const nlohmann::json manifest = ReadManifest(Dir());
    std::map<std::string, nlohmann::json> byId;
    for (const nlohmann::json& leaf : manifest.at("leaves"))
        byId[leaf.at("id").get<std::string>()] = leaf;
    // Equal sizes, together with each expected id being found below, mean that the manifest has no
    // unexpected leaf either.
    ASSERT_EQ(byId.size(), LEAVES.size());
    for (const auto& [id, number] : LEAVES) {
        SCOPED_TRACE(id);
        // Has to come before byId[id], which would insert a null entry for a missing id and lead
        // to a confusing JSON error.
        ASSERT_TRUE(byId.count(id));
        const nlohmann::json& leaf = byId[id];
        EXPECT_EQ(leaf.at("uniqueId").get<int>(), number);
        const bool loop = std::find(LOOPS.begin(), LOOPS.end(), id) != LOOPS.end();
        EXPECT_EQ(leaf.at("loop").get<bool>(), loop);
        // With an empty list the loop over the clips would check nothing and the leaf would pass.
        ASSERT_FALSE(leaf.at("clips").empty());
        for (const nlohmann::json& clip : leaf.at("clips")) {
            const std::string file = clip.at("file").get<std::string>();
            SCOPED_TRACE(file);
            EXPECT_GT(clip.at("weight").get<int>(), 0);
            const Wav w = ReadClip(Dir() / file);
            // 1 is the WAVE code for uncompressed PCM and -1 is ReadOgg's own mark, so this also
            // catches a file whose content doesn't suit its extension.
            EXPECT_EQ(w.format, loop ? -1 : 1);
            EXPECT_EQ(fs::path(file).extension(), loop ? ".ogg" : ".wav");
            EXPECT_EQ(w.bits, 16);
            EXPECT_EQ(w.sampleRate, 44100);
            EXPECT_EQ(w.channels, loop ? 2 : 1);
            EXPECT_EQ(w.Frames(), clip.at("frames").get<std::size_t>());
            // Effects sit at about -1 dBFS, music lower (the encoding moves its
            // peaks by a fraction of a dB); nothing reaches full scale.
            const double peak = PeakDb(w);
            if (loop) {
                EXPECT_LT(peak, -2.0);
                EXPECT_GT(peak, -6.0);
            } else {
                // The range of -1.2 to -0.8 dB corresponds to peak samples of about 28540 to 29885
                // out of 32768.
                EXPECT_NEAR(peak, -1.0, 0.2);
            }
        }
    }
}

TEST_F(SfxgenTest, VariedSoundsHaveDistinctClips)
{
    ASSERT_EQ(s_Exit, 0);
    const std::map<std::string, std::size_t> minimum = {
        {"WinFightWithEnemyUnit", 3}, {"LoseFightWithEnemyUnit", 3}, {"UIButtonClick", 2}};
    const nlohmann::json manifest = ReadManifest(Dir());
    for (const nlohmann::json& leaf : manifest.at("leaves")) {
        const auto want = minimum.find(leaf.at("id").get<std::string>());
        if (want == minimum.end())
            continue;
        SCOPED_TRACE(want->first);
        const nlohmann::json& clips = leaf.at("clips");
        ASSERT_GE(clips.size(), want->second);
        EXPECT_TRUE(leaf.at("soundRandomization").get<bool>());
        // Compares each pair once: three clips give 0-1, 0-2 and 1-2. Two files that can't be read
        // both come back empty, so they count as equal and fail.
        for (std::size_t a = 0; a < clips.size(); ++a)
            for (std::size_t b = a + 1; b < clips.size(); ++b)
                EXPECT_NE(ReadBytes(Dir() / clips[a].at("file").get<std::string>()),
                          ReadBytes(Dir() / clips[b].at("file").get<std::string>()));
    }
}

TEST_F(SfxgenTest, LengthsFitTheirUse)
{
    ASSERT_EQ(s_Exit, 0);
    struct Case {
        const char* file;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {{"SFX/StarGained.wav", 0.3, 0.9},
                          {"SFX/Victory.wav", 2.0, 4.0},
                          {"SFX/Defeat.wav", 2.0, 4.0},
                          {"SFX/UIButtonClick_1.wav", 0.01, 0.2},
                          {"SFX/WinFightWithEnemyUnit_1.wav", 0.1, 1.0},
                          {"Music/GameAmbientMusic.ogg", 20.0, 40.0},
                          {"Music/PauseMenuMusic.ogg", 8.0, 60.0},
                          {"Music/FirstTimeAppStartMusic.ogg", 8.0, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Wav w = ReadClip(Dir() / c.file);
        // Counts frames, not samples, so stereo music isn't measured at twice its length. At 44100
        // frames per second, the 0.3 s minimum for StarGained is 13230 frames. An unreadable clip
        // lasts 0 s and fails its minimum.
        const double seconds = static_cast<double>(w.Frames()) / 44100.0;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

// A loop's wrap from its last frame to its first must be no bigger a step
// than the ordinary steps inside the music (99th percentile), in every channel,
// as decoded from the file the game plays.
TEST_F(SfxgenTest, LoopsJoinWithoutAStep)
{
    ASSERT_EQ(s_Exit, 0);
    for (const std::string& id : LOOPS) {
        SCOPED_TRACE(id);
        const Wav w = ReadOgg(Dir() / ("Music/" + id + ".ogg"));
        ASSERT_EQ(w.channels, 2);
        const std::size_t n = w.Frames();
        ASSERT_GT(n, 1000u);
        for (int c = 0; c < 2; ++c) {
            // Picks one channel from the interleaved samples: frame 10 of channel 1 is sample 21.
            // Mixing the channels would measure left-right differences instead of steps in time.
            auto at = [&](std::size_t f) { return static_cast<int>(w.samples[f * 2 + static_cast<std::size_t>(c)]); };
            std::vector<int> steps;
            for (std::size_t f = 1; f < n; ++f)
                steps.push_back(std::abs(at(f) - at(f - 1)));
            // Only the element at the 99% position is needed, so a partial sort is enough. With
            // 1000 steps it is index 990, and at most 9 steps are larger. Using this value instead
            // of the maximum keeps a few sharp attacks in the music from hiding a click at the
            // join.
            std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                             steps.end());
            const int p99 = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(at(0) - at(n - 1)), p99);
        }
    }
}

TEST_F(SfxgenTest, OutputIsTheSameOnEveryRun)
{
    ASSERT_EQ(s_Exit, 0);
    rs::test::TempDir again;
    // A small selection keeps the second run short while still covering a music loop, single
    // effects and a sound with several clips. It also shows that a sound comes out the same
    // whether or not the others are generated with it.
    ASSERT_EQ(RunSfxgen("--out " + again.Path() + " --only PauseMenuMusic,StarGained,UnitSent,WinFightWithEnemyUnit"),
              0);
    const nlohmann::json manifest = ReadManifest(again.Path());
    ASSERT_EQ(manifest.at("leaves").size(), 4u);
    for (const nlohmann::json& leaf : manifest.at("leaves"))
        for (const nlohmann::json& clip : leaf.at("clips")) {
            const std::string file = clip.at("file").get<std::string>();
            SCOPED_TRACE(file);
            EXPECT_EQ(ReadBytes(Dir() / file), ReadBytes(fs::path(again.Path()) / file));
        }
}

} // namespace
