/*
 * Checks GPU detection against a made-up device folder, so the result does not depend on the
 * machine running the test. Each case fills a temporary folder with named files, passes its root
 * to Window::GpuDevicePresent and removes it again.
 */
#include "engine/app/Window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A made-up /dev holding the given files, removed with the test.
class FakeDevices {
public:
    // The process id keeps parallel test processes apart. Within one process the path is the same
    // each time, so only one FakeDevices may be alive at once. Leftovers of an earlier run are
    // cleared first.
    explicit FakeDevices(const std::vector<std::string>& files)
        : m_Root(fs::temp_directory_path() / ("rs-window-dev-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        for (const std::string& file : files) {
            // Names such as "dri/card0" need their subfolder before the file can be created.
            fs::create_directories((m_Root / file).parent_path());
            std::ofstream(m_Root / file).put('\n');
        }
    }
    ~FakeDevices() { fs::remove_all(m_Root); }
    const fs::path& Root() const { return m_Root; }

private:
    fs::path m_Root;
};

TEST(WindowTest, GpuDevicePresentOnlyWithANodeThatReachesAGpu)
{
    struct Case {
        std::vector<std::string> files;
        bool gpu;
    };
    // A "dri" folder alone is not enough: with only "by-path" in it the answer is still no.
    const std::vector<Case> cases = {
        {{}, false},           {{"null", "tty0", "dri/by-path/x"}, false},
        {{"dri/card0"}, true}, {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},   {{"nvidiactl"}, true},
        {{"dxg"}, true},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so its folder is gone before the next case builds its
        // own.
        const FakeDevices devices(c.files);
        EXPECT_EQ(engine::Window::GpuDevicePresent(devices.Root()), c.gpu)
            << (c.files.empty() ? std::string("no files") : c.files.front());
    }
}

TEST(WindowTest, NoDeviceFolderMeansNoGpu)
{
    // This path is not created by the test; a missing folder must give false and not an exception.
    EXPECT_FALSE(engine::Window::GpuDevicePresent(fs::temp_directory_path() / "rs-window-no-such-dev"));
}

} // namespace
