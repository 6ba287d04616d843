#include "startup/SceneSplash.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/startup/StartupSequenceFixture.h"

namespace LiveOps::Testing {
namespace {

using State = GameBoostrap::InitState;

/// The splash over a start-up manager that the test moves by hand (its object stays inactive, so its own
/// routine never runs), in a scene "Splash" before a home scene "Home".
class SceneSplashTest : public StartupSequenceTest {
protected:
    void SetUp() override {
        StartupSequenceTest::SetUp();
        Engine::SceneManager::RegisterScene("Splash", [this](Engine::Scene) {
            Engine::GameObject* go = Engine::GameObject::Create("GameBoostrap");
            go->SetActive(false);
            boot = go->AddComponent<GameBoostrap>();
            splash = SceneSplash::Build(boot.Get());
        });
        Engine::SceneManager::RegisterScene("Home", [](Engine::Scene) {});
    }
    void Open() { Engine::SceneManager::LoadScene("Splash"); }

    float Fill() const { return splash ? splash->m_progressBar->FillAmount() : -1.0f; }
    std::string Loading() const { return splash ? splash->m_txtLoading->text() : ""; }
    bool HomeOpen() const { return Engine::SceneManager::GetActiveScene().name() == "Home"; }
    /// Steps `n` frames of `delta` seconds; answers the fill after each.
    std::vector<float> Frames(int n, float delta) {
        std::vector<float> fills;
        for (int i = 0; i < n; ++i) {
            Engine::PlayerLoop::Step(delta);
            fills.push_back(Fill());
        }
        return fills;
    }

    Engine::Ref<GameBoostrap> boot;
    Engine::Ref<SceneSplash> splash;
};

// Start-up already at CheckNewVersion: each segment's first frame runs at speed 1, the rest ten times faster.
TEST_F(SceneSplashTest, PassedStatesRunTheSegmentsTenTimesFasterFromTheirSecondFrame) {
    Open();
    boot->SetInitState(State::CheckNewVersion);
    const std::vector<float> fills = Frames(7, 0.25f);
    const float expected[] = {0.25f / 5 * 0.66f, 2.75f / 5 * 0.66f, 0.66f,
                              0.66f + 0.25f / 3 * 0.33f, 0.66f + 2.75f / 3 * 0.33f, 0.99f, 0.99f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5f) << "frame " << i + 1;
    EXPECT_FALSE(HomeOpen());
    boot->SetInitState(State::Finished);
    // The bar fills on the next frame, and the held load activates over the following one.
    Engine::PlayerLoop::Step(0.25f);
    EXPECT_EQ(Fill(), 1.0f);
    Engine::PlayerLoop::Step(0.25f);
    EXPECT_TRUE(HomeOpen());
}

// A slow start-up: the bar runs at speed 1, a frame longer than what is left ends a segment exactly on its
// target, and the bar then waits at 0.99 with the current state's text until Finished.
TEST_F(SceneSplashTest, ASlowStartUpWaitsAtNinetyNinePercent) {
    Open();
    boot->SetInitState(State::InitServices);
    // 5 s in frames of 0.3 s: the 17th frame is cut to the 0.2 s left.
    std::vector<float> fills = Frames(17, 0.3f);
    EXPECT_LT(fills[15], 0.66f);
    EXPECT_FLOAT_EQ(fills[16], 0.66f);
    fills = Frames(20, 0.3f);
    EXPECT_FLOAT_EQ(fills.back(), 0.99f);
    EXPECT_EQ(Loading(), "Initializing Game Services");
    EXPECT_FALSE(HomeOpen());
    boot->SetInitState(State::InitPlayerData);
    boot->SetInitState(State::CheckNewVersion);
    Frames(3, 0.3f);
    EXPECT_EQ(Loading(), "Checking for Update");
    EXPECT_FALSE(HomeOpen());
    boot->SetInitState(State::Finished);
    EXPECT_EQ(Loading(), "Finished");
    Frames(2, 0.3f);
    EXPECT_TRUE(HomeOpen());
}

// The segments wait for the texts: nothing moves and no load starts while the state is WaitForOnline.
TEST_F(SceneSplashTest, NothingMovesBeforeTheFirstState) {
    Open();
    Frames(10, 0.25f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Loading(), "Checking connection");
    EXPECT_EQ(splash->m_AsyncOperation, nullptr);
}

// Texts follow the player's language, the version line too.
TEST_F(SceneSplashTest, TextsAreInThePlayersLanguage) {
    Engine::PlayerPrefs::SetString("CurrentLanguage", "de");
    Open();
    boot->SetInitState(State::InitServices);
    Engine::PlayerLoop::Step(0.25f);
    EXPECT_EQ(Loading(), "Spieldienste werden gestartet");
    EXPECT_EQ(splash->m_txtVersion->text(), "Version: " + Engine::Application::version() + ".0");
    EXPECT_EQ(SceneSplash::LoadingText(State::InitPlayerData, "jp"), "プレイヤーデータを読み込み中");
    // A language without its own row reads English.
    EXPECT_EQ(SceneSplash::LoadingText(State::Finished, "xx"), "Finished");
}

} // namespace
} // namespace LiveOps::Testing
