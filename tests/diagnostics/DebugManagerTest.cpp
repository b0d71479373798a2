/*
 * Checks the debug settings manager and its use of the shared StoredSettings store. Creating the
 * instance runs the panel hook, then restores stored values, fills in defaults for absent ones and
 * calls the handlers that are registered by then. Each setter writes through to the store under a
 * key built from kind and setting name, and then calls the handlers for that pair. Because values
 * are read at creation, tests that prepare the store or subscribe to the hook do so before the
 * first Instance call.
 */
#include "diagnostics/DebugManager.h"

#include "engine/core/StoredSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Varnel::Debug::DebugManager;
using Varnel::Debug::EDebugSetting;

TEST(DebugManagerTest, FreshInstallHasTheDefaultsAndStoresThem)
{
    // The first call creates the manager, which also writes the defaults that the store checks
    // below rely on.
    auto& dm = DebugManager::Instance();
    EXPECT_TRUE(dm.GetBoolDebugSetting(EDebugSetting::ShowUI));
    EXPECT_TRUE(dm.GetBoolDebugSetting(EDebugSetting::ShowPlayerArrows));
    EXPECT_TRUE(dm.GetBoolDebugSetting(EDebugSetting::BlurMenuBackground));
    EXPECT_EQ(dm.GetFloatDebugSetting(EDebugSetting::HideUnitCountTextWhenUnder), 4.0f);
    EXPECT_EQ(dm.GetFloatDebugSetting(EDebugSetting::RefreshUnitUIInterval), 0.5f);
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowFps));
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowEnemyMoves));
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowTownColliders));

    const auto& store = engine::StoredSettings::Instance();
    // The fallback of -1 is neither 0 nor 1, so an absent key cannot pass for a stored value.
    EXPECT_EQ(store.GetInt("debug_bool_ShowUI", -1), 1);
    EXPECT_EQ(store.GetInt("debug_bool_ShowPlayerArrows", -1), 1);
    EXPECT_EQ(store.GetInt("debug_bool_BlurMenuBackground", -1), 1);
    EXPECT_EQ(store.GetFloat("debug_float_HideUnitCountTextWhenUnder", -1), 4.0f);
    EXPECT_EQ(store.GetFloat("debug_float_RefreshUnitUIInterval", -1), 0.5f);
    // Settings without a default stay absent.
    EXPECT_FALSE(store.HasKey("debug_bool_ShowFps"));
    EXPECT_FALSE(store.HasKey("debug_bool_ShowEnemyMoves"));
    EXPECT_FALSE(store.HasKey("debug_bool_ShowTownColliders"));
    // Three bools and two floats have defaults, and nothing else may be written.
    EXPECT_EQ(store.Values().size(), 5u);
}

TEST(DebugManagerTest, AFloatSettingSurvivesARestart)
{
    rs::test::TempDir dir;
    const auto file = std::filesystem::path(dir.Path()) / "settings.json";
    // Makes this file the shared store; it has to come before Instance, which reads from whichever
    // store is open.
    engine::StoredSettings::Open(file);
    DebugManager::Instance().SetFloatDebugSetting(EDebugSetting::RefreshUnitUIInterval, 0.3f);
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowUI, false);
    // Setters change the store in memory, so the file needs this save before it can be opened
    // again.
    ASSERT_TRUE(engine::StoredSettings::Instance().Save());

    // A new program: a fresh store read from the file and a new manager.
    DebugManager::ResetClassWide();
    // Replaces the shared store with one read from the file, so no value can survive in memory.
    engine::StoredSettings::Open(file);
    auto& dm = DebugManager::Instance();
    // 0.3 has no exact float form, so plain equality also checks that the text in the file keeps
    // every bit.
    EXPECT_EQ(dm.GetFloatDebugSetting(EDebugSetting::RefreshUnitUIInterval), 0.3f);
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowUI));
    // Not set by this test: its default was stored with the other values and comes back unchanged.
    EXPECT_EQ(dm.GetFloatDebugSetting(EDebugSetting::HideUnitCountTextWhenUnder), 4.0f);
}

TEST(DebugManagerTest, StoredValuesWinOverDefaultsAndPickTheKindByKey)
{
    // Filled before the manager exists, so these values are found at creation and the defaults do
    // not replace them.
    auto& store = engine::StoredSettings::Instance();
    store.SetInt("debug_bool_ShowFps", 1);
    store.SetInt("debug_bool_ShowUI", 2); // only 1 reads as true
    store.SetInt("debug_int_ShowTownColliders", 7);
    store.SetFloat("debug_float_HideUnitCountTextWhenUnder", 10.0f);
    auto& dm = DebugManager::Instance();
    EXPECT_TRUE(dm.GetBoolDebugSetting(EDebugSetting::ShowFps));
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowUI));
    // The kind is part of the key, so one setting can hold an int of 7 while its bool, which has
    // no entry, stays false.
    EXPECT_EQ(dm.GetIntDebugSetting(EDebugSetting::ShowTownColliders), 7);
    EXPECT_FALSE(dm.GetBoolDebugSetting(EDebugSetting::ShowTownColliders));
    EXPECT_EQ(dm.GetFloatDebugSetting(EDebugSetting::HideUnitCountTextWhenUnder), 10.0f);
}

TEST(DebugManagerTest, SettersStoreCallHandlersInOrderAndPersist)
{
    auto& dm = DebugManager::Instance();
    std::vector<std::string> calls;
    // Two handlers on one setting, to show that they are called in the order they were registered.
    dm.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowFps,
                                              [&](bool v) { calls.push_back(std::string("a") + (v ? "1" : "0")); });
    dm.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowFps,
                                              [&](bool v) { calls.push_back(std::string("b") + (v ? "1" : "0")); });
    dm.RegisterFloatDebugSettingChangedHandler(EDebugSetting::RefreshUnitUIInterval,
                                               [&](float v) { calls.push_back("f" + std::to_string(v)); });
    dm.RegisterIntDebugSettingChangedHandler(EDebugSetting::ShowUI,
                                             [&](int v) { calls.push_back("i" + std::to_string(v)); });
    EXPECT_TRUE(calls.empty()); // registering does not call

    dm.SetBoolDebugSetting(EDebugSetting::ShowFps, true);
    dm.SetFloatDebugSetting(EDebugSetting::RefreshUnitUIInterval, 2.0f);
    dm.SetIntDebugSetting(EDebugSetting::ShowUI, 3);
    // std::to_string prints six decimals, hence "f2.000000". Each setter reached just the handlers
    // of its own kind and setting.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "f2.000000", "i3"}));
    const auto& store = engine::StoredSettings::Instance();
    EXPECT_EQ(store.GetInt("debug_bool_ShowFps"), 1);
    EXPECT_EQ(store.GetFloat("debug_float_RefreshUnitUIInterval"), 2.0f);
    EXPECT_EQ(store.GetInt("debug_int_ShowUI"), 3);
    // The int 3 went to "debug_int_ShowUI", so the bool keeps its default of true.
    EXPECT_TRUE(dm.GetBoolDebugSetting(EDebugSetting::ShowUI)); // the bool value is kept apart
}

TEST(DebugManagerTest, ThePanelHookRunsBeforeTheRestoreSoItsHandlersHearIt)
{
    std::vector<std::string> heard;
    // The hook receives the manager while it is being set up, so handlers can be added before any
    // value is restored.
    auto sub = engine::Subscribe(DebugManager::OnPanelSetUp(), [&](DebugManager& dm) {
        heard.push_back("setup");
        dm.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowUI,
                                                  [&](bool v) { heard.push_back(v ? "ShowUI on" : "ShowUI off"); });
    });
    DebugManager::Instance();
    // The second call returns the existing manager, so neither the hook nor the restore runs
    // again.
    DebugManager::Instance();
    // "ShowUI on" comes from the restore applying the default of true; no setter was called.
    EXPECT_EQ(heard, (std::vector<std::string>{"setup", "ShowUI on"}));

    int tornDown = 0;
    auto down = engine::Subscribe(DebugManager::OnPanelTearDown(), [&](DebugManager&) { ++tornDown; });
    // The tear-down event fires once during destruction, and asking HasInstance afterwards does
    // not create a new manager.
    DebugManager::DestroyInstance();
    EXPECT_EQ(tornDown, 1);
    EXPECT_FALSE(DebugManager::HasInstance());
}

TEST(DebugManagerTest, AHandlerMayRegisterAnotherWhileCalled)
{
    auto& dm = DebugManager::Instance();
    int inner = 0;
    // Adding to the list while it is being called must neither disturb the running loop nor extend
    // it.
    dm.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowFps, [&](bool) {
        dm.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowFps, [&](bool) { ++inner; });
    });
    dm.SetBoolDebugSetting(EDebugSetting::ShowFps, true);
    EXPECT_EQ(inner, 0); // added during the call: heard from the next one
    dm.SetBoolDebugSetting(EDebugSetting::ShowFps, false);
    // The second call runs the inner handler added by the first. The outer one adds another, which
    // again waits for the next call, so the count is 1 and not 2.
    EXPECT_EQ(inner, 1);
}

} // namespace
