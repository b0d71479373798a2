/*
 * Builds the end screen's object tree once and leaves the components in it holding pointers to the
 * parts they change later. BuildEndScreen lays down a tinted backdrop, a panel with two titles,
 * statistics and chart, and a row of buttons. StatsRow and BuildArmyChart each fill a piece and
 * return the record or component that refers to it. The numbers, times and flags set here are
 * starting values. Places are offsets from a parent's anchor, so several constants must agree
 * across functions: the column positions, the row spacing and the room kept for the buttons.
 */
#include "app/EndScreenBuilder.h"

#include "app/ScreenLayout.h"
#include "app/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/EndScreen.h"
#include "screens/FitToWidth.h"
#include "screens/GameUi.h"
#include "screens/stats/ArmyChart.h"
#include "screens/stats/ArmyChartPlot.h"
#include "screens/stats/ResultPanelLayout.h"
#include "screens/stats/StarsUi.h"
#include "screens/stats/StatsUi.h"
#include "simulation/Enums.h"

#include <string>

namespace app {

namespace {

using engine::Vector2;

constexpr engine::Color DEFEAT_RED{0.93f, 0.33f, 0.27f, 1.0f};

// One statistics cell: an icon and a number.
engine::GameObject* StatCell(const UiKit& ui, engine::GameObject* row, const std::string& name, float x,
                             engine::UIImage*& image, engine::Text*& text)
{
    // The cell's pivot is its left middle, so x is its left edge. The image and text go back
    // through the reference parameters, which lets StatsRow pass fields of its record directly.
    engine::GameObject* cell = ui.Element(row, name, {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 46.0f});
    engine::GameObject* icon = ui.Element(cell, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    image = ui.Image(icon, "");
    text = ui.Label(cell, "Value", "0", 30.0f, UiKit::INK, {0.0f, 0.5f}, {104.0f, 1.0f}, {100.0f, 40.0f},
                    engine::EHorizontalAlign::Left, 1);
    return cell;
}

// Builds one faction's row, its centre 30 + 50 * index below the table's top: index 1 gives -80,
// index 2 gives -130. Index must start at 1, because a row at index 0 would span -6 to -54 and run
// into the column captions, which take up -2 to -28.
screens::RaceStats StatsRow(const UiKit& ui, engine::GameObject* table, sim::ERace race, int index)
{
    screens::RaceStats row;
    row.race = race;
    engine::GameObject* line = ui.Element(table, std::string("Row ") + sim::RaceName(race), TOP, {0.0f, 0.0f},
                                          {0.0f, -30.0f - 50.0f * static_cast<float>(index)}, {640.0f, 48.0f});
    // Replaces the pivot given at creation, so the row hangs centred under the table's top middle.
    // Row and table are both 640 wide, so their left edges coincide and an x means the same in
    // either.
    line->GetComponent<engine::RectTransform>()->SetPivot(CENTRE);
    engine::GameObject* portrait =
        ui.Element(line, "Portrait", {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {46.0f, 46.0f});
    row.portraitImage = ui.Image(portrait, "");
    // The x values 130, 300 and 470 repeat those of the captions in BuildEndScreen, so move both
    // together. The Killed cell stands under the caption "Lost".
    row.unitsCreated = StatCell(ui, line, "Created", 130.0f, row.unitsCreatedImage, row.unitsCreatedText);
    row.unitsKilled = StatCell(ui, line, "Killed", 300.0f, row.unitsKilledImage, row.unitsKilledText);
    row.townsCaptured = StatCell(ui, line, "Towns", 470.0f, row.townsCapturedImage, row.townsCapturedText);
    return row;
}

// Callers use the result without a null check, so the object must carry a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* object)
{
    return object->GetComponent<engine::RectTransform>();
}

// The army-over-time chart: a title, the legend row (portrait and a swatch
// of the line per faction), the plot with its scale and time labels, and a
// portrait at the end of each line. The plot stretches with the chart, whose
// size the panel layout sets for the screen's shape.
screens::ArmyChart* BuildArmyChart(const UiKit& ui, engine::GameObject* chartObject)
{
    constexpr engine::Color AXIS_INK{0.35f, 0.30f, 0.40f, 1.0f};
    constexpr float LEFT = 58.0f;
    constexpr float RIGHT = 50.0f;
    constexpr float TOP_ROOM = 86.0f;
    constexpr float BOTTOM_ROOM = 30.0f;
    auto* chart = chartObject->AddComponent<screens::ArmyChart>();
    ui.Label(chartObject, "Title", "Armies", 22.0f, AXIS_INK, TOP, {0.0f, -2.0f}, {300.0f, 28.0f});
    engine::GameObject* legend = ui.Element(chartObject, "Legend", TOP, {0.0f, -36.0f}, {440.0f, 40.0f});

    engine::GameObject* plotObject = ui.Element(chartObject, "Plot", {0.0f, 0.0f}, {LEFT, BOTTOM_ROOM}, {0.0f, 0.0f});
    engine::RectTransform* area = RectOf(plotObject);
    // With the anchors on the chart's opposite corners, the size delta is what the plot lacks of
    // the chart's size. The margins take 58 + 50 = 108 off the width and 86 + 30 = 116 off the
    // height, so a chart of 470 by 410 leaves a plot of 362 by 294. The pivot at the lower left
    // makes the position given at creation the left and bottom margins.
    area->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    area->SetPivot({0.0f, 0.0f});
    area->SetSizeDelta({-(LEFT + RIGHT), -(TOP_ROOM + BOTTOM_ROOM)});
    chart->plot = plotObject->AddComponent<screens::ArmyChartPlot>();
    chart->plot->SetRaycastTarget(false);

    // The pivot decides which side of a label stays put when its text changes. The scale labels
    // end 8 left of the plot, level with the line they name; the time labels hang 4 below it, the
    // first starting at the left end and the last finishing at the right end.
    const auto axisLabel = [&](const std::string& name, const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 pivot, engine::Vector2 at, engine::EHorizontalAlign align) {
        engine::Text* label = ui.Label(plotObject, name, text, 18.0f, AXIS_INK, anchor, at, {64.0f, 24.0f}, align);
        RectOf(&label->GetGameObject())->SetPivot(pivot);
        return label;
    };
    // Only the top and end time labels are kept in the chart, for their texts depend on the
    // battle. The zero and start labels keep the text given here.
    chart->topLabel = axisLabel("Top", "10", TOP_LEFT, {1.0f, 0.5f}, {-8.0f, 0.0f}, engine::EHorizontalAlign::Right);
    axisLabel("Zero", "0", {0.0f, 0.0f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, engine::EHorizontalAlign::Right);
    axisLabel("Start", "00:00", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -4.0f}, engine::EHorizontalAlign::Left);
    chart->endTimeLabel =
        axisLabel("End", "00:00", {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -4.0f}, engine::EHorizontalAlign::Right);

    for (const sim::ERace race : FACTIONS) {
        screens::ArmyChart::Faction faction;
        faction.race = race;
        const std::string name = sim::RaceName(race);
        faction.legendEntry = ui.Element(legend, "Legend " + name, CENTRE, {0.0f, 0.0f}, {100.0f, 40.0f});
        faction.legendEmblem =
            ui.Image(ui.Element(faction.legendEntry, "Emblem", {0.0f, 0.5f}, {0.0f, 0.0f}, {38.0f, 38.0f}), "");
        faction.legendSwatch =
            ui.Image(ui.Element(faction.legendEntry, "Swatch", {1.0f, 0.5f}, {-4.0f, 0.0f}, {48.0f, 8.0f}), "");
        // A child of the plot, anchored at its lower left with a centred pivot, so a position
        // given to it is the emblem's middle in the plot's own coordinates.
        engine::GameObject* end =
            ui.Element(plotObject, "End " + name, {0.0f, 0.0f}, CENTRE, {0.0f, 0.0f}, {30.0f, 30.0f});
        faction.endEmblem = ui.Image(end, "");
        chart->factions.push_back(faction);
    }
    chart->emptyNote =
        &ui.Label(chartObject, "Empty", "No battle to show", 22.0f, AXIS_INK, CENTRE, {0.0f, 0.0f}, {400.0f, 40.0f})
             ->GetGameObject();
    return chart;
}

} // namespace

void BuildEndScreen(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi)
{
    engine::GameObject* object = ui.Stretched(root, "EndScreen");
    ui.Fill(object, {0.05f, 0.04f, 0.08f, 0.55f});
    auto* end = object->AddComponent<screens::EndScreen>();
    // The panel's size and the columns' places are the layout's (below).
    engine::GameObject* panel = ui.Element(object, "Panel", CENTRE, {0.0f, 44.0f}, {760.0f, 572.0f});
    ui.Panel(panel, false);

    // Both titles are built at the same place, so only one of the two groups should be active at a
    // time. The flag's pointer is written straight into the EndScreen field passed in.
    const auto result = [&](const std::string& name, const std::string& caption, engine::Color color,
                            engine::UIImage*& flag) {
        engine::GameObject* group = ui.Element(panel, name, TOP, {0.0f, -70.0f}, {700.0f, 120.0f});
        engine::GameObject* flagObject =
            ui.Element(group, "Flag", {0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, 0.0f}, {116.0f, 116.0f});
        flag = ui.Image(flagObject, "flag/neutral");
        ui.Label(group, "Title", caption, 64.0f, color, CENTRE, {40.0f, 0.0f}, {480.0f, 90.0f},
                 engine::EHorizontalAlign::Center, 3);
        return group;
    };
    end->victoryScreen = result("Victory", "Victory!", UiKit::GOLD, end->victoryFlag);
    end->defeatScreen = result("Defeat", "Defeat", DEFEAT_RED, end->defeatFlag);

    engine::GameObject* statsObject = ui.Element(panel, "Stats", TOP, {0.0f, -150.0f}, {700.0f, 400.0f});
    auto* stars = statsObject->AddComponent<screens::StarsUi>();
    engine::GameObject* starRow = ui.Element(statsObject, "Stars", TOP, {0.0f, -44.0f}, {300.0f, 84.0f});
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -96, 0 and 96, which leaves 16 between stars 80 wide. Each filled
        // star lies on an empty one, and only the filled ones are listed, so hiding one shows the
        // empty star in its place.
        const Vector2 at{-96.0f + 96.0f * static_cast<float>(i), 0.0f};
        ui.Image(ui.Element(starRow, "Empty", CENTRE, at, {80.0f, 80.0f}), "star/empty");
        stars->stars.push_back(ui.Image(ui.Element(starRow, "Star", CENTRE, at, {80.0f, 80.0f}), "star/filled"));
    }
    auto* stats = statsObject->AddComponent<screens::StatsUi>();
    stats->starsUi = stars;
    stats->levelFinishTime =
        ui.Label(statsObject, "Time", "00:00", 30.0f, UiKit::INK, TOP, {0.0f, -132.0f}, {300.0f, 40.0f});
    engine::GameObject* table = ui.Element(statsObject, "Table", TOP, {0.0f, -166.0f}, {640.0f, 230.0f});
    const struct {
        const char* caption;
        float x;
    } headers[] = {{"Soldiers", 130.0f}, {"Lost", 300.0f}, {"Towns won", 470.0f}};
    for (const auto& h : headers) {
        ui.Label(table, h.caption, h.caption, 20.0f, {0.35f, 0.30f, 0.40f, 1.0f}, TOP_LEFT, {h.x, -2.0f},
                 {150.0f, 26.0f}, engine::EHorizontalAlign::Left)
            ->GetGameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot(TOP_LEFT);
    }
    for (std::size_t i = 0; i < FACTIONS.size(); ++i) {
        stats->racesStats.push_back(StatsRow(ui, table, FACTIONS[i], static_cast<int>(i) + 1));
    }
    end->statsUi = stats;

    engine::GameObject* chartObject = ui.Element(panel, "ArmyChart", TOP, {0.0f, -150.0f}, {470.0f, 400.0f});
    end->armyChart = BuildArmyChart(ui, chartObject);
    auto* layout = object->AddComponent<screens::ResultPanelLayout>();
    layout->panel = panel;
    layout->stats = statsObject;
    layout->chart = chartObject;
    // Wide: the statistics on the left, the chart on the right. Tall: the
    // chart below the statistics' four rows.
    layout->wide = {{1220.0f, 590.0f}, {-250.0f, -140.0f}, {340.0f, -150.0f}, {470.0f, 410.0f}};
    // The fourth row ends at 150 + 166 + 230 + 24 = 570 below the panel's top, so the chart starts
    // at 580. It ends at 920 in a panel 940 high.
    layout->tall = {{700.0f, 940.0f}, {0.0f, -150.0f}, {0.0f, -580.0f}, {640.0f, 340.0f}};
    // The wide buttons stand 16 above the bottom and are 92 high, so they reach 108; keep this
    // above that sum if they grow.
    layout->reservedBottom = 112.0f;
    layout->margin = 8.0f;
    for (const screens::RaceStats& row : stats->racesStats) {
        // StatsRow keeps no pointer to the row object itself, so the Created cell stands for its
        // row.
        layout->tableRows.push_back(row.unitsCreated);
    }
    // The same 50 as the row spacing in StatsRow; change both together.
    layout->rowHeight = 50.0f;
    // Comes after the objects, both arrangements and the rows have been handed over.
    layout->Arrange();

    const Vector2 size{250.0f, 92.0f};
    // The buttons' row shrinks towards the bottom centre on a screen too
    // narrow for it (a phone held upright), so Restart and Next stay whole.
    engine::GameObject* buttons = ui.Stretched(object, "Buttons");
    buttons->GetComponent<engine::RectTransform>()->SetPivot(BOTTOM);
    auto* fit = buttons->AddComponent<screens::FitToWidth>();
    // The outer buttons' centres are 290 either side of the middle and each reaches 125 further:
    // 580 + 250 = 830.
    fit->contentWidth = 2.0f * 290.0f + size.x;
    fit->margin = HUD_MARGIN;
    // The click handlers capture the pointer by value, since they run long after this function has
    // returned.
    engine::Button* restart = ui.WideButton(buttons, "Restart", "icon/restart", "Restart", BOTTOM, {-290.0f, 16.0f},
                                            size, [end] { end->button_Restart(); });
    engine::Button* home =
        ui.RoundButton(buttons, "Home", "icon/home", BOTTOM, {54.0f, 16.0f}, 88.0f, [end] { end->button_Home(); });
    // The battle just played, again, from its record.
    engine::Button* replay =
        ui.RoundButton(buttons, "Replay", "icon/play", BOTTOM, {-54.0f, 16.0f}, 88.0f, [end] { end->button_Replay(); });
    engine::Button* next = ui.WideButton(buttons, "Next", "icon/next", "Next", BOTTOM, {290.0f, 16.0f}, size,
                                         [end] { end->button_Next(); });
    // Shares Next's place and size and does what Home does, so only one of Next and HomeLast
    // should be shown.
    engine::Button* homeLast = ui.WideButton(buttons, "HomeLast", "icon/home", "Home", BOTTOM, {290.0f, 16.0f}, size,
                                             [end] { end->button_Home(); });
    end->homeButton = &home->GetGameObject();
    end->nextLevelButton = &next->GetGameObject();
    end->homeOnLastLevelInTierButton = &homeLast->GetGameObject();
    end->replayButton = &replay->GetGameObject();
    // Next, or Home after the last level of a tier, is where a key press goes.
    ui.Menu(object, {next, homeLast, restart, replay, home}, next);
    // Handed over last, when the pointers set above are all in place.
    gameUi.endScreen = end;
}

} // namespace app
