#include "app/PauseMenuBuilder.h"

#include "app/ScreenLayout.h"
#include "app/SliderRowBuilder.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIImage.h"
#include "screens/GameUi.h"
#include "screens/Overlay.h"
#include "screens/PauseMenuUI.h"

namespace app {

using engine::Vector2;

void BuildPauseMenu(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    // The blurred battlefield, dimmed so the menu stands out; it catches the
    // pointer, so a press beside the menu never reaches the battle. Where no
    // picture can be taken, a plain dark fill dims the battle instead.
    engine::GameObject* overlay = ui.Stretched(root, "BlurOverlay");
    auto* picture = overlay->AddComponent<engine::RawImage>();
    picture->SetColor({0.58f, 0.56f, 0.64f, 1.0f});
    picture->SetRaycastTarget(true);
    auto* blur = overlay->AddComponent<screens::Overlay>();
    blur->backgroundImage = picture;
    blur->fallback = ui.Fill(ui.Stretched(overlay, "Dim"), {0.05f, 0.04f, 0.08f, 0.62f});
    gameUi.blurOverlay = overlay;

    engine::GameObject* menuObject = ui.Element(root, "PauseMenu", CENTRE, {0.0f, 0.0f}, {540.0f, 590.0f});
    ui.Panel(menuObject, false);
    auto* menu = menuObject->AddComponent<screens::PauseMenuUI>();
    ui.Label(menuObject, "Title", "Paused", 46.0f, UiKit::INK, TOP, {0.0f, -20.0f}, {400.0f, 60.0f});
    const Vector2 size{250.0f, 84.0f};
    engine::Button* resume = ui.WideButton(menuObject, "Resume", "icon/play", "Resume", CENTRE, {0.0f, 150.0f}, size,
                                           [menu] { menu->ResumeGame(); });
    engine::Button* restart = ui.WideButton(menuObject, "Restart", "icon/restart", "Restart", CENTRE, {0.0f, 56.0f},
                                            size, [menu] { menu->RestartLevel(); });
    engine::Button* home =
        ui.WideButton(menuObject, "Home", "icon/home", "Home", CENTRE, {0.0f, -38.0f}, size, [menu] { menu->Home(); });
    ui.Menu(menuObject, {resume, restart, home}, resume);
    menu->volumeSettings = VolumeControls(ui, menuObject, -136.0f, 440.0f, UiKit::INK);
    gameUi.settingsMenuUI = menu;
}

} // namespace app
