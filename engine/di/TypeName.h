#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type ("sim::Town", not its mangled form), for the
// messages of the dependency container and the event bus.
std::string TypeName(const std::type_info& type);

} // namespace engine
