/*
 * Checks the saved form of the competition records and the small rules that rows and rounds carry
 * themselves, with no fixture, clock or store. Records are written to JSON and compared as text,
 * so a renamed, moved or newly saved field fails here. The remaining tests cover the order of
 * rows, what counts as a win and how the avatar slots are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/JsonUtility.h"
#include "liveops/models/CompetitionData.h"
#include "liveops/models/CompetitionModel.h"

namespace LiveOps::Data {
namespace {

TEST(CompetitionRecords, ANewRecordWritesEveryFieldAsZeroInItsOrder) {
    CompetitionData record;
    // The fields that the round, contest, streak race and tournament share. They come before the
    // fields of the more specific record, so one string serves all four.
    const std::string period = R"("startAt":0,"endAt":0,"score":0,"rank":0,"preRank":0,"state":0,"randomSeed":0)";
    EXPECT_EQ(record.ToJson(),
              R"({"race":{"endAt":0,"round":{)" + period + R"(,"id":0,"goal":0,"finishAt":0,"avrTimePerLvl":0}},)" +
                  R"("weeklyContest":{)" + period + "}," + R"("winStreakRace":{)" + period +
                  R"(,"newRoundCountdown":0,"goal":0,"processedScore":0,"step":0,"round":0,"completedTut":false},)" +
                  R"("dailyTournament":{)" + period + "}}");
}

TEST(CompetitionRecords, TheStateIsSavedAndReadWhileDurationAndRankAreNot) {
    CompetitionData record;
    // State 2 reads back as Finished for a round and 1 as Rewarded for the contest, while the
    // Duration in the input is ignored.
    ASSERT_TRUE(record.Load(R"({"race":{"round":{"state":2,"id":2}},"weeklyContest":{"state":1,"Duration":9}})"));
    EXPECT_EQ(record.race.round.State(), RaceRoundData::State_::Finished);
    EXPECT_TRUE(record.weeklyContest.Rewarded());
    EXPECT_EQ(record.weeklyContest.Duration, 0);
    record.weeklyContest.SetRewarded(false);
    record.race.round.Duration = 77;
    const std::string text = record.ToJson();
    // Looks through the whole text, so the 77 set above must not appear under any record.
    EXPECT_EQ(text.find("Duration"), std::string::npos);
    EXPECT_NE(text.find(R"("weeklyContest":{"startAt":0,"endAt":0,"score":0,"rank":0,"preRank":0,"state":0)"),
              std::string::npos);

    LeaderboardRecordData row;
    row.Rank = 3;
    // The Rank of 3 has no key in the output.
    EXPECT_EQ(Engine::JsonUtility::ToJson(row), R"({"i":"","n":"","s":0,"u":0,"a":[0,0],"c":""})");
}

TEST(CompetitionRecords, RowsSortByScoreThenUpdateTimeAndTiesKeepTheirOrder) {
    const auto row = [](const char* id, int score, int updated) {
        LeaderboardRecordData r;
        r.SetId(id);
        r.SetScore(score);
        r.SetUpdatedAt(updated);
        return r;
    };
    // The 7 goes first despite its place in the list. Among the fives the earlier update wins, so
    // "#1" with 10 comes last, and "#2", "player" and "#4" tie on both values and must keep the
    // order given, which needs a stable sort.
    CompetitionModel::Rows rows = {row("#1", 5, 10), row("#2", 5, 3), row("#3", 7, 0), row("player", 5, 3),
                                   row("#4", 5, 3)};
    CompetitionModel::SortRows(rows);
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"#3", "#2", "player", "#4", "#1"}));
    // What a row is follows from its id: "player" is at index 2 after sorting and "#4" at index 3.
    EXPECT_TRUE(rows[2].IsMyRecord());
    EXPECT_TRUE(rows[3].IsBotRecord());
    EXPECT_FALSE(rows[2].IsBotRecord());
}

TEST(CompetitionRecords, WonMeansTheFirstThreeAndAvatarsReadTheirSlots) {
    RaceRoundData round;
    // Rank 0 means no place yet and does not count as a win, so testing for 3 or less would not be
    // enough.
    for (auto [rank, won] : {std::pair{0, false}, {1, true}, {3, true}, {4, false}}) {
        round.rank = rank;
        EXPECT_EQ(round.Won(), won) << rank;
    }
    LeaderboardRecordData row;
    // Slot 0 holds the frame and slot 1 the avatar; the array given here stops after the first.
    ASSERT_TRUE(Engine::JsonUtility::FromJsonOverwrite(R"({"a":[4]})", row));
    EXPECT_EQ(row.AvatarFrame(), 4);
    EXPECT_EQ(row.Avatar(), 0); // a short array reads as 0 and grows on write
    row.SetAvatar(2);
    EXPECT_EQ(Engine::JsonUtility::ToJson(row), R"({"i":"","n":"","s":0,"u":0,"a":[4,2],"c":""})");
}

} // namespace
} // namespace LiveOps::Data
