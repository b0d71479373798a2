/*
 * Keeps a terrain grid in two forms, float vectors for editing and integer thousandths for
 * storage. LoadValues rebuilds the floats from the integers and PreSave does the reverse. A direct
 * edit of the floats reaches the integers only through PreSave or UpdateChange.
 */
#include "simulation/TerrainData.h"

#include "engine/core/ClassWide.h"
#include "engine/core/SaturatingCast.h"

#include <cmath>

namespace sim {

namespace {

engine::Event<TerrainData&>& TerrainChangeEvent()
{
    static engine::Event<TerrainData&> event;
    return event;
}

const bool registered = engine::ClassWide::Register("TerrainData", [] { TerrainChangeEvent().Clear(); });

} // namespace

engine::Event<TerrainData&>& TerrainData::onTerrainDataChange()
{
    return TerrainChangeEvent();
}

// Flooring goes towards minus infinity, so -0.0015 becomes -2, not -1.
std::int32_t TerrainData::ToThousandthsFloor(float v)
{
    // The product is taken in 32-bit floats, as the stored values always were.
    return engine::SaturatingToInt32(std::floor(v * 1000.0f));
}

float TerrainData::FromThousandths(std::int32_t n)
{
    return static_cast<float>(n) / 1000.0f;
}

void TerrainData::InitNew(std::int32_t size, engine::Vector2Int newMapSize, std::int32_t newResolutionMultiplier)
{
    // A size of zero or less gives an empty grid; intValues keeps its old content until PreSave.
    values.assign(size > 0 ? static_cast<std::size_t>(size) : 0u, engine::Vector2{});
    mapSize = newMapSize;
    resolutionMultiplier = newResolutionMultiplier;
}

void TerrainData::LoadValues()
{
    std::vector<engine::Vector2> loaded;
    loaded.reserve(intValues.size());
    for (const auto& v : intValues) {
        loaded.emplace_back(FromThousandths(v.x), FromThousandths(v.y));
    }
    values = std::move(loaded);
}

void TerrainData::PreSave()
{
    std::vector<engine::Vector2Int> saved;
    saved.reserve(values.size());
    for (const auto& v : values) {
        saved.emplace_back(ToThousandthsFloor(v.x), ToThousandthsFloor(v.y));
    }
    intValues = std::move(saved);
}

void TerrainData::UpdateChange()
{
    // Listeners run before the conversion: they still see the old intValues, and what they change
    // in values is converted too.
    onTerrainDataChange().Raise(*this);
    PreSave();
}

void TerrainData::Reset()
{
    for (auto& v : values) {
        v = engine::Vector2{};
    }
    UpdateChange();
}

} // namespace sim
