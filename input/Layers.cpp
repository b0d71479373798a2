/*
 * Serves layer numbers from one cached set: the accessors go through Numbers, which fills all five
 * fields together when the cache is empty, and Reset empties it so that the next accessor looks
 * the names up again.
 */
#include "input/Layers.h"

#include "engine/core/ClassWide.h"
#include "engine/physics/LayerMask.h"

#include <optional>

namespace controls {

namespace {

struct LayerNumbers {
    int townLayer;
    int spriteButtonLayer;
    int unitLayer;
    int groundLayer;
    int sceneryLayer;
};

std::optional<LayerNumbers>& Cache()
{
    static std::optional<LayerNumbers> numbers;
    return numbers;
}

// The reference is good only until Reset, so callers copy the number out at once.
const LayerNumbers& Numbers()
{
    auto& cache = Cache();
    if (!cache) {
        using engine::LayerMask;
        cache = LayerNumbers{LayerMask::NameToLayer("Town"), LayerMask::NameToLayer("SpriteButton"),
                             LayerMask::NameToLayer("Unit"), LayerMask::NameToLayer("Ground"),
                             LayerMask::NameToLayer("Scenery")};
    }
    return *cache;
}

// Initialised for its side effect: the registration ties Reset to the class-wide reset.
const bool registered = engine::ClassWide::Register("Layers", [] { Layers::Reset(); });

} // namespace

int Layers::TownLayer()
{
    return Numbers().townLayer;
}

int Layers::SpriteButtonLayer()
{
    return Numbers().spriteButtonLayer;
}

int Layers::UnitLayer()
{
    return Numbers().unitLayer;
}

int Layers::GroundLayer()
{
    return Numbers().groundLayer;
}

int Layers::SceneryLayer()
{
    return Numbers().sceneryLayer;
}

void Layers::Reset()
{
    Cache().reset();
}

} // namespace controls
