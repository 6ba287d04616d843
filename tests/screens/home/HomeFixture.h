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
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "game/level/Database.h"
#include "game/play/StageAssets.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora::Testing {

/// The shipped catalogue with its edible templates, a 540 x 960 screen on the null renderer, a canvas and a
/// fresh player record swapped into the save collection for one test; frames of 1/60 s.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Physics::ResetSettings();
        Engine::Addressables::Reset();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        Engine::Random::InitState(20261230);
        Engine::Screen::SetResolution(540, 960);
        Engine::Graphics::Initialize(Engine::GraphicsBackend::Null);
        m_log = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
            lines.push_back(message);
        });
        std::string error;
        database = Database::LoadFromContent(&error);
        ASSERT_TRUE(database) << error;
        StageAssets::RegisterEdibleTemplates(*database);
        model = &LiveOps::Data::SaveDataCollection::Instance()->player;
        m_saved = model->data;
        model->data = std::make_shared<LiveOps::Data::PlayerData>();
        canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        model->data = m_saved;
        Engine::Addressables::Reset();
        Engine::Physics::ResetSettings();
        Engine::Graphics::Shutdown();
        Engine::Log::RemoveListener(m_log);
    }
    /// Steps frames of 1/60 s until `done` holds or `seconds` of frames have run; answers whether it held.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Engine::PlayerLoop::Step(1.0f / 60.0f);
        }
        return done();
    }
    /// Steps `seconds` of frames.
    static void Run(float seconds) { RunUntil([] { return false; }, seconds); }
    /// Whether a logged line contains `text`.
    bool Logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Database> database;
    LiveOps::Data::PlayerModel* model = nullptr;
    Engine::RectTransform* canvas = nullptr;
    std::vector<std::string> errors, lines;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
    int m_log = 0;
};

} // namespace Quenza::Gulmora::Testing
