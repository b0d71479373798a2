#pragma once

#include "engine/core/AudioList.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UIPointerHandler.h"

#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
}

namespace screens {

// The versus card of a level, shown over the level map once the level has
// been loaded: its main layer fades in, then its second layer ("erb": the
// names), the factions' voices play one after the other, and after a pause
// the card hands its transparency to the screen that holds it and fades out
// together with it, revealing the battlefield. A press anywhere on the card
// skips to the fade-out, which then takes the skip time scaled by how far the
// main layer had come. OnFadeOutEnd is raised once at the end, and the card
// destroys its own object. The fades run on the global routine runner, so
// hiding the holder does not stop a fade-out under way; hiding the card
// before its fade-out began removes this component (and its fade-in), and
// nothing fades the holder later. Layers, times and sounds are authoring
// data (app/VsScreenBuilder); the holder's canvas group comes with Init. The
// card never touches the holder other than through that group's alpha.
class VsScreen : public engine::Component, public engine::UIPointerHandler {
public:
    engine::CanvasGroup* mainCanG = nullptr;
    engine::CanvasGroup* erbCanG = nullptr;
    float fadeInTime = 0.5f;
    float erbFadeInTime = 0.5f;
    float pauseAfterFadeIn = 1.0f;
    float fadeOutTime = 0.5f;
    float skipFadeOutTime = 0.25f;
    // Voices to play, in order.
    std::vector<engine::AudioList::Sounds> factionSounds;

    engine::Event<> OnFadeOutEnd;
    // Raised when the component goes (its fade-out ended, or it removed itself
    // on being hidden before the fade-out), so a holder forgets it.
    engine::Event<> OnRemoved;

    ~VsScreen() override;

    // Starts the card: both layers transparent, the fade-in on the routine
    // runner, the voices queued on the audio adapter.
    void Init(engine::CanvasGroup* menuCanvasGroup);

    bool Skiped() const { return skiped; }
    bool FadeOutRunning() const { return fadeOutRunning; }

    void OnUIPointerDown(const engine::PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut(float duration);
    void StartFadeOut(float duration);

    bool skiped = false;
    bool fadeOutRunning = false;
    engine::RoutineHandle fadeInCor;
    engine::CanvasGroup* menuCanvasGroup = nullptr;
    // Expires with the component: the routines run on the runner, which
    // outlives the card, and check it after every wait before they touch it.
    std::shared_ptr<char> m_Life = std::make_shared<char>(0);
};

} // namespace screens
