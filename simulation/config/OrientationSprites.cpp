/*
 * Loads pictures or animation frames for the eight compass directions and hands them out. The
 * single form holds one path per direction and the other a list of frames per direction; both read
 * the same eight keys.
 */
#include "simulation/config/OrientationSprites.h"

#include "engine/core/Errors.h"

namespace sim {

std::vector<std::string> OrientationSpritesSingle::GetSpritesAsList() const
{
    // Same order as ORIENTATION_ORDER, so an index means the same direction in both; index 2 is E.
    return {N, NE, E, SE, S, SW, W, NW};
}

OrientationSpritesSingle OrientationSpritesSingle::Read(const AssetField& object)
{
    OrientationSpritesSingle s;
    s.N = object.String("N");
    s.NE = object.String("NE");
    s.E = object.String("E");
    s.SE = object.String("SE");
    s.S = object.String("S");
    s.SW = object.String("SW");
    s.W = object.String("W");
    s.NW = object.String("NW");
    return s;
}

// Returns a reference into this record, so it must not outlive the record.
const std::vector<std::string>& OrientationSprites::Get(EOrientation orientation) const
{
    switch (orientation) {
    case EOrientation::N:
        return N;
    case EOrientation::NE:
        return NE;
    case EOrientation::E:
        return E;
    case EOrientation::SE:
        return SE;
    case EOrientation::S:
        return S;
    case EOrientation::SW:
        return SW;
    case EOrientation::W:
        return W;
    case EOrientation::NW:
        return NW;
    // None has no frames; it leaves the switch and reaches the throw below, which reports the
    // direction as a number.
    case EOrientation::None:
        break;
    }
    throw engine::ArgumentOutOfRangeError("orientation: no sprites for direction " +
                                          std::to_string(static_cast<int>(orientation)));
}

OrientationSprites OrientationSprites::Read(const AssetField& object)
{
    OrientationSprites s;
    s.N = object["N"].AsStringArray();
    s.NE = object["NE"].AsStringArray();
    s.E = object["E"].AsStringArray();
    s.SE = object["SE"].AsStringArray();
    s.S = object["S"].AsStringArray();
    s.SW = object["SW"].AsStringArray();
    s.W = object["W"].AsStringArray();
    s.NW = object["NW"].AsStringArray();
    return s;
}

} // namespace sim
