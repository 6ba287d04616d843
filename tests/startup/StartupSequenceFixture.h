#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "startup/GameBoostrap.h"
#include "sdk/cloudapp/CloudApp.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/cloud/ZFirebase.h"
#include "services/cloud/ZFirebaseRemote.h"
#include "tests/liveops/models/ModelsFixture.h"
#include "tests/support/LogCollector.h"

namespace LiveOps::Testing {

/// The save models and design tables of the model tests, the cloud stand-ins reset and scripted (fetch
/// length, values file), the shipped remote-configuration table, and the engine's error lines.
class StartupSequenceTest : public Data::Testing::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        Engine::PlayerLoop::Reset();
        Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
        Zandu::Service::ZFirebase::Reset();
        Zandu::Service::ZFirebaseRemote::Reset();
        Sdk::RemoteConfig::RemoteConfig::DefaultInstance().Reset();
        ScriptRemote(2);
        m_Config->remote = Engine::SettingsAssets::Get<Config::RemoteConfigCollection>("RemoteConfigCollection");
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        Engine::Log::SetFilter(Engine::LogLevel::Info);
        Engine::PlayerLoop::Reset();
        Zandu::Service::ZFirebaseRemote::Reset();
        Zandu::Service::ZFirebase::Reset();
        Sdk::RemoteConfig::RemoteConfig::DefaultInstance().Reset();
        Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
        ModelsTest::TearDown();
    }

    /// The remote-configuration stand-in's fetch takes `frames` frames and reads `valuesFile` (in the data
    /// folder; empty: no values source).
    void ScriptRemote(int frames, std::string valuesFile = {}) {
        auto settings = std::make_unique<Sdk::RemoteConfig::RemoteConfigSettings>();
        settings->fetchFrames = frames;
        settings->valuesFile = std::move(valuesFile);
        Engine::SettingsAssets::Put("RemoteConfigService", std::move(settings));
    }
    /// Writes `text` to `name` in the data folder.
    void WriteDataFile(const std::string& name, const std::string& text) {
        std::ofstream(std::filesystem::path(Engine::Application::persistentDataPath()) / name) << text;
    }

    /// Steps 1/60 s frames until `done` holds, at most `cap`; answers the frames stepped.
    template <class F>
    int StepUntil(F done, int cap = 2000) {
        int n = 0;
        while (!done() && n < cap) {
            Engine::PlayerLoop::Step(1.0f / 60.0f);
            ++n;
        }
        return n;
    }

    bool Logged(const std::string& part) const {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;

private:
    ::Gulmora::Test::LogCollector m_log{errors};
};

} // namespace LiveOps::Testing
