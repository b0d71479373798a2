// Fuzz target for the art manifest (the list of atlases in the art folder):
// any bytes either fail with a named error, leaving the loaded art as it was,
// or load atlases that all lie inside the art folder. Beside the folder lies a
// valid atlas whose sprite must never be loaded: reaching it means a manifest
// entry left the folder.
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "presentation/ArtCatalogue.h"

#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A software renderer on a small surface: no video driver needed.
SDL_Renderer* Renderer()
{
    static SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    return renderer;
}

void WriteAtlas(const std::filesystem::path& dir, const std::string& name, const std::string& sprite)
{
    engine::Image(8, 8).WritePng((dir / (name + ".png")).string());
    std::ofstream(dir / (name + ".json")) << R"({"texture": ")" << name << R"(.png", "sprites": {")" << sprite
                                          << R"(": {"x": 0, "y": 0, "w": 4, "h": 4}}})";
}

// <tmp>/roadsiege-fuzz-art-<pid>/art holds "inside" (sprite "in"); the folder
// above it holds "outside" (sprite "out").
std::filesystem::path ArtDir()
{
    // Kept on the heap for good: the clean-up at exit runs after statics die.
    static const std::filesystem::path* root = [] {
        auto* dir = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                              ("roadsiege-fuzz-art-" + std::to_string(getpid())));
        std::filesystem::create_directories(*dir / "art" / "sub");
        WriteAtlas(*dir / "art", "inside", "in");
        WriteAtlas(*dir / "art" / "sub", "nested", "deep");
        WriteAtlas(*dir, "outside", "out");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*root, ec);
        });
        return dir;
    }();
    return *root / "art";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const auto dir = ArtDir();
    {
        std::ofstream out(dir / "manifest.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto& art = pres::ArtCatalogue::Instance();
    const bool hadInside = art.Contains("in");
    try {
        art.Load(Renderer(), dir);
    } catch (const engine::DataError&) {
        if (art.Contains("in") != hadInside) {
            std::fprintf(stderr, "a failed load changed the loaded art\n");
            std::abort();
        }
        return 0;
    }
    if (art.Contains("out")) {
        std::fprintf(stderr, "an atlas outside the art folder was loaded\n");
        std::abort();
    }
    return 0;
}
