#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "game/level/Database.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageLoader.h"
#include "game/play/StageManager.h"
#include "game/session/StageSession.h"
#include "game/ui/StageScreens.h"

namespace Quenza::Gulmora::Testing {

/// A clean engine, the shipped catalogue and a gameplay scene for every test; frames of 1/60 s.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Addressables::Reset();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        Engine::Random::InitState(20261230);
        m_log = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
            if (level == Engine::LogLevel::Warning) warnings.push_back(message);
            infos.push_back(message);
        });
        std::string error;
        database = Database::LoadFromContent(&error);
        ASSERT_TRUE(database) << error;
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        session.reset();
        Engine::Addressables::Reset();
        Engine::Physics::ResetSettings();
        Engine::Log::RemoveListener(m_log);
    }

    /// Builds the gameplay scene with the stand-in screens over it, as the game does.
    StageSession& NewSession(bool autoplay) {
        session = std::make_unique<StageSession>(database, autoplay);
        screens = InstallStageScreens(*session);
        return *session;
    }
    /// Steps frames of 1/60 s until `done` holds or `seconds` of frames have run; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::PlayerLoop::Step(1.0f / 60.0f);
        }
        return done();
    }
    /// Steps `seconds` of frames.
    static void Run(float seconds) { RunUntil([] { return false; }, seconds); }
    /// Loads `request` and runs until play has started (count-in included).
    bool LoadAndStart(std::shared_ptr<LoadStageParameter> request) {
        session->Load(std::move(request));
        return RunUntil([this] { return session->manager->levelPlaying && session->manager->player; }, 10.0f);
    }
    StageManager& manager() { return *session->manager; }
    Player& hole() { return *session->manager->player; }
    Stage& stage() { return *session->manager->currentLevel; }
    /// Whether any logged error contains `text`.
    bool Logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Database> database;
    std::unique_ptr<StageSession> session;
    Engine::Ref<StageScreens> screens;
    std::vector<std::string> errors, warnings, infos;

private:
    int m_log = 0;
};

} // namespace Quenza::Gulmora::Testing
