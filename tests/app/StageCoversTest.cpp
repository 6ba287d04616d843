// What covers a running stage in the game's own scene: the back key, the pause panel and its switches, and the
// item purchase popup, each holding the countdown while it is up.

#include "framework/ui/controls/JustToggle.h"
#include "game/core/TimeManager.h"
#include "screens/boosters/BoosterBtn.h"
#include "screens/boosters/BoosterButtons.h"
#include "screens/home/PopupBuyItem.h"
#include "screens/hud/GameplayUI.h"
#include "screens/stage/ScreenLoading.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

using namespace Quenza::Gulmora;

// Plays the real scene through scripted keys and taps and compares three things: which panel
// shows, whether TimeManager is paused, and the seconds on the stage timer. A test goes from home
// into a stage, opens a cover, notes the seconds left, lets game time pass and reads them again.
// RunUntil drives that time: with a real condition it waits for a state, and with one that stays
// false it runs the full span given. Readings depend on order, since the reference value has to be
// taken once the cover is up and the pause holds.
class StageCoversTest : public FlowTest {
protected:
    /// Into a stage with boosters and no tutorial, from home; answers whether play started.
    bool PlayStage() {
        Open(13, true, false);
        return PlayFromHome();
    }
    // Whole seconds, so a wait between two readings has to be longer than one second to prove that
    // the timer runs or stands. The chain is followed without null checks, so call it only once a
    // stage is playing.
    int SecondsLeft() const { return scene->session->manager->stageTimer->Value(); }
    // Answers false when there is no TimeManager instance, just as it does for a running game.
    static bool Paused() {
        const TimeManager* time = TimeManager::instance.Get();
        return time && time->pause;
    }
    /// Presses Escape and runs half a second.
    static void BackKey() {
        Engine::ScriptedInput::PressKey(Engine::KeyCode::Escape);
        RunUntil([] { return false; }, 0.5f);
    }
    // The target has to be a UI element: its transform is cast to RectTransform without a check.
    // The 0.3 s afterwards give the game frames in which to react before the caller looks at the
    // result.
    static void Tap(const Engine::Component* target) {
        Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(static_cast<const Engine::RectTransform*>(target->transform())));
        RunUntil([] { return false; }, 0.3f);
    }
};

TEST_F(StageCoversTest, TheBackKeyQuitsOnlyAtHomeWithNothingOpenAndInAStagePausesAndContinues) {
    Open(13, true, false);
    ASSERT_TRUE(RunUntil([this] { return AtHome() && menu().Started(); }, 5.0f));
    // The result is left unasserted on purpose of the next check: a panel still open after 5 s
    // shows up there as a back key that does not quit.
    RunUntil([this] { return menu().TopPanel() == nullptr; }, 5.0f);
    EXPECT_TRUE(scene->BackKeyQuits());
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    EXPECT_FALSE(scene->BackKeyQuits()) << "the start popup is open";
    ASSERT_TRUE(TapWhenShown(StartPlay(), 3.0f));
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_FALSE(scene->BackKeyQuits()) << "a stage plays";

    PanelInGamePause* pause = screens().pause;
    BackKey();
    ASSERT_TRUE(RunUntil([pause] { return pause->Showed(); }, 2.0f)) << "the back key pauses the stage";
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(scene->BackKeyQuits());
    // Taken after the pause is confirmed. A running timer would lose about three seconds in the
    // wait below, so equality can't come from rounding.
    const int left = SecondsLeft();
    RunUntil([] { return false; }, 3.0f);
    EXPECT_EQ(SecondsLeft(), left);

    BackKey();
    ASSERT_TRUE(RunUntil([pause] { return !pause->Displayed(); }, 2.0f)) << "on the pause panel it continues";
    // The extra second catches a key press that closes the panel and is then handled a second time
    // as a request to pause.
    RunUntil([] { return false; }, 1.0f);
    EXPECT_FALSE(pause->Displayed()) << "and does not open the panel again";
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Playing());
    RunUntil([] { return false; }, 3.0f);
    // Compared with the value from the pause, so about four seconds of play since the panel closed
    // must have taken at least one off.
    EXPECT_LT(SecondsLeft(), left);
}

TEST_F(StageCoversTest, FromTheFrameTheHomeScreenGoesTheLoadingBackdropCoversTheStageUntilItIsBuilt) {
    Open(13, true, false);
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    ASSERT_TRUE(RunUntil([this] { return StartPlay()() != nullptr; }, 3.0f));
    // Tapped directly, so that the loop below steps the frames after the tap one by one and can
    // inspect each of them.
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(StartPlay()()->rectTransform()));
    const ScreenLoading* loading = screens().loading;
    const StageManager* flow = scene->session->manager.Get();
    int uncovered = 0, hudFrames = 0;
    // At most 900 frames of 1/60 s, which is 15 s of game time; the loop ends earlier once play
    // starts.
    for (int frame = 0; frame < 15 * 60 && !Playing(); ++frame) {
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        // Only frames with the HUD active and the load unfinished count: before them the home
        // screen is still up, and after them the stage is ready to be seen.
        if (!scene->hud->gameObject()->activeInHierarchy() || flow->LoadFinished()) continue;
        ++hudFrames;
        const Engine::CanvasGroup* backdrop = loading->m_backdrop.Get();
        // A backdrop still fading in counts as uncovered: an alpha of 0.9 would let the HUD
        // through.
        if (!loading->Activated() || backdrop == nullptr || backdrop->alpha < 1.0f) ++uncovered;
    }
    ASSERT_TRUE(Playing());
    // Without at least one inspected frame the zero below would prove nothing.
    EXPECT_GT(hudFrames, 0);
    EXPECT_EQ(uncovered, 0) << "frames that showed the empty HUD over the stage being built";
}

TEST_F(StageCoversTest, ThePauseSwitchesShowTheSettingsAsTheyStandAndATapTurnsOnlyThatOneOver) {
    // Mixed values, set before the panel opens, so that the loop sees switches start both on and
    // off and turn in both directions.
    player->sfxOn = true;
    player->musicOn = false;
    player->hapticOn = true;
    ASSERT_TRUE(PlayStage());
    scene->openInGamePause->Raise(scene->session->manager->loadStageParameter);
    PanelInGamePause* pause = screens().pause;
    ASSERT_TRUE(RunUntil([pause] { return pause->Showed() && !pause->Transiting(); }, 3.0f));
    RunUntil([] { return false; }, 0.3f);
    struct Switch {
        Zandu::UI::JustToggle* toggle;
        const char* cross;
        // A pointer to member lets one loop read a different field of the same player for each
        // switch.
        bool LiveOps::Data::PlayerData::*setting;
    };
    const Switch switches[] = {{pause->m_togSfx.Get(), "Sound off", &LiveOps::Data::PlayerData::sfxOn},
                               {pause->m_togMusic.Get(), "Music off", &LiveOps::Data::PlayerData::musicOn},
                               {pause->m_togVibration.Get(), "Vibration off", &LiveOps::Data::PlayerData::hapticOn}};
    for (const Switch& s : switches) {
        const Engine::Transform* cross = s.toggle->transform()->Find(s.cross);
        ASSERT_NE(cross, nullptr) << s.cross;
        const bool before = player->*s.setting;
        EXPECT_EQ(s.toggle->IsOn(), before) << s.cross;
        EXPECT_EQ(cross->gameObject()->activeSelf(), !before) << s.cross << ": the cross shows exactly while off";
        Tap(s.toggle);
        EXPECT_EQ(player->*s.setting, !before) << s.cross << ": the first tap turns it over";
        EXPECT_EQ(cross->gameObject()->activeSelf(), before) << s.cross;
    }
    // Each setting ends opposite to its start. The loop checks a setting only right after its own
    // tap, so this also catches a later tap that turned an earlier one back.
    EXPECT_FALSE(player->sfxOn);
    EXPECT_TRUE(player->musicOn);
    EXPECT_FALSE(player->hapticOn);
}

TEST_F(StageCoversTest, TheCountdownStandsStillBehindTheItemPurchasePopupAndItsShopAndRunsAgainWhenTheyClose) {
    player->coin = 0;
    ASSERT_TRUE(PlayStage());
    BoosterBtn* size = scene->boosters->buttons[0].Get();
    // With none left, a tap on the booster opens the purchase popup instead of firing it.
    size->Count()->SetValue(0);
    RunUntil([] { return false; }, 0.5f);
    Home::PopupBuyItem* popup = scene->buyItemPopup.Get();
    ASSERT_TRUE(TapWhenShown([size] { return size->btn.Get(); }, 3.0f));
    ASSERT_TRUE(RunUntil([popup] { return popup->Showed() && !popup->Transiting(); }, 3.0f));
    EXPECT_TRUE(Paused());
    const int left = SecondsLeft();
    RunUntil([] { return false; }, 4.0f);
    EXPECT_EQ(SecondsLeft(), left) << "the countdown stands still behind the popup";

    // Too few coins: the shop opens over the popup, the countdown still stands; closing the shop brings the
    // popup back, and closing that lets the stage run on.
    ASSERT_TRUE(TapWhenShown([popup] { return popup->purchaseButton.Get(); }, 3.0f));
    Zandu::UI::PanelController* shop = scene->menu->m_panelShop.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(RunUntil([shop] { return shop->Showed() && !shop->Transiting(); }, 3.0f));
    RunUntil([] { return false; }, 2.0f);
    EXPECT_EQ(SecondsLeft(), left) << "the countdown stands still behind the shop";
    ASSERT_TRUE(TapWhenShown([shop] { return static_cast<Engine::Button*>(shop->btnBack.Get()); }, 3.0f));
    ASSERT_TRUE(RunUntil([popup] { return popup->Showed() && !popup->Transiting(); }, 3.0f));
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(TapWhenShown([popup] { return static_cast<Engine::Button*>(popup->btnBack.Get()); }, 3.0f));
    ASSERT_TRUE(RunUntil([popup] { return !popup->Displayed(); }, 3.0f));
    EXPECT_FALSE(Paused());
    RunUntil([] { return false; }, 3.0f);
    EXPECT_LT(SecondsLeft(), left) << "the stage is not left paused";
    // Closing the shop and the popup without paying must leave the count where it was.
    EXPECT_EQ(size->Count()->Value(), 0);
}

} // namespace
} // namespace Gulmora::App::Testing
