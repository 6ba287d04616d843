#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"
#include "sdk/tween/Tween.h"

namespace UIFrameworkTest {

/// A fresh loop with an 800 x 600 screen, an overlay canvas, an event system and a record of every click
/// sound raised through the dispatcher.
class UIFrameworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Input::Reset();
        Sdk::Tween::Tweens::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Screen::SetResolution(800, 600);
        Engine::Screen::ResetSafeArea();
        canvasRect = Engine::CreateUIObject("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        m_sfx = Zandu::EventDispatcher::Subscribe<Zandu::Audio::UISfxTriggeredEvent>(
            [this](const Zandu::Audio::UISfxTriggeredEvent& e) { sounds.push_back(e.sfx); });
    }
    void TearDown() override {
        m_sfx.Reset();
        Engine::Time::SetTimeScale(1.0f);
        Sdk::Tween::Tweens::Reset();
        Engine::UICamera::Uninstall();
        Engine::Input::Reset();
        Engine::PlayerLoop::Reset();
    }

    /// A UI object under `parent` (the canvas by default), centred anchors, `anchored` its centre.
    Engine::RectTransform* Rect(const std::string& name, Engine::Vector2 anchored, Engine::Vector2 size,
                                Engine::Transform* parent = nullptr) {
        Engine::RectTransform* rt = Engine::CreateUIObject(name, parent != nullptr ? parent : canvasRect);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    /// Screen point of a canvas-centre-relative position.
    static Engine::Vector2 Screen(float x, float y) { return {400.0f + x, 300.0f + y}; }
    /// Steps `n` frames of `dt` real seconds.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(dt);
    }
    /// Steps frames of `dt` until `seconds` have passed.
    static void Seconds(float seconds, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
    std::vector<std::string> sounds;

private:
    Zandu::EventSubscription m_sfx;
};

} // namespace UIFrameworkTest
