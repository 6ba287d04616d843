#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/JObjectData.h"

namespace LiveOps::Data {

/// One competition period. Times are local timestamps (local wall-clock seconds since 1970-01-01 00:00).
struct EventLeaderboardData {
    /// Local timestamp at which the period starts.
    int32_t startAt = 0;
    /// Local timestamp at which the period ends.
    int32_t endAt = 0;
    /// The player's score in the period.
    int32_t score = 0;
    /// The player's rank at the last standings update; 0 before the first.
    int32_t rank = 0;
    /// The player's rank before the last change of `rank`.
    int32_t preRank = 0;

protected:
    /// State of the period, read by each kind of period its own way (saved under "state").
    int32_t state = 0;

public:
    /// Seed of the period's generated opponents, 0 to 9999.
    int32_t randomSeed = 0;
    /// Seconds left in the period (real seconds; not saved, recomputed on load and counted down).
    int32_t Duration = 0;

    GULMORA_RECORD(startAt, endAt, score, rank, preRank, state, randomSeed)
};

/// One round of the race.
struct RaceRoundData : EventLeaderboardData {
    /// States of a round.
    enum class State_ : int32_t { None = 0, Racing = 1, Finished = 2, Rewarded = 3 };

    /// Round number 1, 2 or 3 (0 for a round never started).
    int32_t id = 0;
    /// Stages to win to finish the round.
    int32_t goal = 0;
    /// Local timestamp at which the first participant reached the goal; 0 until then.
    int32_t finishAt = 0;
    /// The player's average stage time (seconds) when the round started; sets the opponents' pace.
    int32_t avrTimePerLvl = 0;
    GULMORA_RECORD_DERIVED(EventLeaderboardData, id, goal, finishAt, avrTimePerLvl)

    /// The round's state.
    State_ State() const { return static_cast<State_>(state); }
    /// Sets the round's state.
    void SetState(State_ value) { state = static_cast<int32_t>(value); }
    /// Whether the player finished in the first three.
    bool Won() const { return rank >= 1 && rank <= 3; }
};

/// One race week.
struct RaceData {
    /// Local timestamp of the end of the race week (the end of Sunday).
    int32_t endAt = 0;
    /// The current round.
    RaceRoundData round;
    GULMORA_RECORD(endAt, round)
};

/// A period whose reward by rank is claimed once at its end: the base of the weekly contest and the daily
/// tournament, which add no fields of their own.
struct RewardedPeriodData : EventLeaderboardData {
    GULMORA_RECORD_DERIVED(EventLeaderboardData)
    /// Whether the period's reward has been claimed (state 1).
    bool Rewarded() const { return state == 1; }
    /// Marks the reward claimed (1) or not (0).
    void SetRewarded(bool value) { state = value ? 1 : 0; }
};

/// One week of the weekly contest.
struct WeeklyContestData : RewardedPeriodData {
    GULMORA_RECORD_DERIVED(RewardedPeriodData)
};

/// One day of the win-streak race.
struct WinStreakRaceData : EventLeaderboardData {
    /// States of a race.
    enum class State_ : int32_t { None = 0, Racing = 1, Finished = 2, Rewarded = 3 };

    /// Seconds before a new race can start after the last one ended.
    int32_t newRoundCountdown = 0;
    /// Wins in a row needed.
    int32_t goal = 0;
    /// Results already shown by the race screen.
    int32_t processedScore = 0;
    /// Stage results counted in the current race (wins and the final loss).
    int32_t step = 0;
    /// Races started.
    int32_t round = 0;
    /// The race screen's tutorial was shown.
    bool completedTut = false;
    GULMORA_RECORD_DERIVED(EventLeaderboardData, newRoundCountdown, goal, processedScore, step, round, completedTut)

    /// The race's state.
    State_ State() const { return static_cast<State_>(state); }
    /// Sets the race's state.
    void SetState(State_ value) { state = static_cast<int32_t>(value); }
};

/// One day of the daily tournament.
struct TournamentData : RewardedPeriodData {
    GULMORA_RECORD_DERIVED(RewardedPeriodData)
};

/// The competition record: the race week, the weekly contest, the win-streak race and the daily tournament.
struct CompetitionData : Zandu::Data::JObject::JObjectData {
    /// The race week with its current round.
    RaceData race;
    /// The weekly contest.
    WeeklyContestData weeklyContest;
    /// The win-streak race.
    WinStreakRaceData winStreakRace;
    /// The daily tournament.
    TournamentData dailyTournament;
    ZANDU_JOBJECT_DATA(CompetitionData, race, weeklyContest, winStreakRace, dailyTournament)
};

/// One row of a standings list: the player's own row ("player") or a generated opponent ("#" + number).
/// Built on demand, never part of the save record.
class LeaderboardRecordData {
public:
    /// Id of the player's own row.
    static constexpr std::string_view MY_ID = "player";

    GULMORA_RECORD(i, n, s, u, a, c)

    /// Row id.
    const std::string& Id() const { return i; }
    /// Sets the row id.
    void SetId(std::string value) { i = std::move(value); }
    /// Display name.
    const std::string& Name() const { return n; }
    /// Sets the display name.
    void SetName(std::string value) { n = std::move(value); }
    /// Score in the competition.
    int32_t Score() const { return s; }
    /// Sets the score.
    void SetScore(int32_t value) { s = value; }
    /// Time of the last score change; 0 for rows built by the model.
    int32_t UpdatedAt() const { return u; }
    /// Sets the update time.
    void SetUpdatedAt(int32_t value) { u = value; }
    /// Avatar frame index.
    int32_t AvatarFrame() const { return a.size() > 0 ? a[0] : 0; }
    /// Sets the avatar frame index.
    void SetAvatarFrame(int32_t value) { Avatars()[0] = value; }
    /// Avatar picture index.
    int32_t Avatar() const { return a.size() > 1 ? a[1] : 0; }
    /// Sets the avatar picture index.
    void SetAvatar(int32_t value) { Avatars()[1] = value; }
    /// Two-letter country code, or empty.
    const std::string& Country() const { return c; }
    /// Sets the country code.
    void SetCountry(std::string value) { c = std::move(value); }
    /// Position in the standings, from 1 (not saved).
    int32_t Rank = 0;

    /// Whether this is the player's own row.
    bool IsMyRecord() const { return i == MY_ID; }
    /// Whether this is a generated opponent's row.
    bool IsBotRecord() const { return !i.empty() && i[0] == '#'; }
    /// The standings order: higher score first, then earlier update first; 0 when equal in both.
    int CompareTo(const LeaderboardRecordData& other) const {
        if (s != other.s) return s > other.s ? -1 : 1;
        if (u != other.u) return u < other.u ? -1 : 1;
        return 0;
    }

private:
    std::vector<int32_t>& Avatars() {
        if (a.size() < 2) a.resize(2, 0);
        return a;
    }

    std::string i;
    std::string n;
    int32_t s = 0;
    int32_t u = 0;
    std::vector<int32_t> a = {0, 0};
    std::string c;
};

} // namespace LiveOps::Data
