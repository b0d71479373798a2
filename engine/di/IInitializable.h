#pragma once

namespace engine {

// A bound single instance that wants one call once every binding set-up has
// been installed and everything injected. The container calls Initialize
// exactly once, in binding order. Never called before injection.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine
