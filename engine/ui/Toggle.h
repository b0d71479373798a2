#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off UI control: a click flips it; SetIsOn changes it and raises
// OnValueChanged (only on a change), SetIsOnWithoutNotify changes it quietly.
// Its `graphic` (a check mark) is enabled while it is on.
class Toggle : public Selectable {
public:
    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return m_OnValueChanged; }
    void SetGraphic(Graphic* graphic);

    void OnUIPointerClick(const PointerEventData&) override;

private:
    void ShowGraphic();

    bool m_IsOn = false;
    Graphic* m_Graphic = nullptr;
    Event<bool> m_OnValueChanged;
};

} // namespace engine
