#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/utilities/Debug.h"
#include "tests/support/TempPath.h"

// Turns the framework logger on (in a throw-away preference file) and records the error lines it writes.
class NumericsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = ::Gulmora::Test::UniqueTempPath("numerics.db");
        std::filesystem::remove(m_path);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_path.string()));
        Zandu::Debug::SetEnabled(true);
        Engine::Log::SetStderrEnabled(false);
        m_token = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(m_token);
        Engine::Log::SetStderrEnabled(true);
        Zandu::Debug::Reload();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_path);
    }

    /// Error lines written since the test started.
    std::vector<std::string> errors;

private:
    std::filesystem::path m_path;
    int m_token = 0;
};
