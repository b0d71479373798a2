/*
 * Builds two separate pieces of interface on one canvas and returns their components. Each
 * component sits on a stretched parent that stays active, while the part the player sees is a
 * child that starts hidden and is switched by the component. The buttons only call into the
 * component; onFinished, battleShown, onContinue and onDiscard are left empty here for the caller
 * to set.
 */
#include "app/ReplayUiBuilder.h"

#include "app/ReplayPlayer.h"
#include "app/ResumeOffer.h"
#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

ReplayUi BuildReplayUi(const UiKit& ui, engine::GameObject* canvas)
{
    ReplayUi built;
    engine::GameObject* replayObject = ui.Stretched(canvas, "Replay");
    built.player = replayObject->AddComponent<ReplayPlayer>();
    ReplayPlayer* player = built.player;
    engine::GameObject* row = ui.Element(replayObject, "Controls", BOTTOM, {0.0f, 14.0f}, {700.0f, 86.0f});
    ui.Panel(row, true);
    player->label = ui.Label(row, "Clock", "Replay", 26.0f, UiKit::CREAM, {0.0f, 0.5f}, {20.0f, 0.0f}, {250.0f, 60.0f},
                             engine::EHorizontalAlign::Left, 1);
    // With the pivot on the left edge, the x of 20 is where the text begins, whatever the label's
    // width.
    player->label->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    const struct {
        const char* name;
        int factor;
        float x;
    } paces[] = {{"x1", 1, 262.0f}, {"x2", 2, 366.0f}, {"x4", 4, 470.0f}};
    for (const auto& pace : paces) {
        // The press handler outlives this function and its table, so it captures its own copy of
        // the number.
        const int factor = pace.factor;
        // Placed by their left edges too: x1 covers 262 to 358 and x2 starts at 366, a gap of 8.
        ui.WideButton(row, pace.name, "icon/next", pace.name, {0.0f, 0.5f}, {pace.x, 0.0f}, {96.0f, 64.0f},
                      [player, factor] { player->SetSpeed(factor); })
            ->GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot({0.0f, 0.5f});
    }
    // Pause does not toggle; playing goes on when one of the pace buttons sets a speed other than
    // 0.
    ui.RoundButton(row, "Pause", "icon/pause", {1.0f, 0.5f}, {-50.0f, 0.0f}, 64.0f, [player] { player->SetSpeed(0); });
    player->controls = row;
    // Only the row is switched off: the player on its parent must keep getting Update, which shows
    // the row again.
    row->SetActive(false);

    engine::GameObject* offerObject = ui.Stretched(canvas, "ResumeOffer");
    built.resumeOffer = offerObject->AddComponent<ResumeOffer>();
    ResumeOffer* offer = built.resumeOffer;
    engine::GameObject* screen = ui.Stretched(offerObject, "Screen");
    ui.Fill(screen, {0.05f, 0.04f, 0.08f, 0.6f});
    engine::GameObject* dialog = ui.Element(screen, "Dialog", CENTRE, {0.0f, 0.0f}, {640.0f, 340.0f});
    ui.Panel(dialog, false);
    offer->message = ui.Label(dialog, "Message", "", 30.0f, UiKit::INK, TOP, {0.0f, -24.0f}, {580.0f, 170.0f});
    engine::Button* proceed = ui.WideButton(dialog, "Continue", "icon/play", "Continue", BOTTOM, {-140.0f, 30.0f},
                                            {240.0f, 92.0f}, [offer] { offer->button_Continue(); });
    engine::Button* discard = ui.WideButton(dialog, "Discard", "icon/close", "Discard", BOTTOM, {140.0f, 30.0f},
                                            {240.0f, 92.0f}, [offer] { offer->button_Discard(); });
    ui.Menu(screen, {proceed, discard}, proceed);
    offer->panel = screen;
    // Kept as an object of its own so that Tell can hide this button while Discard stays to close
    // the panel.
    offer->continueButton = &proceed->GetGameObject();
    screen->SetActive(false);
    return built;
}

} // namespace app
