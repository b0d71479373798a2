#pragma once

namespace screens {

// The screen the in-battle screens hand control back to (restart, home,
// next level): it shows itself on Activate. Implemented by the level
// selection screen; GameUi holds it as a plain pointer set by authoring data.
class IMetamapUI {
public:
    virtual ~IMetamapUI() = default;
    virtual void Activate() = 0;
};

} // namespace screens
