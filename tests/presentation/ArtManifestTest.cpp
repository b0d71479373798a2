#include "presentation/ArtCatalogue.h"

#include "engine/core/Errors.h"
#include "engine/render/SoftwareCanvas.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A manifest names its atlases by file; one that points outside the art
// folder is refused before anything is read from there.
TEST(ArtManifestTest, AnAtlasOutsideTheArtFolderIsRefused)
{
    rs::test::SoftwareCanvas canvas{8, 8};
    for (const char* entry : {"/etc/hostname", "../elsewhere/towns.json"}) {
        SCOPED_TRACE(entry);
        rs::test::TempDir dir;
        std::ofstream(std::filesystem::path(dir.Path()) / "manifest.json")
            << R"({"atlases": [{"name": "towns", "json": ")" << entry << R"("}]})";
        try {
            pres::ArtCatalogue::Instance().Load(canvas.Renderer(), dir.Path());
            FAIL() << "loaded";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a file in the art folder"), std::string::npos) << e.what();
        }
    }
}

} // namespace
