// The volume sliders of the authored scene against the real sound set-up on
// the null device: what they show, what moving them stores and applies, and
// how they behave without sound. The last test drags a slider with the
// pointer in a real headless run.

#include "app/BattleSceneBuilder.h"
#include "app/audio/AudioSetup.h"
#include "engine/app/Application.h"
#include "engine/app/RunOptions.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "levelmap/MetamapUI.h"
#include "screens/GameUi.h"
#include "screens/PauseMenuUI.h"
#include "screens/VolumeSettingsUI.h"
#include "simulation/Configs.h"
#include "simulation/SyncManager.h"
#include "support/TestEnvironment.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The smallest set-up that gives the fixture an application with a scene. The tests work on the
// scene's objects directly and do not run the application's loop.
engine::RunOptions Headless()
{
    engine::RunOptions o;
    o.headless = true;
    o.frames = 1;
    o.width = 64;
    o.height = 64;
    return o;
}

// Tests call Build themselves, because some must store volumes first and one goes without sound.
// The audio is declared after the application and so is destroyed before it, while the scene it
// was installed on still exists.
class VolumeSlidersSceneTest : public ::testing::Test {
protected:
    // Each test gets an empty settings file of its own, so a volume stored by one cannot reach the
    // next or the user's real settings.
    void SetUp() override { engine::StoredSettings::Open(fs::path(settingsDir.Path()) / "settings.json"); }

    // The sound set-up first (with the shipped audio data), then the scene
    // over the test levels.
    void Build(bool withSound)
    {
        if (withSound) {
            audio = app::AudioSetup::Install(application, application.GetScene());
            ASSERT_EQ(app::AudioSetup::Current(), audio.get());
        }
        resources.SetLevels(2, rs::test::THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
        engine::Scene::MakeCurrent(&application.GetScene());
        built = app::BuildBattleScene(application.GetScene());
        // Map and Pause follow these pointers without a check of their own.
        ASSERT_NE(built.metamap->volumeSettings, nullptr);
        ASSERT_NE(built.pauseMenu->volumeSettings, nullptr);
    }

    // The map and the pause menu each have their own panel of the same class; what they share is
    // the stored volume and the sound set-up.
    screens::VolumeSettingsUI& Map() { return *built.metamap->volumeSettings; }
    screens::VolumeSettingsUI& Pause() { return *built.pauseMenu->volumeSettings; }

    // Needs Build(true), since audio is null otherwise. An unknown parameter name is reported but
    // does not end the test.
    float MixerDb(const char* parameter)
    {
        float db = 1.0f;
        EXPECT_TRUE(audio->Mixer().GetFloat(parameter, db)) << parameter;
        return db;
    }

    rs::test::TempDir settingsDir;
    rs::test::TestResources resources;
    engine::Application application{Headless()};
    std::unique_ptr<app::AudioSetup> audio;
    app::BattleScene built;
};

TEST_F(VolumeSlidersSceneTest, BothPanelsShowTheStoredVolumes)
{
    // Stored before Build, so the sound set-up and both panels have to pick the values up as they
    // start.
    sim::SyncManager::SetFloat(app::AudioSetup::MUSIC_VOLUME_KEY, 0.4f);
    sim::SyncManager::SetFloat(app::AudioSetup::SFX_VOLUME_KEY, 0.65f);
    Build(true);
    ASSERT_FLOAT_EQ(audio->MusicVolume(), 0.4f);
    for (screens::VolumeSettingsUI* panel : {&Map(), &Pause()}) {
        EXPECT_FLOAT_EQ(panel->music.slider->Value(), 0.4f);
        EXPECT_FLOAT_EQ(panel->effects.slider->Value(), 0.65f);
        EXPECT_EQ(panel->music.valueLabel->GetText(), "40%");
        EXPECT_EQ(panel->effects.valueLabel->GetText(), "65%");
        EXPECT_TRUE(panel->music.slider->Interactable());
    }
}

TEST_F(VolumeSlidersSceneTest, TheMapSlidersStoreAndApplyAndThePauseMenuShowsIt)
{
    Build(true);
    EXPECT_FALSE(built.metamap->OptionsShown());
    built.metamap->button_Options();
    ASSERT_TRUE(built.metamap->OptionsShown());

    Map().effects.slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(audio->EffectsVolume(), 0.25f);
    // The default of -1 lies outside the slider's range, so a key that was not stored cannot pass
    // for a volume.
    EXPECT_FLOAT_EQ(sim::SyncManager::GetFloat(app::AudioSetup::SFX_VOLUME_KEY, -1.0f), 0.25f);
    EXPECT_NEAR(MixerDb(app::AudioSetup::SFX_PARAMETER), app::AudioSetup::VolumeToDb(0.25f), 1e-4f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1.0f) << "the other channel stays";
    EXPECT_EQ(Map().effects.valueLabel->GetText(), "25%");

    Map().music.slider->SetValue(0.0f);
    EXPECT_FLOAT_EQ(sim::SyncManager::GetFloat(app::AudioSetup::MUSIC_VOLUME_KEY, -1.0f), 0.0f);
    // Zero has no finite level in decibels, so silence is a fixed floor of -80 dB.
    EXPECT_NEAR(MixerDb(app::AudioSetup::MUSIC_PARAMETER), -80.0f, 1e-3f);

    // Play hides the map (its options with it); the pause menu shows the
    // volumes set on the map.
    built.metamap->button_Play();
    EXPECT_FALSE(built.metamap->OptionsShown());
    built.gameUi->ChangeState(screens::GameUi::EGameUIState::SettingsMenu);
    ASSERT_TRUE(built.pauseMenu->GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(Pause().effects.slider->Value(), 0.25f);
    EXPECT_EQ(Pause().music.valueLabel->GetText(), "0%");

    // The pause menu's slider has to act on the same sound set-up as the map's, not just display
    // it.
    Pause().music.slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.8f);
    EXPECT_NEAR(MixerDb(app::AudioSetup::MUSIC_PARAMETER), app::AudioSetup::VolumeToDb(0.8f), 1e-4f);
}

TEST_F(VolumeSlidersSceneTest, AfterTheSoundIsGoneTheSlidersStoreNothing)
{
    Build(true);
    // Drops the sound while the scene and its panels live on, so the panels must look up the
    // current set-up again and not rely on an earlier one.
    audio.reset();
    ASSERT_EQ(app::AudioSetup::Current(), nullptr);
    // Play was not pressed in this test, so the game's UI is switched on by hand before its state
    // changes.
    built.gameUi->GetGameObject().SetActive(true);
    built.gameUi->ChangeState(screens::GameUi::EGameUIState::SettingsMenu);
    EXPECT_FALSE(Pause().music.slider->Interactable());
    EXPECT_EQ(Pause().music.valueLabel->GetText(), "off");
    Pause().music.slider->SetValue(0.3f);
    // Had the slider stored its value, this would read 0.3.
    EXPECT_FLOAT_EQ(sim::SyncManager::GetFloat(app::AudioSetup::MUSIC_VOLUME_KEY, 1.0f), 1.0f);
}

TEST_F(VolumeSlidersSceneTest, WithoutSoundTheSlidersAreOffAndNeverCrash)
{
    Build(false);
    for (screens::VolumeSettingsUI* panel : {&Map(), &Pause()}) {
        EXPECT_FALSE(panel->music.slider->Interactable());
        EXPECT_FALSE(panel->effects.slider->Interactable());
        EXPECT_EQ(panel->effects.valueLabel->GetText(), "off");
        // Both ways of moving a slider are tried with no sound set-up behind them; getting past
        // these calls is the check.
        panel->music.slider->SetValue(0.5f);
        panel->effects.slider->SetNormalizedValue(0.1f);
    }
    built.metamap->button_Options();
    EXPECT_TRUE(built.metamap->OptionsShown());
    built.metamap->button_Options();
    EXPECT_FALSE(built.metamap->OptionsShown());
}

// A real run, started in the battle (--skip-intro=battle): open the menu,
// then drag the music knob from the right end to 30 % of the way; the stored
// setting follows the pointer.
TEST(VolumeSlidersEndToEndTest, DraggingTheMusicKnobStoresTheVolume)
{
    rs::test::TempDir dir;
    const fs::path script = fs::path(dir.Path()) / "script.txt";
    const fs::path data = fs::path(dir.Path()) / "data";
    {
        // The music row's knob runs from x 592 to 742 at y 496 on 1280 x 720,
        // from 296 to 371 at y 248 on the half size the run draws.
        std::ofstream out(script);
        // The first click opens the menu, with 19 frames before the drag begins. The knob's way is
        // 371 - 296 = 75 pixels, so 30 % lies at 318.5; releasing at 318 gives 22 / 75, about
        // 0.293. The stream is closed at the end of this block, so the script is complete on disk
        // before the game reads it.
        out << "5 press 562 30\n6 release 562 30\n"
               "25 press 370 248\n26 move 350 248\n27 move 318 248\n28 release 318 248\n";
    }
    // The data folder lies in the temporary directory, so the run starts without stored settings.
    // Paths are quoted for the shell, and the output goes to a log beside them.
    const std::string command = std::string(RS_BIN_DIR) +
                                "/roadsiege --headless --skip-intro=battle --frames 35 --size 640x360" +
                                " --script \"" + script.string() + "\" --data-dir \"" + data.string() + "\" > \"" +
                                (fs::path(dir.Path()) / "log.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; the code may be taken from it only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(data / "settings.json");
    ASSERT_TRUE(in) << "no settings written";
    const nlohmann::json settings = nlohmann::json::parse(in).at("values");
    // Checked first because reading a missing key from a const json object is not allowed.
    ASSERT_TRUE(settings.contains("sync_musicVolume")) << settings.dump(1);
    // The tolerance of 0.02 is 1.5 pixels of the knob's way, which covers whole-pixel pointer
    // positions.
    EXPECT_NEAR(settings["sync_musicVolume"]["float"].get<float>(), 0.3f, 0.02f);
    EXPECT_FALSE(settings.contains("sync_sfxVolume")) << "the effects slider was not touched";
}

} // namespace
