/*
 * Keeps the layer names in one list and uses a name's index as its id, so lookups by name search
 * the list and lookups by id index it. Ids hold while layers are added, until Reset puts the
 * starting list back.
 */
#include "engine/rendering/SortingLayers.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string> DefaultLayers()
{
    return {"Default", "Ground", "Roads", "Towns", "Units", "Effects", "UI"};
}

// Built on first use, so the list is ready even for a call made during static initialisation.
std::vector<std::string>& Layers()
{
    static std::vector<std::string> layers = DefaultLayers();
    return layers;
}

const bool registered = ClassWide::Register("SortingLayers", [] { SortingLayers::Reset(); });

} // namespace

int SortingLayers::IdOf(const std::string& name)
{
    const auto& layers = Layers();
    const auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) {
        throw KeyNotFoundError("Sorting layer '" + name + "' does not exist");
    }
    return static_cast<int>(it - layers.begin());
}

const std::string& SortingLayers::NameOf(int id)
{
    const auto& layers = Layers();
    // The seven starting layers have ids 0 to 6, so 7 is refused until a layer is added.
    if (id < 0 || static_cast<std::size_t>(id) >= layers.size()) {
        throw IndexOutOfRangeError("Sorting layer id " + std::to_string(id) + " is out of range (" +
                                   std::to_string(layers.size()) + " layers)");
    }
    return layers[static_cast<std::size_t>(id)];
}

bool SortingLayers::Exists(const std::string& name)
{
    const auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

int SortingLayers::Add(const std::string& name)
{
    if (Exists(name)) {
        return IdOf(name);
    }
    Layers().push_back(name);
    // The first new name after a reset makes the size 8 and gets id 7.
    return static_cast<int>(Layers().size()) - 1;
}

const std::vector<std::string>& SortingLayers::Names()
{
    return Layers();
}

void SortingLayers::Reset()
{
    // Ids of added layers stop being valid here, and later additions use the same numbers again.
    Layers() = DefaultLayers();
}

} // namespace engine
