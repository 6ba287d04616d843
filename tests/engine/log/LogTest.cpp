#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Engine {
namespace {

class LogTest : public ::testing::Test {
protected:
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
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("worker " + std::to_string(t));
        });
    for (auto& worker : workers) worker.join();
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Lines().size(), 800u);
}

} // namespace
} // namespace Engine
