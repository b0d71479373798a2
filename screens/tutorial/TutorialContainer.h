#pragma once

#include "engine/core/Event.h"
#include "screens/ITutorialContainer.h"
#include "screens/tutorial/ETutorialBubbleType.h"
#include "screens/ui/DestroyableUIComponent.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace screens {

class TutorialPage;

// The panel that hosts the current level's tutorial pages over the
// battlefield: it shows one page at a time with the bubble of that page's
// size and the buttons that fit the place in the tutorial (next on every page
// but the last, close on the last, previous after the first), and raises
// OnTutorialFinished when the close button is pressed, or at once when it is
// shown without pages. Pages change only through the buttons (or PageIdx);
// a click on the panel itself does nothing. The bubbles, buttons and the
// bubble frame are authoring data; it owns the pages it is given (their
// objects are its children) and destroys them when it is given others.
class TutorialContainer : public DestroyableUIComponent, public ITutorialContainer {
public:
    std::vector<BubbleTypePair> bubbleTypeObjects;
    engine::Button* nextPageButton = nullptr;
    engine::Button* previousPageButton = nullptr;
    engine::Button* closeTutorialButton = nullptr;
    // The element that holds the bubbles and the buttons; it moves to the
    // shown page's bubble anchor. May stay null.
    engine::RectTransform* bubbleFrame = nullptr;

    // The shown page; -1 without pages. Setting clamps to the pages and
    // refreshes.
    int PageIdx() const { return currentPageIdx; }
    void SetPageIdx(int index);
    const std::vector<TutorialPage*>& Pages() const { return tutorialPages; }
    // Destroys the pages held so far and takes these, in order, as children.
    void SetPages(const std::vector<TutorialPage*>& pages);
    void RefreshPage();
    // Ends the tutorial as the close button does.
    void Finish();

    void Show(bool show) override { DestroyableUIComponent::Show(show); }
    engine::Event<>& OnTutorialFinished() override { return m_OnTutorialFinished; }

protected:
    void Awake() override;
    void OnShow(bool show) override;

private:
    std::vector<TutorialPage*> tutorialPages;
    int currentPageIdx = 0;
    engine::Event<> m_OnTutorialFinished;
    bool m_Wired = false;
};

} // namespace screens
