#include "app/SplashScreenBuilder.h"

#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/UIImage.h"
#include "screens/TopLevelUI.h"

namespace app {

namespace {
// The splash picture's width over its height (1024 x 576).
constexpr float SPLASH_ASPECT = 1024.0f / 576.0f;
} // namespace

void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top)
{
    engine::GameObject* splash = ui.Stretched(canvas, "SplashScreen");
    ui.Fill(splash, {0.47f, 0.73f, 0.93f, 1.0f});
    // The picture covers any screen shape; what overhangs is cut by the
    // screen's edge instead of leaving bars.
    engine::GameObject* picture = ui.Stretched(splash, "Picture");
    auto* cover = picture->AddComponent<engine::AspectRatioFitter>();
    cover->aspectMode = engine::EAspectMode::EnvelopeParent;
    cover->aspectRatio = SPLASH_ASPECT;
    cover->Fit();
    ui.Image(picture, "splash")->SetPreserveAspect(false);
    splash->SetActive(false);
    top.splashScreen = splash;
}

} // namespace app
