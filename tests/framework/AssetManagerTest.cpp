/*
 * Checks how the asset manager finds, caches and reports assets, with throwaway folders on disk as
 * its roots. The shared fixture registers loaders that build clips and images in memory once a
 * matching file is found, and its counter shows whether a clip request reached the loader or was
 * answered from the cache. Two cases skip the fixture and put the built-in clip loader to work on
 * .wav files. Log capture starts after the fixture is built, so counted errors belong to the calls
 * under test.
 */
#include "framework/AssetManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A resource root with one clip and one texture stand-in, served by loaders
// that count their calls.
struct Assets {
    // Declared before the manager so that the folder exists when its path is handed over, and is
    // destroyed after the manager.
    rs::test::TempDir dir;
    fw::AssetManager manager{{fs::path(dir.Path())}};
    int clipLoads = 0;
    Assets()
    {
        fs::create_directories(fs::path(dir.Path()) / "Sfx");
        std::ofstream(fs::path(dir.Path()) / "Sfx" / "Hit.clip") << "x";
        std::ofstream(fs::path(dir.Path()) / "Ground.tex") << "x";
        // The loaders capture this, so an Assets object has to stay at its address while its
        // manager is in use. The count rises before the file is looked for, which makes failed
        // loads count too.
        manager.RegisterLoader<engine::AudioClip>("AudioClip", [this](const std::string& path) {
            ++clipLoads;
            return manager.FindFile(path, {".clip"}).empty()
                       ? nullptr
                       : engine::AudioClip::Create("Hit", std::vector<float>(480, 0.0f), 1, 48000);
        });
        manager.RegisterLoader<engine::Image>("Texture", [this](const std::string& path) {
            return manager.FindFile(path, {".tex"}).empty() ? nullptr : std::make_shared<const engine::Image>(2, 2);
        });
    }
};

TEST(AssetManagerTest, PreloadedClipIsAnsweredFromTheCache)
{
    Assets a;
    a.manager.PreloadAsset("Sfx/Hit");
    EXPECT_TRUE(a.manager.IsAssetPreloaded("Sfx/Hit"));
    // A baseline instead of a fixed number: the checks need only that later requests add no loader
    // calls.
    const int loads = a.clipLoads;
    const auto clip = a.manager.GetAsset<engine::AudioClip>("Sfx/Hit", true);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(a.clipLoads, loads);
    a.manager.PreloadAsset("Sfx/Hit");
    EXPECT_EQ(a.clipLoads, loads);
}

TEST(AssetManagerTest, WrongKindAnswersNoneAndNamesTheKind)
{
    Assets a;
    rs::test::LogCapture log;
    // Ground exists only as a .tex file and the fixture registers no Sprite loader, so there is
    // nothing to answer with.
    EXPECT_EQ(a.manager.GetSprite("Ground", false), nullptr);
    EXPECT_TRUE(
        log.Contains("AssetManager.TryGetFromCache: There is no Asset in path Ground or its not of type Sprite "));
    EXPECT_EQ(log.ErrorCount(), 1u);
    // A texture cached under the path is still not a clip.
    a.manager.PreloadAsset("Ground");
    EXPECT_EQ(a.manager.GetAudioClip("Ground", true), nullptr);
    // The refused clip request was made with saving on, yet it must not replace the cached
    // texture.
    EXPECT_NE(a.manager.GetTexture("Ground", true), nullptr);
}

TEST(AssetManagerTest, FailedPathIsCachedAsNoneAndGetAssetLogsTwice)
{
    Assets a;
    rs::test::LogCapture log;
    EXPECT_EQ(a.manager.GetAsset<engine::AudioClip>("Sfx/Missing", true), nullptr);
    // One of the two is GetAsset's own message, checked next.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.Contains("AssetManager.GetAsset: Asset in path Sfx/Missing does not exist !"));
    // Preloaded means here that the path has a cache entry, even one that holds null.
    EXPECT_TRUE(a.manager.IsAssetPreloaded("Sfx/Missing"));
    const int loads = a.clipLoads;
    EXPECT_EQ(a.manager.GetAudioClip("Sfx/Missing", true), nullptr);
    EXPECT_EQ(a.clipLoads, loads) << "a cached failure is not loaded again";
    // Without saving, nothing is remembered.
    EXPECT_EQ(a.manager.GetAudioClip("Sfx/Other", false), nullptr);
    EXPECT_FALSE(a.manager.IsAssetPreloaded("Sfx/Other"));
}

TEST(AssetManagerTest, BuiltInClipLoaderSearchesEveryRootInOrder)
{
    rs::test::TempDir resources;
    rs::test::TempDir generated;
    fs::create_directories(fs::path(generated.Path()) / "audio");
    {
        engine::WavWriter writer;
        writer.Open((fs::path(generated.Path()) / "audio" / "Beep.wav").string(), 2, 48000,
                    engine::EWavSampleFormat::Pcm16);
        std::vector<float> silence(960, 0.0f);
        // 960 floats are 480 stereo frames, 10 ms at 48000 Hz; the count passed is in frames, not
        // floats.
        writer.Append(silence.data(), 480);
        writer.Close();
    }
    // The first root is empty, so the search has to go on past it. The third lies inside the
    // second, which lets the same file answer to both "audio/Beep" and "Beep".
    fw::AssetManager manager(
        {fs::path(resources.Path()), fs::path(generated.Path()), fs::path(generated.Path()) / "audio"});
    EXPECT_NE(manager.GetAudioClip("audio/Beep", false), nullptr);
    EXPECT_NE(manager.GetAudioClip("Beep", false), nullptr);
    rs::test::LogCapture log;
    EXPECT_EQ(manager.GetAudioClip("Nope", false), nullptr);
}

TEST(AssetManagerTest, BrokenClipFileIsAnErrorNotACrash)
{
    rs::test::TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the manager reads it.
    std::ofstream(fs::path(dir.Path()) / "Bad.wav") << "not a sound";
    fw::AssetManager manager({fs::path(dir.Path())});
    rs::test::LogCapture log;
    EXPECT_EQ(manager.GetAudioClip("Bad", true), nullptr);
    EXPECT_TRUE(log.Contains("Bad"));
}

TEST(AssetManagerTest, AtlasWithoutTheSpriteLogsItsName)
{
    Assets a;
    rs::test::LogCapture log;
    EXPECT_EQ(a.manager.GetSpriteFromAtlas("Atlas", "Flag", false), nullptr);
    EXPECT_TRUE(log.Contains("AssetManager.GetSpriteFromAtlas: There is no Sprite in atlas Atlas with name Flag"));
}

} // namespace
