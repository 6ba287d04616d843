#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class PlayerLoopTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
    }
};

TEST_F(PlayerLoopTest, ClocksAdvancePerFrame) {
    struct Probe : MonoBehaviour {
        float fixedDelta = -1, fixedTimeSeen = -1;
        void FixedUpdate() override {
            fixedDelta = Time::deltaTime();
            fixedTimeSeen = Time::time();
        }
    };
    auto* probe = GameObject::Create("P")->AddComponent<Probe>();
    Time::SetTimeScale(0.5f);
    PlayerLoop::Step(0.1f);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.1f);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f) << "deltaTime answers the fixed delta inside a fixed step";
    EXPECT_FLOAT_EQ(probe->fixedTimeSeen, 0.04f);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);

    PlayerLoop::Step(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 3.0f) << "a long frame is capped by maximumDeltaTime";
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(PlayerLoopTest, SystemsRunInTheirPhases) {
    struct Script : MonoBehaviour {
        void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
        void Update() override { Journal().push_back("Update"); }
        void LateUpdate() override { Journal().push_back("LateUpdate"); }
    };
    GameObject::Create("S")->AddComponent<Script>();
    const std::pair<PlayerLoopPhase, const char*> phases[] = {
        {PlayerLoopPhase::Render, "Render"},       {PlayerLoopPhase::LateUpdate, "LateSystem"},
        {PlayerLoopPhase::PhysicsStep, "Physics"}, {PlayerLoopPhase::PreUpdate, "PreUpdate"},
        {PlayerLoopPhase::Input, "Input"},
    };
    for (auto [phase, name] : phases) PlayerLoop::AddSystem(phase, [n = name] { Journal().push_back(n); });
    PlayerLoop::Step(0.04f);
    EXPECT_EQ(Journal(), (Lines{"Input", "PreUpdate", "FixedUpdate", "Physics", "FixedUpdate", "Physics", "Update",
                                "LateUpdate", "LateSystem", "Render"}));

    SystemHandle removed = PlayerLoop::AddSystem(PlayerLoopPhase::Input, [] { Journal().push_back("gone"); });
    PlayerLoop::RemoveSystem(removed);
    Journal().clear();
    PlayerLoop::Step(0.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "gone"), 0);
}

TEST_F(PlayerLoopTest, PauseFocusAndQuitAreBroadcastAndPausedSecondsCountIntoRealtime) {
    double now = 100.0;
    PlayerLoop::SetClock([&now] { return now; });
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->recordFrames = false;
    auto* off = GameObject::Create("Off")->AddComponent<Recorder>();
    off->SetEnabled(false);
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->AddComponent<Recorder>();
    inactive->SetActive(false);
    PlayerLoop::Step(1.0f);
    Journal().clear();

    PlayerLoop::SetPaused(true);
    now += 30.0;
    PlayerLoop::SetPaused(false);
    PlayerLoop::SetFocus(false);
    PlayerLoop::Quit();
    PlayerLoop::Quit();
    EXPECT_EQ(Journal(), (Lines{"R.Pause(true)", "Off.Pause(true)", "R.Pause(false)", "Off.Pause(false)",
                                "R.Focus(false)", "Off.Focus(false)", "R.Quit", "Off.Quit"}))
        << "disabled scripts hear them too; quit is sent once";
    EXPECT_TRUE(PlayerLoop::quitRequested());
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 31.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f) << "unscaled frame time leaves the pause out";

    PlayerLoop::Tick(); // the first tick after a resume measures from the resume
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
    now += 0.25;
    PlayerLoop::Tick();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

TEST_F(PlayerLoopTest, TriggerMessagesReachAwokenScriptsOfAnActiveObject) {
    GameObject* go = GameObject::Create("T");
    go->AddComponent<Recorder>()->recordFrames = false;
    go->AddComponent<Recorder>()->SetEnabled(false);
    Journal().clear();
    go->SendTriggerMessage(TriggerMessage::Enter, nullptr);
    EXPECT_EQ(Journal(), (Lines{"T.TriggerEnter", "T.TriggerEnter"})) << "a disabled script hears it too";
    go->SetActive(false);
    Journal().clear();
    go->SendTriggerMessage(TriggerMessage::Enter, nullptr);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PlayerLoopTest, LayerNames) {
    LayerMask::SetLayerName(8, "Edible");
    LayerMask::SetLayerName(9, "EdibleFalling");
    EXPECT_EQ(LayerMask::NameToLayer("Edible"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "EdibleFalling");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Edible", "EdibleFalling", "Missing"}), (1 << 8) | (1 << 9));
    EXPECT_TRUE(LayerMask{LayerMask::GetMask({"Default"})}.Contains(0));
    LogCapture log;
    LayerMask::SetLayerName(32, "Bad");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0..31"));
}

} // namespace
} // namespace Engine::Testing
