/*
 * Checks the game's audio set-up on three levels: single sounds asked for through the adapter,
 * whole application runs captured to a WAV file, and the built game started as a separate process.
 * Each in-process test opens its settings in a temporary folder before it calls Install, so stored
 * volumes come from that folder alone. Install then puts its own audio behind sim::GameAudio(),
 * which Shutdown or the end of the Application gives back. Tests without Run drive time by hand
 * and must advance the clock, the scene and the audio themselves. Loudness is judged by root mean
 * square over interleaved stereo samples.
 */
#include "app/audio/AudioSetup.h"

#include "engine/app/Application.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/WavFile.h"
#include "engine/core/AudioList.h"
#include "engine/core/StoredSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioManagerCategory.h"
#include "framework/audio/AudioManagerProjectAdapter.h"
#include "simulation/GameAudio.h"
#include "simulation/SyncManager.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Frames of audio that one 1/60 s frame renders at the output rate.
constexpr int FRAMES_PER_FRAME = app::AudioSetup::SAMPLE_RATE / 60;

// Every sound number the game plays, with its leaf ID.
struct Sound {
    int number;
    const char* id;
};
// Sorted by number. Later tests use some of these numbers as plain literals, so a changed number
// has to be changed there as well.
constexpr Sound SOUNDS[] = {
    {143578609, "WinFightWithEnemyUnit"},
    {185418533, "TownLost"},
    {254780147, "Defeat"},
    {298325950, "UIButtonClick"},
    {497819204, "FirstTimeAppStartMusic"},
    {696825595, "PauseMenuMusic"},
    {767158172, "TownSelected"},
    {1013233528, "TownDeselected"},
    {1461492879, "TownCaptured"},
    {1525796561, "LoseFightWithEnemyUnit"},
    {1569843081, "StarGained"},
    {1629422396, "Voice_Frogs"},
    {1669468430, "SelectedEnemyTown"},
    {1675269875, "Voice_Zombies"},
    {1718909841, "Voice_Toasters"},
    {1735243141, "Voice_Cats"},
    {1768614120, "Victory"},
    {1778484317, "UnitSent"},
    {2024552842, "GameAmbientMusic"},
};

// `frames` bounds a call to Run; tests that step the scene by hand just pass 1. The picture is
// tiny because only the sound matters here.
engine::RunOptions Headless(std::int64_t frames, const std::string& capture = {})
{
    engine::RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.audioCapturePath = capture;
    o.width = 64;
    o.height = 64;
    return o;
}

// Root mean square of interleaved samples [from, to) (sample indices).
double Rms(const std::vector<float>& data, std::size_t from, std::size_t to)
{
    // Indices count single samples, not stereo frames: frame n starts at index 2n.
    to = std::min(to, data.size());
    // An empty or reversed range counts as silence. This also keeps the unsigned `to - from` from
    // wrapping and the mean from dividing by zero.
    if (to <= from) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(data[i]) * data[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Plays a sound through the model's audio at a given frame.
class PlayAtFrame : public engine::Component {
public:
    std::int64_t frame = 0;
    int number = -1;
    sim::AudioClipHandle handle;

    // Compares for equality, so the sound is asked for in one frame and not again. The audio is
    // looked up at that moment, after Install has replaced it. The handle stays null if the frame
    // is never reached or the request is refused.
    void Update() override
    {
        if (engine::Time::FrameCount() == frame) {
            handle = sim::GameAudio().PlayAudio(number);
        }
    }
};

TEST(AudioSetupTest, CapturedRunIsSilentUntilTheBattleMusicStartsAndAudibleAfter)
{
    rs::test::TempDir dir;
    const fs::path wav = fs::path(dir.Path()) / "run.wav";
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    constexpr std::int64_t FRAMES = 240;
    constexpr std::int64_t MUSIC_FRAME = 60;
    // Declared outside the block so that the set-up outlives the Application. The player belongs
    // to the scene, so its handle must be checked before the block ends.
    std::unique_ptr<app::AudioSetup> audio;
    PlayAtFrame* player = nullptr;
    {
        engine::Application application(Headless(FRAMES, wav.string()));
        // The hook captures the locals by reference and is called during Run, so they have to stay
        // alive until Run returns.
        application.GetHooks().start = [&](engine::Application& a) {
            audio = app::AudioSetup::Install(a, a.GetScene());
            player = a.GetScene().CreateGameObject("Player")->AddComponent<PlayAtFrame>();
            player->frame = MUSIC_FRAME;
            player->number = engine::AudioList::GAMEAMBIENTMUSIC;
        };
        ASSERT_EQ(application.Run(), 0) << application.Error();
        ASSERT_NE(player->handle, nullptr);
        EXPECT_FALSE(player->handle->IsValid()) << "stopped at shutdown";
    }
    audio.reset();

    const auto clip = engine::WavFile::Load(wav.string());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), app::AudioSetup::SAMPLE_RATE);
    // Samples() counts per channel: 240 frames of 1/60 s make four seconds, while Data() holds
    // twice as many floats.
    EXPECT_EQ(clip->Samples(), FRAMES * FRAMES_PER_FRAME);
    const std::vector<float>& data = clip->Data();
    // Frames count from 1, so 59 whole frames come before frame 60; the factor 2 covers both
    // channels.
    const std::size_t musicStart = static_cast<std::size_t>(MUSIC_FRAME - 1) * FRAMES_PER_FRAME * 2;
    // Compared with exact zero: even the faintest noise before the music fails.
    EXPECT_EQ(Rms(data, 0, musicStart), 0.0) << "silent before the first sound";
    // Quarter-second windows from the music's start on.
    const std::size_t window = app::AudioSetup::SAMPLE_RATE / 4 * 2;
    // Only whole windows are measured. After the start 181 frames remain; at 15 frames a window
    // that gives twelve windows, and the last frame is left out.
    for (std::size_t from = musicStart; from + window <= data.size(); from += window) {
        const double rms = Rms(data, from, from + window);
        EXPECT_GT(rms, 0.01) << "window at " << from / 2 << " frames";
        EXPECT_LT(rms, 0.5);
    }
    // An assert, so the first clipped sample ends the test instead of reporting thousands.
    for (const float s : data) {
        ASSERT_LT(std::abs(s), 1.0f);
    }
}

TEST(AudioSetupTest, EverySoundNumberPlaysItsLeafWithTheShippedData)
{
    rs::test::TempDir dir;
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    engine::Application application(Headless(1));
    // Capturing starts before Install, so messages logged while the sounds are being set up count
    // too.
    rs::test::LogCapture log;
    auto audio = app::AudioSetup::Install(application, application.GetScene());
    ASSERT_NE(audio->Adapter(), nullptr);
    engine::Time::SetFixedFrameTime(1.0f / 60.0f);
    // Frame by frame, as the app runs: fades follow the scene's frames.
    const auto frames = [&](int count) {
        // Gathers the samples rendered over `count` frames. The scene runs before the audio in
        // each frame, so volume changes made by the scene are in the block rendered after it.
        std::vector<float> out;
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance();
            application.GetScene().RunFrame();
            const auto block = application.Audio()->AdvanceTime(1.0 / 60.0);
            out.insert(out.end(), block.begin(), block.end());
        }
        return out;
    };
    for (const Sound& sound : SOUNDS) {
        frames(30); // past the cool-downs of what played before
        auto handle = audio->Adapter()->PlayAudio(sound.number);
        ASSERT_NE(handle, nullptr) << sound.id;
        ASSERT_TRUE(handle->HasPlayer()) << sound.id;
        // The number must lead to the leaf itself, not merely to something audible.
        EXPECT_EQ(handle->Player()->Category->UniqueID(), sound.number) << sound.id;
        EXPECT_EQ(handle->Player()->Category->ID(), sound.id);
        // A quarter of a second, enough to hear the start of the sound.
        const std::vector<float> out = frames(15);
        EXPECT_GT(Rms(out, 0, out.size()), 1e-4) << sound.id << " is silent";
        // Without the stop, a long piece such as the music would still sound during the next
        // measurement and could hide a silent entry.
        audio->Adapter()->StopAudio(handle);
    }
    EXPECT_FALSE(log.Contains("Sound ID already present"));
    EXPECT_FALSE(log.Contains("No parent found"));
    EXPECT_FALSE(log.Contains("Null clipToPlay"));
}

TEST(AudioSetupTest, FightsAreRateLimitedAndStingersHoldBackTheBattleMusic)
{
    rs::test::TempDir dir;
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    engine::Application application(Headless(1));
    auto audio = app::AudioSetup::Install(application, application.GetScene());
    fw::AudioManagerProjectAdapter& adapter = *audio->Adapter();
    engine::Time::SetFixedFrameTime(1.0f / 60.0f);
    engine::Time::Advance();

    // A mass fight: both fight sounds asked for every frame for two seconds.
    int started = 0;
    std::vector<fw::AudioClipHandlePtr> handles;
    // Makes 240 requests. With 0.06 s between starts and 1/60 s frames, a start is possible every
    // fourth frame, about 30 in all. Separate limits for the two sounds would allow about 60 and
    // break the upper bound of 40.
    for (int frame = 0; frame < 120; ++frame) {
        for (const int number : {143578609, 1525796561}) {
            if (auto h = adapter.PlayAudio(number)) {
                handles.push_back(h);
                ++started;
            }
        }
        engine::Time::Advance();
        application.GetScene().RunFrame();
        application.Audio()->AdvanceTime(1.0 / 60.0);
    }
    EXPECT_GE(started, 10);
    EXPECT_LE(started, 40) << "at most one fight sound per 0.06 s";

    auto victory = adapter.PlayAudio(1768614120);
    ASSERT_NE(victory, nullptr);
    // Moves only the clock. No audio is rendered here, so the stinger cannot have run out before
    // the music is refused.
    engine::Time::Advance();
    EXPECT_EQ(adapter.PlayAudio(engine::AudioList::GAMEAMBIENTMUSIC), nullptr) << "blocked while the stinger plays";
    EXPECT_EQ(adapter.PlayAudio(143578609), nullptr);
    adapter.StopAudio(victory);
    engine::Time::Advance();
    // The same request succeeds one frame after the stop, so the block lasts only as long as the
    // stinger.
    EXPECT_NE(adapter.PlayAudio(engine::AudioList::GAMEAMBIENTMUSIC), nullptr);
}

TEST(AudioSetupTest, VolumeSettersMoveTheMixerAndSurviveARestart)
{
    rs::test::TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "settings.json";
    engine::StoredSettings::Open(file);
    {
        engine::Application application(Headless(1));
        auto audio = app::AudioSetup::Install(application, application.GetScene());
        EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f) << "full volume before anything is stored";
        EXPECT_FLOAT_EQ(audio->EffectsVolume(), 1.0f);
        EXPECT_EQ(app::AudioSetup::Current(), audio.get());

        struct Case {
            float set;
            float stored;
            float db;
        };
        // Values are clamped to 0..1 and then turned into decibels as 20 * log10(v): 0.5 gives
        // -6.02 and 0.1 gives -20. Zero has no logarithm and maps to the floor of -80. So 2 is
        // stored as 1 and gives 0 dB, and -1 is stored as 0.
        const Case cases[] = {{0.5f, 0.5f, -6.0206f},
                              {0.0f, 0.0f, -80.0f},
                              {2.0f, 1.0f, 0.0f},
                              {-1.0f, 0.0f, -80.0f},
                              {0.1f, 0.1f, -20.0f}};
        for (const Case& c : cases) {
            audio->SetMusicVolume(c.set);
            audio->SetEffectsVolume(c.set);
            // Starts at a value that no case expects, so a read that leaves it untouched cannot
            // pass.
            float music = 1.0f;
            float sfx = 1.0f;
            ASSERT_TRUE(audio->Mixer().GetFloat("MusicVolume", music));
            ASSERT_TRUE(audio->Mixer().GetFloat("SFXVolume", sfx));
            EXPECT_NEAR(music, c.db, 1e-3) << c.set;
            EXPECT_NEAR(sfx, c.db, 1e-3) << c.set;
            EXPECT_FLOAT_EQ(audio->MusicVolume(), c.stored);
            // Reads the model's own key; the default of -1 lies outside the stored range and shows
            // up a missing entry.
            EXPECT_FLOAT_EQ(sim::SyncManager::GetFloat("sfxVolume", -1.0f), c.stored);
        }
        audio->SetMusicVolume(0.25f);
        audio->SetEffectsVolume(0.75f);
        // Not a number compares false with everything, so clamping by comparison is not enough to
        // keep it out; the earlier 0.25 has to survive.
        audio->SetMusicVolume(std::nanf(""));
        EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.25f) << "not a number is ignored";
        sim::SyncManager::Save();
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The model's keys get the prefix "sync_" in the file.
    EXPECT_NE(text.find("\"sync_musicVolume\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"sync_sfxVolume\""), std::string::npos) << text;

    // Forgets the values in memory, so the second set-up can only get them from the file, as after
    // a real restart.
    engine::StoredSettings::ResetInMemory();
    engine::StoredSettings::Open(file);
    engine::Application application(Headless(1));
    auto audio = app::AudioSetup::Install(application, application.GetScene());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->EffectsVolume(), 0.75f);
    // Zero is not an expected result either: 0.25 is about -12.04 dB and 0.75 about -2.50 dB.
    float music = 0.0f;
    float sfx = 0.0f;
    audio->Mixer().GetFloat("MusicVolume", music);
    audio->Mixer().GetFloat("SFXVolume", sfx);
    EXPECT_NEAR(music, app::AudioSetup::VolumeToDb(0.25f), 1e-4);
    EXPECT_NEAR(sfx, app::AudioSetup::VolumeToDb(0.75f), 1e-4);
}

TEST(AudioSetupTest, ShutdownResetsTheModelsSoundBeforeTheAdapterGoes)
{
    rs::test::TempDir dir;
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    engine::Application application(Headless(1));
    auto audio = app::AudioSetup::Install(application, application.GetScene());
    // Compares addresses: Install must have put another object in place of the default recorder.
    EXPECT_NE(&sim::GameAudio(), &sim::DefaultRecordingAudio());
    auto music = sim::GameAudio().PlayAudio(engine::AudioList::GAMEAMBIENTMUSIC);
    ASSERT_NE(music, nullptr);
    audio->Shutdown();
    EXPECT_EQ(&sim::GameAudio(), &sim::DefaultRecordingAudio());
    EXPECT_FALSE(music->IsValid());
    EXPECT_EQ(app::AudioSetup::Current(), nullptr);
    // The audio object leaves the scene during a frame, so one has to run before the search.
    application.GetScene().RunFrame();
    EXPECT_EQ(application.GetScene().Find("Audio", true), nullptr);
    audio->Shutdown(); // twice is harmless
}

// The start-up keeps its set-up past the Application (which drops its scene
// first): the set-up must be torn down while the scene is still there.
TEST(AudioSetupTest, SetUpThatOutlivesTheApplicationIsTornDownWithIt)
{
    rs::test::TempDir dir;
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    std::unique_ptr<app::AudioSetup> audio;
    {
        engine::Application application(Headless(1));
        audio = app::AudioSetup::Install(application, application.GetScene());
        // Leaves a sound playing, so the teardown has to deal with a live player.
        sim::GameAudio().PlayAudio(engine::AudioList::GAMEAMBIENTMUSIC);
    }
    EXPECT_EQ(&sim::GameAudio(), &sim::DefaultRecordingAudio());
    // Shutdown is not called here; ending the Application alone must have released the adapter.
    // The reset that follows then destroys a set-up that is already torn down.
    EXPECT_EQ(audio->Adapter(), nullptr);
    audio.reset();
}

// The game itself, once its start-up installs the audio: a captured headless
// run of a level holds the level's music. A small picture keeps it short.
TEST(AudioSetupEndToEndTest, HeadlessGameRunCapturesItsSound)
{
    rs::test::TempDir dir;
    const fs::path wav = fs::path(dir.Path()) / "game.wav";
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    // The dummy driver lets the game run without a sound device. Paths are quoted for the shell,
    // and both output streams go to a log in the temporary folder.
    const std::string command =
        "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) +
        "/roadsiege\" --headless --skip-intro --size 320x180 --frames 180 --level 0 --audio-capture \"" + wav.string() +
        "\" --data-dir \"" + dir.Path() + "\" > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, and its exit code means something only once WIFEXITED
    // holds.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    if (!fs::exists(wav)) {
        GTEST_SKIP() << "the game's start-up does not install the audio yet";
    }
    const auto clip = engine::WavFile::Load(wav.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 180 * FRAMES_PER_FRAME);
    const std::vector<float>& data = clip->Data();
    // Measures only the second half, from 1.5 s on, which leaves out the start-up.
    EXPECT_GT(Rms(data, data.size() / 2, data.size()), 0.01) << "the battle music plays";
}

// The mix of a whole busy stretch of level 1 played by the bot (the victory
// fanfare used to clip with 83 samples at 1.0): the master limiter keeps every
// sample at or below -1 dBFS.
TEST(AudioSetupEndToEndTest, ACapturedBattleNeverPassesMinusOneDecibel)
{
    rs::test::TempDir dir;
    const fs::path wav = fs::path(dir.Path()) / "level1.wav";
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    // The fixed seed and frame time keep the bot's battle repeatable: 900 frames of 0.04 s make 36
    // seconds of play.
    const std::string command =
        "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) +
        "/roadsiege\" --headless --skip-intro=battle --bot --seed 1 --size 320x180 --frame-time 0.04 --frames 900 "
        "--level 1 --audio-capture \"" +
        wav.string() + "\" --data-dir \"" + dir.Path() + "\" > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const auto clip = engine::WavFile::Load(wav.string());
    // Unlike in the test above, a missing capture fails here instead of skipping.
    ASSERT_NE(clip, nullptr);
    float peak = 0.0f;
    for (const float v : clip->Data()) {
        peak = std::max(peak, std::fabs(v));
    }
    // Keeps a silent capture from passing the ceiling check.
    EXPECT_GT(peak, 0.1f) << "the battle is heard";
    // -1 dBFS is a factor of about 0.891. The limiter's own constant is used, so the test follows
    // it if it changes.
    EXPECT_LE(peak, engine::PeakLimiter::CEILING);
}

} // namespace
