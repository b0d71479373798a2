#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rs::test {

// Resets every piece of class-wide state a layer registers (see
// rs::test::RegisterReset), before each test. Each test also gets a fresh
// folder of its own (CaseFolders) that is removed when it ends.
class ResetListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;
};

// The temporary folders of one test process: a process folder made at start,
// and inside it one folder per test case. While a case runs, TMPDIR names its
// folder, so TempDir, std::filesystem::temp_directory_path() and every program
// the case starts write there, and the user data folder is a sub-folder of it.
// CTest runs the cases of one executable side by side, each in its own
// process; no two cases ever see each other's files.
class CaseFolders {
public:
    // Makes the process folder below the current TMPDIR (or /tmp) and makes
    // it TMPDIR. Call once, first thing in main.
    static void BeginProcess();
    // Removes the process folder with whatever is left in it.
    static void EndProcess();
    // Makes a fresh case folder, points TMPDIR and the user data folder into it.
    static void BeginCase();
    // Removes the case folder; TMPDIR names the process folder again.
    static void EndCase();
    // The folder of the running case (the process folder between cases).
    static const std::string& Current();
};

// Mutes the console log: tests read log lines through LogCapture instead.
class QuietEnvironment : public testing::Environment {
public:
    void SetUp() override;
};

// Registers a reset function, run before every test. Layers' test files call it
// from a static initialiser (see RS_TEST_RESET).
void RegisterReset(void (*reset)());

// Records every engine log line while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    struct Line {
        std::string text;
        std::string stackTrace;
        int type;
    };
    const std::vector<Line>& Lines() const { return m_Lines; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& fragment) const;
    std::size_t ErrorCount() const;

private:
    std::vector<Line> m_Lines;
    unsigned long long m_Token;
};

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

} // namespace rs::test

#define RS_TEST_RESET_CAT2(a, b) a##b
#define RS_TEST_RESET_CAT(a, b) RS_TEST_RESET_CAT2(a, b)
// RS_TEST_RESET(fn): run fn() before every test of this executable.
#define RS_TEST_RESET(fn)                                                                                              \
    static const bool RS_TEST_RESET_CAT(rsTestReset_, __LINE__) = (::rs::test::RegisterReset(fn), true)
