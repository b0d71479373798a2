#pragma once

namespace controls {

// The physics layer numbers the battle uses, looked up by name in the
// engine's layer table on first use. Town views sit on "Town" (player
// commands and the editor ray-cast it) and the terrain on "Ground"; the other
// three are only looked up. Class-wide cache, cleared by the class-wide
// reset; never changes the engine's table.
class Layers {
public:
    static int TownLayer();
    static int SpriteButtonLayer();
    static int UnitLayer();
    static int GroundLayer();
    static int SceneryLayer();

    static void Reset();
};

} // namespace controls
