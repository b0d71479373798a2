/*
 * Runs the Resources lookups against real files in a temporary folder that the fixture sets as the
 * resource root before each test. Tests write small JSON or art files below that root, then load
 * by folder and kind, load by path, or probe for a file on disk. Assets are asked for without
 * their extension and relative to the root. An absent asset gives an empty result, while a broken
 * one throws DataError.
 */
#include "engine/core/Resources.h"

#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override { engine::Paths::SetResourceRoot(dir.Path()); }
    // Creates the parent folders first, because an ofstream does not make them and would fail to
    // open without reporting it.
    void Write(const std::string& path, const std::string& text)
    {
        const fs::path file = fs::path(dir.Path()) / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by the next.
    rs::test::TempDir dir;
};

TEST_F(ResourcesTest, LoadsByFolderAndKindInPathOrderWithSubFolders)
{
    Write("Configs/Town/b.json", R"({"kind":"TownConfig","v":2})");
    Write("Configs/Town/a.json", R"({"kind":"TownConfig","v":1})");
    Write("Configs/Town/Races/c.json", R"({"kind":"TownConfig","v":3})");
    // This kind starts with "TownConfig" but is not equal to it, so the size of 3 below also shows
    // that kinds are compared whole.
    Write("Configs/Town/shared.json", R"({"kind":"TownConfigShared","v":9})");
    Write("Configs/Town/readme.txt", "not an asset");
    for (const char* folder : {"Configs/Town/", "/Configs/Town", "Configs/Town"}) {
        auto all = engine::Resources::LoadAll(folder, "TownConfig");
        ASSERT_EQ(all.size(), 3u) << folder;
        EXPECT_EQ(all[0].data["v"], 3); // "Races/c" sorts before "a"
        EXPECT_EQ(all[1].name, "a");
        EXPECT_EQ(all[1].path, "Configs/Town/a");
    }
    EXPECT_EQ(engine::Resources::LoadFirst("Configs/Town", "TownConfigShared")->data["v"], 9);
    EXPECT_FALSE(engine::Resources::LoadFirst("Configs/Town", "Nothing"));
    EXPECT_TRUE(engine::Resources::LoadAll("No/Such/Folder", "TownConfig").empty());
}

TEST_F(ResourcesTest, BrokenAssetNamesTheFileAndTheFault)
{
    Write("Shared/MapSize.json", R"({"kind":"SharedVector2", "value": )");
    Write("Shared/NoKind.json", R"({"value": 1})");
    try {
        engine::Resources::Load("Shared/MapSize");
        FAIL() << "expected a DataError";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("MapSize.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
    // Valid JSON without a "kind" is still a DataError, unlike the missing file below, which only
    // gives an empty result.
    EXPECT_THROW(engine::Resources::Load("Shared/NoKind"), engine::DataError);
    EXPECT_FALSE(engine::Resources::Load("Shared/Missing"));
}

} // namespace

TEST_F(ResourcesTest, ProbeFileTriesThePathAsGivenThenEachExtensionInOrder)
{
    Write("Art/a", "no extension");
    Write("Art/a.png", "png");
    Write("Art/b.jpg", "jpg");
    Write("Art/b.bmp", "bmp");
    Write("Art/c/inside.txt", "makes Art/c a folder");
    Write("Art/c.png", "png");
    const fs::path root = dir.Path();
    const struct {
        const char* base;
        std::vector<std::string> extensions;
        const char* found; // relative to the root, "" for none
    } cases[] = {
        {"Art/a", {".png"}, "Art/a"},
        {"Art/b", {".png", ".bmp", ".jpg"}, "Art/b.bmp"},
        {"Art/b", {".png"}, ""},
        {"Art/c", {".png"}, "Art/c.png"}, // a folder is not the file
        {"Art/d", {}, ""},
    };
    for (const auto& c : cases) {
        // An empty path stands for "nothing found", so a case with "" is not joined to the root.
        const fs::path expected = *c.found == '\0' ? fs::path() : root / c.found;
        EXPECT_EQ(engine::Resources::ProbeFile(root / c.base, c.extensions), expected) << c.base;
    }
    // FindFile takes a path relative to the resource root and accepts a leading slash, where
    // ProbeFile is given the full path.
    EXPECT_EQ(engine::Resources::FindFile("/Art/b", {".jpg"}), root / "Art/b.jpg");
}
