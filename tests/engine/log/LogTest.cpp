/*
 * Exercises the logger through what reaches stderr, a LogCapture and registered listeners, then
 * checks the quoting helpers against a table. The filter, the stderr switch and the listener list
 * belong to Log itself rather than to a test, so whatever one test changes would still be in force
 * in the next. The fixture puts the filter back; the stderr switch and listener tokens are undone
 * inside the test bodies.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a raised filter cannot swallow the lines a later test
    // expects.
    void TearDown() override { Log::SetFilter(LogLevel::Info); }
};

TEST_F(LogTest, WritesLevelTagToStderr) {
    ::testing::internal::CaptureStderr();
    Log::Info("plain line");
    Log::Error("broken thing");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "[info] plain line\n[error] broken thing\n");
}

TEST_F(LogTest, FilterKeepsLevelsAtOrAboveMinimum) {
    LogCapture capture;
    // Filtering happens when a line is logged: the four lines dropped here do not come back once
    // the filter is lowered to Warning, which leaves x, w2, e2.
    Log::SetFilter(LogLevel::Exception); // "exceptions only"
    Log::Info("i");
    Log::Warning("w");
    Log::Assert("a");
    Log::Error("e");
    Log::Exception("x");
    Log::SetFilter(LogLevel::Warning);
    Log::Info("i2");
    Log::Warning("w2");
    Log::Error("e2");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"x", "w2", "e2"}));
    EXPECT_FALSE(Log::IsEnabled(LogLevel::Info));
    EXPECT_TRUE(Log::IsEnabled(LogLevel::Error));
}

TEST_F(LogTest, ListenerRemovedByTokenOnly) {
    std::vector<std::string> first, second;
    // Both lambdas write to vectors on this stack frame, so both tokens have to be removed before
    // the test returns.
    const int a = Log::AddListener([&](LogLevel, const std::string& m) { first.push_back(m); });
    const int b = Log::AddListener([&](LogLevel, const std::string& m) { second.push_back(m); });
    Log::SetStderrEnabled(false);
    Log::Warning("one");
    Log::RemoveListener(a);
    Log::RemoveListener(12345); // unknown token: ignored
    Log::Warning("two");
    Log::RemoveListener(b);
    Log::Warning("three");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(first, (std::vector<std::string>{"one"}));
    EXPECT_EQ(second, (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogTest, ListenerMayLogAndRemoveItselfWithoutDeadlock) {
    LogCapture capture;
    int token = 0;
    // The token is captured by reference because its value exists only after AddListener returns.
    // Removing and logging from inside the callback re-enters the logger, which would hang if
    // delivery held a plain mutex.
    token = Log::AddListener([&](LogLevel level, const std::string& m) {
        if (level != LogLevel::Error) return;
        Log::RemoveListener(token);
        Log::Info("seen " + m);
    });
    Log::SetStderrEnabled(false);
    Log::Error("boom");
    Log::Error("again");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Messages(LogLevel::Info), (std::vector<std::string>{"seen boom"}));
}

TEST_F(LogTest, WorkerThreadsLoseNoLine) {
    LogCapture capture;
    Log::SetStderrEnabled(false);
    std::vector<std::thread> workers;
    // 4 workers times 200 lines give the 800 expected below. Each lambda copies t, since the loop
    // variable changes while the threads run.
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("worker " + std::to_string(t));
        });
    for (auto& worker : workers) worker.join();
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Lines().size(), 800u);
}

TEST(LogQuoteTest, EscapesEveryByteThatIsNotPrintableUtf8) {
    struct Case {
        // A std::string, as one case holds a nul in the middle: its length of 13 is 3+1+4+1+3+1
        // bytes.
        std::string text;
        std::size_t max;
        const char* quoted;
    };
    // Some literals are split because a hex escape takes every hex digit after it: "\x07" followed
    // directly by "de" would be read as one number.
    const Case cases[] = {
        {"plain", 80, R"("plain")"},
        {"say \"hi\" \\o/", 80, R"("say \"hi\" \\o/")"},
        {"a\nb\rc\td", 80, R"("a\nb\rc\td")"},
        {std::string("nul\0bell\x07" "del\x7F", 13), 80, R"("nul\x00bell\x07del\x7F")"},
        {"bad\xFF\xC0\x80", 80, R"("bad\xFF\xC0\x80")"},
        {"cut\xE2\x82" "a", 80, R"("cut\xE2\x82a")"}, // a cut sequence: each byte alone, the ASCII byte kept
        {"\xED\xA0\x80", 80, R"("\xED\xA0\x80")"},   // an encoded surrogate
        {"\xC2\x9B" "2J\xC2\xA0", 80, "\"\\u009B2J\xC2\xA0\""}, // a C1 control; the no-break space stays
        {"caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80", 80, "\"caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80\""},
        {"abcdef", 3, R"("abc"...)"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\"\xC3\xA9\xC3\xA9\"..."}, // characters are counted, not bytes
        {"abc", 3, R"("abc")"},
        {"", 80, R"("")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Quote(c.text, c.max), c.quoted) << c.text;
    // Escape applies the same escapes as Quote but adds no surrounding quotes.
    EXPECT_EQ(Log::Escape("line\n\xFF\"x\""), R"(line\n\xFF\"x\")");
    EXPECT_EQ(Log::Escape(std::string(1000, 'a')).size(), 1000u); // never cut
}

} // namespace
} // namespace Engine
