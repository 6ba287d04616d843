/*
 * Follows the five save records (session, player, reward, quest and competition) from a fresh
 * install through writing, loading, repair and import. Some tests put raw JSON into PlayerPrefs
 * under a record's key and then build a new collection, since that is when stored text is read;
 * others fill the live records, save, restart and compare the texts. The order of the models is
 * part of what is checked, because the quests depend on the session having handled a new day
 * first.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include "engine/json/Json.h"
#include "framework/runtime/TimeHelper.h"

namespace LiveOps::Data::Testing {
namespace {

using Zandu::Data::JObject::JObjectDB;

class SaveDataCollectionTest : public ModelsTest {
protected:
    // Serializes the live records, not the stored text, in the order of Models(). Two results can
    // therefore be compared entry by entry, before and after a restart.
    std::vector<std::string> RecordTexts() {
        std::vector<std::string> texts;
        for (auto* model : Collection().Models()) texts.push_back(model->Data()->ToJson());
        return texts;
    }
};

TEST_F(SaveDataCollectionTest, AFreshInstallStartsWithTheDefaultPlayerAndNewRecords) {
    const PlayerData& p = Player();
    EXPECT_EQ(p.coin, 100);
    EXPECT_EQ(p.live, 5);
    // These zero entries belong to the starting player and not to a blank PlayerData: a stored
    // record without boosters loads with an empty list, as a later test shows.
    ASSERT_EQ(p.boosters.size(), 4u);
    const IDs::Booster order[] = {IDs::Booster::b_Navigation, IDs::Booster::b_Freeze, IDs::Booster::b_Magnet,
                                  IDs::Booster::b_Size};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p.boosters[i].k, order[i]);
        EXPECT_EQ(p.boosters[i].v, 0);
    }
    ASSERT_EQ(p.powerUps.size(), 2u);
    EXPECT_EQ(p.powerUps[0].k, IDs::PowerUp::p_Exp);
    EXPECT_EQ(p.powerUps[1].k, IDs::PowerUp::p_Time);
    EXPECT_EQ(Collection().reward.data->ToJson(), RewardData{}.ToJson());
    EXPECT_EQ(Collection().quest.data->ToJson(), QuestData{}.ToJson());
    EXPECT_EQ(Collection().competition.data->ToJson(), CompetitionData{}.ToJson());
    // The keys come in the same order as the models below, with the session first.
    EXPECT_EQ(JObjectDB::GetSavedCollectionKeys(),
              (std::vector<std::string>{"SessionData", "PlayerData", "RewardData", "QuestData", "CompetitionData"}));
    ASSERT_EQ(Collection().Models().size(), 5u);
    // Compares addresses, so the list must hold this collection's own models and not copies. The
    // session is already a pointer, while the other four are members.
    const std::vector<Zandu::Data::JObject::IJObjectModel*> expected = {
        Collection().session, &Collection().player, &Collection().reward, &Collection().quest,
        &Collection().competition};
    EXPECT_EQ(Collection().Models(), expected);
}

TEST_F(SaveDataCollectionTest, RecordsWriteTheirFieldsInOrder) {
    // The parser has to keep the order of the text; one that sorts its keys would hide a change in
    // the order of the fields.
    const auto keys = [](const std::string& text) {
        std::vector<std::string> names;
        const auto document = Engine::ParseOrderedJson(text);
        for (const auto& [k, v] : document->items()) names.push_back(k);
        return names;
    };
    // Saves are read back by these names, so a renamed field would no longer find the value stored
    // under its old name.
    EXPECT_EQ(keys(PlayerData{}.ToJson()),
              (std::vector<std::string>{
                  "userName", "coin", "live", "liveInfDuration", "liveRegenTime", "unlockedSkins", "selectedSkin",
                  "boosterTutorialTriggered", "curUserAttributionGroupIdx", "noIAPDays", "rwAdEndgameCount",
                  "rwAdBoosterCount", "rwAdReviveCount", "countPlays", "sfxOn", "musicOn", "hapticOn", "noAds",
                  "interstitialAdCount", "rewardedAdCount", "stage", "winStreak", "boosters", "powerUps",
                  "stageStars", "levelFinishTimes", "rated", "iapPacksBought", "avatar", "avatarFrame"}));
    EXPECT_EQ(RewardData{}.ToJson(),
              R"({"dailyRw":{"dayClaimed":0,"days":0,"group":0},"levelChestsClaimed":[],"starChestsClaimed":[],)"
              R"("piggy":{"value":0,"cooldown":0},"onlineRw":{"lastRwIdx":0,"countdowns":[0,0,0]}})");
    EXPECT_EQ(QuestData{}.ToJson(),
              R"({"collection":{"items":[],"itemIdx":0,"milestone":1,"endTime":0,"end":false,"itemsPool":[]},)"
              R"("dailyQuest":{"tasks":[],"claimedRewards":[],"finishedTasks":[]}})");
    TaskData task;
    // The kind of task is stored as its number, here 4. Renumbering the enum would change the
    // meaning of tasks already saved.
    task.taskType = IDs::TaskType::Task_Win;
    EXPECT_EQ(Engine::JsonUtility::ToJson(task),
              R"({"id":0,"taskType":4,"targetId":0,"targetNumber":0,"point":0,"progress":0})");
}

TEST_F(SaveDataCollectionTest, AStoredPlayerIsLoadedAsStoredWithoutTheDefaults) {
    // Both texts must be in place before NewCollection, which does the loading.
    Engine::PlayerPrefs::SetString("PlayerData", R"({"coin":7,"live":2})");
    Engine::PlayerPrefs::SetString("RewardData", R"({"onlineRw":{"countdowns":[5]}})");
    NewCollection();
    EXPECT_EQ(Player().coin, 7);
    EXPECT_EQ(Player().live, 2);
    // Defaults are not mixed into a stored player: fields its text lacks stay blank instead of
    // taking the fresh install's values.
    EXPECT_TRUE(Player().boosters.empty());
    // The stored array has one element; the load keeps it and the list still has its three places,
    // the others at 0.
    EXPECT_EQ(Collection().reward.data->onlineRw.countdowns, (std::vector<int32_t>{5, 0, 0}));
}

TEST_F(SaveDataCollectionTest, AnUnreadableRecordStaysNewAndTheOthersLoad) {
    Engine::PlayerPrefs::SetString("PlayerData", R"({"coin":42})");
    // One value of the wrong type, text where a number belongs, rejects the whole quest record. It
    // then keeps its blank state, in which milestone is 1, while the player record is loaded
    // normally.
    Engine::PlayerPrefs::SetString("QuestData", R"({"collection":{"milestone":"three"}})");
    NewCollection();
    EXPECT_EQ(Player().coin, 42);
    EXPECT_EQ(Collection().quest.data->collection.milestone, 1);
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("QuestData.corrupt")); // the unreadable text is kept aside
}

TEST_F(SaveDataCollectionTest, InstanceIsOneAssetForTheRun) {
    SaveDataCollection* first = SaveDataCollection::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SaveDataCollection::Instance(), first);
    // The models reach each other through raw pointers. These must lead to members of the same
    // collection, or a reward would be paid to a player record that is not the one being saved.
    EXPECT_EQ(first->reward.playerData, &first->player);
    EXPECT_EQ(first->competition.m_rewardModel, &first->reward);
    EXPECT_EQ(first->quest.m_sessionModel, first->session);
}

TEST_F(SaveDataCollectionTest, TheSessionsNewDayRunsBeforeTheQuestsReadIt) {
    SetLevel(30);
    // A task with progress 2 acts as a marker: it keeps that value unless the tasks are drawn
    // again.
    Collection().quest.data->dailyQuest.tasks = {TaskData{}};
    Collection().quest.data->dailyQuest.tasks[0].progress = 2;
    // Going back 86400 seconds puts the last activity on an earlier day at whatever hour the test
    // runs.
    Collection().session->data->lastActive = Zandu::TimeHelper::GetNowTimestamp(true) - 86400;
    Collection().session->data->SessionsDaily() = 3;
    Collection().OnPostLoad(Zandu::TimeHelper::GetNowTimestamp(true), 86400);
    // The counter restarts and already includes the current session, hence 1 and not 0. Had the
    // quests run before this step, they would have seen the old day and kept the marker.
    EXPECT_EQ(Collection().session->data->SessionsDaily(), 1);
    ASSERT_FALSE(Collection().quest.data->dailyQuest.tasks.empty());
    EXPECT_EQ(Collection().quest.data->dailyQuest.tasks[0].progress, 0); // drawn anew
}

TEST_F(SaveDataCollectionTest, AFullSaveReloadsToTheSameJson) {
    SetLevel(60);
    // Loading fills in stage stars up to the player's stage. Doing it before the save keeps the
    // reloaded text from gaining entries that the saved one lacks.
    Player().RepairStageStars(); // as a record of stage 59 reads after a load
    Collection().OnPostLoad(Zandu::TimeHelper::GetNowTimestamp(true), 0);
    PlayerData& p = Player();
    // Letters outside ASCII and quotation marks both have to survive escaping, and twice in the
    // full copy, where each record's JSON is itself a string.
    p.userName = "Hà Nội \"hole\"";
    p.AddCurrency(IDs::Currency::c_Coin, 1234, "test");
    p.AddCurrency(IDs::Currency::c_Live, -2, "test");
    p.AddInfEnergyDuration(900, "test");
    p.CompleteStage(60, 2);
    p.AddLevelFinishTime(75);
    p.AddBooster(IDs::Booster::b_Magnet, 3, "test");
    Collection().player.UnlockSkin(2, true);
    Collection().reward.ClaimOnlineReward(1);
    Collection().reward.AddPiggyBankValue(600);
    Collection().quest.AddCollectionItem(4);
    Collection().quest.AddTaskProgress(IDs::TaskType::Task_Win, 0, 1);
    Collection().competition.StartNewRound();
    Collection().competition.AddRaceScore(2);
    Collection().competition.AddWeeklyContestScore(3);
    Collection().competition.StartNewWinStreakRace();
    Collection().competition.AddWinStreakRaceScore(true);
    // Five seconds of play in small steps, so that timers are saved partway through and not only
    // at their starting values.
    for (int i = 0; i < 50; ++i) Collection().OnUpdate(0.1f);

    ASSERT_TRUE(Collection().Save()); // stamps the session, then writes every record
    // Taken after Save, because its stamp changes the session record; texts taken earlier would
    // not match the reloaded ones.
    const std::vector<std::string> before = RecordTexts();
    const std::string everything = JObjectDB::ToJson();
    SaveAndRestart();
    EXPECT_EQ(RecordTexts(), before);
    EXPECT_EQ(JObjectDB::ToJson(), everything);
    EXPECT_EQ(Player().userName, "Hà Nội \"hole\"");
}

TEST_F(SaveDataCollectionTest, AnImportedCopyGetsTheLoadRepairs) {
    // The outer object maps a record's key to a string holding that record's JSON, hence the
    // escaped quotes. The text has no stars, so the three entries for stage 3 come from the
    // repair.
    ASSERT_TRUE(Collection().Import(R"({"PlayerData":"{\"stage\":3,\"coin\":9}"})"));
    EXPECT_EQ(Player().coin, 9);
    EXPECT_EQ(Player().stageStars.size(), 3u);
    // A text that cannot be parsed is refused as a whole and leaves the earlier import in place.
    EXPECT_FALSE(Collection().Import("not json"));
    EXPECT_EQ(Player().coin, 9);
}

} // namespace
} // namespace LiveOps::Data::Testing
