/*
 * Turns a type's encoded name into a bare class name: demangles it, or keeps it raw on failure,
 * then cuts through the last "::".
 */
#include "framework/BehaviourSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fw {

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace fw
