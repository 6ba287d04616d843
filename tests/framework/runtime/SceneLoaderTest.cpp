/*
 * Checks how scene loading reports progress and completion, with and without a fixed minimum time.
 * The scene manager is told how many frames a load takes, and PlayerLoop::Step supplies those
 * frames, so timing is exact enough to count reports. Callbacks fill the fixture's list and
 * counter, which the tests read after stepping.
 */
#include "framework/runtime/SceneLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using Engine::PlayerLoop;
using Engine::SceneManager;
using Zandu::SceneLoader;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        // The scenes have empty builders, since just their loaded state matters. "home" is loaded
        // at once and serves as the scene that is already there.
        SceneManager::RegisterScene("home", [](Engine::Scene) {});
        SceneManager::RegisterScene("stage", [](Engine::Scene) {});
        SceneManager::RegisterScene("overlay", [](Engine::Scene) {});
        SceneManager::LoadScene("home");
    }
    void TearDown() override { PlayerLoop::Reset(); }

    // Loads "stage" with `frames` frames of engine loading and records every report.
    void Load(int frames, float fixedTime, int steps, float delta = 0.1f) {
        SceneManager::SetAsyncLoadFrames(frames);
        op = SceneLoader::LoadSceneAsync(
            "stage", false, true, [this](float p) { reports.push_back(p); }, [this] { ++completed; }, fixedTime);
        for (int i = 0; i < steps; ++i) PlayerLoop::Step(delta);
    }

    std::shared_ptr<Engine::AsyncOperation> op;
    std::vector<float> reports;
    int completed = 0;
};

TEST_F(SceneLoaderTest, WithoutAFixedTimeReportsTheMeasuredProgressThenOne) {
    // With zero steps, whatever is in the list was reported inside the call itself.
    Load(3, 0.0f, 0);
    ASSERT_NE(op, nullptr);
    // The first two reports come inside the call.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], 0.0f);
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.1f);
    ASSERT_GE(reports.size(), 4u);
    EXPECT_EQ(reports[reports.size() - 2], 1.0f);  // the held load at 0.9 measures as 1
    EXPECT_EQ(reports.back(), 1.0f);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i], reports[i - 1]);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("stage").isLoaded());
}

TEST_F(SceneLoaderTest, AFixedTimeFillsTheLastQuarterOnScaledTime) {
    Load(10, 3.0f, 60);  // the engine needs about 1 s
    ASSERT_FALSE(reports.empty());
    // With a fixed time the measured progress is shifted down by a quarter: 0 is reported as -0.25
    // and 1 as 0.75.
    EXPECT_FLOAT_EQ(reports[1], -0.25f);  // measured part starts a quarter below
    float measuredTop = -1.0f;
    int simulated = 0;
    for (float p : reports) {
        // The small tolerance keeps a rounded 0.75 on the measured side, so values strictly
        // between it and 1 count as fill.
        if (p > 0.75f + 1e-6f && p < 1.0f) ++simulated;
        if (p <= 0.75f + 1e-6f) measuredTop = std::max(measuredTop, p);
    }
    EXPECT_FLOAT_EQ(measuredTop, 0.75f);
    // The fixed 3 s less about 1 s of loading leaves 2 s, roughly 20 reports at 0.1 s each.
    EXPECT_GE(simulated, 15);  // about 2 s of frames of 0.1 s
    EXPECT_LE(simulated, 21);
    EXPECT_EQ(reports.back(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneLoaderTest, ASlowLoadJumpsFromThreeQuartersToOneAndFrozenTimeHoldsTheFill) {
    // Loading takes 40 frames, about 4 s, which is longer than the fixed 3 s, so no time is left
    // for the fill.
    Load(40, 3.0f, 50);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_FLOAT_EQ(reports[reports.size() - 2], 0.75f);
    EXPECT_EQ(reports.back(), 1.0f);

    PlayerLoop::Reset();
    // SetUp restores the scenes but not the recorded reports or the counter, so those are cleared
    // by hand below.
    SetUp();
    reports.clear();
    completed = 0;
    // Five steps end at 0.5 s of the fixed 1 s: loading is over and the fill is under way when
    // time freezes.
    Load(2, 1.0f, 5);
    Engine::Time::SetTimeScale(0.0f);
    const std::size_t before = reports.size();
    for (int i = 0; i < 20; ++i) PlayerLoop::Step(0.1f);
    EXPECT_EQ(completed, 0);
    // Compares the last values and not the list sizes, so repeated reports of the same progress
    // are allowed.
    EXPECT_EQ(reports[reports.size() - 1], reports[before - 1]);
    Engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 20; ++i) PlayerLoop::Step(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneLoaderTest, LoadedScenesHeldActivationAndUnknownUnloads) {
    std::vector<float> got;
    int done = 0;
    // The scene is already loaded, so there is no operation to return; progress 1 and completion
    // both arrive inside the call.
    EXPECT_EQ(SceneLoader::LoadSceneAsync("home", false, true, [&](float p) { got.push_back(p); }, [&] { ++done; }),
              nullptr);
    EXPECT_EQ(got, std::vector<float>{1.0f});
    EXPECT_EQ(done, 1);

    auto held = SceneLoader::LoadSceneAsync("overlay", true, false, nullptr, [&] { ++done; });
    ASSERT_NE(held, nullptr);
    for (int i = 0; i < 10; ++i) PlayerLoop::Step(0.1f);
    // Completion comes once loading is finished, although the operation is not done until
    // activation is allowed. A caller that holds activation must not take the callback as a sign
    // that the scene is active.
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(held->isDone());
    held->SetAllowSceneActivation(true);
    for (int i = 0; i < 3; ++i) PlayerLoop::Step(0.1f);
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("overlay").isLoaded());
    EXPECT_TRUE(SceneManager::GetSceneByName("home").isLoaded());

    got.clear();
    // Unloading a scene that is not loaded also returns null and reports 1, but completion is not
    // called, so done stays at 2.
    EXPECT_EQ(SceneLoader::UnloadSceneAsync("stage", [&](float p) { got.push_back(p); }, [&] { ++done; }), nullptr);
    EXPECT_EQ(got, std::vector<float>{1.0f});
    EXPECT_EQ(done, 2);

    auto unload = SceneLoader::UnloadSceneAsync("overlay", nullptr, [&] { ++done; });
    ASSERT_NE(unload, nullptr);
    for (int i = 0; i < 5; ++i) PlayerLoop::Step(0.1f);
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(SceneManager::GetSceneByName("overlay").isLoaded());
}

}  // namespace
