#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the game executable with the arguments; its output goes to `log`.
int RunGame(const std::string& arguments, const fs::path& log)
{
    const std::string command = "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) + "/roadsiege\" " + arguments +
                                " > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(GameSetupEndToEndTest, HeadlessRunWritesAScreenshotAndTheStoredSettings)
{
    rs::test::TempDir dir;
    const fs::path data = fs::path(dir.Path()) / "data";
    const fs::path shot = fs::path(dir.Path()) / "out.png";
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    const int code = RunGame("--headless --frames 120 --level 0 --screenshot \"" + shot.string() + "\" --data-dir \"" +
                                 data.string() + "\"",
                             log);
    const std::string output = ReadFile(log);
    ASSERT_EQ(code, 0) << output;
    const std::string png = ReadFile(shot);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const fs::path settings = data / "settings.json";
    ASSERT_TRUE(fs::exists(settings)) << output;
    // The debug settings' defaults are written on the first run.
    EXPECT_NE(ReadFile(settings).find("debug_bool_ShowUI"), std::string::npos);
    EXPECT_NE(output.find("Roadsiege starting (headless)"), std::string::npos) << output;
    EXPECT_NE(output.find("Level 0 ("), std::string::npos) << output;
}

TEST(GameSetupEndToEndTest, ALevelOutsideTheListEndsTheRunWithTheReason)
{
    rs::test::TempDir dir;
    const fs::path log = fs::path(dir.Path()) / "log.txt";
    const int code = RunGame("--headless --frames 5 --level 9999 --data-dir \"" + dir.Path() + "\"", log);
    const std::string output = ReadFile(log);
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("there is no level 9999"), std::string::npos) << output;
}

} // namespace
