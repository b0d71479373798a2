/*
 * Checks the two-way link between a toggle and a debug setting held by DebugManager. FakeToggle
 * takes the place of the UI: Bind hands the component its change event and a setter, then runs one
 * frame before the test acts. A change on either side must reach the other, and the echo this
 * causes must end. The last test binds nothing by hand and lets the component find an
 * engine::Toggle under its own object.
 */
#include "diagnostics_display/BoundToggleToDebugBool.h"

#include "diagnostics/DebugManager.h"
#include "diagnostics_display/DisplayTestSupport.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

using Varnel::Debug::DebugManager;
using Varnel::Debug::EDebugSetting;

namespace {

// A toggle as the UI has it: setting its state raises its change event.
struct FakeToggle {
    bool isOn = false;
    std::vector<bool> raised;
    engine::Event<bool> onValueChanged;
    // Raises even when the value is unchanged, so a binding that kept answering its own echo would
    // recurse without end.
    void Set(bool value)
    {
        isOn = value;
        raised.push_back(value);
        onValueChanged.Raise(value);
    }
};

class BoundToggleToDebugBoolTest : public rs::test::DisplayTest {
protected:
    diag::BoundToggleToDebugBool* Bind(FakeToggle& toggle, EDebugSetting setting)
    {
        auto* bound = scene.CreateGameObject("Toggle")->AddComponent<diag::BoundToggleToDebugBool>();
        bound->debugSettingToBound = setting;
        bound->BindToggle(toggle.onValueChanged, [&toggle](bool value) { toggle.Set(value); });
        scene.RunFrame();
        return bound;
    }
    // Declared before the scene: the toggle outlives the component bound to it.
    FakeToggle toggle;
    engine::Scene scene;
};

TEST_F(BoundToggleToDebugBoolTest, TheToggleSetsTheSettingAndTheSettingSetsTheToggleOnce)
{
    Bind(toggle, EDebugSetting::ShowTownColliders);
    EXPECT_TRUE(toggle.raised.empty()) << "not synchronised at start";

    toggle.Set(true); // the player clicks
    EXPECT_TRUE(DebugManager::Instance().GetBoolDebugSetting(EDebugSetting::ShowTownColliders));
    // The handler set the toggle once more with the same value; the chain ends.
    EXPECT_EQ(toggle.raised, (std::vector<bool>{true, true}));

    toggle.raised.clear();
    // Starting from the setting gives one entry, not two: the toggle is set to false, and its
    // event carries back a value the setting already has.
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowTownColliders, false);
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(toggle.raised, (std::vector<bool>{false}));
}

TEST_F(BoundToggleToDebugBoolTest, ASettingChangeAfterRemovalTouchesNoToggle)
{
    auto* bound = Bind(toggle, EDebugSetting::ShowEnemyMoves);
    scene.Destroy(&bound->GetGameObject());
    // The frame after Destroy lets the removal finish before the setting changes.
    scene.RunFrame();
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowEnemyMoves, true);
    EXPECT_TRUE(toggle.raised.empty());
    // The other direction must be cut as well: the toggle now says false, yet the setting keeps
    // the true given above.
    toggle.Set(false);
    EXPECT_TRUE(DebugManager::Instance().GetBoolDebugSetting(EDebugSetting::ShowEnemyMoves));
}

} // namespace

namespace {

TEST_F(BoundToggleToDebugBoolTest, FindsTheFirstToggleUnderItInactiveOnesIncluded)
{
    engine::GameObject* root = scene.CreateGameObject("Row");
    engine::GameObject* child = scene.CreateGameObject("Switch", root);
    // Made inactive before the toggle is added, so a search limited to active objects would miss
    // it.
    child->SetActive(false);
    auto* uiToggle = child->AddComponent<engine::Toggle>();
    auto* bound = root->AddComponent<diag::BoundToggleToDebugBool>();
    bound->debugSettingToBound = EDebugSetting::ShowEnemyMoves;
    scene.RunFrame();
    uiToggle->SetIsOn(true);
    EXPECT_TRUE(DebugManager::Instance().GetBoolDebugSetting(EDebugSetting::ShowEnemyMoves));
    DebugManager::Instance().SetBoolDebugSetting(EDebugSetting::ShowEnemyMoves, false);
    EXPECT_FALSE(uiToggle->IsOn());
}

} // namespace
