#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/data/JObjectDB.h"
#include "framework/data/KeyValueDB.h"
#include "framework/examples/Examples.h"
#include "framework/utilities/Debug.h"
#include "sdk/tween/Tween.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace Zandu::Example::Testing {

/// A data folder with a real SQLite store, a fresh loop, asset catalogue and save registries, the framework
/// logger on and every log line collected. `Restart` closes everything as the end of a run does and opens
/// the same store again.
class ExamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = ::Gulmora::Test::UniqueTempPath("examples");
        std::filesystem::create_directories(m_folder);
        Engine::Application::SetPersistentDataPath(m_folder.string());
        Engine::Screen::SetResolution(540, 960);
        Fresh(true);
        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_folder / "prefs.db").string()));
        Debug::SetEnabled(true);
        m_log.Start(Engine::LogLevel::Info);
    }
    void TearDown() override {
        m_log.Stop();
        Fresh(false);
        Engine::PlayerPrefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    /// The end of a run (quit handlers, then the scene gone and the store closed) and the start of the next.
    void Restart() {
        Engine::PlayerLoop::Quit();
        Fresh(true);
        Engine::PlayerPrefs::Close();
        ASSERT_TRUE(Engine::PlayerPrefs::Open((m_folder / "prefs.db").string()));
    }
    /// Builds the example `name` into the active scene, as `gulmora --example NAME` does.
    ExampleHost* Open(const std::string& name) {
        const ExampleEntry* entry = FindExample(name);
        EXPECT_NE(entry, nullptr) << name;
        return entry ? entry->build() : nullptr;
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(dt);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Lines logged so far that hold `text`.
    int Logged(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::vector<std::string> lines;

private:
    static void Fresh(bool input) {
        Engine::PlayerLoop::Reset();
        Engine::Input::Reset();
        if (input) Engine::Input::Install();
        Sdk::Tween::Tweens::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Addressables::Reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        Zandu::Data::KeyValue::KeyValueDB::ClearRegistry();
    }
    std::filesystem::path m_folder;
    ::Gulmora::Test::LogCollector m_log{lines};
};

} // namespace Zandu::Example::Testing
