#include "app/StartScreenBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/FitToWidth.h"
#include "screens/GameUi.h"
#include "screens/LevelHintLabel.h"
#include "screens/LevelNameLabel.h"

namespace app {

namespace {

// The start panel is one row in the band at the top of the screen that the
// battle's army panels and round buttons use later: the level tool keeps every
// site and its labels out of that band on every level (tools/levels,
// START_PANEL_BOTTOM), so the panel hides no town, bridge or label wherever
// the level puts them. It ends 90 reference pixels below the top edge.
constexpr float PANEL_TOP = 8.0f;
constexpr float PANEL_HEIGHT = 82.0f;
constexpr float BANNER_WIDTH = 700.0f;
constexpr float BUTTON_WIDTH = 240.0f;
constexpr float GAP = 12.0f;
// The row is centred: the banner's and the button's centres from the middle.
constexpr float ROW_LEFT = -(BANNER_WIDTH + GAP + BUTTON_WIDTH) / 2.0f;
constexpr float BANNER_X = ROW_LEFT + BANNER_WIDTH / 2.0f;
constexpr float BUTTON_X = ROW_LEFT + BANNER_WIDTH + GAP + BUTTON_WIDTH / 2.0f;

} // namespace

void BuildStartGroup(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* group = ui.Stretched(root, "StartGroup");
    // On a narrow screen the whole row shrinks towards the top centre, so the
    // Start button never leaves the screen.
    group->GetComponent<engine::RectTransform>()->SetPivot(TOP);
    auto* fit = group->AddComponent<screens::FitToWidth>();
    fit->contentWidth = BANNER_WIDTH + GAP + BUTTON_WIDTH;
    fit->margin = HUD_MARGIN;
    engine::GameObject* banner = ui.Element(group, "Banner", TOP, {BANNER_X, -PANEL_TOP}, {BANNER_WIDTH, PANEL_HEIGHT});
    ui.Panel(banner, true);
    auto* level = group->AddComponent<screens::LevelNameLabel>();
    level->label = ui.Label(banner, "Level", "", 34.0f, UiKit::GOLD, TOP, {0.0f, -5.0f}, {660.0f, 42.0f},
                            engine::EHorizontalAlign::Center, 2);
    // The level's own hint: what is new on it.
    auto* hint = group->AddComponent<screens::LevelHintLabel>();
    hint->fallback = "Drag from your towns to send soldiers";
    hint->label = ui.Label(banner, "Hint", hint->fallback, 19.0f, UiKit::CREAM, BOTTOM, {0.0f, 8.0f}, {660.0f, 26.0f});
    auto* game = &gameUi;
    engine::Button* start = ui.WideButton(group, "StartButton", "icon/play", "Start", TOP, {BUTTON_X, -PANEL_TOP},
                                          {BUTTON_WIDTH, PANEL_HEIGHT}, [game] { game->button_Start(); });
    ui.Menu(group, {start}, start);
    gameUi.startButton = group;
}

} // namespace app
