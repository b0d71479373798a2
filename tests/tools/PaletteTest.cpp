// The faction palette check: the colour science against published figures,
// the shipped palette against the threshold, and the palette tool as a program.

#include "ColourVision.h"
#include "FactionPalette.h"
#include "PaletteReport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string SHIPPED = std::string(RS_SOURCE_DIR) + "/assets/Resources/Configs/Base/RacesConfig.json";

// The palette before it was chosen for colour-blind players: blue Toasters and
// purple Frogs were 2.9 apart under deuteranopia.
const char* OLD_PALETTE = R"({"kind":"RacesConfig","racesVisuals":[
  {"id":"Neutral","color":{"r":0.788,"g":0.725,"b":0.604,"a":1}},
  {"id":"Nyan","color":{"r":0.969,"g":0.58,"b":0.114,"a":1}},
  {"id":"Zombies","color":{"r":0.184,"g":0.682,"b":0.384,"a":1}},
  {"id":"Toasters","color":{"r":0.298,"g":0.525,"b":0.776,"a":1}},
  {"id":"Frog","color":{"r":0.702,"g":0.373,"b":0.769,"a":1}},
  {"id":"Beast","color":{"r":0.604,"g":0.165,"b":0.165,"a":1}}]})";

std::string WriteFile(const rs::test::TempDir& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir.Path() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

int RunPalette(const std::string& args)
{
    const std::string command = std::string(RS_BIN_DIR) + "/palette " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005), chosen to
// cover the hue wrap-around, the blue rotation term and near-greys.
TEST(PaletteTest, DeltaE2000MatchesThePublishedTestData)
{
    struct Case {
        palette::Lab x, y;
        double deltaE;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 3.1571, -77.2803}, {50.0, 0.0, -82.7485}, 2.8615},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(palette::DeltaE2000(c.x, c.y), c.deltaE, 5e-5) << c.deltaE;
        EXPECT_NEAR(palette::DeltaE2000(c.y, c.x), c.deltaE, 5e-5) << "swapped " << c.deltaE;
    }
}

// The simulations keep greys (no dichromat confuses black, grey and white with
// each other) and fold red and green together under the red-green deficiencies
// but not under tritanopia.
TEST(PaletteTest, SimulationsKeepGreysAndConfuseWhatEachDeficiencyConfuses)
{
    const palette::Srgb red{0.8, 0.2, 0.2};
    const palette::Srgb green{0.45, 0.5, 0.2};
    for (const palette::EVision vision : palette::ALL_VISIONS) {
        for (const double v : {0.0, 0.35, 1.0}) {
            const palette::Srgb grey = palette::Simulate({v, v, v}, vision);
            EXPECT_NEAR(grey.r, v, 1e-4) << palette::VisionName(vision);
            EXPECT_NEAR(grey.g, v, 1e-4) << palette::VisionName(vision);
            EXPECT_NEAR(grey.b, v, 1e-4) << palette::VisionName(vision);
        }
    }
    auto apart = [&](palette::EVision vision) {
        return palette::DeltaE2000(palette::ToLab(palette::Simulate(red, vision)),
                                   palette::ToLab(palette::Simulate(green, vision)));
    };
    EXPECT_GT(apart(palette::EVision::Normal), 30.0);
    EXPECT_LT(apart(palette::EVision::Deuteranopia), 15.0);
    EXPECT_LT(apart(palette::EVision::Protanopia), 15.0);
    EXPECT_GT(apart(palette::EVision::Tritanopia), 30.0);
}

// Every pair of the game's faction colours, neutral and the beasts included,
// stays at least MIN_DELTA_E apart with normal vision and under each simulation.
TEST(PaletteTest, ShippedFactionColoursStayApartForColourBlindPlayers)
{
    const palette::PaletteReport report(palette::LoadFactionPalette(SHIPPED));
    ASSERT_EQ(report.Colours().size(), 6u);
    EXPECT_EQ(report.Pairs().size(), 4u * 15u);
    for (const auto& p : report.Below(palette::PaletteReport::MIN_DELTA_E)) {
        ADD_FAILURE() << report.Colours()[p.first].faction << " and " << report.Colours()[p.second].faction << " are "
                      << p.deltaE << " apart under " << palette::VisionName(p.vision);
    }
}

TEST(PaletteTest, TheOldPaletteFailsOnBlueAndPurpleUnderDeuteranopia)
{
    rs::test::TempDir dir;
    const palette::PaletteReport report(palette::LoadFactionPalette(WriteFile(dir, "Old.json", OLD_PALETTE)));
    const auto below = report.Below(palette::PaletteReport::MIN_DELTA_E);
    ASSERT_FALSE(below.empty());
    const auto& closest = below.front();
    EXPECT_EQ(closest.vision, palette::EVision::Deuteranopia);
    EXPECT_EQ(report.Colours()[closest.first].faction, "Toasters");
    EXPECT_EQ(report.Colours()[closest.second].faction, "Frog");
    EXPECT_NEAR(closest.deltaE, 2.9, 0.1);
}

TEST(PaletteTest, ExecutablePassesTheShippedPaletteAndFailsTheOldOne)
{
    rs::test::TempDir dir;
    EXPECT_EQ(RunPalette("\"" + SHIPPED + "\""), 0);
    EXPECT_EQ(RunPalette(""), 0); // the source tree's table by default
    EXPECT_EQ(RunPalette("\"" + WriteFile(dir, "Old.json", OLD_PALETTE) + "\""), 1);
    EXPECT_EQ(RunPalette("\"" + WriteFile(dir, "Old.json", OLD_PALETTE) + "\" --min 2"), 0);
    EXPECT_EQ(RunPalette("\"" + WriteFile(dir, "Broken.json", "{\"racesVisuals\": [{\"id\": 1}]}") + "\""), 2);
    EXPECT_EQ(RunPalette("\"" + dir.Path() + "/missing.json" + "\""), 2);
    EXPECT_EQ(RunPalette("--min x"), 2);
}
