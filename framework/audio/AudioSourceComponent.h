#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {
class AudioSystem;
}

namespace fw {

// The audio source of a scene object (the engine's source is a plain object):
// made on the given AudioSystem, which must outlive the object, and silenced
// when the object is freed. The pooled clip player's template carries one.
// Never plays anything by itself.
class AudioSourceComponent : public engine::Component {
public:
    explicit AudioSourceComponent(engine::AudioSystem& system)
        : m_System(system), m_Source(std::make_unique<engine::AudioSource>(system))
    {
    }

    engine::AudioSource& Source() { return *m_Source; }
    engine::AudioSystem& System() { return m_System; }

private:
    engine::AudioSystem& m_System;
    std::unique_ptr<engine::AudioSource> m_Source;
};

} // namespace fw
