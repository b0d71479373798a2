#pragma once

#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <utility>

namespace fw {

// A named template object: the builder that makes a fresh copy and the name
// copies start with. Shared (std::shared_ptr) by the pools and assets that use
// it; its address is its identity, so the pool manager keys pools by it.
struct ObjectTemplate {
    std::string name;
    engine::Template build;

    static std::shared_ptr<const ObjectTemplate> Make(std::string name, engine::Template build)
    {
        return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
    }
};

using ObjectTemplatePtr = std::shared_ptr<const ObjectTemplate>;

} // namespace fw
