// artgen OUTPUT_FOLDER [MAP_LAYOUT]: draws every sprite of the game into texture atlases (PNG
// plus JSON sidecar each), a contact sheet per atlas for review, and manifest.json listing the
// atlases. MAP_LAYOUT is the level map layout the map picture is drawn around (by default the
// source tree's assets/Resources/Map/LevelMapLayout.json). Exits non-zero with a message
// naming the file when anything cannot be read, drawn or written.

#include "Atlas.h"
#include "Families.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::unique_ptr<artgen::Atlas>> BuildAtlases(const artgen::MapLayout& layout)
{
    using artgen::Atlas;
    std::vector<std::unique_ptr<Atlas>> atlases;
    auto add = [&](const std::string& name, int preview) -> Atlas& {
        atlases.push_back(std::make_unique<Atlas>(name, preview));
        return *atlases.back();
    };
    artgen::AddTowns(add("towns", 64));
    artgen::AddUnits(add("units", 32));
    artgen::Atlas& sites = add("sites", 64);
    artgen::AddSites(sites);
    artgen::AddTornado(sites);
    // The battlefield's decorations: a small page of their own.
    artgen::AddScenery(*atlases.emplace_back(std::make_unique<Atlas>("scenery", 48, 2, 512)));
    artgen::Atlas& ui = add("ui", 48);
    artgen::AddUi(ui);
    artgen::AddFactionPictures(ui);
    // The level map's and the versus card's pieces: a page of their own, 1024 wide, so the
    // interface page keeps its size.
    artgen::Atlas& marks = *atlases.emplace_back(std::make_unique<Atlas>("marks", 64, 2, 1024));
    artgen::AddMapMarks(marks);
    artgen::AddVersus(marks);
    // The tutorial's pieces: a small page of their own.
    artgen::AddTutorial(*atlases.emplace_back(std::make_unique<Atlas>("tutorial", 48, 2, 512)));
    for (const char* tile : {"grass", "dirt", "sand", "water", "water_edge", "road", "arrows", "clouds"}) {
        atlases.push_back(std::make_unique<Atlas>(std::string("tile_") + tile, 64, 0));
        artgen::AddTerrainTile(*atlases.back(), tile);
    }
    artgen::AddSplash(*atlases.emplace_back(std::make_unique<Atlas>("splash", 256, 0)));
    // The map picture fills its page; the sheet's small copy is its size at 800 x 450.
    artgen::AddMapPicture(*atlases.emplace_back(std::make_unique<Atlas>("map", 1280, 0)), layout);
    return atlases;
}

void Run(const std::string& folder, const std::string& layoutPath)
{
    artgen::MapLayout layout = artgen::MapLayout::Load(layoutPath);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error("cannot create the folder '" + folder + "': " + ec.message());
    }
    std::ostringstream manifest;
    manifest << "{\"atlases\": [";
    bool first = true;
    // Atlases share nothing while they are drawn, so each is drawn on a thread of its own;
    // the manifest still lists them in definition order. Every future is waited for before
    // an error is passed on, so no thread outlives the atlases.
    std::vector<std::unique_ptr<artgen::Atlas>> atlases = BuildAtlases(layout);
    std::vector<std::future<std::vector<artgen::Atlas::Page>>> written;
    for (const auto& atlas : atlases) {
        written.push_back(std::async(std::launch::async, [&folder, a = atlas.get()] { return a->Write(folder); }));
    }
    std::vector<std::vector<artgen::Atlas::Page>> pages;
    std::exception_ptr failure;
    for (auto& w : written) {
        try {
            pages.push_back(w.get());
        } catch (...) {
            failure = failure ? failure : std::current_exception();
            pages.emplace_back();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    for (size_t i = 0; i < atlases.size(); ++i) {
        const auto& atlas = atlases[i];
        for (const artgen::Atlas::Page& page : pages[i]) {
            manifest << (first ? "\n  " : ",\n  ") << "{\"name\": \"" << atlas->Name() << "\", \"json\": \""
                     << page.json << "\", \"texture\": \"" << page.texture << "\", \"width\": " << page.width
                     << ", \"height\": " << page.height << ", \"sprites\": " << page.sprites << "}";
            first = false;
        }
    }
    manifest << "\n]}\n";
    // The manifest is written last: its presence means the whole set is complete.
    std::string path = folder + "/manifest.json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << manifest.str();
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write '" + path + "'");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: artgen OUTPUT_FOLDER [MAP_LAYOUT]\n");
        return 2;
    }
    int rc = 0;
    try {
        Run(argv[1], argc == 3 ? argv[2] : ARTGEN_DEFAULT_MAP_LAYOUT);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: error: %s\n", e.what());
        rc = 1;
    }
    // Releases cairo's and fontconfig's caches so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    return rc;
}
