// Linked into every test executable: CTest runs each test in a process of its own, many at once, so each
// process gets a data folder of its own. Tests that share the default preference store or device id file
// would otherwise see each other's writes.
#include "engine/platform/Application.h"
#include "tests/support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class IsolatedDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        m_path = ::Gulmora::Test::UniqueTempPath("data");
        Engine::Application::SetPersistentDataPath(m_path.string());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new IsolatedDataFolder);

} // namespace
