/*
 * Builds the HUD over a stage flow that has its managers but no loader, so a test plays the
 * stage's part itself by raising the flow's events and setting its clock. SetUp wires the flow,
 * then the canvas, then the HUD, because the HUD is built from the other two. StartStage drives a
 * whole load through it, taking a parameter from Request. MakeEdible and Swallow feed it eaten
 * items through the global dispatcher.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/level/Database.h"
#include "game/level/EdibleDefinition.h"
#include "game/play/Edible.h"
#include "game/play/GameplayEvents.h"
#include "game/play/MissionManager.h"
#include "game/play/StageManager.h"
#include "screens/hud/GameplayUI.h"
#include "sdk/tween/Tween.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {

/// A stage flow without a stage (no loader, no hole) and the HUD built over it on a 540 x 960 canvas.
class HudTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Sdk::Tween::Tweens::Reset();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::ResetSafeArea();
        Engine::GameObject* flowObject = Engine::GameObject::Create("Flow");
        // The object stays inactive while it is wired, so the managers first become active with
        // the mission manager and the database already assigned.
        flowObject->SetActive(false);
        flow = flowObject->AddComponent<StageManager>();
        missions = flowObject->AddComponent<MissionManager>();
        flow->missionManager = missions;
        flow->database = database;
        flowObject->SetActive(true);
        Engine::RectTransform* root = Engine::CreateUIObject("Canvas");
        root->gameObject()->AddComponent<Engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // The reference size equals the screen size set above, so one canvas unit is one pixel and
        // positions need no conversion.
        scaler->referenceResolution = Engine::Vector2(540, 960);
        canvas = root;
        pauseRequest = std::make_shared<ScriptableEventLoadStageParameter>("pause");
        hud = BuildGameplayUI(canvas, *flow, pauseRequest);
        // A fatal failure here keeps the test body from running, so tests can use hud without a
        // null check. TearDown still runs.
        ASSERT_NE(hud, nullptr);
        // The HUD hides itself in its first frame, and tests start from that hidden state.
        Step();
    }
    void TearDown() override {
        // Tweens and input are static state shared by the whole process; a leftover slide or key
        // press would otherwise reach the next test.
        Sdk::Tween::Tweens::Reset();
        Engine::Input::Reset();
        StageTest::TearDown();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    /// A request for stage `index` of the catalogue, its level attached.
    std::shared_ptr<LoadStageParameter> Request(int index) {
        auto request = std::make_shared<LoadStageParameter>();
        request->stageIndex = index;
        // at() throws for an index outside the catalogue instead of reading past its end.
        request->levelDefinition = database->allLevels.at(static_cast<std::size_t>(index));
        return request;
    }
    /// A stage starts (the HUD shows) and its level is loaded with `seconds` on the clock.
    void StartStage(std::shared_ptr<LoadStageParameter> request, int seconds) {
        flow->loadStageParameter = request;
        // A null parameter means that a stage begins and shows the HUD; a CompleteStageParameter
        // raised on the same event hides it.
        flow->enterGameplay->Raise(nullptr);
        // The clock is set before the load is announced, so the HUD has to cope with a new time
        // while it still holds the previous level's limit.
        flow->stageTimer->SetValue(seconds);
        flow->completeloadStage->Raise(request);
        Step();
    }
    /// A bare edible of the catalogue's `id` at `position`, for swallow events.
    Edible* MakeEdible(const std::string& id, Engine::Vector3 position = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("Edible " + id);
        go->SetActive(false);
        auto* edible = go->AddComponent<Edible>();
        edible->edibleDefinition = database->FindEdible(id);
        go->transform()->SetPosition(position);
        // The edible is returned still inactive: it serves only as the payload of an event and
        // does not take part in play.
        return edible;
    }
    static void Swallow(Edible* edible) {
        EdibleEatenEvent e;
        e.edible = edible;
        Zandu::EventDispatcher::Raise(e);
    }

    StageManager* flow = nullptr;
    MissionManager* missions = nullptr;
    Engine::RectTransform* canvas = nullptr;
    GameplayUI* hud = nullptr;
    std::shared_ptr<ScriptableEventLoadStageParameter> pauseRequest;
};

} // namespace Quenza::Gulmora::Testing
