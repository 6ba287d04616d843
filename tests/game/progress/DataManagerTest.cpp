/*
 * Drives the progress manager through the events the game raises and checks the player, quest,
 * reward and competition records it changes. Results, button presses and stock variables go in
 * through raised events or set values; the records are read directly or, after Restart, as they
 * came back from the save. Expectations after a Restart therefore prove that something was
 * written, not merely changed in memory. Many tests let time run first because two real saves must
 * lie some time apart.
 */
#include "game/progress/DataManager.h"
#include "sdk/attribution/Attribution.h"

#include <gtest/gtest.h>

#include "tests/game/progress/ProgressFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::IDs;
using StageStarsEntry = LiveOps::Data::PlayerData::StageStarsEntry;
using TaskType = IDs::TaskType;

using StarTable = std::vector<std::pair<int32_t, int32_t>>;

// Gives a braced list its type, and its call parentheses keep the commas from splitting the
// arguments of EXPECT_EQ.
StarTable Stars(StarTable entries) { return entries; }

std::vector<StageStarsEntry> Entries(const StarTable& table) {
    std::vector<StageStarsEntry> out;
    for (const auto& [stage, stars] : table) out.emplace_back(stage, stars);
    return out;
}

class DataManagerTest : public ProgressTest {
protected:
    // Copies the stars out of the record now in memory; they are the stored ones only after a
    // Restart. The comparison is between vectors, so the order of the stages counts too.
    StarTable StarsSaved() {
        StarTable out;
        for (const auto& entry : Player().stageStars) out.emplace_back(entry.k, entry.v);
        return out;
    }
    // Returns the progress of the first daily task of this type, or -1 when there is none, so a
    // missing task is not mistaken for one at zero.
    int32_t Progress(TaskType type) {
        for (const auto& task : Collection().quest.data->dailyQuest.tasks)
            if (task.taskType == type) return task.progress;
        return -1;
    }
};

TEST_F(DataManagerTest, WonAndLostStagesAreSavedAtOnceAndReadBackAfterARestart) {
    Run(1.0f);
    completeStage->Raise(Result(true, 1, 45)); // half the time left: 2 stars
    Restart();
    EXPECT_EQ(Player().stage, 1);
    EXPECT_EQ(StarsSaved(), Stars({{1, 2}}));
    // A stage lasts 90 seconds and the record keeps the time used, so 45 left gives 45. The extra
    // parentheses protect the commas inside the braces from the macro.
    EXPECT_EQ(Player().levelFinishTimes, (std::vector<int32_t>{45}));

    Run(1.0f);
    // A lost stage carries the index of the stage completed before it, so losing stage 2 comes
    // with index 1 and must not touch the stars of stage 1.
    completeStage->Raise(Result(false, 1, 0)); // lost stage 2 with no time left
    Restart();
    EXPECT_EQ(Player().stage, 1);
    EXPECT_EQ(StarsSaved(), Stars({{1, 2}}));
    // A loss adds its time as well: 90 - 0 = 90.
    EXPECT_EQ(Player().levelFinishTimes, (std::vector<int32_t>{45, 90}));

    Run(1.0f);
    completeStage->Raise(Result(true, 2, 80));
    Restart();
    EXPECT_EQ(Player().stage, 2);
    // The level is one more than the last stage completed.
    EXPECT_EQ(Player().Level(), 3);
    EXPECT_EQ(StarsSaved(), Stars({{1, 2}, {2, 3}}));
}

TEST_F(DataManagerTest, OnlyAWinOfTheStageReachedMovesTheStageAndAReplayKeepsTheBetterStars) {
    struct Case {
        const char* what;
        bool won;
        int32_t stage;       // the record's index
        int32_t secondsLeft; // of 90
        int32_t stageAfter;
        StarTable starsAfter;
    };
    // The save before each case: stage 3 reached, stars 3, 1, 2.
    const Case cases[] = {
        {"a loss keeps the stars of the stage before", false, 3, 80, 3, Stars({{1, 3}, {2, 1}, {3, 2}})},
        {"a loss of an earlier stage", false, 1, 0, 3, Stars({{1, 3}, {2, 1}, {3, 2}})},
        {"a win of the stage reached", true, 4, 10, 4, Stars({{1, 3}, {2, 1}, {3, 2}, {4, 1}})},
        {"a better replay", true, 2, 80, 3, Stars({{1, 3}, {2, 3}, {3, 2}})},
        {"a worse replay", true, 1, 0, 3, Stars({{1, 3}, {2, 1}, {3, 2}})},
    };
    // The same save is restored before each case. Stage 4 is the next after 3, so that win moves
    // the stage; wins of 2 and 1 are replays. With 80 seconds left stage 2 rises from 1 star to 3,
    // while stage 1 with none left keeps its 3. The loss at index 3 also has 80 seconds left, yet
    // its 2 stars stay.
    for (const Case& c : cases) {
        Player().stage = 3;
        Player().stageStars = Entries({{1, 3}, {2, 1}, {3, 2}});
        completeStage->Raise(Result(c.won, c.stage, c.secondsLeft));
        EXPECT_EQ(Player().stage, c.stageAfter) << c.what;
        EXPECT_EQ(StarsSaved(), c.starsAfter) << c.what;
    }

    // A first stage lost on a fresh save adds no entry for a stage 0.
    Player().stage = 0;
    Player().stageStars.clear();
    completeStage->Raise(Result(false, 0, 0));
    EXPECT_TRUE(Player().stageStars.empty());
    EXPECT_EQ(Player().stage, 0);

    // A developer level is not the player's stage.
    auto custom = Result(true, 1, 80);
    // Apart from this parameter the result is an ordinary win of stage 1 with three-star time,
    // which would otherwise move the stage from 0 to 1.
    custom->loadStageParameter->customLoadParameter = "12";
    completeStage->Raise(custom);
    EXPECT_EQ(Player().stage, 0);
    EXPECT_TRUE(Player().stageStars.empty());
}

TEST_F(DataManagerTest, AWinFeedsTheMetaGameAndALossEndsTheStreaks) {
    SetLevel(50);
    Player().stageStars = {};
    Run(1.0f); // past the guard between two real saves
    auto& competition = Collection().competition;
    auto& record = *competition.data;
    competition.LoadRace();
    // The race round is filled in by hand, with a fixed seed and an end later than its start,
    // which is now. It is thus running when the win arrives and can take a point.
    record.race.round = LiveOps::Data::RaceRoundData{};
    record.race.round.id = 1;
    record.race.round.goal = LiveOps::Data::CompetitionModel::RACE_ROUND_GOALS[0];
    record.race.round.randomSeed = 11;
    record.race.round.avrTimePerLvl = 60;
    record.race.round.startAt = LiveOps::Data::ModelSupport::LocalNowTimestamp();
    record.race.round.endAt = record.race.round.startAt + 14400;
    record.race.round.SetState(LiveOps::Data::RaceRoundData::State_::Racing);
    competition.CreateWeeklyContest();
    competition.LoadWinStreakRace(0);
    competition.StartNewWinStreakRace();
    auto task = [](int32_t id, TaskType type) {
        LiveOps::Data::TaskData t;
        t.id = id;
        t.taskType = type;
        // The target lies far above the highest count reached here, 41, so no task completes and
        // its progress can be read as a plain sum.
        t.targetNumber = 1000;
        t.point = 10;
        return t;
    };
    Collection().quest.data->dailyQuest.tasks = {task(1, TaskType::Task_Win), task(2, TaskType::Task_Win_Continuously),
                                                 task(3, TaskType::Task_Collect_Item), task(4, TaskType::Task_Revive)};
    // The current item and the piggy bank are read before the win, so the checks below measure the
    // change and do not depend on the starting values.
    const int32_t item = Collection().quest.data->collection.itemIdx;
    const int32_t piggy = Collection().reward.data->piggy.value;

    // Sixty seconds left of 90 is a time of 30, which shows up in the last check of this test.
    auto win = Result(true, 50, 60);
    win->eatenItemsCount = 37;
    win->reviveCount = 2;
    win->specialItemCount = 5;
    win->coinCollected = 25;
    const int32_t coins = Player().coin;
    completeStage->Raise(win);
    EXPECT_EQ(Player().stage, 50);
    EXPECT_EQ(Player().coin, coins + 25) << "a win's coins are paid with its result";
    EXPECT_EQ(Collection().reward.data->piggy.value, piggy + DataManager::PiggyBankPerWin);
    EXPECT_EQ(record.race.round.score, 1);
    EXPECT_EQ(record.weeklyContest.score, 1);
    EXPECT_EQ(record.winStreakRace.score, 1);
    EXPECT_EQ(Progress(TaskType::Task_Win), 1);
    EXPECT_EQ(Progress(TaskType::Task_Win_Continuously), 1);
    EXPECT_EQ(Progress(TaskType::Task_Collect_Item), 37);
    EXPECT_EQ(Progress(TaskType::Task_Revive), 2);
    EXPECT_EQ(Collection().quest.data->collection.CountItem(item), 5);

    Engine::PlayerLoop::Step(0.25f);
    auto loss = Result(false, 50, 0);
    loss->eatenItemsCount = 4; // a loss counts what it carries, too
    loss->coinCollected = 9;
    completeStage->Raise(loss);
    EXPECT_EQ(Player().stage, 50);
    EXPECT_EQ(Player().coin, coins + 25) << "a loss pays nothing";
    EXPECT_EQ(Collection().reward.data->piggy.value, piggy + DataManager::PiggyBankPerWin);
    EXPECT_EQ(record.race.round.score, 1);
    EXPECT_EQ(record.weeklyContest.score, 1);
    // The loss ends the win streak race, while the race round and the weekly contest merely gain
    // no point.
    EXPECT_EQ(record.winStreakRace.State(), LiveOps::Data::WinStreakRaceData::State_::Finished);
    EXPECT_EQ(Progress(TaskType::Task_Win), 1);
    // The task for wins in a row falls back to 0, but the plain win count keeps its 1.
    EXPECT_EQ(Progress(TaskType::Task_Win_Continuously), 0);
    // 37 from the win and 4 from the loss.
    EXPECT_EQ(Progress(TaskType::Task_Collect_Item), 41);

    // Everything above was saved with the result, without a further save.
    Restart();
    EXPECT_EQ(Player().coin, coins + 25);
    EXPECT_EQ(Collection().reward.data->piggy.value, piggy + DataManager::PiggyBankPerWin);
    EXPECT_EQ(Collection().competition.data->weeklyContest.score, 1);
    EXPECT_EQ(Progress(TaskType::Task_Collect_Item), 41);
    EXPECT_EQ(Player().levelFinishTimes, (std::vector<int32_t>{30, 90}));
}

TEST_F(DataManagerTest, WhileAStageIsPlayedAPauseDoesNotSaveAndALossAsksForADelayedSave) {
    Run(1.0f);
    // Raising the event without a result means entering a stage; raising it with one, as further
    // down, means coming back. That decides whether a pause saves.
    enterGameplay->Raise(nullptr); // a stage is entered
    Player().coin = 321;
    Engine::PlayerLoop::SetPaused(true);
    Engine::PlayerLoop::SetPaused(false);
    Restart();
    // The coins were changed in memory only: the pause came during play, so the Restart brings
    // back the older amount.
    EXPECT_NE(Player().coin, 321);

    Run(1.0f);
    enterGameplay->Raise(Result(true, 1, 10)); // back home
    Player().coin = 321;
    Engine::PlayerLoop::SetPaused(true);
    Engine::PlayerLoop::SetPaused(false);
    Restart();
    EXPECT_EQ(Player().coin, 321);

    Run(1.0f);
    Player().coin = 654;
    loseStage->Raise(Result(false, 0, 0));
    Run(1.0f);
    EXPECT_GT(manager->saveCountdown(), 0.0f); // armed, not written yet
    // The whole delay runs on top of the second already spent, so the countdown must have ended
    // and the save been written.
    Run(static_cast<float>(manager->saveDelay()));
    Restart();
    EXPECT_EQ(Player().coin, 654);
}

TEST_F(DataManagerTest, StageButtonsAndBoosterUsesReachThePlayerAndTheQuests) {
    SetLevel(30);
    auto task = [](int32_t id, TaskType type, int32_t target) {
        LiveOps::Data::TaskData t;
        t.id = id;
        t.taskType = type;
        t.targetId = target;
        t.targetNumber = 10;
        return t;
    };
    // A use counts only for the task whose target is the item used: the press on navigation moves
    // the first task and leaves the freeze task at 0.
    Collection().quest.data->dailyQuest.tasks = {task(1, TaskType::Task_Use_Booster, IDs::b_Navigation),
                                                 task(2, TaskType::Task_Use_Booster, IDs::b_Freeze),
                                                 task(3, TaskType::Task_Use_PowerUp, IDs::p_Time)};
    manager->m_activeBoosterSE->Raise(2); // the third button is navigation
    // An index outside the buttons is ignored; the counts checked below stay as the first press
    // left them.
    manager->m_activeBoosterSE->Raise(7); // no such button
    manager->m_activePowerUpSE->Raise(1);
    const auto& tasks = Collection().quest.data->dailyQuest.tasks;
    EXPECT_EQ(tasks[0].progress, 1);
    EXPECT_EQ(tasks[1].progress, 0);
    EXPECT_EQ(tasks[2].progress, 1);

    // Here the stock variables are the source: setting one writes the player's own stock of that
    // item, and navigation stays at 0.
    manager->m_freezeBoosterCount->SetValue(4);
    manager->m_timePowerUpCount->SetValue(2);
    EXPECT_EQ(Player().GetBooster(IDs::Booster::b_Freeze), 4);
    EXPECT_EQ(Player().GetBooster(IDs::Booster::b_Navigation), 0);
    EXPECT_EQ(Player().GetPowerUp(IDs::PowerUp::p_Time), 2);
}

TEST_F(DataManagerTest, CoinGainsCountForTheQuestAndClaimedItemsReachTheStockVariables) {
    SetLevel(30);
    LiveOps::Data::TaskData earn;
    earn.id = 1;
    earn.taskType = TaskType::Task_Earn_Coin;
    earn.targetNumber = 1000;
    Collection().quest.data->dailyQuest.tasks = {earn};
    // Of these three changes just the gain of 50 coins counts; the -20 is not subtracted, so the
    // progress is 50 and not 30.
    Player().AddCurrency(IDs::Currency::c_Coin, 50, "win");
    Player().AddCurrency(IDs::Currency::c_Coin, -20, "buy_item"); // spending counts for nothing
    Player().AddCurrency(IDs::Currency::c_Live, 1, "daily_bonus"); // nor do other currencies
    EXPECT_EQ(Progress(TaskType::Task_Earn_Coin), 50);

    // A claimed booster or power-up shows on its variable; a booster changed any other way does not.
    using LiveOps::Config::RewardConfig;
    Collection().reward.ClaimRewards("iap", {RewardConfig(IDs::RwType::r_Booster, IDs::b_Magnet, 3),
                                             RewardConfig(IDs::RwType::r_PowerUp, IDs::p_Exp, 2)});
    EXPECT_EQ(manager->m_magnetBoosterCount->Value(), Player().GetBooster(IDs::Booster::b_Magnet));
    EXPECT_EQ(manager->m_expPowerUpCount->Value(), Player().GetPowerUp(IDs::PowerUp::p_Exp));
    // Rules out that the equality above holds merely because both sides are zero.
    EXPECT_GE(manager->m_magnetBoosterCount->Value(), 3);
    // The variable is read first, because the next call raises the player's stock by 4 and the
    // variable must not follow.
    const int32_t size = manager->m_sizeBoosterCount->Value();
    Player().AddBooster(IDs::Booster::b_Size, 4, "play");
    EXPECT_EQ(manager->m_sizeBoosterCount->Value(), size);
    Player().AddPowerUp(IDs::PowerUp::p_Time, 5, "play"); // every power-up change shows
    EXPECT_EQ(manager->m_timePowerUpCount->Value(), Player().GetPowerUp(IDs::PowerUp::p_Time));
}

TEST_F(DataManagerTest, SegmentationSortsThePlayerByDaysWithoutAPurchaseAndByCampaign) {
    struct Case {
        int32_t noIAPDays;
        int32_t days;
        bool bought;
        int32_t group;
    };
    // Default settings: 2 days without a purchase for a buyer, 3 active days for one who never bought.
    const Case cases[] = {
        {3, 1, true, 1}, {2, 1, true, 0}, {1, 4, false, 1}, {1, 3, false, 0}, {9, 1, true, 1}, {8, 1, true, 1},
    };
    auto& session = *Collection().session->data;
    // More than one session in total keeps the campaign rule out of these cases; that rule is for
    // the very first session.
    session.SessionsTotal() = 5;
    session.SessionsDaily() = 2; // not the day's first: the day's counters stay
    for (const Case& c : cases) {
        Player().curUserAttributionGroupIdx = 0;
        Player().noIAPDays = c.noIAPDays;
        session.days = c.days;
        Player().iapPacksBought.clear();
        if (c.bought) Player().iapPacksBought.push_back(7);
        manager->SegmentUser();
        EXPECT_EQ(Player().curUserAttributionGroupIdx, c.group) << c.noIAPDays << "/" << c.days << "/" << c.bought;
    }

    // The remote settings handed in move the thresholds.
    manager->userSegmentSettings = [] { return UserSegmentSettings{5, 10}; };
    // The buyer's limit is now 5 and the other 10: 3 days no longer move a buyer but 6 do, and 4
    // active days no longer move a non-buyer but 11 do.
    for (const Case& c : {Case{3, 1, true, 0}, Case{6, 1, true, 1}, Case{1, 4, false, 0}, Case{1, 11, false, 1}}) {
        Player().curUserAttributionGroupIdx = 0;
        Player().noIAPDays = c.noIAPDays;
        session.days = c.days;
        Player().iapPacksBought.clear();
        if (c.bought) Player().iapPacksBought.push_back(7);
        manager->SegmentUser();
        EXPECT_EQ(Player().curUserAttributionGroupIdx, c.group) << c.noIAPDays << "/" << c.days << "/" << c.bought;
    }

    // The day's first session counts a day and starts the rewarded-ad limits again.
    session.SessionsDaily() = 1;
    Player().noIAPDays = 0;
    // Set above zero so that the reset by the day's first session can be seen.
    Player().rwAdReviveCount = 3;
    manager->SegmentUser();
    EXPECT_EQ(Player().noIAPDays, 1);
    EXPECT_EQ(Player().rwAdReviveCount, 0);

    // The very first session asks the install campaign instead.
    session.SessionsTotal() = 1;
    // A name containing "hybrid" or "blended" in either letter case gives group 0, and another
    // name gives group 1.
    for (const auto& [campaign, group] : {std::pair{"Summer_HyBrid_01", 0}, std::pair{"blended", 0}, std::pair{"search", 1}}) {
        // Group 5 is neither possible answer, so both 0 and 1 prove that the call decided.
        Player().curUserAttributionGroupIdx = 5;
        // The name is copied into the lambda through an initialiser, since C++17 does not let a
        // lambda capture a structured binding directly.
        manager->attributionCampaign = [name = campaign] { return std::optional<std::string>(name); };
        manager->SegmentUser();
        // The campaign's answer is given time to arrive through a few frames before the group is
        // checked.
        Run(0.1f);
        EXPECT_EQ(Player().curUserAttributionGroupIdx, group) << campaign;
    }
    // Without a campaign handed in, the attribution service's record of the install decides.
    manager->attributionCampaign = nullptr;
    struct Install {
        bool attributed;
        const char* campaign;
        int group;
    };
    // The campaign counts only for an attributed install: the same name gives group 0 with the
    // flag and 1 without it. An empty campaign gives 1 as well.
    for (const Install& c : {Install{true, "Spring_Blended_02", 0}, Install{true, "", 1}, Install{false, "Spring_Blended_02", 1}}) {
        Sdk::Attribution::AttributionSettings install;
        install.attributed = c.attributed;
        install.campaign = c.campaign;
        Sdk::Attribution::Attribution::SetSettings(install);
        Player().curUserAttributionGroupIdx = 5;
        manager->SegmentUser();
        Run(0.1f);
        EXPECT_EQ(Player().curUserAttributionGroupIdx, c.group) << c.attributed << " " << c.campaign;
    }
    // The install settings are static and would otherwise carry over into later tests.
    Sdk::Attribution::Attribution::Reset();
}

} // namespace
} // namespace Quenza::Gulmora::Testing
