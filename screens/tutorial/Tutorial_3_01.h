#pragma once

#include "engine/core/MathTypes.h"
#include "screens/tutorial/TutorialButtonPulse.h"
#include "screens/tutorial/TutorialPage.h"

namespace screens {

// The page about the speed button: while it shows, every image of the in-battle screens' speed button (the button
// object and its children) pulses to buttonTweenColor and back every buttonTweenTime seconds; hiding the page gives the
// image the colour it had before. The colour and time are authoring data.
class Tutorial_3_01 : public TutorialPage {
public:
    engine::Color buttonTweenColor{1.0f, 0.80f, 0.25f, 1.0f};
    float buttonTweenTime = 0.5f;

    const TutorialButtonPulse& Pulse() const { return m_Pulse; }

protected:
    void OnShow(bool show) override;
    void OnDestroy() override;

private:
    TutorialButtonPulse m_Pulse;
};

} // namespace screens
