#include "app/SplashScreenBuilder.h"

#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "screens/TopLevelUI.h"

namespace app {

void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top)
{
    engine::GameObject* splash = ui.Stretched(canvas, "SplashScreen");
    ui.Fill(splash, {0.47f, 0.73f, 0.93f, 1.0f});
    engine::GameObject* picture = ui.Stretched(splash, "Picture");
    ui.Image(picture, "splash");
    splash->SetActive(false);
    top.splashScreen = splash;
}

} // namespace app
