#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class InputField;
}

namespace editor {

class LevelEditor;

// The map size panel: two number fields showing the shared map size. A
// confirmed field sets the size (a text that is not a whole decimal number
// gives 0; each axis is kept within LevelDocument's limits) and records the
// edit. Shown while no town is selected.
class MapEditUI : public engine::Component {
public:
    engine::InputField* x = nullptr;
    engine::InputField* y = nullptr;
    LevelEditor* levelEditor = nullptr;

    // The fields show the size as it is ("8", "12.5").
    void ResetValues();
    void Open();
    void Close();
    void OnChangeMapSize();
    // A whole decimal number, else 0.
    static int ReadInteger(const std::string& text);
    static std::string Format(float value);

protected:
    void Awake() override;
};

} // namespace editor
