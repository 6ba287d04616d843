/*
 * Gives the item screen tests a clean engine, a canvas that takes clicks, and a player record of
 * their own. SetUp clears the global engine state before creating objects, and TearDown clears it
 * again so that nothing leaks into the next test. Tests then move time on with Frames or Seconds
 * and send input with Click, which steps frames itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "game/core/TimeManager.h"
#include "screens/boosters/FixedItem.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/tween/Tween.h"

namespace Quenza::Gulmora::Testing {

/// A fresh loop, a 540 x 960 screen with an overlay canvas and an event system, the shipped tables, a time
/// manager and a player model of its own (a fresh install's record), with every logged error kept.
class ItemScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come before any object is created, since a later loop reset would discard the
        // canvas and managers made below.
        Engine::PlayerLoop::Reset();
        Engine::Input::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::ResetSafeArea();
        // Has to be set before anything reads the shipped tables from the content folder.
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        // The callback captures this fixture, so the id is kept and the listener removed before
        // the fixture is destroyed.
        m_log = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
        });
        canvasRect = Engine::CreateUIObject("Canvas");
        canvasRect->gameObject()->AddComponent<Engine::Canvas>();
        // The raycaster finds what lies under the pointer and the event system delivers the click;
        // Click depends on both.
        canvasRect->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        time = Engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        model.data = std::make_shared<LiveOps::Data::PlayerData>(LiveOps::Data::SaveDataCollection::DefaultPlayerData());
    }
    void TearDown() override {
        Sdk::Tween::Tweens::Reset();
        Engine::UICamera::Uninstall();
        Engine::Input::Reset();
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        // Removed last, so errors logged during the resets are still collected.
        Engine::Log::RemoveListener(m_log);
    }

    /// Steps `n` frames of 1/60 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    /// Steps frames for `seconds`.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Clicks the centre of `target` through the event system.
    static void Click(const Engine::Transform* target) {
        // The cast is unchecked: the target must be a UI object with a RectTransform.
        const auto* rect = static_cast<const Engine::RectTransform*>(target);
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        // For a 130 x 130 target in the middle of the 540 x 960 screen, the rect starts at 205,
        // 415 and the click lands on 270, 480.
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        // Leaves the event system time to handle the press and the release before the caller
        // checks the result.
        Frames(3);
    }
    /// A shared stock variable holding `value`.
    static std::shared_ptr<Sdk::Channels::IntVariable> Stock(int value) {
        return std::make_shared<Sdk::Channels::IntVariable>("stock", value);
    }
    // Valid once SetUp has filled the model.
    LiveOps::Data::PlayerData& player() { return *model.data; }
    // Matches any part of a collected error, so a test can look for a fragment of the message.
    bool Logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    Engine::RectTransform* canvasRect = nullptr;
    TimeManager* time = nullptr;
    LiveOps::Data::PlayerModel model;
    std::vector<std::string> errors;

private:
    int m_log = 0;
};

} // namespace Quenza::Gulmora::Testing
