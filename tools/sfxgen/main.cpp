// sfxgen: renders every sound of the game from code and writes them, the
// effects as 16-bit WAV files and the music loops as Ogg Vorbis, with a
// manifest.json that lists each leaf ID with its clips.
//
//   sfxgen --out DIR [--only ID[,ID...]] [--quiet]
//
// Exits non-zero when a clip clips, a loop's seam is not smooth, or a file
// cannot be written.

#include "Catalogue.h"
#include "ClipStats.h"
#include "OggWriter.h"
#include "WavWriter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the command line asked for. An empty only set means every leaf, and it also allows old
// files to be removed at the end.
struct Options {
    std::string out;
    std::set<std::string> only;
    bool quiet = false;
};

// Fills the options and returns false when the usage text is due. An option that lacks its value
// fails the i + 1 test and falls through to the last branch, just like an unknown word. Repeated
// --only lists add up, while a later --out replaces an earlier one.
bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            std::string id;
            while (std::getline(list, id, ','))
                o.only.insert(id);
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            return false;
        }
    }
    return !o.out.empty();
}

// The result of one job. The path is relative to the output folder, and the buffer is an empty
// mono one until the clip is rendered.
struct Rendered {
    std::string path;
    sfxgen::AudioBuffer buffer{1, 0};
    sfxgen::ClipStats stats;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: sfxgen --out DIR [--only ID[,ID...]] [--quiet]\n");
        // Exit code 2 marks a bad command line; a failed check or an exception gives 1.
        return 2;
    }
    namespace fs = std::filesystem;
    const auto started = std::chrono::steady_clock::now();
    try {
        // This list must be complete before the first job starts and keep its size afterwards,
        // because the jobs hold references to its leaves and their clips.
        std::vector<sfxgen::LeafSpec> leaves;
        for (sfxgen::LeafSpec& leaf : sfxgen::Catalogue::Build())
            if (options.only.empty() || options.only.count(leaf.id))
                leaves.push_back(std::move(leaf));

        // Every clip is independent and deterministic, so they render in parallel.
        std::vector<std::vector<std::future<Rendered>>> jobs;
        // The jobs table mirrors the leaves, so jobs[l][c] belongs to clip c of leaf l. It is
        // declared after leaves and so destroyed first, and the destructor of a future from
        // std::async waits for its task. If an exception leaves this block early, running jobs
        // therefore still find their leaf and clip alive.
        for (const sfxgen::LeafSpec& leaf : leaves) {
            auto& row = jobs.emplace_back();
            for (const sfxgen::ClipSpec& clip : leaf.clips)
                row.push_back(std::async(std::launch::async, [&leaf, &clip] {
                    Rendered r;
                    r.path = leaf.category + "/" + clip.file;
                    r.buffer = clip.render();
                    r.stats = sfxgen::ClipStats::Measure(r.buffer);
                    return r;
                }));
        }

        // A clipped sample or a rough seam clears this flag but does not stop the run, so one run
        // reports all such clips and still writes their files.
        bool ok = true;
        std::set<std::string> written;
        nlohmann::json manifest = {{"sampleRate", sfxgen::SAMPLE_RATE}, {"bitsPerSample", 16}};
        nlohmann::json entries = nlohmann::json::array();
        if (!options.quiet)
            std::printf("%-44s %2s %7s %8s %8s %s\n", "file", "ch", "seconds", "peak dB", "rms dB", "loop seam");
        for (std::size_t l = 0; l < leaves.size(); ++l) {
            const sfxgen::LeafSpec& leaf = leaves[l];
            fs::create_directories(fs::path(options.out) / leaf.category);
            nlohmann::json clips = nlohmann::json::array();
            for (std::size_t c = 0; c < leaf.clips.size(); ++c) {
                // Waiting in catalogue order keeps the printed table and the manifest in the same
                // order whichever job ends first. An exception thrown while rendering comes out
                // here and ends the run through the catch below. Each future can be read only
                // once.
                Rendered r = jobs[l][c].get();
                const std::string path = (fs::path(options.out) / r.path).string();
                // Stored relative, normalised and with forward slashes, the same form the clean-up
                // below gives to the files it finds, so that the two compare equal.
                written.insert(fs::path(r.path).lexically_normal().generic_string());
                // The extension in the catalogue chooses the format; anything other than .ogg is
                // written as WAV.
                if (fs::path(r.path).extension() == ".ogg")
                    sfxgen::OggWriter::Write(path, r.buffer);
                else
                    sfxgen::WavWriter::Write(path, r.buffer);
                const sfxgen::ClipStats& s = r.stats;
                std::string seam = "-";
                // The seam matters only where the end plays on into the start, so one-shot clips
                // show a dash and skip the check below.
                if (leaf.loop) {
                    char text[96];
                    std::snprintf(text, sizeof text, "%.5f (p99 step %.5f)", s.seamStep, s.typicalStepP99);
                    seam = text;
                }
                if (!options.quiet)
                    std::printf("%-44s %2d %7.3f %8.2f %8.2f %s\n", r.path.c_str(), r.buffer.Channels(), s.seconds,
                                s.peakDb, s.rmsDb, seam.c_str());
                if (s.clippedSamples > 0) {
                    std::fprintf(stderr, "sfxgen: %s clips in %zu samples\n", r.path.c_str(), s.clippedSamples);
                    ok = false;
                }
                if (leaf.loop && !s.SeamIsSmooth()) {
                    std::fprintf(stderr, "sfxgen: %s loop seam step %.5f is above the clip's p99 step %.5f\n",
                                 r.path.c_str(), s.seamStep, s.typicalStepP99);
                    ok = false;
                }
                // The manifest gives the length both as exact frames and as seconds rounded to
                // milliseconds, so 1.23456 is stored as 1.235.
                clips.push_back({{"file", r.path},
                                 {"weight", leaf.clips[c].weight},
                                 {"channels", r.buffer.Channels()},
                                 {"frames", r.buffer.Frames()},
                                 {"seconds", std::round(s.seconds * 1000.0) / 1000.0}});
            }
            entries.push_back({{"id", leaf.id},
                               {"uniqueId", leaf.uniqueId},
                               {"category", leaf.category},
                               {"loop", leaf.loop},
                               {"soundRandomization", leaf.clips.size() > 1},
                               {"clips", clips}});
        }
        manifest["leaves"] = entries;
        // A whole run leaves only its own sounds: a clip that changed format
        // or left the catalogue would otherwise stay in the folder and be
        // installed and packed with the rest.
        if (options.only.empty()) {
            // Paths are gathered first and removed afterwards, so the directory is not changed
            // while the iterator walks it. After an --only run the written set would hold just the
            // chosen clips, and this sweep would delete all the others. It covers any .wav or .ogg
            // file below the output folder, whoever put it there.
            std::vector<fs::path> stale;
            for (const auto& entry : fs::recursive_directory_iterator(options.out)) {
                const fs::path ext = entry.path().extension();
                if (entry.is_regular_file() && (ext == ".wav" || ext == ".ogg") &&
                    !written.count(fs::relative(entry.path(), options.out).lexically_normal().generic_string()))
                    stale.push_back(entry.path());
            }
            for (const fs::path& path : stale) {
                fs::remove(path);
                if (!options.quiet)
                    std::printf("sfxgen: removed %s, no longer in the catalogue\n", path.string().c_str());
            }
        }
        // The manifest is written last: the build uses it as the stamp of a
        // complete run.
        const std::string manifestPath = (fs::path(options.out) / "manifest.json").string();
        std::ofstream file(manifestPath, std::ios::trunc);
        file << manifest.dump(2) << "\n";
        if (!file)
            throw std::runtime_error("cannot write " + manifestPath);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The number printed counts leaves, not clips.
        if (!options.quiet)
            std::printf("sfxgen: %zu sounds written to %s in %.2f s\n", leaves.size(), options.out.c_str(), took);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
}
