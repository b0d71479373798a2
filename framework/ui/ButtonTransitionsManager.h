#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <vector>

namespace fw {

class ButtonTransitions;

// The buttons of one screen, walked with the arrow keys, a pad's d-pad or
// stick and pressed with the named button "Submit", on the screen's object.
// It takes the buttons' presses over (their engine buttons become
// non-interactable and the transitions click them). The default button
// shows its glow and is where the selection starts each time the screen
// opens; with keyboard or joystick input it is also highlighted then (a
// pointer user sees only the glow until a key is used). Falls back to the
// first usable button when the default is hidden.
//
// Several screens may be up at once (the map with its options panel and the
// reset question over it; the splash over the map): only the top-most
// manager takes the keys, the one on the canvas of the highest sorting
// order, and of those the one enabled last. A manager that has just come to
// the top waits one frame, so the key press that closed the screen above is
// not taken a second time. `managedButtons` and `defaultButton` are
// authoring data set before the first frame; the manager never owns them.
class ButtonTransitionsManager : public engine::Component {
public:
    std::vector<ButtonTransitions*> managedButtons;
    ButtonTransitions* defaultButton = nullptr;

    void SelectDefaultButton();
    void SelectCurrentButton();
    void SelectButton(int index);
    void UnselectButton(int index);
    void NavigateTo(engine::ENavigationDirection direction);
    bool IsSelectedButton(int buttonIndex) const { return buttonIndex == selectedButtonIndex; }
    void SetEnabledSilent(bool enable);

    int DefaultButtonIndex() const { return defaultButtonIndex; }
    int CurrentButtonIndex() const { return currentButtonIndex; }
    int SelectedButtonIndex() const { return selectedButtonIndex; }
    bool Initiated() const { return initiated; }
    // The button keyboard navigation starts from, or nullptr.
    ButtonTransitions* CurrentButton() const;

    // The manager that takes the keys now, or nullptr.
    static ButtonTransitionsManager* TopMost();
    static void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    ButtonTransitions* At(int index) const;
    bool Usable(int index) const;
    int SortingOrder() const;
    void ReadNavigation();

    int defaultButtonIndex = -1;
    int currentButtonIndex = -1;
    int selectedButtonIndex = -1;
    bool initiated = false;
    std::uint64_t m_EnableSequence = 0;
    bool m_WasTop = false;
};

} // namespace fw
