#pragma once

namespace sim {
class Town;
}

namespace pres {

// The ordered pair of towns that one road view joins. A plain value kept by
// the scene pool next to the view; it points at the map's towns and owns none.
class RoadModel {
public:
    RoadModel(const sim::Town* town1, const sim::Town* town2) : m_Town1(town1), m_Town2(town2) {}

    const sim::Town* Town1() const { return m_Town1; }
    const sim::Town* Town2() const { return m_Town2; }

private:
    const sim::Town* m_Town1;
    const sim::Town* m_Town2;
};

} // namespace pres
