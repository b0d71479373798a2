/*
 * Loads the shared vector; value is assigned directly instead of through SetValue, so loading
 * raises no OnValueChange.
 */
#include "simulation/config/SharedVector2.h"

namespace sim {

std::unique_ptr<SharedVector2> SharedVector2::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto shared = std::make_unique<SharedVector2>();
    shared->value = root.Vector2("value");
    return shared;
}

} // namespace sim
