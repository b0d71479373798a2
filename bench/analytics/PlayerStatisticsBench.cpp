/*
 * Times PlayerStatisticsReader::Read on a synthetic journal in the temp directory. The first call
 * to Journal() writes the file, later calls only return its path, and main deletes it after the
 * benchmarks have run.
 */
#include "analytics/PlayerStatistics.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Opening the player statistics reads the analytics journal on the main
// thread: this is what a journal at the reader's limit (16 MiB of the lines a
// season of play writes) costs.
namespace {

std::filesystem::path Journal()
{
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "roadsiege_bench_analytics.jsonl";
        std::ofstream out(path, std::ios::binary);
        std::uintmax_t written = 0;
        // The size is tested before each round of five lines, so the file ends at MAX_BYTES or
        // less than one round past it. Each round advances the clock by one minute.
        for (long long t = 1766000000000LL; written < analytics::PlayerStatisticsReader::MAX_BYTES; t += 60000) {
            // Levels cycle through 0 to 29, one per minute: the first t gives 29433333 % 30 = 3,
            // the next round 4.
            const int level = static_cast<int>((t / 60000) % 30);
            const std::string id = std::to_string(level);
            std::string lines;
            lines += R"({"backend":"engine","time":)" + std::to_string(t) + R"(,"call":"LevelStart","level":)" + id +
                     R"(,"data":{"LevelId":)" + id + "}}\n";
            lines += R"({"backend":"progression","time":)" + std::to_string(t) +
                     R"(,"call":"ProgressionEvent","status":1,"progression":")" + id + "\"}\n";
            lines += R"({"backend":"social","time":)" + std::to_string(t) +
                     R"(,"call":"LogAppEvent","event":"LevelStarted","valueToSum":null,"parameters":{"LevelId":)" + id +
                     "}}\n";
            // Completion comes 50 s after the start, matching finishTime, and the stats 1 ms
            // later, both before the next round at 60 s, so times keep rising through the file.
            lines += R"({"backend":"engine","time":)" + std::to_string(t + 50000) +
                     R"(,"call":"LevelComplete","level":)" + id + R"(,"data":{"LevelId":)" + id + "}}\n";
            lines += R"({"backend":"engine","time":)" + std::to_string(t + 50001) +
                     R"(,"call":"CustomEvent","event":"LevelStats","data":{"finishTime":50.0,"starsAchieved":2}})"
                     "\n";
            out << lines;
            written += lines.size();
        }
        return path;
    }();
    return file;
}

void BM_ReadJournalAtTheLimit(benchmark::State& state)
{
    // Fetched before the loop so that writing the journal is not timed.
    const std::filesystem::path file = Journal();
    for (auto _ : state) {
        const analytics::PlayerStatistics s = analytics::PlayerStatisticsReader::Read(file);
        benchmark::DoNotOptimize(s.played);
    }
    // Uses the real file size, since the journal can slightly exceed the limit.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ReadJournalAtTheLimit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // With an error code, a failed removal does not throw and the exit code stays 0.
    std::error_code ec;
    std::filesystem::remove(Journal(), ec);
    return 0;
}
