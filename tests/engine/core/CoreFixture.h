#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"

namespace Engine::Testing {

/// Every test starts and ends with a clean engine.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerLoop::Reset(); }
    void TearDown() override { PlayerLoop::Reset(); }
    /// Runs `frames` frames of `delta` real seconds each.
    static void Frames(int frames, float delta = 0.02f) {
        for (int i = 0; i < frames; ++i) PlayerLoop::Step(delta);
    }
};

/// A shared journal of hook calls, "<name>.<Hook>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A script that writes every hook call to the journal under its object's name.
class Recorder : public Cloneable<Recorder, MonoBehaviour> {
public:
    /// Whether per-frame hooks are journaled too.
    bool recordFrames = true;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { if (recordFrames) Note("FixedUpdate"); }
    void Update() override { if (recordFrames) Note("Update"); }
    void LateUpdate() override { if (recordFrames) Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnTriggerEnter(Collider*) override { Note("TriggerEnter"); }

private:
    void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

} // namespace Engine::Testing
