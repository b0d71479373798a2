#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace sim {
class Town;
}

namespace editor {

class LevelEditor;

// The selected town's panel: what it is, its starting garrison (a number
// field and step buttons; a step that would go below 0 does nothing) and
// removing it. Every change is one edit.
class TownEditUI : public engine::Component {
public:
    engine::InputField* populationCount = nullptr;
    engine::Text* title = nullptr;
    LevelEditor* levelEditor = nullptr;

    sim::Town* CurrentTown() const { return m_CurrentTown; }
    void Open(sim::Town& town);
    void Close();
    void OnChangePopulationCount();
    void button_addPopulation(std::int32_t step);
    void button_removeTown();

protected:
    void Awake() override;

private:
    void Apply(std::int32_t population);

    sim::Town* m_CurrentTown = nullptr;
};

} // namespace editor
