/*
 * Checks how a command line turns into run settings. Argument lists without the program name go to
 * RunOptions::Parse, and the returned fields are compared with what was asked for. Faulty lists
 * must end in a UsageError whose text holds a given fragment. The last test goes through
 * Application::Main instead, where the same kind of fault becomes an exit code and a usage text on
 * a captured stream.
 */
#include "engine/app/RunOptions.h"
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RunOptions;
using engine::UsageError;

TEST(RunOptionsTest, ParsesEveryFlag)
{
    // Both spellings are mixed on purpose: "--frames 120" takes the next argument,
    // "--frame-time=0.02" carries its value after the equals sign.
    const RunOptions o = RunOptions::Parse(
        std::vector<std::string>{"--headless", "--frames", "120", "--frame-time=0.02", "--script", "in.txt",
                                 "--screenshot", "out.png", "--data-dir", "/tmp/d", "--level", "3", "--seed", "42",
                                 "--size", "640x360", "--no-vsync", "--audio-capture", "out.wav"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
    EXPECT_EQ(o.scriptPath, "in.txt");
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.audioCapturePath, "out.wav");

    // An empty list shows the defaults. The seed is an optional, so a seed of 0 stays distinct
    // from no seed at all.
    const RunOptions d = RunOptions::Parse(std::vector<std::string>{});
    EXPECT_FALSE(d.headless);
    EXPECT_EQ(d.frames, 0);
    EXPECT_EQ(d.level, -1);
    EXPECT_FALSE(d.seed.has_value());
}

TEST(RunOptionsTest, BadValuesAreUsageErrorsNamingTheFlag)
{
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // "0x10" is read as width 0 and height 10, so it fails the range check and not the format
    // check. ".wa" is shorter than ".wav", so the suffix test must cope with names shorter than
    // the suffix.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a number"},
        {{"--frames", "0"}, "--frames: 0 is out of range"},
        {{"--frames", "5x"}, "not a number"},
        {{"--frame-time", "-1"}, "out of range"},
        {{"--frame-time", "inf"}, "--frame-time"},
        {{"--level", "-2"}, "--level: -2 is out of range"},
        {{"--seed", "-1"}, "--seed"},
        {{"--size", "640"}, "not WIDTHxHEIGHT"},
        {{"--size", "0x10"}, "out of range"},
        {{"--script="}, "non-empty"},
        {{"--headless=yes"}, "takes no value"},
        {{"--audio-capture"}, "--audio-capture needs a value"},
        {{"--audio-capture", "out.mp3"}, "--audio-capture: 'out.mp3' is not a .wav file name"},
        {{"--audio-capture=.wa"}, "not a .wav file name"},
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--headless"}, "--headless needs --frames N"},
    };
    for (const Case& c : cases) {
        try {
            RunOptions::Parse(c.args);
            // Reached only if Parse did not throw. Calling front() is valid because each case has
            // at least one argument. An exception of another type is not caught here and fails the
            // test.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(RunOptionsTest, MainPrintsUsageAndReturnsTwoForBadFlags)
{
    // The program name counts here, hence 3 for argc, while Parse takes the arguments without it.
    const char* bad[] = {"roadsiege", "--frames", "nope"};
    testing::internal::CaptureStderr();
    const int code = engine::Application::Main(3, bad, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("usage: roadsiege"), std::string::npos);
    EXPECT_NE(err.find("'nope' is not a number"), std::string::npos);

    const char* help[] = {"roadsiege", "--help"};
    // Requested help goes to standard output with code 0; the usage text after a bad flag goes to
    // standard error with code 2.
    testing::internal::CaptureStdout();
    EXPECT_EQ(engine::Application::Main(2, help, nullptr), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--screenshot"), std::string::npos);
}

} // namespace
