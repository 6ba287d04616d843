/*
 * Tests the frame loop around the scripts: the clocks, the order of registered systems, pausing
 * and quitting, and the messages and layer names that go with them. Systems and scripts write to
 * the shared Journal(), so one list shows how the two interleave within a PlayerLoop::Step. Time
 * is fed in by hand, either as the delta given to Step or through a replaced clock that Tick
 * reads, so the results do not depend on real time.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/LoopHook.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class PlayerLoopTest : public CoreTest {
protected:
    // Clears the journal last, because several tests compare it in full without clearing it
    // themselves.
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
    }
};

TEST_F(PlayerLoopTest, ClocksAdvancePerFrame) {
    struct Probe : MonoBehaviour {
        // They start at -1 so that a fixed step that never ran cannot pass for a real reading.
        float fixedDelta = -1, fixedTimeSeen = -1;
        void FixedUpdate() override {
            fixedDelta = Time::deltaTime();
            fixedTimeSeen = Time::time();
        }
    };
    auto* probe = GameObject::Create("P")->AddComponent<Probe>();
    Time::SetTimeScale(0.5f);
    // 0.1 s at scale 0.5 is 0.05 s of game time, which holds two fixed steps of 0.02 s and leaves
    // 0.01 s over. The probe therefore last ran at 0.04, while time() ends the frame at 0.05.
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
    // The cap of 1/3 s applies before the scale, so the delta is 1/3 * 0.5, about 0.167. The
    // unscaled delta keeps the full 2 s.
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
    // Listed out of running order, so that registration order cannot produce the expected result
    // by accident.
    const std::pair<PlayerLoopSlot, const char*> phases[] = {
        {PlayerLoopSlot::Graphics, "Render"},             {PlayerLoopSlot::Tweens, "LateSystem"},
        {PlayerLoopSlot::PhysicsSimulation, "Physics"}, {PlayerLoopSlot::Assets, "PreUpdate"},
        {PlayerLoopSlot::InputDevices, "Input"},
    };
    // The init-capture copies the pointer, since a structured binding cannot be captured by its
    // plain name before C++20. The names are string literals, so the stored pointers stay valid.
    for (auto [slot, name] : phases) PlayerLoop::AddSystem(slot, [n = name] { Journal().push_back(n); });
    // 0.04 s holds two fixed steps, and the physics system has to follow FixedUpdate in each of
    // them.
    PlayerLoop::Step(0.04f);
    EXPECT_EQ(Journal(), (Lines{"Input", "PreUpdate", "FixedUpdate", "Physics", "FixedUpdate", "Physics", "Update",
                                "LateUpdate", "LateSystem", "Render"}));

    SystemHandle removed = PlayerLoop::AddSystem(PlayerLoopSlot::InputDevices, [] { Journal().push_back("gone"); });
    PlayerLoop::RemoveSystem(removed);
    Journal().clear();
    // A zero delta still runs the per-frame systems, so one that was left registered would show up
    // here.
    PlayerLoop::Step(0.0f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "gone"), 0);
}

void Note(const char* name) { Journal().push_back(name); }

TEST_F(PlayerLoopTest, SystemsRunInSlotOrderWhateverOrderTheyRegisteredIn) {
    struct Script : MonoBehaviour {
        void FixedUpdate() override { Note("FixedUpdate"); }
        void Update() override { Note("Update"); }
        void LateUpdate() override { Note("LateUpdate"); }
    };
    GameObject::Create("S")->AddComponent<Script>();
    GameObject* doomed = GameObject::Create("Doomed");
    // With its frame hooks silenced, Doomed adds just Start, OnDisable and OnDestroy to the list
    // compared below.
    doomed->AddComponent<Recorder>()->recordFrames = false;
    Object::Destroy(doomed); // goes between the LateUpdate and the Render systems
    // Last slot first; two systems share the assets slot and keep their own order.
    const std::pair<PlayerLoopSlot, const char*> slots[] = {
        {PlayerLoopSlot::Graphics, "Graphics"},
        {PlayerLoopSlot::UILayout, "UILayout"},
        {PlayerLoopSlot::Tweens, "Tweens"},
        {PlayerLoopSlot::PhysicsInterpolation, "PhysicsInterpolation"},
        {PlayerLoopSlot::PhysicsSimulation, "PhysicsSimulation"},
        {PlayerLoopSlot::EventSystem, "EventSystem"},
        {PlayerLoopSlot::Timers, "Timers"},
        {PlayerLoopSlot::Assets, "Assets.first"},
        {PlayerLoopSlot::Assets, "Assets.second"},
        {PlayerLoopSlot::HttpPoll, "HttpPoll"},
        {PlayerLoopSlot::Audio, "Audio"},
        {PlayerLoopSlot::InputDevices, "InputDevices"},
    };
    for (auto [slot, name] : slots) PlayerLoop::AddSystem(slot, [n = name] { Note(n); });
    Journal().clear();
    PlayerLoop::Step(0.02f);
    // Doomed is already marked for destruction, yet it still gets its Start. The two physics slots
    // lie far apart: simulation belongs to the fixed step, interpolation comes after LateUpdate.
    EXPECT_EQ(Journal(), (Lines{"InputDevices", "Audio", "HttpPoll", "Assets.first", "Assets.second", "Timers",
                                "EventSystem", "Doomed.Start", "FixedUpdate", "PhysicsSimulation", "Update",
                                "LateUpdate", "PhysicsInterpolation", "Tweens", "UILayout", "Doomed.OnDisable",
                                "Doomed.OnDestroy", "Graphics"}));
}

TEST_F(PlayerLoopTest, SystemRegisteredWhileItsPhaseRunsWaitsForTheNextRun) {
    bool added = false;
    PlayerLoop::AddSystem(PlayerLoopSlot::Audio, [&added] {
        Note("Audio");
        // Without this check, each frame would register one more Timers system.
        if (added) return;
        added = true;
        PlayerLoop::AddSystem(PlayerLoopSlot::Timers, [] { Note("Timers"); }); // a later slot of the same phase
    });
    PlayerLoop::Step(0.0f);
    // The Timers slot is still ahead when the system is added, yet it stays out of this frame: a
    // registration does not alter the run in progress.
    EXPECT_EQ(Journal(), (Lines{"Audio"}));
    PlayerLoop::Step(0.0f);
    EXPECT_EQ(Journal(), (Lines{"Audio", "Audio", "Timers"}));
}

TEST_F(PlayerLoopTest, LoopHookRegisteredAgainAfterAResetLandsInItsSlot) {
    LoopHook hook;
    // UILayout is registered before the hook although its slot runs later, so the expected order
    // shows that the slot decides and not the time of registration.
    auto registerBoth = [&hook] {
        PlayerLoop::AddSystem(PlayerLoopSlot::UILayout, [] { Note("UILayout"); });
        return hook.Ensure(PlayerLoopSlot::PhysicsInterpolation, [] { Note("hook"); });
    };
    EXPECT_TRUE(registerBoth());
    // Ensure answers true when it registers. While the hook is active a further call keeps the
    // first callback and drops the new one, so "twice" never reaches the journal.
    EXPECT_FALSE(hook.Ensure(PlayerLoopSlot::PhysicsInterpolation, [] { Note("twice"); }));
    PlayerLoop::Step(0.0f);
    EXPECT_EQ(Journal(), (Lines{"hook", "UILayout"}));

    PlayerLoop::Reset();
    // The hook has to notice that its registration is gone. If it still counted as active, the
    // next Ensure would do nothing and the callback would be lost.
    EXPECT_FALSE(hook.active());
    Journal().clear();
    EXPECT_TRUE(registerBoth()) << "a reset forgot the hook's system";
    PlayerLoop::Step(0.0f);
    EXPECT_EQ(Journal(), (Lines{"hook", "UILayout"}));
}

TEST_F(PlayerLoopTest, AnUnknownSlotIsRefused) {
    LogCapture log;
    // The cast yields a value that names no slot. The refused call returns an empty handle, and
    // the callback is not kept.
    SystemHandle handle = PlayerLoop::AddSystem(static_cast<PlayerLoopSlot>(99), [] { Note("never"); });
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown slot"));
    PlayerLoop::Step(0.02f);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PlayerLoopTest, PauseFocusAndQuitAreBroadcastAndPausedSecondsCountIntoRealtime) {
    double now = 100.0;
    // The clock reads the local variable by reference, so adding to now moves time forward without
    // waiting.
    PlayerLoop::SetClock([&now] { return now; });
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->recordFrames = false;
    auto* off = GameObject::Create("Off")->AddComponent<Recorder>();
    // This script awoke when it was added and was disabled afterwards, while Inactive below has
    // its whole object switched off. The broadcasts reach the first and pass over the second.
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
    // One second from Step plus the 30 paused seconds make 31.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 31.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f) << "unscaled frame time leaves the pause out";

    PlayerLoop::Tick(); // the first tick after a resume measures from the resume
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.0f);
    now += 0.25;
    // The previous tick ran with the clock at 130.0 and this one reads 130.25.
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
    // Switching the object off has just recorded OnDisable twice at most, which must not be
    // mistaken for an answer to the next message.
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
    // Layer n is bit n, so the mask is 256 + 512 = 768. "Missing" has no layer and adds no bit,
    // rather than spoiling the mask with its -1.
    EXPECT_EQ(LayerMask::GetMask({"Edible", "EdibleFalling", "Missing"}), (1 << 8) | (1 << 9));
    // Default is layer 0, so its mask is 1 and not 0.
    EXPECT_TRUE(LayerMask{LayerMask::GetMask({"Default"})}.Contains(0));
    LogCapture log;
    LayerMask::SetLayerName(32, "Bad");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0..31"));
}

} // namespace
} // namespace Engine::Testing
