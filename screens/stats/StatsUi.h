#pragma once

#include "engine/scene/Component.h"
#include "screens/stats/RaceStats.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace screens {

class StarsUi;

// The statistics panel of the result screen: one row per faction that made
// soldiers in the level (soldiers created, killed, towns captured), the time
// a victory took ("mm:ss") and the stars gained. Its icons and colours are
// set from the configuration when it is created; Set fills it from the
// current level statistics each time the end screen is shown. Rows, labels
// and the star panel are authoring data. Reads the model only.
class StatsUi : public engine::Component {
public:
    std::vector<RaceStats> racesStats;
    engine::Text* levelFinishTime = nullptr;
    StarsUi* starsUi = nullptr;

    void Set();

    // Seconds as "mm:ss": rounded to the millisecond, the minutes within the
    // hour and the whole seconds within the minute.
    static std::string FormatTime(float seconds);

protected:
    void Awake() override;

private:
    void SetIcons(RaceStats& row);
};

} // namespace screens
