// The lose screen's steps and play-on, and the retry panel's lives.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/stage/RetryPanel.h"
#include "screens/stage/StageLosePanel.h"
#include "tests/screens/stage/StageScreensFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Raises losses on the fixture's flow and drives the lose panel by its own methods, mostly without
// stepping frames, so the checks rely on the panel reacting within the call.
class LoseScreenTest : public StageScreensTest {
protected:
    // Returns the same panel each time, so a reference kept from the first loss stays good for
    // later ones in the test. Raising a loss while the panel is open shows it afresh with the new
    // record.
    StageLosePanel& Lose(LoseReason reason = LoseReason::TimeOut, int coins = 12) {
        flow->loseStage->Raise(Record(false, 0, coins, reason));
        return *screens.lose;
    }
    // A missing object counts as hidden, so a false result alone does not prove that the object
    // exists.
    static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(LoseScreenTest, TheReasonAndTheCostsAreShownByLoseReasonAndInfiniteLives) {
    StageLosePanel& lose = Lose(LoseReason::TimeOut);
    EXPECT_TRUE(lose.gameObject()->activeSelf());
    EXPECT_EQ(lose.desSmall->text(), "Time's up!");
    EXPECT_EQ(lose.desBig->text(), "You ran out of time!");
    EXPECT_EQ(lose.loseDes->text(), "You will lose 1 life and 12 coins");
    EXPECT_EQ(lose.revivePrice->text(), std::to_string(scenario.revive_price));
    EXPECT_TRUE(Shown(lose.lifeItem));
    EXPECT_TRUE(Shown(lose.boxPhase0));
    EXPECT_FALSE(Shown(lose.boxPhase1));

    // With infinite lives running no life is at stake, so the sentence shrinks from "1 life and 12
    // coins" to the coins alone and the life item is hidden.
    player.data->liveInfDuration = 600;
    Lose(LoseReason::Exploded, 7);
    EXPECT_EQ(lose.desSmall->text(), "You die!");
    EXPECT_EQ(lose.desBig->text(), "You ran out of health!");
    EXPECT_EQ(lose.iconBig->sprite(), lose.bombIconBig);
    EXPECT_EQ(lose.loseDes->text(), "You will lose 7 coins");
    EXPECT_FALSE(Shown(lose.lifeItem));
}

TEST_F(LoseScreenTest, GivingUpTakesThreePressesWithAStreakAndTwoWithout) {
    std::vector<std::shared_ptr<CompleteStageParameter>> results;
    flow->completeStage->AddListener([&](const std::shared_ptr<CompleteStageParameter>& r) { results.push_back(r); });
    player.data->winStreak = 5;
    StageLosePanel& lose = Lose();
    // The height is taken on the first step, while the offer is showing, to compare with the
    // shorter warning step after Close.
    const float offerHeight = lose.popupBody->sizeDelta().y;
    const Engine::Transform* giveUpButton = lose.popupBody->Find("Give up");
    ASSERT_NE(giveUpButton, nullptr);
    // Each Close goes one step further: the streak warning (phase 1), then the cost (phase 2),
    // then the result. The result must not be raised before the third press, since raising it is
    // what ends the stage and resets the streak.
    lose.Close();
    EXPECT_EQ(lose.phase, 1);
    EXPECT_TRUE(Shown(lose.boxPhase1));
    EXPECT_EQ(lose.winStreakIcon->sprite(), lose.winStreakSprites[2]) << "a streak of 5 shows the last sprite";
    // The warning steps take a shorter popup, and Give up stays at its foot.
    EXPECT_LT(lose.popupBody->sizeDelta().y, offerHeight - 200.0f);
    const Engine::Rect body = WorldRect(lose.popupBody.Get());
    const Engine::Rect giveUp = WorldRect(giveUpButton);
    EXPECT_GT(giveUp.y, body.y);
    // Both rectangles are in world units, so the distance between their lower edges holds whatever
    // the nesting: Give up must sit above the popup's edge, but less than 60 units from it.
    EXPECT_LT(giveUp.y - body.y, 60.0f);
    lose.Close();
    EXPECT_EQ(lose.phase, 2);
    EXPECT_TRUE(Shown(lose.boxPhase2));
    EXPECT_TRUE(results.empty());
    lose.Close();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]->isWin);
    EXPECT_EQ(player.data->winStreak, 0);
    EXPECT_FALSE(lose.gameObject()->activeSelf());
    EXPECT_TRUE(screens.retry->gameObject()->activeSelf()) << "the loss opens the retry panel";

}

TEST_F(LoseScreenTest, WithoutAStreakGivingUpShowsNoStreakWarningAndTheCostStepOnlyWhenSomethingIsLost) {
    int results = 0;
    flow->completeStage->AddListener([&](const std::shared_ptr<CompleteStageParameter>&) { ++results; });
    struct Case {
        int infiniteLives, coins;
        bool costStep;
    };
    // The cost step appears when a life or coins would be lost. {0, 0} still costs a life, so it
    // takes two presses; {600, 0} costs nothing, so the first press already gives the result.
    const Case cases[] = {{0, 12, true}, {0, 0, true}, {600, 12, true}, {600, 0, false}};
    for (const Case& c : cases) {
        player.data->winStreak = 0;
        player.data->liveInfDuration = c.infiniteLives;
        // The listener stays attached for the whole test, so the count is reset for each case.
        results = 0;
        StageLosePanel& lose = Lose(LoseReason::TimeOut, c.coins);
        lose.Close();
        EXPECT_FALSE(Shown(lose.boxPhase1)) << "no streak to lose: " << c.infiniteLives << " " << c.coins;
        if (c.costStep) {
            EXPECT_TRUE(Shown(lose.boxPhase2)) << c.infiniteLives << " " << c.coins;
            EXPECT_EQ(results, 0);
            lose.Close();
        }
        EXPECT_EQ(results, 1) << c.infiniteLives << " " << c.coins;
        EXPECT_FALSE(lose.gameObject()->activeSelf());
    }
}

TEST_F(LoseScreenTest, PlayingOnForCoinsAddsTheBonusTimeOrOpensTheShopWhenShort) {
    scenario.revive_price = 300;
    scenario.revive_bonus_time = 45;
    StageLosePanel& lose = Lose();
    lose.PlayOn();
    // The fixture starts with 1000 coins, so a price of 300 leaves 700. The loss left 0 seconds,
    // so the timer then reads exactly the 45 bonus seconds.
    EXPECT_EQ(player.data->coin, 700);
    EXPECT_EQ(flow->stageTimer->Value(), 45);
    EXPECT_FALSE(lose.gameObject()->activeSelf());
    EXPECT_EQ(shopOpened, 0);

    // One coin short of 300: the shop opens on top, nothing is charged, and the lose screen stays
    // so that the player can try again.
    player.data->coin = 299;
    Lose();
    lose.PlayOn();
    EXPECT_EQ(shopOpened, 1);
    EXPECT_EQ(player.data->coin, 299);
    EXPECT_EQ(flow->stageTimer->Value(), 0);
    EXPECT_TRUE(lose.gameObject()->activeSelf());
}

TEST_F(LoseScreenTest, ThePlayOnAdGrantsOncePerPressAndHidesAtTheDailyLimit) {
    scenario.revive_bonus_time = 30;
    StageLosePanel& lose = Lose();
    Zandu::UI::JustButton& ad = *lose.playOnRwad;
    EXPECT_TRUE(ad.gameObject()->activeSelf());
    ad.onClick.Invoke();
    EXPECT_FALSE(ad.Enabled());
    // Neither a second press on the disabled button nor a direct call may ask for another ad while
    // the first is pending, which is why a single placement is expected.
    ad.onClick.Invoke();
    lose.PlayOnRWAds();
    EXPECT_EQ(adPlacements, std::vector<std::string>{"RW_PlayOn"});
    AnswerAd(true);
    EXPECT_EQ(player.data->rwAdReviveCount, 1);
    EXPECT_EQ(flow->stageTimer->Value(), 30);
    EXPECT_FALSE(lose.gameObject()->activeSelf());

    // A skipped ad changes nothing.
    Lose();
    lose.PlayOnRWAds();
    // An ad that was not earned must enable the button again, or the player could not retry it.
    AnswerAd(false);
    EXPECT_EQ(player.data->rwAdReviveCount, 1);
    EXPECT_TRUE(lose.gameObject()->activeSelf());
    EXPECT_TRUE(ad.Enabled());

    // One ad has been granted so far, so a daily limit of 1 is reached and the button hides. The
    // limit then goes up to 5 so that the enable switch alone is what hides it in the last check.
    scenario.revive_rwad_litmit_daily = 1;
    Lose();
    EXPECT_FALSE(ad.gameObject()->activeSelf());
    scenario.revive_rwad_litmit_daily = 5;
    scenario.revive_rwad_enable = 0;
    Lose();
    EXPECT_FALSE(ad.gameObject()->activeSelf());
}

TEST_F(LoseScreenTest, RetryNeedsALifeOrInfiniteLivesAndNeverTakesLivesBelowZero) {
    struct Case {
        int lives, infinite;
        bool retried;
        int livesAfter, refills;
    };
    // A retry costs one life (1 to 0, 3 to 2) unless infinite lives run, when 0 stays 0 and 4
    // stays 4. With neither, no retry is raised, the refill opens once and the panel stays.
    const Case cases[] = {{1, 0, true, 0, 0}, {3, 0, true, 2, 0}, {0, 0, false, 0, 1}, {0, 600, true, 0, 0}, {4, 600, true, 4, 0}};
    for (const Case& c : cases) {
        int retries = 0;
        // The listener holds a reference to this pass's own counter, so it is removed at the end
        // of the pass; left attached, the next retry would write to a variable that no longer
        // exists.
        const int token = screens.retry->retryStage->AddListener([&](const std::shared_ptr<LoadStageParameter>&) { ++retries; });
        refillOpened = 0;
        player.data->live = c.lives;
        player.data->liveInfDuration = c.infinite;
        auto request = std::make_shared<LoadStageParameter>();
        // Opening the panel must clear this count in the request it is given, hence a start value
        // other than 0.
        request->powerSpawnUpCount = 2;
        screens.retry->OpenPanel(0, 0, request);
        EXPECT_EQ(request->powerSpawnUpCount, 0);
        screens.retry->Retry();
        EXPECT_EQ(retries, c.retried ? 1 : 0) << c.lives << " " << c.infinite;
        EXPECT_EQ(player.data->live, c.livesAfter) << c.lives << " " << c.infinite;
        EXPECT_EQ(refillOpened, c.refills) << c.lives << " " << c.infinite;
        EXPECT_EQ(screens.retry->gameObject()->activeSelf(), !c.retried);
        screens.retry->retryStage->RemoveListener(token);
    }
    // Going home with no lives left must leave 0, not -1.
    player.data->live = 0;
    player.data->liveInfDuration = 0;
    screens.retry->OpenPanel(0, 0, std::make_shared<LoadStageParameter>());
    screens.retry->GoHome();
    EXPECT_EQ(player.data->live, 0);
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace Quenza::Gulmora::Testing
