#pragma once

#include "engine/di/MonoInstaller.h"

namespace screens {

// The tutorial's binding set-up, on the tutorial's object: the page
// initializer and the controller as single instances under their own types
// and their interfaces (so each gets its Initialize once), and the first
// tutorial container and page templates found under this object (inactive
// ones included), which the two receive. Holds nothing; never resolves.
class TutorialInstaller : public engine::MonoInstaller {
public:
    void InstallBindings(engine::Container& container) override;
};

} // namespace screens
