#include "engine/render/Image.h"
#include "support/GameProcess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

// The pause menu through the game executable: the menu button pressed in the
// running battle, the last frame's picture compared with a run that played
// on. Outside the menu panel the battlefield must still show, dimmed and
// blurred.
namespace {

namespace fs = std::filesystem;

struct SizeCase {
    const char* name;
    int width;
    int height;
};

const SizeCase SIZE_CASES[] = {
    {"Small", 800, 450},
    {"FullHd", 1920, 1080},
    {"Portrait", 720, 1280},
};

// The mean colour and the mean difference between neighbouring pixels of
// the screen outside the pause panel and the top row of buttons.
struct Look {
    double r = 0.0, g = 0.0, b = 0.0;
    double roughness = 0.0;
};

class PauseBackdropEndToEndTest : public testing::TestWithParam<SizeCase> {
protected:
    // The battle runs from frame 1; the menu button is pressed at frame 20.
    static constexpr int MENU_FRAME = 20;

    rs::test::GameRun Play(const std::string& name, int frames, const std::string& script, fs::path& shot)
    {
        const SizeCase& c = GetParam();
        const fs::path dir = fs::path(temp.Path()) / name;
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << script;
        shot = dir / "shot.png";
        return rs::test::RunGame(dir, "--skip-intro=battle --size " + std::to_string(c.width) + "x" +
                                          std::to_string(c.height) + " --frames " + std::to_string(frames) +
                                          " --script \"" + (dir / "script.txt").string() + "\" --screenshot \"" +
                                          shot.string() + "\"");
    }

    // The menu button at (1124, 60) of the 1280 x 720 reference, which the
    // screens' canvas scales by the mean of the two axes' factors (in logs)
    // about the top-right corner.
    std::string MenuClick() const
    {
        const SizeCase& c = GetParam();
        const double s = CanvasScale();
        const int x = static_cast<int>(c.width - (1280 - 1124) * s);
        const int y = static_cast<int>(60 * s);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        return std::to_string(MENU_FRAME) + " press " + at + "\n" + std::to_string(MENU_FRAME + 1) + " release " + at +
               "\n";
    }

    double CanvasScale() const
    {
        const SizeCase& c = GetParam();
        return std::sqrt(c.width / 1280.0 * (c.height / 720.0));
    }

    Look LookOf(const engine::Image& shot) const
    {
        // The panel is 540 x 590 reference units about the centre; the
        // buttons and army panels keep to the top 110.
        const double s = CanvasScale();
        const int halfW = static_cast<int>(300 * s);
        const int halfH = static_cast<int>(325 * s);
        const int top = static_cast<int>(110 * s);
        const int cx = shot.Width() / 2;
        const int cy = shot.Height() / 2;
        const auto outside = [&](int x, int y) {
            return y >= top && (std::abs(x - cx) > halfW || std::abs(y - cy) > halfH);
        };
        Look look;
        double n = 0.0;
        for (int y = 0; y + 1 < shot.Height(); ++y) {
            for (int x = 0; x + 1 < shot.Width(); ++x) {
                if (!outside(x, y) || !outside(x + 1, y + 1)) {
                    continue;
                }
                const std::uint8_t* p = shot.At(x, y);
                const std::uint8_t* right = shot.At(x + 1, y);
                const std::uint8_t* down = shot.At(x, y + 1);
                look.r += p[0];
                look.g += p[1];
                look.b += p[2];
                for (int k = 0; k < 3; ++k) {
                    look.roughness += std::abs(p[k] - right[k]) + std::abs(p[k] - down[k]);
                }
                n += 1.0;
            }
        }
        if (n > 0.0) {
            look.r /= n;
            look.g /= n;
            look.b /= n;
            look.roughness /= n;
        }
        return look;
    }

    rs::test::TempDir temp;
};

INSTANTIATE_TEST_SUITE_P(Sizes, PauseBackdropEndToEndTest, testing::ValuesIn(SIZE_CASES),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(PauseBackdropEndToEndTest, TheMenuShowsTheBattlefieldBlurredAndDimmedBehindIt)
{
    fs::path playingShot;
    fs::path menuShot;
    auto playing = std::async(std::launch::async, [&] { return Play("playing", MENU_FRAME + 1, "", playingShot); });
    const rs::test::GameRun menu = Play("menu", MENU_FRAME + 4, MenuClick(), menuShot);
    const rs::test::GameRun played = playing.get();
    ASSERT_EQ(menu.code, 0) << menu.log;
    ASSERT_EQ(played.code, 0) << played.log;
    ASSERT_EQ(menu.state["app"]["screen"], "SettingsMenu") << menu.state["app"].dump(1);

    const Look before = LookOf(engine::Image::Load(playingShot.string()));
    const Look after = LookOf(engine::Image::Load(menuShot.string()));
    // The same green battlefield, darker...
    EXPECT_GT(after.g, after.r);
    EXPECT_GT(after.g, after.b);
    EXPECT_LT(after.g, before.g * 0.8);
    EXPECT_GT(after.g, before.g * 0.4);
    // ...and blurred: its neighbouring pixels differ far less than dimming
    // alone would leave them (a dark fill of alpha 0.62 keeps 0.38 of it).
    EXPECT_GT(before.roughness, 0.0);
    EXPECT_LT(after.roughness, before.roughness * 0.1)
        << "roughness " << after.roughness << " behind the menu, " << before.roughness << " in play";
}
