/*
 * Tests the reference-counted clip cache, which asks its bundles for a clip on the first retain
 * and drops it on the last release. An in-memory bundle stands behind the cache and counts
 * requests, so a test can tell a cached answer from a new load.
 */
#include "framework/audio/AudioCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Counts misses as well as hits, and hands out shared ownership of the stored clip.
struct MemoryBundle : fw::AudioBundle {
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    int asked = 0;
    std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& name) override
    {
        ++asked;
        const auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    }
};

TEST(AudioCacheTest, UsageCountsKeepAClipUntilItsLastRelease)
{
    engine::Scene scene;
    auto* cache = scene.CreateGameObject("Cache")->AddComponent<fw::AudioCache>();
    auto bundle = std::make_unique<MemoryBundle>();
    // Observes the clip without owning it, so it expires once the last real owner lets go.
    std::weak_ptr<const engine::AudioClip> watch;
    {
        auto clip = engine::AudioClip::Create("Hit", std::vector<float>(10, 0.0f), 1, 48000);
        watch = clip;
        bundle->clips["Sfx/Hit"] = clip;
    }
    // Ownership moves into the cache on the next line; this pointer keeps the bundle reachable for
    // the checks.
    MemoryBundle* raw = bundle.get();
    cache->SetMainBundle(std::move(bundle));
    EXPECT_NE(cache->RetainClip("Sfx/Hit"), nullptr);
    EXPECT_NE(cache->RetainClip("Sfx/Hit"), nullptr);
    EXPECT_EQ(raw->asked, 1);
    // The local pointer is already gone, so emptying the bundle leaves the cache as the clip's
    // sole owner. Two retains then need two releases before it expires.
    raw->clips.clear();
    cache->ReleaseClipNow("Sfx/Hit");
    EXPECT_FALSE(watch.expired());
    cache->ReleaseClipNow("Sfx/Hit");
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(cache->Count(), 0u);
}

TEST(AudioCacheTest, ReleasingAnUnknownPathWarnsAndChangesNothing)
{
    engine::Scene scene;
    auto* cache = scene.CreateGameObject("Cache")->AddComponent<fw::AudioCache>();
    rs::test::LogCapture log;
    cache->ReleaseClipNow("Nope");
    EXPECT_TRUE(log.Contains("Clip not found for path: Nope"));
    // No bundle is set, so the retain fails, and the failure must not leave an entry behind.
    EXPECT_EQ(cache->RetainClip("Nope"), nullptr);
    EXPECT_EQ(cache->Count(), 0u);
}

TEST(AudioCacheTest, AdditionalBundlesAreAskedFirst)
{
    engine::Scene scene;
    auto* cache = scene.CreateGameObject("Cache")->AddComponent<fw::AudioCache>();
    auto main = std::make_unique<MemoryBundle>();
    auto extra = std::make_unique<MemoryBundle>();
    main->clips["X"] = engine::AudioClip::Create("Main", std::vector<float>(10, 0.0f), 1, 48000);
    extra->clips["X"] = engine::AudioClip::Create("Extra", std::vector<float>(10, 0.0f), 1, 48000);
    cache->SetMainBundle(std::move(main));
    // Both bundles know "X"; the additional one wins although the main one was set first.
    cache->LoadAdditionalBundle(std::move(extra));
    EXPECT_EQ(cache->RetainClip("X")->Name(), "Extra");
}

} // namespace
