// The reward popups as built for the hub: the chest the player taps open, its doubling ad, the plain reveal,
// and the hand-over of what was shown to the fly-ins; frames of 1/60 s.

#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/rewards/RewardPopupsBuilder.h"
#include "screens/rewards/RewardView.h"
#include "tests/screens/rewards/RewardsFixture.h"

namespace LiveOps::UI::Testing {
namespace {

using Config::RewardConfig;

// The tests share one chest popup through m_chest and reopen it, so state left over from an
// earlier opening would show up in a later check.
class RewardPopupsTest : public RewardsTest {
protected:
    /// A chest popup pushed on the hub with `rewards`, doubling offered; ads answered by the test.
    PopupRewardChest* OpenChest(const std::vector<RewardConfig>& rewards, float autoOpenAfter = 0.0f) {
        // Built on the first call only; later calls in the same test push the same popup again.
        if (!m_chest) {
            m_chest = BuildPopupRewardChest(hub->transform(), "PopupChest", "default", autoOpenAfter);
            // This ad only notes its placement and keeps the callback. The popup stays waiting
            // until the test calls pendingAd with true or false.
            m_chest->showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
                ads.push_back(placement);
                pendingAd = std::move(done);
            };
        }
        // Set on every call, since a reused popup would otherwise keep the countdown given when it
        // was built.
        m_chest->m_autoOpenAfter = autoOpenAfter;
        PopupRewardChest* popup = hub->PushPanelToTop(m_chest, false);
        popup->Init(rewards, true, "level_chest");
        // Keeps the effect manager the last sibling after each push as well, so the icons fly
        // above the popup.
        fx->transform()->SetAsLastSibling();
        return popup;
    }
    /// Opens the closed chest and waits for the offer (or the done state).
    bool TapOpenAndReveal(PopupRewardChest* popup) {
        // Back on a closed chest acts as the opening tap. Both conditions are needed afterwards:
        // Opened() turns true while the popup is still locked for the reveal.
        popup->Back();
        return RunUntil([popup] { return popup->Opened() && !popup->IsLocked(); }, 10.0f);
    }
    // The texts come in the order of ShownViews(), so comparing them checks the number and order
    // of the rewards too.
    static std::vector<std::string> Values(const RewardPopupBase* popup) {
        std::vector<std::string> values;
        for (const RewardView* view : popup->ShownViews()) values.push_back(view->m_txtValue->text());
        return values;
    }
    static bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    /// Waits until `popup` has hidden and what it handed over has flown.
    bool UntilClosed(const RewardPopupBase* popup) {
        // An empty panel stack is not enough: the popup must also be inactive and the icons
        // landed, or a check of the shown coins would come too early.
        return RunUntil([this, popup] { return Top() == nullptr && !Shown(popup) && Idle(); }, 10.0f);
    }

    // Placements of the ads asked for, in order; its size tells how many ads were started.
    std::vector<std::string> ads;
    // Callback of the latest ad; the test calls it to answer.
    std::function<void(bool)> pendingAd;

private:
    Engine::Ref<PopupRewardChest> m_chest;
};

TEST_F(RewardPopupsTest, TheChestOpensOnItsLidEventIgnoresBackMeanwhileAndOffersTheDoubling) {
    PopupRewardChest* popup = OpenChest({RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 100)});
    Frames(30);
    EXPECT_TRUE(popup->IsLocked());
    EXPECT_EQ(popup->m_txtTapToOpen->text(), "Tap to open");
    popup->Back();
    EXPECT_TRUE(popup->Opening());
    EXPECT_TRUE(popup->ShownViews().empty()) << "the rewards wait for the lid";
    // Five presses three frames apart span 15 frames, a quarter of a second, all before the lid
    // event. None may close the popup.
    for (int i = 0; i < 5; ++i) {
        popup->Back();
        Frames(3);
    }
    EXPECT_EQ(Top(), popup) << "back presses during the open animation are ignored";
    ASSERT_TRUE(RunUntil([popup] { return popup->Opened(); }, 3.0f));
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"x100"}));
    EXPECT_TRUE(popup->IsLocked()) << "locked while revealing";
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsLocked(); }, 10.0f));
    EXPECT_TRUE(Shown(popup->m_btnX2Reward.Get()));
    EXPECT_TRUE(Shown(popup->m_btnSkipX2.Get()));
    // While the offer stands, the skip button takes the place of the back button.
    EXPECT_FALSE(Shown(popup->btnBack.Get()));
    EXPECT_FALSE(Shown(popup->m_txtTapToOpen.Get()));

    popup->m_btnSkipX2->onClick.Invoke();
    ASSERT_TRUE(UntilClosed(popup)) << "skip closes the opened chest";
}

TEST_F(RewardPopupsTest, TheChestOpensByItselfOnlyWithAPositiveCountdown) {
    struct Case {
        float autoOpenAfter;
        float wait;
        bool opening;
    };
    // The zero case waits 5 s to show that no countdown runs. The 2 s countdown is bracketed from
    // both sides: 108 frames (1.8 s) leave the chest closed, 132 frames (2.2 s) find it opening.
    const Case cases[] = {{0.0f, 5.0f, false}, {2.0f, 1.8f, false}, {2.0f, 2.2f, true}};
    for (const Case& c : cases) {
        PopupRewardChest* popup = OpenChest({RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 10)}, c.autoOpenAfter);
        Frames(static_cast<int>(c.wait * 60.0f));
        EXPECT_EQ(popup->Opening() || popup->Opened(), c.opening) << c.autoOpenAfter << " after " << c.wait;
        // In the last case the chest is already on its way open, so only the wait matters there.
        ASSERT_TRUE(TapOpenAndReveal(popup));
        // Pops the popup with its offer unanswered, leaving the next case a closed chest to push.
        hub->PopAllPanels();
        ASSERT_TRUE(UntilClosed(popup));
    }
}

TEST_F(RewardPopupsTest, TheDoublingGrantsACopyOnceForAnAdWatchedToTheEnd) {
    struct Case {
        const char* what;
        std::vector<bool> answers; // the ads' answers, one press each
        int coinsGained;           // over the 100 granted before the popup
        const char* shown;
    };
    // A refused ad leaves the offer usable, so false then true still ends at x200; a single false
    // stays at x100.
    const Case cases[] = {
        {"watched", {true}, 100, "x200"},
        {"closed early, then watched", {false, true}, 100, "x200"},
        {"closed early", {false}, 0, "x100"},
    };
    for (const Case& c : cases) {
        ads.clear();
        player->coin = 100; // granted by the opener
        // The counter starts at 0 while the record holds 100, so the final shown amount comes from
        // the fly-in alone.
        coins->SetValue(0);
        const std::vector<RewardConfig> row = {RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 100)};
        PopupRewardChest* popup = OpenChest(row);
        ASSERT_TRUE(TapOpenAndReveal(popup)) << c.what;
        for (bool earned : c.answers) {
            popup->m_btnX2Reward->onClick.Invoke();
            // The button is not interactable until the answer arrives, so this press must not ask
            // for another ad. With the answers false and true, ads ends with two entries, not
            // four.
            popup->m_btnX2Reward->onClick.Invoke(); // a double press while the ad runs
            EXPECT_FALSE(popup->m_btnX2Reward->IsInteractable()) << c.what;
            pendingAd(earned);
        }
        EXPECT_EQ(ads, std::vector<std::string>(c.answers.size(), "level_chest")) << c.what << ": one ad per press";
        EXPECT_EQ(player->coin, 100 + c.coinsGained) << c.what;
        EXPECT_EQ(Values(popup), (std::vector<std::string>{c.shown})) << c.what;
        // The popup doubles its own copy: its view says x200 while this row still holds 100.
        EXPECT_FLOAT_EQ(row[0].rwValue, 100.0f) << c.what << ": the caller's list is never changed";
        const bool doubled = c.coinsGained > 0;
        EXPECT_EQ(Shown(popup->btnBack.Get()), doubled) << c.what;
        EXPECT_EQ(Shown(popup->m_btnX2Reward.Get()), !doubled) << c.what << ": the offer stays until an ad is watched";
        // Back closes the popup in every case, even with the offer still standing after an ad
        // closed early.
        popup->Back();
        ASSERT_TRUE(UntilClosed(popup)) << c.what;
        EXPECT_EQ(coins->shown, player->coin) << c.what << ": the shown coins fly in, doubled or not";
    }
}

TEST_F(RewardPopupsTest, ASecondOpeningShowsAndFliesOnlyItsOwnRewardsAndSkinsGetNoView) {
    PopupRewardChest* popup = OpenChest({RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 50),
                                         RewardConfig(IDs::RwType::r_Booster, IDs::b_Size, 1),
                                         RewardConfig(IDs::RwType::r_Booster, IDs::b_Magnet, 2)});
    ASSERT_TRUE(TapOpenAndReveal(popup));
    EXPECT_EQ(popup->ShownViews().size(), 3u);
    hub->PopAllPanels();
    ASSERT_TRUE(UntilClosed(popup));

    // The record is set to 30 and the counter to 0, so any of the first opening's 50 coins flying
    // again would push the counter past 30.
    player->coin = 30;
    coins->SetValue(0);
    popup = OpenChest({RewardConfig(IDs::RwType::r_Skin, 2, 1), RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 30)});
    ASSERT_TRUE(TapOpenAndReveal(popup));
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"x30"})) << "the skin has no view; the old views stay hidden";
    popup->m_btnSkipX2->onClick.Invoke();
    ASSERT_TRUE(UntilClosed(popup));
    EXPECT_EQ(coins->shown, 30);

    // Skins only: nothing to spread, yet the popup still rests a second before it takes a tap.
    popup = OpenChest({RewardConfig(IDs::RwType::r_Skin, 2, 1)});
    popup->Back();
    ASSERT_TRUE(RunUntil([popup] { return popup->Opened(); }, 3.0f));
    EXPECT_TRUE(popup->ShownViews().empty());
    // Counted from the frame the chest opened: 50 frames (about 0.83 s) are still inside the
    // second's rest, and 70 in all (about 1.17 s) are past it.
    Frames(50);
    EXPECT_TRUE(popup->IsLocked());
    Frames(20);
    EXPECT_FALSE(popup->IsLocked());
}

TEST_F(RewardPopupsTest, ThePlainRevealIsLockedUntilItEndsAndItsCoinsFlyWhenClosed) {
    PopupReward* popup = BuildPopupReward(hub->transform());
    fx->transform()->SetAsLastSibling();
    player->coin = 250;
    coins->SetValue(0);
    // Initialised while hidden: the reveal starts once it shows.
    popup->Init({RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, 250), RewardConfig(IDs::RwType::r_InfLiveDuration, 0, 3600)});
    Engine::Ref<PopupReward> ref(popup);
    ASSERT_EQ(hub->PushPanelToTop(ref, false), popup);
    Frames(5);
    // Each kind of reward has its own format: an amount of 250 reads x250, while a duration of
    // 3600 seconds reads 1h.
    EXPECT_EQ(Values(popup), (std::vector<std::string>{"x250", "1h"}));
    EXPECT_FALSE(Shown(popup->m_txtTapToOpen.Get()));
    popup->Back();
    Frames(5);
    EXPECT_EQ(Top(), popup) << "locked while revealing";
    ASSERT_TRUE(RunUntil([popup] { return !popup->IsLocked(); }, 10.0f));
    EXPECT_EQ(popup->m_txtTapToOpen->text(), "Tap to continue");
    popup->Back();
    ASSERT_TRUE(UntilClosed(popup));
    // Only the 250 coins reach this counter; the timed lives add nothing to it.
    EXPECT_EQ(coins->shown, 250);
}

} // namespace
} // namespace LiveOps::UI::Testing
