/*
 * Keeps one page of a list visible and fits the bubble and buttons to it. The next and previous
 * buttons go through SetPageIdx, which clamps the index and calls RefreshPage; that hides all the
 * pages and sets up the current one from its own anchor and bubble type. Showing the container
 * refreshes from the same index, so the place in the tutorial survives a hide. Finish and a
 * showing without pages both raise the finished event.
 */
#include "screens/tutorial/TutorialContainer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/tutorial/TutorialPage.h"

namespace screens {

namespace {

void SetShown(engine::Button* button, bool shown)
{
    if (button != nullptr) {
        button->GetGameObject().SetActive(shown);
    }
}

} // namespace

void TutorialContainer::Awake()
{
    DestroyableUIComponent::Awake();
    // A second Awake must not subscribe again, or one click would turn two pages.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The buttons live as long as the container: they are its children.
    if (nextPageButton != nullptr) {
        nextPageButton->OnClick().Subscribe([this] { SetPageIdx(currentPageIdx + 1); });
    }
    if (previousPageButton != nullptr) {
        previousPageButton->OnClick().Subscribe([this] { SetPageIdx(currentPageIdx - 1); });
    }
    if (closeTutorialButton != nullptr) {
        closeTutorialButton->OnClick().Subscribe([this] { Finish(); });
    }
}

void TutorialContainer::SetPageIdx(int index)
{
    const int count = static_cast<int>(tutorialPages.size());
    // With 3 pages an index of 5 becomes 2; with none, 0 becomes -1, which RefreshPage turns away.
    if (index < 0) {
        index = 0;
    } else if (index > count - 1) {
        index = count - 1;
    }
    currentPageIdx = index;
    RefreshPage();
}

// The new list must hold none of the old pages, as those are destroyed first. The index is left
// alone, so the caller has to follow with SetPageIdx, as TutorialInitializer does.
void TutorialContainer::SetPages(const std::vector<TutorialPage*>& pages)
{
    for (TutorialPage* page : tutorialPages) {
        page->Destroy();
    }
    tutorialPages.clear();
    for (TutorialPage* page : pages) {
        tutorialPages.push_back(page);
        page->GetGameObject().SetParent(&GetGameObject(), false);
        page->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void TutorialContainer::RefreshPage()
{
    for (TutorialPage* page : tutorialPages) {
        page->Show(false);
    }
    if (tutorialPages.empty() || currentPageIdx < 0) {
        return;
    }
    TutorialPage* page = tutorialPages[static_cast<std::size_t>(currentPageIdx)];
    if (bubbleFrame != nullptr) {
        bubbleFrame->SetAnchors(page->bubbleAnchor, page->bubbleAnchor);
        bubbleFrame->SetPivot(page->bubbleAnchor);
    }
    page->Show(true);
    for (const BubbleTypePair& bubble : bubbleTypeObjects) {
        if (bubble.bubbleGo != nullptr) {
            bubble.bubbleGo->SetActive(bubble.bubbleType == page->bubbleType);
        }
    }
    SetShown(nextPageButton, false);
    SetShown(previousPageButton, false);
    SetShown(closeTutorialButton, false);
    // A single page is both first and last: index 0 equals 1 - 1, so it gets the close button and
    // no previous button.
    const bool last = currentPageIdx == static_cast<int>(tutorialPages.size()) - 1;
    SetShown(last ? closeTutorialButton : nextPageButton, true);
    SetShown(previousPageButton, currentPageIdx > 0);
}

void TutorialContainer::Finish()
{
    m_OnTutorialFinished.Raise();
}

void TutorialContainer::OnShow(bool show)
{
    if (!show) {
        for (TutorialPage* page : tutorialPages) {
            page->Show(false);
        }
        return;
    }
    if (tutorialPages.empty()) {
        // Raised inside the screen flow's own change to its tutorial state,
        // which therefore ends in play.
        m_OnTutorialFinished.Raise();
        return;
    }
    RefreshPage();
}

} // namespace screens
