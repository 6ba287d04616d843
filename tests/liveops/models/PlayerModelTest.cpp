/*
 * Checks how the player record changes its currencies, boosters, stages, stars and skins, and how
 * lives come back while the game runs or is closed. A test writes a starting state straight into
 * the record, calls a method of the record or of the model around it, and reads the fields back.
 * Where a change has to be announced, an EventLog created before the call catches the events, so
 * both their number and their values can be checked.
 */
#include "tests/liveops/models/ModelsFixture.h"

#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data::Testing {
namespace {

using Config::CurrencyChangedEvent;
using Currency = IDs::Currency;

class PlayerModelTest : public ModelsTest {};

TEST_F(PlayerModelTest, LivesAreCappedAndStartTheirCountdownBelowFull) {
    EventLog<CurrencyChangedEvent> log;
    PlayerData& p = Player(); // fresh install: 5 lives

    // Asking for 7 succeeds but stores 5, and the event carries the stored 5, not the 7. At full
    // lives no countdown runs.
    ASSERT_TRUE(p.SetCurrency(Currency::c_Live, 7, "refill"));
    EXPECT_EQ(p.live, 5);
    EXPECT_EQ(p.liveRegenTime, 0);
    EXPECT_EQ(log.Last().curValue, 5);
    EXPECT_EQ(log.Last().placement, "refill");

    // Dropping below the full 5 is what starts the countdown, at 300 s for one life.
    ASSERT_TRUE(p.AddCurrency(Currency::c_Live, -1, "retry"));
    EXPECT_EQ(p.live, 4);
    EXPECT_EQ(p.liveRegenTime, 300);
    EXPECT_EQ(log.Last().preValue, 5);
    EXPECT_EQ(log.Last().curValue, 4);

    p.liveRegenTime = 120; // a running countdown is left as it is
    ASSERT_TRUE(p.AddCurrency(Currency::c_Live, -1, "retry"));
    EXPECT_EQ(p.liveRegenTime, 120);
}

TEST_F(PlayerModelTest, SpendsBeyondTheBalanceAreRefusedAndNothingChanges) {
    EventLog<CurrencyChangedEvent> currency;
    EventLog<Config::BoosterChangedEvent> boosters;
    PlayerData& p = Player();
    p.coin = 10;
    p.live = 1;

    // One more than the balance of 10 is refused as a whole, not cut down to what is there. The
    // same holds for setting a negative amount, for lives, and for a booster whose count is 0.
    EXPECT_FALSE(p.AddCurrency(Currency::c_Coin, -11, "buy_item"));
    EXPECT_FALSE(p.SetCurrency(Currency::c_Coin, -1, "buy_item"));
    EXPECT_FALSE(p.AddCurrency(Currency::c_Live, -2, "quit"));
    EXPECT_FALSE(p.AddBooster(IDs::Booster::b_Size, -1, "stage"));
    EXPECT_EQ(p.coin, 10);
    EXPECT_EQ(p.live, 1);
    EXPECT_EQ(p.GetBooster(IDs::Booster::b_Size), 0);
    EXPECT_EQ(currency.count, 0);
    EXPECT_EQ(boosters.count, 0);

    // Spending exactly the balance is allowed and leaves 0. It is also the only change here that
    // raises an event, as the later change by 0 succeeds silently.
    EXPECT_TRUE(p.AddCurrency(Currency::c_Coin, -10, "buy_item"));
    EXPECT_EQ(p.coin, 0);
    EXPECT_TRUE(p.AddCurrency(Currency::c_Coin, 0, "none")); // nothing to do, nothing raised
    EXPECT_EQ(currency.count, 1);
}

TEST_F(PlayerModelTest, BoostersAndPowerUpsAppendMissingEntriesAndReportBothValues) {
    EventLog<Config::PowerUpChangedEvent> log;
    PlayerData& p = Player();
    // Emptied so that the first call has to append the entry. The second call must find it again:
    // 2 + 3 = 5 in one entry, reported as a change from 2 to 5.
    p.powerUps.clear();
    ASSERT_TRUE(p.AddPowerUp(IDs::PowerUp::p_Time, 2, "iap"));
    ASSERT_TRUE(p.AddPowerUp(IDs::PowerUp::p_Time, 3, "iap"));
    EXPECT_EQ(p.powerUps.size(), 1u);
    EXPECT_EQ(p.GetPowerUp(IDs::PowerUp::p_Time), 5);
    EXPECT_EQ(log.Last().preValue, 2);
    EXPECT_EQ(log.Last().curValue, 5);
    ASSERT_TRUE(p.SetPowerUp(IDs::PowerUp::p_Time, 1, "stage"));
    EXPECT_EQ(log.Last().preValue, 5);
    // Reading a power-up without an entry gives 0.
    EXPECT_EQ(p.GetPowerUp(IDs::PowerUp::p_Exp), 0);
}

// Times are in seconds. The running countdown yields the first life and each further 300 s one
// more, up to 5 lives, where the countdown rests at 0.
struct AwayCase {
    int live, regen, inf, offline;
    int expectLive, expectRegen, expectInf;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AwayCase. Failed cases then show readable values instead of raw bytes.
void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << "lives " << c.live << ", countdown " << c.regen << ", infinite " << c.inf << ", away " << c.offline;
}

class LivesAwayTest : public PlayerModelTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LivesAwayTest, TimeAwayIsCreditedAtLoad) {
    const AwayCase c = GetParam();
    PlayerData& p = Player();
    p.live = c.live;
    p.liveRegenTime = c.regen;
    p.liveInfDuration = c.inf;
    // The time away is passed in as the second argument, so the case does not depend on the clock.
    Collection().player.OnPostLoad(0, c.offline);
    EXPECT_EQ(p.live, c.expectLive);
    EXPECT_EQ(p.liveRegenTime, c.expectRegen);
    EXPECT_EQ(p.liveInfDuration, c.expectInf);
}

// Traced for 1 life, countdown 100 and 350 s away: 100 s complete the first life, and the
// remaining 250 s leave 50 of the next 300. With 300 s of infinite lives those are used up first,
// so only 50 s reach the countdown and 100 becomes 50.
INSTANTIATE_TEST_SUITE_P(Cases, LivesAwayTest,
                         ::testing::Values(AwayCase{3, 100, 0, 1000, 5, 0, 0},  // 1 + 3 gained, capped
                                           AwayCase{3, 100, 0, 700, 5, 0, 0},   // 3 gained, capped
                                           AwayCase{1, 100, 0, 350, 2, 50, 0},  // 1 gained, 250 into the next
                                           AwayCase{2, 100, 0, 60, 2, 40, 0},   // no life, countdown shortened
                                           AwayCase{2, 100, 0, 100, 3, 300, 0}, // the countdown ends exactly
                                           AwayCase{2, 100, 300, 350, 2, 50, 0}, // infinite lives pause regeneration
                                           AwayCase{2, 0, 0, 0, 2, 300, 0},     // a missing countdown starts
                                           AwayCase{5, 0, 1000, 400, 5, 0, 600}));

TEST_F(PlayerModelTest, OnlyFullSecondsTickAndInfiniteLivesHoldTheCountdown) {
    EventLog<CurrencyChangedEvent> log;
    PlayerData& p = Player();
    p.live = 3;
    p.liveRegenTime = 3;
    // The third tick brings the countdown from 3 to 0, which adds a life and starts 300 again, and
    // the fourth makes it 299. Half a second stays over for the next loop. Steps of 0.25 are exact
    // in binary, so no rounding can move a tick.
    for (int i = 0; i < 18; ++i) Collection().player.OnUpdate(0.25f); // 4.5 s: four ticks
    EXPECT_EQ(p.live, 4);
    EXPECT_EQ(p.liveRegenTime, 299);
    // A life gained by waiting is reported with an empty placement.
    EXPECT_EQ(log.Last().placement, "");

    p.liveInfDuration = 2;
    // 3 s plus the half second kept make three ticks. Two use up the infinite lives, the third
    // lowers the countdown.
    for (int i = 0; i < 12; ++i) Collection().player.OnUpdate(0.25f); // three more ticks
    EXPECT_EQ(p.liveInfDuration, 0);
    EXPECT_EQ(p.liveRegenTime, 298); // only the tick after infinite lives counted
    // An event is raised here although the number of lives stays 4, so a listener cannot take
    // every event for a changed count.
    EXPECT_EQ(log.Last().preValue, 4);
    EXPECT_EQ(log.Last().curValue, 4);
}

TEST_F(PlayerModelTest, StagesRecordStarsAndAnnounceOnlyNewEntries) {
    EventLog<Config::LevelChangedEvent> levels;
    PlayerData& p = Player();
    p.CompleteStage(5, 3);
    // Repeating a stage replaces its stars, even with fewer, and raises no second event.
    p.CompleteStage(5, 2);
    EXPECT_EQ(levels.count, 1);
    ASSERT_EQ(p.stageStars.size(), 1u);
    EXPECT_EQ(p.stageStars[0].v, 2);
    EXPECT_EQ(p.stage, 5);
    EXPECT_EQ(p.GetCurrentStage(), 5);

    p.SetStage(5);
    EXPECT_EQ(levels.count, 1);
    p.SetStage(6);
    EXPECT_EQ(levels.count, 2);
}

TEST_F(PlayerModelTest, FinishTimesKeepTheLastTenAndAverageDown) {
    PlayerData& p = Player();
    // Without any recorded time the average is 60.
    EXPECT_EQ(p.GetAvrLevelFinishTime(), 60);
    p.AddLevelFinishTime(61);
    p.AddLevelFinishTime(62);
    // A time of 0 is not recorded. The average stays (61 + 62) / 2 = 61.5, cut to 61; counting the
    // 0 would give 41.
    p.AddLevelFinishTime(0);
    EXPECT_EQ(p.GetAvrLevelFinishTime(), 61);
    // Two stored times and nine new ones make eleven, so the oldest, 61, falls out and 62 moves to
    // the front.
    for (int i = 0; i < 9; ++i) p.AddLevelFinishTime(100);
    ASSERT_EQ(p.levelFinishTimes.size(), 10u);
    EXPECT_EQ(p.levelFinishTimes.front(), 62);
}

TEST_F(PlayerModelTest, StoredStarsAreRepairedOnLoad) {
    // Written straight into the preferences, as the repair happens while a new collection loads.
    // Stage 4 is stored with an entry for stage 2 only: the gaps 1, 3 and 4 are filled with 3
    // stars each, and the stored 1 is kept, which gives 3 + 1 + 3 + 3 = 10.
    Engine::PlayerPrefs::SetString("PlayerData", R"({"stage":4,"stageStars":[{"k":2,"v":1}]})");
    NewCollection();
    const auto& stars = Player().stageStars;
    ASSERT_EQ(stars.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(stars[i].k, i + 1);
    EXPECT_EQ(stars[0].v, 3);
    EXPECT_EQ(stars[1].v, 1);
    EXPECT_EQ(stars[3].v, 3);
    EXPECT_EQ(Player().GetTotalStars(), 10);
}

TEST_F(PlayerModelTest, PaidSkinsCostTheirPriceOnceAndGetSelected) {
    EventLog<Config::PlayerSkinChangedEvent> skins;
    PlayerModel& model = Collection().player;
    PlayerData& p = Player();

    // One coin below the price: the purchase fails and takes nothing.
    p.coin = 499;
    EXPECT_FALSE(model.UnlockSkin(1, false));
    EXPECT_EQ(p.coin, 499);

    p.coin = 500;
    EXPECT_TRUE(model.UnlockSkin(1, false));
    EXPECT_EQ(p.coin, 0);
    EXPECT_EQ(p.selectedSkin, 1);
    EXPECT_EQ(skins.Last().id, 1);

    p.coin = 900;
    EXPECT_FALSE(model.UnlockSkin(1, false)); // owned: not charged again
    EXPECT_FALSE(model.UnlockSkin(9, false)); // not in the table
    EXPECT_EQ(p.coin, 900);
    EXPECT_TRUE(model.UnlockSkin(9, true)); // a granted skin needs no table row
    EXPECT_EQ(p.selectedSkin, 9);
}

TEST_F(PlayerModelTest, ShopItemsWithOnlyOwnedSkinsOrBoughtOnceAreUnavailable) {
    PlayerModel& model = Collection().player;
    const Config::ShopItemConfig& skinPack = m_Config->shopItems[1];
    Player().unlockedSkins = {0, 1};
    EXPECT_TRUE(model.IsShopItemAvailable(skinPack)); // skin 2 is still missing
    Player().unlockedSkins = {0, 1, 2};
    EXPECT_FALSE(model.IsShopItemAvailable(skinPack));
    // The owned skins are put back first, so only the entry in iapPacksBought can make the pack
    // unavailable.
    Player().unlockedSkins = {0};
    Player().iapPacksBought = {8};
    EXPECT_FALSE(model.IsShopItemAvailable(skinPack));

    Config::ShopItemConfig noAds;
    SetRewards(noAds, {IDs::RwType::r_NoAds}, {0}, {1});
    EXPECT_TRUE(model.IsShopItemAvailable(noAds));
    // The item itself stays the same between the two checks, so its availability follows the
    // player's state and not the item.
    model.NoAds(true);
    EXPECT_FALSE(model.IsShopItemAvailable(noAds));
}

} // namespace
} // namespace LiveOps::Data::Testing
