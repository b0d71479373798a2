#include "app/StartScreenBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "screens/GameUi.h"
#include "screens/LevelHintLabel.h"
#include "screens/LevelNameLabel.h"

namespace app {

void BuildStartGroup(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* group = ui.Stretched(root, "StartGroup");
    engine::GameObject* banner = ui.Element(group, "Banner", TOP, {0.0f, -HUD_MARGIN}, {520.0f, 112.0f});
    ui.Panel(banner, true);
    auto* level = group->AddComponent<screens::LevelNameLabel>();
    level->label = ui.Label(banner, "Level", "", 38.0f, UiKit::GOLD, TOP, {0.0f, -12.0f}, {480.0f, 50.0f},
                            engine::EHorizontalAlign::Center, 2);
    // The level's own hint: what is new on it.
    auto* hint = group->AddComponent<screens::LevelHintLabel>();
    hint->fallback = "Drag from your towns to send soldiers";
    hint->label = ui.Label(banner, "Hint", hint->fallback, 21.0f, UiKit::CREAM, BOTTOM, {0.0f, 14.0f}, {480.0f, 30.0f});
    auto* game = &gameUi;
    ui.WideButton(group, "StartButton", "icon/play", "Start", BOTTOM, {0.0f, 36.0f}, {260.0f, 110.0f},
                  [game] { game->button_Start(); });
    gameUi.startButton = group;
}

} // namespace app
