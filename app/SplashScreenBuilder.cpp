#include "app/SplashScreenBuilder.h"

#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FixedRatio.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/TopLevelUI.h"

namespace app {

namespace {
// The splash picture's width over its height (1024 x 576).
constexpr float SPLASH_RATIO = 1024.0f / 576.0f;
// The colours at the picture's top and bottom edges.
constexpr engine::Color SPLASH_SKY{109.0f / 255.0f, 189.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr engine::Color SPLASH_MEADOW{168.0f / 255.0f, 216.0f / 255.0f, 141.0f / 255.0f, 1.0f};
} // namespace

void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top)
{
    engine::GameObject* splash = ui.Stretched(canvas, "SplashScreen");
    // The whole picture, fitted inside any screen shape (its painted title
    // must never be cut), on the picture's own sky above and meadow below,
    // so a screen of another shape shows no bars, only more sky and grass.
    ui.Fill(splash, SPLASH_SKY);
    engine::GameObject* meadow = ui.Stretched(splash, "Meadow");
    meadow->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    ui.Fill(meadow, SPLASH_MEADOW);
    engine::GameObject* picture = ui.Stretched(splash, "Picture");
    auto* fit = picture->AddComponent<engine::FixedRatio>();
    fit->mode = engine::EFixedRatio::Inside;
    fit->widthOverHeight = SPLASH_RATIO;
    fit->Fit();
    ui.Image(picture, "splash")->SetPreserveAspect(false);
    splash->SetActive(false);
    top.splashScreen = splash;
}

} // namespace app
