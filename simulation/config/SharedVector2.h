#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// A 2D vector shared between components through one asset (the map size).
// Owned by Configs; holders subscribe to OnValueChange and keep the token.
class SharedVector2 : public ConfigAsset {
public:
    static constexpr const char* KIND = "SharedVector2";

    engine::Event<> OnValueChange;
    engine::Vector2 value;

    engine::Vector2 Value() const { return value; }
    // Stores the value and raises OnValueChange, also when it did not change.
    void SetValue(engine::Vector2 newValue)
    {
        value = newValue;
        OnValueChange.Raise();
    }

    static std::unique_ptr<SharedVector2> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
