// The screens as a player sees them, drawn with real pixels through SDL's offscreen driver and compared with
// the committed pictures under tests/app/references (GULMORA_UPDATE_REFERENCES=1 writes them anew).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/menu/MainMenu.h"
#include "screens/counters/CurrencyView.h"
#include "screens/toasts/MessagesManager.h"
#include "framework/ui/controls/JustToggle.h"
#include "tests/app/FlowFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Gulmora::App::Testing {
namespace {

class ScreensScreenshotTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Engine::RenderSettings::Reset();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        FlowTest::TearDown();
        window.Close();
    }
    /// The frame now against the reference `name`.png.
    static void ExpectPicture(const std::string& name) {
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        ASSERT_EQ(width, 270);
        ASSERT_EQ(height, 480);
        ::Gulmora::Test::ExpectMatchesReference(pixels, width, height,
                                                std::string(GULMORA_TEST_SOURCE_DIR) + "/tests/app/references/" + name + ".png",
                                                &Engine::Graphics::CaptureToPng);
    }
    /// Steps `seconds` of frames.
    static void Wait(float seconds) { RunUntil([] { return false; }, seconds); }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(ScreensScreenshotTest, Home) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    Wait(0.5f);
    ExpectPicture("home");
}

TEST_F(ScreensScreenshotTest, HomeWithAToastAndARewardsBox) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    // A locked tab answers with its toast; a chest's rewards open below the coin counter.
    Wait(0.5f);
    const auto* shopTab = dynamic_cast<const Engine::RectTransform*>(scene->home->m_tabContents[0].toggle->transform());
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(shopTab));
    Wait(0.2f); // the tap is over before the box opens, or it would close it
    LiveOps::Config::RewardConfig coins, lives;
    coins.rwType = LiveOps::IDs::RwType::r_Currency;
    coins.rwId = static_cast<int32_t>(LiveOps::IDs::Currency::c_Coin);
    coins.rwValue = 1500;
    lives.rwType = LiveOps::IDs::RwType::r_InfLiveDuration;
    lives.rwValue = 3600;
    scene->messages->ShowRewardsInfoBox({coins, lives},
                                        dynamic_cast<Engine::RectTransform*>(scene->home->m_coinView->transform()), false);
    Wait(0.4f);
    ExpectPicture("home_toast_box");
}

TEST_F(ScreensScreenshotTest, ProcessingScreen) {
    Open(4, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
    scene->master->ShowProcessingScreen(true, 0.0f);
    Wait(0.3f);
    ExpectPicture("processing");
}

TEST_F(ScreensScreenshotTest, StartPopup) {
    Open(4, false);
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    ASSERT_TRUE(RunUntil([this] { return StartPlay()() != nullptr; }, 3.0f));
    Wait(0.5f);
    ExpectPicture("start_popup");
}

TEST_F(ScreensScreenshotTest, HudInPlay) {
    Open(1, true, false);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    Wait(2.0f);
    ExpectPicture("hud_in_play");
}

TEST_F(ScreensScreenshotTest, WinScreen) {
    Open(1, true, false);
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    ASSERT_TRUE(RunUntil([this] { return AutoplayTaps::Tappable(screens().win->m_btnGoHome.Get()); }, 10.0f));
    Wait(2.0f);
    ExpectPicture("win_screen");
}

TEST_F(ScreensScreenshotTest, LoseScreen) {
    Open(3, true, false);
    player->coin = 2000;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    Wait(1.5f);
    ExpectPicture("lose_screen");
}

} // namespace
} // namespace Gulmora::App::Testing
