/*
 * Gives each test a known starting point: its own folders, default paths, a fixed random seed and
 * freshly reset class-wide state. The listener drives this around every test, with CaseFolders
 * moving TMPDIR between the process folder and the case folder. LogCapture and TempDir are helpers
 * that tests hold for as long as they need them.
 */
#include "support/TestEnvironment.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/StoredSettings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <unistd.h>

namespace rs::test {

namespace {
// Built on first use, because RegisterReset is called from static initialisers in other files,
// whose order is not fixed.
std::vector<void (*)()>& Resets()
{
    static std::vector<void (*)()> resets;
    return resets;
}

// Empty while there is no process folder; CaseFolder() follows the same rule.
std::string& ProcessFolder()
{
    static std::string folder;
    return folder;
}

std::string& CaseFolder()
{
    static std::string folder;
    return folder;
}

// A new folder below `parent` whose name starts with `prefix`.
std::string MakeFolder(const std::filesystem::path& parent, const std::string& prefix)
{
    // mkdtemp replaces the six X in place, so it needs a writable string.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        std::perror(pattern.c_str());
        std::abort();
    }
    return made;
}

void RemoveFolder(std::string& folder)
{
    if (!folder.empty()) {
        // With an error code a failed removal does not throw. Clearing the name makes a second
        // call do nothing.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        folder.clear();
    }
}
} // namespace

void CaseFolders::BeginProcess()
{
    // temp_directory_path() reads TMPDIR, so the folder is made before the variable is changed.
    ProcessFolder() = MakeFolder(std::filesystem::temp_directory_path(), "rs-test-");
    setenv("TMPDIR", ProcessFolder().c_str(), 1);
}

void CaseFolders::EndProcess()
{
    EndCase();
    RemoveFolder(ProcessFolder());
}

void CaseFolders::BeginCase()
{
    // Ends a case that is still open, so its folder is not left behind.
    EndCase();
    CaseFolder() = MakeFolder(ProcessFolder().empty() ? std::filesystem::temp_directory_path()
                                                      : std::filesystem::path(ProcessFolder()),
                              "case-");
    setenv("TMPDIR", CaseFolder().c_str(), 1);
    const std::filesystem::path data = std::filesystem::path(CaseFolder()) / "data";
    std::filesystem::create_directories(data);
    engine::Paths::SetUserDataDir(data);
}

void CaseFolders::EndCase()
{
    if (CaseFolder().empty()) {
        return;
    }
    if (!ProcessFolder().empty()) {
        // Done before the removal, so TMPDIR does not name a deleted folder.
        setenv("TMPDIR", ProcessFolder().c_str(), 1);
    }
    RemoveFolder(CaseFolder());
}

const std::string& CaseFolders::Current()
{
    return CaseFolder().empty() ? ProcessFolder() : CaseFolder();
}

void RegisterReset(void (*reset)())
{
    Resets().push_back(reset);
}

void ResetListener::OnTestStart(const testing::TestInfo&)
{
    // Comes first, so that the resets below already see the new user data folder.
    CaseFolders::BeginCase();
    engine::StoredSettings::ResetInMemory();
    engine::Paths::SetResourceRoot(std::filesystem::path(RS_SOURCE_DIR) / "assets" / "Resources");
    engine::Random::Seed(0x5EED);
    engine::ClassWide::ResetAll();
    // Registered resets run last, in the order of registration, with the paths and the seed in
    // place.
    for (auto reset : Resets()) {
        reset();
    }
}

void ResetListener::OnTestEnd(const testing::TestInfo&)
{
    CaseFolders::EndCase();
}

void QuietEnvironment::SetUp()
{
    engine::Log::SetConsoleEnabled(std::getenv("RS_TEST_LOG") != nullptr);
    // Never touch the developer's own data folder, not even in a suite's
    // set-up, which runs before the first case has its folder.
    static TempDir dataDir;
    engine::Paths::SetUserDataDir(dataDir.Path());
}

LogCapture::LogCapture()
{
    m_Token = engine::Log::OnMessage().Subscribe(
        [this](const std::string& text, const std::string& trace, engine::ELogType type) {
            // The type is kept as an int, so the header does not need the log's own types.
            m_Lines.push_back({text, trace, static_cast<int>(type)});
        });
}
LogCapture::~LogCapture()
{
    // The callback writes to m_Lines through this, so it must be gone before the members are
    // destroyed.
    engine::Log::OnMessage().Unsubscribe(m_Token);
}

bool LogCapture::Contains(const std::string& fragment) const
{
    return Count(fragment) > 0;
}
int LogCapture::Count(const std::string& fragment) const
{
    int n = 0;
    for (const auto& l : m_Lines) {
        // Counts lines, not occurrences: a line that holds the fragment twice adds 1.
        n += l.text.find(fragment) != std::string::npos ? 1 : 0;
    }
    return n;
}
std::size_t LogCapture::ErrorCount() const
{
    std::size_t n = 0;
    for (const auto& l : m_Lines) {
        // Exceptions count as errors too.
        n += l.type == static_cast<int>(engine::ELogType::Error) ||
                     l.type == static_cast<int>(engine::ELogType::Exception)
                 ? 1
                 : 0;
    }
    return n;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rs-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    m_Path = made ? made : pattern;
}
TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

} // namespace rs::test
