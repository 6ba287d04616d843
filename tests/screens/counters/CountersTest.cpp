/*
 * Checks how the coin and lives counters follow the player's record, and how they differ from it
 * while a gain is still on its way. A counter keeps its own shown value: spends reach it at once,
 * while gains wait for AddValue calls unless it follows all changes. A pending target, set when a
 * fly-in begins, lets a counter that was hidden halfway catch up when it is enabled again. The
 * lives counter adds a countdown text and opens the hub's refill popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/counters/CounterBuilder.h"
#include "screens/counters/CurrencyView.h"
#include "screens/hub/LiveOpsUI.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// The home screen's coin and lives counters as the menu builds them, over a fresh player record, with a hub
/// whose refill popup is a plain panel.
class CountersTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Input::Install();
        Engine::Input::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        // The save collection is a singleton, so its record is set aside here and put back in
        // TearDown; otherwise these amounts would reach other tests.
        m_saved = saves->player.data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        // A plain pointer into the record owned by the save collection. It is valid until TearDown
        // swaps the record back.
        player = saves->player.data.get();
        player->coin = 100;
        player->live = 5;
        hub = Rect("Hub", {}, {540, 960})->gameObject()->AddComponent<LiveOpsUI>();
        Engine::RectTransform* refillRect = Rect("Refill", {}, {200, 200}, hub->transform());
        refill = refillRect->gameObject()->AddComponent<Zandu::UI::PanelController>();
        // Hidden from the start, so that Displayed can turn true only through the refill press.
        refillRect->gameObject()->SetActive(false);
        hub->popupRefillLive = refill;
        // Built after the record is filled, so the first showing already has 100 coins and 5
        // lives.
        coins = BuildCoinView(canvasRect, {0.5f, 0.5f}, {0, 200});
        lives = BuildLiveView(canvasRect, {0.5f, 0.5f}, {0, 0});
        Frames(1);
    }
    void TearDown() override {
        Data::SaveDataCollection::Instance()->player.data = m_saved;
        Engine::Input::Reset();
        UIFrameworkFixture::TearDown();
    }
    // A missing label gives a text that fails the comparison with a readable message, where
    // reading through it would crash.
    static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->text() : "(none)"; }
    /// A tap on the middle of `view`, through the scripted input.
    static void Tap(const CurrencyView* view) {
        const auto* rt = dynamic_cast<const Engine::RectTransform*>(view->transform());
        const auto corners = rt->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the middle of the view. The
        // null camera fits a canvas drawn straight onto the screen.
        Engine::ScriptedInput::Tap(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f));
        Frames(3);
    }

    Data::PlayerData* player = nullptr;
    LiveOpsUI* hub = nullptr;
    Zandu::UI::PanelController* refill = nullptr;
    CurrencyView* coins = nullptr;
    LiveView* lives = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_saved;
};

TEST_F(CountersTest, ASpendShowsAtOnceAndAGainWaitsForItsFlyIn) {
    EXPECT_EQ(Text(coins->m_txtValue), "100");
    player->AddCurrency(IDs::Currency::c_Coin, -50, "buy_item");
    EXPECT_EQ(coins->CurrentValue(), 50);
    EXPECT_EQ(Text(coins->m_txtValue), "50");
    // The saved amount is back at 100 while the counter stays at 50; the two differ until the gain
    // is delivered.
    player->AddCurrency(IDs::Currency::c_Coin, 50, "win");
    Frames(2);
    EXPECT_EQ(Text(coins->m_txtValue), "50") << "the fly-in brings the gain";
    // AddValue moves the shown number without touching the record: 50 + 30 + 20 = 100, which
    // matches the saved amount again.
    coins->AddValue(30);
    coins->AddValue(20);
    EXPECT_EQ(Text(coins->m_txtValue), "100");
    // A lives change never touches the coin counter, whatever it follows.
    coins->m_autoUpdate = true;
    // Takes the saved lives from 5 to 4. With following switched on, the coin counter must still
    // tell the currencies apart.
    player->AddCurrency(IDs::Currency::c_Live, -1, "play");
    EXPECT_EQ(coins->CurrentValue(), 100);
    EXPECT_EQ(lives->CurrentValue(), 4);
    // A counter that follows every change shows a gain at once.
    player->AddCurrency(IDs::Currency::c_Coin, 7, "win");
    EXPECT_EQ(Text(coins->m_txtValue), "107");
}

TEST_F(CountersTest, AddingNothingOrLessChangesTheNumberWithoutAPunch) {
    Engine::Transform* number = coins->m_txtValue->transform();
    Seconds(0.5f); // past the punch of the first showing
    coins->AddValue(0);
    coins->AddValue(-5);
    Frames(3);
    EXPECT_EQ(Text(coins->m_txtValue), "95");
    EXPECT_FLOAT_EQ(number->localScale().x, 1.0f) << "no punch";
    coins->AddValue(5);
    // A few frames in, the punch is still under way, so the scale differs from 1.
    Frames(3);
    EXPECT_NE(number->localScale().x, 1.0f) << "a gain punches the number";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(number->localScale().x, 1.0f) << "and it comes back to rest";
}

TEST_F(CountersTest, ARefreshRequestShowsTheSavedAmountAndForgetsThePendingOne) {
    player->AddCurrency(IDs::Currency::c_Coin, 25, "iap");
    // Marks 125 as the amount that a running fly-in is heading for; the counter itself still shows
    // 100.
    coins->SetProcessingValue(125);
    Zandu::EventDispatcher::Raise(Config::RefreshCurrencyViewEvent(IDs::Currency::c_Live));
    EXPECT_EQ(coins->CurrentValue(), 100) << "another currency's request";
    Zandu::EventDispatcher::Raise(Config::RefreshCurrencyViewEvent(IDs::Currency::c_Coin));
    EXPECT_EQ(coins->CurrentValue(), 125);
    // The pending target has to be cleared as well, or the next enabling would apply it again.
    EXPECT_EQ(coins->ProcessingValue(), 0);
}

TEST_F(CountersTest, ACounterEnabledAgainAfterAFlyInWasCutOffShowsWhereItWasGoing) {
    // Coins won: the fly-in takes them up with 40 of 60 landed, then the home UI hides mid-flight.
    player->AddCurrency(IDs::Currency::c_Coin, 60, "win");
    coins->SetProcessingValue(160);
    // The counter now shows 140 of a pending 160, while the record holds 160.
    coins->AddValue(40);
    coins->gameObject()->SetActive(false);
    // The record moves on to 190, but the pending target stays at 160. Enabling must therefore use
    // the target, since the record would also show the 30 that have not flown.
    player->AddCurrency(IDs::Currency::c_Coin, 30, "win"); // a later gain, not flown yet
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(coins->CurrentValue(), 160) << "the cut-off share lands; the later gain still waits for its fly-in";
    EXPECT_EQ(coins->ProcessingValue(), 0);

    // A spend while away: the counter never shows more than is saved.
    coins->SetProcessingValue(190);
    coins->gameObject()->SetActive(false);
    // The record drops from 190 to 90 while 190 is still pending, so the lower of the two, 90, is
    // shown.
    player->AddCurrency(IDs::Currency::c_Coin, -100, "buy_item");
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(coins->CurrentValue(), 90);

    // Nothing pending: enabling changes nothing, so a gain made meanwhile is left to its fly-in.
    coins->gameObject()->SetActive(false);
    // The record is at 100 and the counter at 90, with no target left from the step before.
    player->AddCurrency(IDs::Currency::c_Coin, 10, "win");
    coins->gameObject()->SetActive(true);
    EXPECT_EQ(coins->CurrentValue(), 90);

    // The same for infinite lives.
    lives->SetProcessingInfLiveDuration(600);
    // The saved duration equals the pending one, so neither limits the other and the full 600
    // seconds are taken over.
    player->liveInfDuration = 600;
    lives->gameObject()->SetActive(false);
    lives->gameObject()->SetActive(true);
    EXPECT_EQ(lives->CurInfLiveDuration(), 599) << "the saved time, less the second its countdown takes at once";
    EXPECT_EQ(lives->ProcessingInfLiveDuration(), 0);
}

TEST_F(CountersTest, FullLivesReadFullAndTakeNoPressAtFourTheCountdownRunsAndThePressOpensTheRefill) {
    EXPECT_EQ(Text(lives->m_txtTime), "Full");
    Tap(lives);
    EXPECT_FALSE(refill->Displayed()) << "5 lives: nothing to refill";

    player->AddCurrency(IDs::Currency::c_Live, -1, "play");
    // The regeneration time is set by hand here and on the later line. The counter displays the
    // saved value and doesn't count it down itself, so 125 still reads 00:02:05 after a second.
    player->liveRegenTime = 125;
    // A little over a second, so that the text has been redrawn at least once since the change.
    Seconds(1.05f);
    EXPECT_EQ(Text(lives->m_txtTime), "00:02:05");
    player->liveRegenTime = 124;
    Seconds(1.1f);
    EXPECT_EQ(Text(lives->m_txtTime), "00:02:04");
    Tap(lives);
    EXPECT_TRUE(refill->Displayed());
}

TEST_F(CountersTest, InfiniteLivesCountDownOnTheirOwnIconThenTheNumberReturns) {
    lives->SetInfDuration(3);
    EXPECT_TRUE(lives->m_iconInfinity->activeSelf());
    EXPECT_FALSE(lives->m_icon->activeSelf());
    EXPECT_FALSE(lives->m_txtValue->gameObject()->activeSelf());
    // Starts with the text already shown, so back() has an entry to compare with in the first
    // frame.
    std::vector<std::string> shown{Text(lives->m_txtTime)};
    // Watches five seconds frame by frame and notes changes of text, so the check covers the
    // sequence without depending on the exact frame of a tick.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frames(1);
        if (Text(lives->m_txtTime) != shown.back()) shown.push_back(Text(lives->m_txtTime));
    }
    // The countdown goes from one second straight to the full text; a reading of zero would appear
    // as an extra entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01", "Full"}));
    EXPECT_FALSE(lives->m_iconInfinity->activeSelf()) << "the normal icon is back";
    EXPECT_TRUE(lives->m_icon->activeSelf());
    EXPECT_TRUE(lives->m_txtValue->gameObject()->activeSelf());
}

} // namespace
} // namespace LiveOps::UI
