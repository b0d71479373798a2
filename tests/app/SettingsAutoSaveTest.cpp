#include "app/SettingsAutoSave.h"

#include "app/SaveNotice.h"

#include "engine/core/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

int StoredOnDisk(const fs::path& file, const char* key)
{
    engine::StoredSettings reread(file);
    return reread.GetInt(key, -1);
}

TEST(SettingsAutoSaveTest, SavesChangesAtMostOncePerSecondAndWhenRemoved)
{
    rs::test::TempDir dir;
    const fs::path file = fs::path(dir.Path()) / "settings.json";
    engine::StoredSettings::Open(file);
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("App");
    auto* saver = object->AddComponent<app::SettingsAutoSave>();
    auto& store = engine::StoredSettings::Instance();

    EXPECT_FALSE(saver->Tick(0.0)) << "nothing changed";
    store.SetInt("levelsBeaten", 1);
    EXPECT_TRUE(saver->Tick(0.1));
    EXPECT_EQ(StoredOnDisk(file, "levelsBeaten"), 1);

    store.SetInt("levelsBeaten", 2);
    EXPECT_FALSE(saver->Tick(0.6));
    EXPECT_EQ(StoredOnDisk(file, "levelsBeaten"), 1);
    EXPECT_TRUE(saver->Tick(1.1));
    EXPECT_EQ(StoredOnDisk(file, "levelsBeaten"), 2);

    // A change right before the end reaches disk when the saver goes.
    store.SetInt("levelsBeaten", 3);
    EXPECT_FALSE(saver->Tick(1.2));
    scene.Destroy(object);
    scene.RunFrame();
    EXPECT_EQ(StoredOnDisk(file, "levelsBeaten"), 3);
    EXPECT_FALSE(store.Dirty());
}

// An unusable data folder: each failed try waits twice as long as the last,
// the player sees one message (no error that would stop the battle), closing
// it keeps it closed, and the first save that works again puts all back.
TEST(SettingsAutoSaveTest, FailedSavesBackOffShowOneNoticeAndRecover)
{
    rs::test::TempDir dir;
    const fs::path folder = fs::path(dir.Path()) / "data";
    std::ofstream(folder) << "a file where the data folder belongs";
    const fs::path file = folder / "settings.json";
    engine::StoredSettings::Open(file);
    engine::Scene scene;
    engine::GameObject* object = scene.CreateGameObject("App");
    auto* saver = object->AddComponent<app::SettingsAutoSave>();
    auto* notice = object->AddComponent<app::SaveNotice>();
    notice->banner = scene.CreateGameObject("Banner");
    notice->banner->SetActive(false);
    saver->notice = notice;
    auto& store = engine::StoredSettings::Instance();
    store.SetInt("levelsBeaten", 1);

    rs::test::LogCapture logs;
    std::vector<double> tries;
    for (double now = 0.0; now < 40.0; now += 0.25) {
        if (now == 3.0) {
            notice->button_Dismiss();
        }
        const int before = saver->Saves();
        saver->Tick(now);
        if (saver->Saves() != before) {
            tries.push_back(now);
        }
    }
    EXPECT_EQ(tries, (std::vector<double>{0.0, 2.0, 6.0, 14.0, 30.0}));
    EXPECT_EQ(saver->Interval(), 32.0);
    EXPECT_EQ(logs.ErrorCount(), 0u);
    EXPECT_EQ(logs.Count("Could not save stored settings"), 1);
    EXPECT_FALSE(notice->Shown()) << "closed by the player, it stays closed";
    EXPECT_EQ(store.GetInt("levelsBeaten"), 1);

    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(saver->Tick(62.0));
    EXPECT_EQ(saver->Interval(), app::SettingsAutoSave::INTERVAL);
    EXPECT_EQ(StoredOnDisk(file, "levelsBeaten"), 1);

    // A new failure after a working save shows the notice again.
    fs::remove_all(folder);
    std::ofstream(folder) << "x";
    store.SetInt("levelsBeaten", 2);
    EXPECT_FALSE(saver->Tick(64.0));
    EXPECT_TRUE(notice->Shown());
    engine::StoredSettings::ResetInMemory();
}

} // namespace
