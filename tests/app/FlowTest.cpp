// The flows between the home screen and the stage, headless, with the autopilot steering and scripted taps.

#include "tests/app/FlowFixture.h"

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"
#include "screens/art/UIKit.h"
#include "screens/stage/StageScreenArt.h"

namespace Gulmora::App::Testing {
namespace {

using namespace Quenza::Gulmora;

using StageFlowTest = FlowTest;

TEST_F(StageFlowTest, ANewPlayerGoesStraightIntoTheStageAndOnIntoTheNextWithoutTheHomeScreen) {
    Open(1);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_FALSE(AtHome());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    EXPECT_EQ(results.front(), "won");
    // Level 2 is below 3: the next stage starts as soon as the win screen closes.
    ASSERT_TRUE(RunUntil([this] { return Playing() && scene->session->playedStage == 1; }, 20.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"win.home"})) << "neither the home screen nor the start popup";
}

TEST_F(StageFlowTest, TheAutopilotTapsFromHomeThroughTheStartPopupAndBackHome) {
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play", "start.play"}));
    EXPECT_EQ(scene->session->playedStage, 2);
    EXPECT_FALSE(scene->home->gameObject()->activeSelf()) << "the home UI hides during the stage";
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 20.0f));
    EXPECT_EQ(menu().StackCount(), 0);
}

TEST_F(StageFlowTest, HomeStartStageWonThroughTheWheelAndBackHome) {
    Open(3, true, false);
    player->coin = 0;
    ScriptAds();
    ASSERT_TRUE(PlayFromHome());
    scene->session->manager->player->coinCollected = 20; // the wheel is offered for a stage's coins
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    EXPECT_EQ(player->coin, 20) << "the stage's coins are paid with the result";
    WinPanel* win = screens().win;
    ASSERT_TRUE(TapWhenShown([this] { return screens().wheel->claimButton.Get(); }, 10.0f));
    EXPECT_EQ(adPlacements, (std::vector<std::string>{"RW_ClaimMult"}));
    EXPECT_FALSE(screens().wheel->claimButton->Enabled()) << "one press, one ad";
    const float multiplier = screens().wheel->currentMultiplier;
    pendingAd(true);
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 10.0f));
    EXPECT_FALSE(win->gameObject()->activeInHierarchy());
    EXPECT_EQ(player->coin, MultipliedCoins(20, multiplier)) << "the wheel pays what it showed, the stage's part once";
    EXPECT_EQ(player->Level(), 4);
}

// No one sees a headless frame: the home screen, the start popup and the stage's screens are built and
// shown, and not one of their pictures is painted.
TEST_F(StageFlowTest, TheHeadlessGamePaintsNoneOfThePicturesItShows) {
    Engine::Graphics::Initialize(Engine::GraphicsBackend::None);
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play", "start.play"}));
    for (const auto* sprite : {&UIKit::PanelSprite(), &UIKit::CoinSprite(), &UIKit::StarSprite(), &StageArt::WheelSprite()}) {
        ASSERT_TRUE(*sprite);
        EXPECT_TRUE((*sprite)->texture()->renderTexture()->pixelsPending()) << (*sprite)->name();
    }
}

TEST_F(StageFlowTest, ALostStagePlaysOnForCoinsAndIsWon) {
    Open(3, true, false);
    player->coin = 2000;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    EXPECT_TRUE(results.empty()) << "the loss waits for the lose screen";
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().lose; }, "Play on coins"), 5.0f));
    EXPECT_EQ(player->coin, 2000 - 900);
    EXPECT_FALSE(screens().lose->gameObject()->activeInHierarchy());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 90.0f));
    EXPECT_EQ(results, (std::vector<std::string>{"won"}));
}

TEST_F(StageFlowTest, ALossWithNoLifeLeftSendsTheRetryToTheLivesRefill) {
    Open(3, true, false);
    Zandu::UI::PanelController* refill =
        Engine::CreateUIObject("Refill", menu().transform())->gameObject()->AddComponent<Zandu::UI::PanelController>();
    refill->gameObject()->SetActive(false);
    menu().popupRefillLive = refill;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    // Giving up takes its warning steps, then passes the loss on.
    for (int i = 0; i < 3 && results.empty(); ++i) TapWhenShown(In([this] { return screens().lose; }, "Give up"), 5.0f);
    ASSERT_EQ(results, (std::vector<std::string>{"lost"}));
    player->live = 0;
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().retry; }, "Retry"), 5.0f));
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(player->live, 0) << "never below 0";
    EXPECT_TRUE(refill->Displayed()) << "no life: the lives refill instead of the stage";
    EXPECT_EQ(loads, 1) << "no new load of the stage";
    EXPECT_TRUE(screens().retry->gameObject()->activeInHierarchy()) << "the retry panel waits for the next try";
    // With a life again the same stage is played, for that life.
    refill->Back();
    player->live = 1;
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().retry; }, "Retry"), 5.0f));
    ASSERT_TRUE(RunUntil([this] { return loads == 2 && Playing(); }, 15.0f));
    EXPECT_EQ(scene->session->playedStage, 2);
    EXPECT_EQ(player->live, 0);
}

TEST_F(StageFlowTest, PauseThenQuitEndsTheStageAndGoesHome) {
    Open(3, true, false);
    ASSERT_TRUE(PlayFromHome());
    RunUntil([] { return false; }, 1.0f);
    scene->openInGamePause->Raise(scene->session->manager->loadStageParameter);
    PanelInGamePause* pause = screens().pause;
    ASSERT_TRUE(RunUntil([pause] { return pause->Showed(); }, 3.0f));
    ASSERT_TRUE(TapWhenShown([pause] { return pause->m_btnQuit.Get(); }, 3.0f));
    TapWhenShown([pause] { return pause->m_btnQuitConfirm.Get(); }, 3.0f);
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 15.0f));
    EXPECT_FALSE(pause->Displayed());
    EXPECT_EQ(menu().StackCount(), 0);
}

} // namespace
} // namespace Gulmora::App::Testing
