// The sounds with several clips: the shipped audio data lists each clip with
// a weight, the generated sound manifest has every one of them with the same
// weight, and playing the sound over and over through the real sound set-up
// picks more than one of them.

#include "app/audio/AudioSetup.h"
#include "engine/app/Application.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/StoredSettings.h"
#include "engine/scene/Scene.h"
#include "framework/audio/AudioClipHandle.h"
#include "framework/audio/AudioClipPlayer.h"
#include "framework/audio/AudioManagerProjectAdapter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Ties a sound's text id, by which both JSON lists are searched, to the number PlayAudio takes.
// The first test checks that the shipped data pairs the two in the same way, so a changed number
// has to change here as well.
struct Varied {
    const char* id;
    int number;
};
constexpr Varied VARIED[] = {
    {"TownSelected", 767158172},          {"TownDeselected", 1013233528},         {"SelectedEnemyTown", 1669468430},
    {"WinFightWithEnemyUnit", 143578609}, {"LoseFightWithEnemyUnit", 1525796561}, {"UIButtonClick", 298325950},
};

// A file that can't be opened is reported with its path and read as an empty object, so the
// caller's contains checks end the test there instead of the parser throwing on an empty stream.
// Malformed JSON in a file that does open still throws.
nlohmann::json ReadJson(const fs::path& path)
{
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// Walks the list and gives the first entry whose key holds the id, or null when there is none. An
// entry without the key counts as an empty string. The result points into the list, so the
// document it came from must outlive it.
const nlohmann::json* Find(const nlohmann::json& list, const char* key, const std::string& id)
{
    for (const nlohmann::json& entry : list) {
        if (entry.value(key, std::string()) == id) {
            return &entry;
        }
    }
    return nullptr;
}

TEST(SoundVariationsTest, TheDataAndTheGeneratedManifestAgreeOnEveryWeightedClip)
{
    const nlohmann::json data =
        ReadJson(fs::path(RS_SOURCE_DIR) / "assets" / "Resources" / "Audio" / "AudioManagerData.json");
    const nlohmann::json manifest = ReadJson(fs::path(RS_BIN_DIR) / ".." / "assets" / "audio" / "manifest.json");
    ASSERT_TRUE(data.contains("m_SavedTree"));
    ASSERT_TRUE(manifest.contains("leaves"));
    for (const Varied& sound : VARIED) {
        SCOPED_TRACE(sound.id);
        const nlohmann::json* node = Find(data["m_SavedTree"], "m_ID", sound.id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ((*node)["m_UniqueId"], sound.number);
        EXPECT_TRUE(node->value("m_SoundRandomization", false));
        const nlohmann::json& clips = (*node)["m_AudioData"];
        const nlohmann::json& weights = (*node)["m_AudioDataWeight"];
        ASSERT_GE(clips.size(), 2u);
        // The loop below uses one index for clips, weights and manifest clips, so the lengths are
        // asserted first. Position matters too: the same clips in another order would fail.
        ASSERT_EQ(weights.size(), clips.size());

        const nlohmann::json* leaf = Find(manifest["leaves"], "id", sound.id);
        ASSERT_NE(leaf, nullptr);
        ASSERT_EQ((*leaf)["clips"].size(), clips.size());
        std::set<std::string> files;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_GT(weights[i].get<int>(), 0);
            // "audio/SFX/X_1.wav" in the data is "SFX/X_1.wav" in the manifest.
            const std::string path = clips[i].get<std::string>();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. It has to hold before substr(6) may cut off those six characters.
            ASSERT_EQ(path.rfind("audio/", 0), 0u) << path;
            const nlohmann::json& clip = (*leaf)["clips"][i];
            EXPECT_EQ(clip["file"], path.substr(6));
            EXPECT_EQ(clip["weight"], weights[i]);
            EXPECT_TRUE(fs::exists(fs::path(RS_BIN_DIR) / ".." / "assets" / "audio" / path.substr(6))) << path;
            files.insert(path);
        }
        // The set folds repeated paths together, so a clip listed twice leaves fewer files than
        // clips.
        EXPECT_EQ(files.size(), clips.size()) << "clips are distinct files";
    }
}

TEST(SoundVariationsTest, PlayingAVariedSoundAgainAndAgainPicksSeveralClips)
{
    rs::test::TempDir dir;
    // The settings live in the temporary directory and are opened before the application is built.
    engine::StoredSettings::Open(fs::path(dir.Path()) / "settings.json");
    engine::RunOptions options;
    options.headless = true;
    options.frames = 1;
    options.width = 64;
    options.height = 64;
    engine::Application application(options);
    auto audio = app::AudioSetup::Install(application, application.GetScene());
    ASSERT_NE(audio->Adapter(), nullptr);
    engine::Time::SetFixedFrameTime(1.0f / 60.0f);
    // Each step moves the engine clock, then the scene, then the audio system by the same sixtieth
    // of a second. The 12 steps before each play add up to 0.2 seconds.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance();
            application.GetScene().RunFrame();
            application.Audio()->AdvanceTime(1.0 / 60.0);
        }
    };
    for (const Varied& sound : VARIED) {
        SCOPED_TRACE(sound.id);
        std::map<std::string, int> picked;
        for (int i = 0; i < 40; ++i) {
            frames(12); // past every cool-down
            auto handle = audio->Adapter()->PlayAudio(sound.number);
            ASSERT_NE(handle, nullptr);
            ASSERT_TRUE(handle->HasPlayer());
            engine::AudioSource* source = handle->Player()->AudioSource();
            ASSERT_NE(source, nullptr);
            ASSERT_NE(source->Clip(), nullptr);
            // The name is read through the handle's player before StopAudio is called on that
            // handle.
            ++picked[source->Clip()->Name()];
            audio->Adapter()->StopAudio(handle);
        }
        // With weights 4/3/3 the chance that 40 draws all hit one clip is
        // below 1e-15.
        EXPECT_GE(picked.size(), 2u);
        // Clip names must contain the sound's id, so a clip belonging to another sound can't count
        // as variety.
        for (const auto& [name, count] : picked) {
            EXPECT_NE(name.find(sound.id), std::string::npos) << name;
        }
    }
}

} // namespace
