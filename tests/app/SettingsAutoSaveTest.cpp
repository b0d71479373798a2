#include "app/SettingsAutoSave.h"

#include "engine/core/StoredSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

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

} // namespace
