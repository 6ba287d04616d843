// Keeps the suite's preference store and data folder in a temporary folder of its own, never the user's.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

class PrivateDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("gulmora_runtime_tests_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        Engine::Application::SetPersistentDataPath(m_dir.string());
        Engine::PlayerPrefs::Open((m_dir / "prefs.db").string());
    }
    void TearDown() override {
        Engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new PrivateDataFolder);

}  // namespace
