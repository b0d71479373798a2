#pragma once

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

namespace rs::test {

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a headless run of the game executable left behind.
struct GameRun {
    int code = -1;
    std::string log;
    nlohmann::json state; // the --dump-state JSON; null when none was written
};

// Runs build/bin/roadsiege headless with `arguments` (frames, script, size and
// so on), its data folder, state dump and log kept in `dir`; no sound device.
inline GameRun RunGame(const std::filesystem::path& dir, const std::string& arguments)
{
    std::filesystem::create_directories(dir);
    const std::filesystem::path dump = dir / "state.json";
    const std::filesystem::path log = dir / "log.txt";
    const std::string command = "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) +
                                "/roadsiege\" --headless --data-dir \"" + (dir / "data").string() +
                                "\" --dump-state \"" + dump.string() + "\" " + arguments + " > \"" + log.string() +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    GameRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadFile(log);
    const std::string text = ReadFile(dump);
    if (!text.empty()) {
        run.state = nlohmann::json::parse(text);
    }
    return run;
}

} // namespace rs::test
