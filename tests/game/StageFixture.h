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
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/level/Database.h"
#include "game/play/Edible.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageLoader.h"
#include "game/play/StageManager.h"
#include "game/session/StageSession.h"
#include "tests/game/StageDriver.h"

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

    /// Builds the gameplay scene with the stage driver doing what the stage screens do.
    StageSession& NewSession(bool autoplay) {
        session = std::make_unique<StageSession>(database, autoplay);
        screens = InstallStageDriver(*session);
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
    /// Stage 1 in play, its layout asleep again after the respawn, with the hole moved to an empty spot.
    void StartOnEmptyGround() {
        StageSession& s = NewSession(false);
        ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
        Run(2.5f);
        session->manager->player->GetComponent<Engine::Rigidbody>()->SetPosition({0, 0, -40});
        Run(0.1f);
    }
    /// A ready layout-like edible of `id` standing at `offset` from the hole, listed in the stage.
    Edible* Place(const std::string& id, Engine::Vector3 offset) {
        auto handle = Engine::Addressables::LoadAssetAsync<Edible>("edibles/" + id);
        Edible* e = Engine::Object::Instantiate(handle.WaitForCompletion(), hole().transform()->position() + offset,
                                                Engine::Quaternion::identity());
        e->level = &stage();
        e->playState = stage().playState;
        e->isReady = true;
        e->sk = true;
        stage().allEdibles.emplace_back(e);
        return e;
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
    Engine::Ref<StageDriver> screens;
    std::vector<std::string> errors, warnings, infos;

private:
    int m_log = 0;
};

} // namespace Quenza::Gulmora::Testing
