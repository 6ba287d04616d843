// The chest buttons of the home screen: claim or info on a press, the bar's growth and its looks, and the
// fly-ins' points; the built buttons and popups on a hub, frames of 1/60 s.

#include "engine/ui/text/TextLabel.h"
#include "screens/chests/PopupChestInfo.h"
#include "screens/rewards/PopupRewardChest.h"
#include "startup/ProgressBar.h"
#include "tests/screens/rewards/RewardsFixture.h"

namespace LiveOps::UI::Testing {
namespace {

using ChestButtonTest = RewardsTest;

TEST_F(ChestButtonTest, ANotFullChestShowsItsInfoAndAFullOneGrantsAndOpensItsChestPopup) {
    Pass(3, 1); // the first level chest stands at 5
    level->Refresh();
    level->BtnShowPopup_Pressed();
    auto* info = dynamic_cast<PopupLevelChestInfo*>(Top());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Rewards().levelChestsClaimed.empty()) << "nothing granted";
    Frames(30);
    EXPECT_EQ(info->m_txtProgress->text(), "3/5");
    EXPECT_NE(info->m_txtMessage->text().find('5'), std::string::npos) << info->m_txtMessage->text();
    info->Back();
    ASSERT_TRUE(RunUntil([this] { return Top() == nullptr; }, 2.0f));

    Pass(5, 1);
    level->Refresh();
    ASSERT_TRUE(RunUntil([this] { return level->m_readyGroup->activeSelf(); }, 2.0f)) << "full: the ready look";
    const int coins = player->coin;
    level->BtnShowPopup_Pressed();
    auto* chest = dynamic_cast<PopupRewardChest*>(Top());
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest, level->m_popupRewardChest.Get());
    EXPECT_EQ(Rewards().levelChestsClaimed, (std::vector<int32_t>{5}));
    EXPECT_EQ(player->coin, coins + 100) << "granted as the chest is claimed";
    EXPECT_TRUE(chest->CanX2());
    EXPECT_EQ(chest->Placement(), "level_chest");
    // The bar drops at once to the next chest's fill (5 of 5..10), without the glow.
    EXPECT_EQ(level->MaxValue(), 10);
    EXPECT_FLOAT_EQ(level->m_progressBar->FillAmount(), 0.0f);
    EXPECT_FALSE(level->m_effect->gameObject()->activeSelf());
    EXPECT_TRUE(level->m_waitingGroup->activeSelf());
}

TEST_F(ChestButtonTest, TheBarGrowsOverItsGainAtLeastATenthOfASecondAndLooksReadyOnlyOnceFull) {
    struct Case {
        int add;        // stars brought by a fly-in onto 4 of 20
        float fill;     // where the bar ends
        float duration; // seconds it grows
    };
    const Case cases[] = {{6, 0.5f, 0.3f}, {1, 0.25f, 0.1f}, {16, 1.0f, 0.8f}};
    for (const Case& c : cases) {
        player->stageStars.clear();
        Pass(4, 1);
        star->Refresh();
        Frames(30);
        ASSERT_FLOAT_EQ(star->m_progressBar->FillAmount(), 0.2f);
        Pass(4 + c.add, 1); // saved first, as the fly-in finds it
        star->AddValue(c.add);
        EXPECT_TRUE(star->m_effect->gameObject()->activeSelf()) << "the glow plays while the bar grows";
        Frames(static_cast<int>(c.duration * 60.0f) - 2);
        EXPECT_LT(star->m_progressBar->FillAmount(), c.fill) << c.add;
        EXPECT_FALSE(star->m_readyGroup->activeSelf()) << "ready only when the growth ends";
        Frames(4);
        EXPECT_FLOAT_EQ(star->m_progressBar->FillAmount(), c.fill) << c.add;
        EXPECT_EQ(star->m_readyGroup->activeSelf(), c.fill >= 1.0f) << c.add;
        EXPECT_EQ(star->m_notif->activeSelf(), c.fill >= 1.0f) << c.add;
        if (c.fill >= 1.0f) {
            Frames(120);
            EXPECT_TRUE(star->m_effect->gameObject()->activeSelf()) << "a full chest's glow loops";
        }
    }
}

TEST_F(ChestButtonTest, PointsFlyIntoTheChestAndOneThatFillsItRefreshesFromTheSave) {
    Pass(2, 1);
    level->Refresh();
    Frames(1);
    Pass(7, 1); // past the chest's 5: the bar stops at full, never past it
    const auto entity = fx->TweenLevelChestPoint();
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->config.count, 5) << "one icon per point";
    EXPECT_EQ(level->ProcessingValue(), 7);
    ASSERT_TRUE(RunUntil([this] { return Idle(); }, 10.0f));
    EXPECT_EQ(level->ProcessingValue(), 0);
    EXPECT_EQ(level->CurrentValue(), 7);
    EXPECT_EQ(level->MaxValue(), 5) << "the chest is not claimed yet";
    ASSERT_TRUE(RunUntil([this] { return level->m_readyGroup->activeSelf(); }, 2.0f));
    EXPECT_FLOAT_EQ(level->m_progressBar->FillAmount(), 1.0f);
}

TEST_F(ChestButtonTest, PointsCutOffByADisabledManagerShowTheSavedProgressWhenItReturns) {
    Pass(1, 1);
    level->Refresh();
    star->Refresh();
    Frames(30);
    Pass(4, 3); // three more stages and eleven more stars, saved before the fly-ins
    ASSERT_NE(fx->TweenLevelChestPoint(), nullptr);
    ASSERT_NE(fx->TweenStarChestPoint(), nullptr);
    Frames(20);
    ASSERT_EQ(level->ProcessingValue(), 4) << "still in the air";
    fx->gameObject()->SetActive(false);
    fx->gameObject()->SetActive(true);
    EXPECT_FALSE(fx->Processing());
    EXPECT_EQ(level->ProcessingValue(), 0);
    EXPECT_EQ(star->ProcessingValue(), 0);
    EXPECT_EQ(level->CurrentValue(), 4);
    EXPECT_EQ(star->CurrentValue(), 12);
    ASSERT_TRUE(RunUntil([this] { return level->m_progressBar->FillAmount() >= 0.8f; }, 2.0f));
    // A later point flies on its own: the pending value left nothing behind.
    Pass(5, 3);
    const auto more = fx->TweenLevelChestPoint();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->config.count, 1);
}

} // namespace
} // namespace LiveOps::UI::Testing
