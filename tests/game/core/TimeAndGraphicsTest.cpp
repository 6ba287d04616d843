#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GraphicManager.h"
#include "game/core/TimeManager.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

namespace fs = std::filesystem;

/// A time manager and a graphic manager on a fresh loop and a scratch preference store.
class TimeAndGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_prefs = ::Gulmora::Test::UniqueTempPath("graphics.db");
        fs::remove(m_prefs);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        time = managers->AddComponent<TimeManager>();
        graphics = managers->AddComponent<GraphicManager>();
        graphics->qualityLevel = 2;
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::PlayerPrefs::Close();
        fs::remove(m_prefs);
    }
    /// Runs frames of `realDelta` real seconds for `seconds`.
    static void Run(float realDelta, float seconds) {
        for (float t = 0.0f; t < seconds; t += realDelta) Engine::PlayerLoop::Step(realDelta);
    }

    TimeManager* time = nullptr;
    GraphicManager* graphics = nullptr;

private:
    fs::path m_prefs;
};

TEST_F(TimeAndGraphicsTest, PauseStopsTimeFocusSlowsItAndBothTogetherStopIt) {
    struct Case {
        bool pause, focus;
        float expected, scale;
    };
    const Case cases[] = {{false, false, 0.5f, 0.5f}, {false, true, 0.5f, 0.2f}, {true, false, 0.5f, 0.0f}, {true, true, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pause " << c.pause << ", focus " << c.focus);
        time->pause = c.pause;
        time->focus = c.focus;
        time->SetTimeScale(c.expected);
        Engine::PlayerLoop::Step(0.1f); // the scale is set in this frame and rules the next
        const float scaled = time->gameTime, unscaled = time->unscaledGameTime;
        Engine::PlayerLoop::Step(0.1f);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.scale);
        EXPECT_NEAR(time->gameTime - scaled, 0.1f * c.scale, 1e-5f);
        EXPECT_NEAR(time->unscaledGameTime - unscaled, 0.1f, 1e-5f);
    }
}

TEST_F(TimeAndGraphicsTest, TheFrameRateWatchdogCountsRealTimeWhileTheGameIsPausedOrSlowed) {
    // Paused (time scale 0): 44 frames per second for over 5 s still lower the level once.
    time->pause = true;
    Run(1.0f / 44.0f, 5.2f);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(graphics->qualityLevel, 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("QualityLevel", -1), 1);
    EXPECT_FALSE(Engine::PlayerPrefs::HasPendingChanges()) << "the new level is flushed";

    // In slow motion a slow real frame stays slow (scaled it would read five times faster).
    time->pause = false;
    time->focus = true;
    Run(1.0f / 40.0f, 5.2f);
    EXPECT_EQ(graphics->qualityLevel, 0);

    // A fast real frame restarts the count whatever the scale.
    Run(1.0f / 40.0f, 3.0f);
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(graphics->lowFrameRateTime, 0.0f);
    EXPECT_NEAR(GraphicManager::GetFPS(), 60.0f, 0.01f);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
