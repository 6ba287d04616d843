#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/data/JObjectModel.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/models/CompetitionData.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/ModelSupport.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/RewardModel.h"

namespace LiveOps::Config {
class DataConfigCollection;
}

namespace LiveOps::Data {

/// Runs the race, the weekly contest, the win-streak race and the daily tournament over the competition
/// record, against generated opponents, and builds the leaderboards by level. "Now" is the local timestamp
/// of local now; days and weeks are local.
///
/// Opponents are drawn from the engine's shared generator, re-seeded with the period's stored seed; the
/// generator's state is restored afterwards, so building standings never changes the rest of the game's
/// random sequence. Standings sort stably by score (descending), then update time (ascending): rows equal in
/// both keep their generation order, which the seed fixes, so every standings list has one order.
class CompetitionModel : public Zandu::Data::JObject::JObjectModel<CompetitionData> {
public:
    /// A list of rows.
    using Rows = std::vector<LeaderboardRecordData>;
    /// The player's own row and the list it stands in, ranks set.
    struct Standings {
        /// The player's own row.
        LeaderboardRecordData own;
        /// The rows, the own row among them.
        Rows list;
    };
    /// The two leaderboards by level.
    struct Leaderboards {
        /// Every generated row of the world and of the country, with the own row.
        Rows global;
        /// The country's generated rows with the own row.
        Rows country;
        /// The own row, ranked in `global`.
        LeaderboardRecordData own;
    };
    /// Coins of a win-streak claim and the finishers who shared them.
    struct WinStreakClaim {
        /// Coins granted to the player.
        int32_t coins = 0;
        /// The finishers in standings order; none when nothing was granted.
        std::optional<Rows> finishers;
    };

    // --- constants ---------------------------------------------------------------------------------------
    /// Id of the player's own standings row.
    static constexpr std::string_view MY_ID = LeaderboardRecordData::MY_ID;
    /// The race week ends at the end of this weekday.
    static constexpr Zandu::DayOfWeek RACE_END = Zandu::DayOfWeek::Sunday;
    /// Participants of a race round, the player included.
    static constexpr int32_t RACE_TOTAL_PLAYERS = 5;
    /// Longest race round, seconds.
    static constexpr int32_t RACE_ROUND_DURATION = 14400;
    /// Goal of round id 1, 2, 3.
    static constexpr std::array<int32_t, 3> RACE_ROUND_GOALS = {5, 10, 15};
    /// Weekly contest opponents.
    static constexpr int32_t WEEKLY_LEADERBOARD_TOTAL_BOTS = 9;
    /// Wins needed in the win-streak race.
    static constexpr int32_t WIN_STREAK_RACE_GOAL = 7;
    /// Win-streak opponents.
    static constexpr int32_t WIN_STREAK_RACE_BOTS = 99;
    /// Length of a win-streak period, seconds.
    static constexpr int32_t WIN_STREAK_RACE_DURATION = 86400;
    /// Wait before a new win-streak race, seconds.
    static constexpr int32_t WIN_STREAK_RACE_COUNTDOWN = 1800;
    /// Coins shared by the win-streak finishers.
    static constexpr int32_t WIN_STREAK_COIN_REWARD = 10000;
    /// Upper bound of a generated leaderboard score.
    static constexpr int32_t MAX_SCORE = 2000;
    /// Daily tournament opponents.
    static constexpr int32_t STAR_TOURNAMENT_BOTS = 49;
    /// Hours a day a long-term opponent plays.
    static constexpr int32_t BOT_PLAY_HOURS_PER_DAY = 2;
    /// First day of the generated leaderboards, 2025-03-18 00:00 (wall clock).
    static inline const Zandu::DateTime m_StartDate{2025, 3, 18};

    /// The reward model; fixed when the collection is built.
    RewardModel* m_rewardModel = nullptr;
    /// The player model; fixed when the collection is built.
    PlayerModel* m_playerModel = nullptr;

    // --- race --------------------------------------------------------------------------------------------
    /// From level 35: renews an expired race week, else refreshes a running round and its time left.
    void LoadRace(int offlineSeconds = 0);
    /// Whether a new round may start now (unlock level `customUnlockLevel` when above 0, else 35).
    bool CanJoinRacing(int32_t customUnlockLevel = 0) const;
    /// Starts the next round (id by the last round's result) and raises RaceRoundChangedEvent.
    void StartNewRound();
    /// From level 35: the round's four opponents with the own row at position 2, ranks set (list unsorted);
    /// finishes a running round once someone has reached the goal.
    std::optional<Standings> GetRaceRecords();
    /// While racing: adds to the score, refreshes the standings and finishes the round at the goal.
    void AddRaceScore(int32_t score);
    /// Grants the race reward of (`round`, `rank`) with "race" and ends the round; a round already rewarded
    /// grants nothing again.
    std::optional<RewardModel::Rewards> ClaimRaceReward(int32_t round, int32_t rank);
    /// Marks the round rewarded (once) and raises RaceRoundChangedEvent.
    void EndRound();
    /// The goal of the round that StartNewRound would start next.
    int32_t GetNextRoundTarget() const;
    /// While racing: counts the round's time down; at 0 the round is finished.
    void UpdateRaceTimers(int32_t pElapsedSeconds);

    // --- weekly contest ----------------------------------------------------------------------------------
    /// From level 23: starts a new contest when the last one ended and has nothing left to claim.
    void LoadWeeklyContest(int offlineSeconds = 0);
    /// From level 23: a new contest from this week's Monday 00:00 to the next.
    void CreateWeeklyContest();
    /// While the contest runs: adds to the score and refreshes the rank.
    void AddWeeklyContestScore(int32_t pScore);
    /// From level 23: the nine opponents and the own row, sorted and ranked.
    std::optional<Standings> GetWeeklyContestRecords();
    /// The rewards of the contest's rank; none without a row.
    std::optional<RewardModel::Rewards> GetWeeklyContestRewards() const;
    /// Grants the rank's rewards with "weekly_leaderboard" and starts a new contest.
    std::optional<RewardModel::Rewards> ClaimWeeklyContestRewards();
    /// From level 23, while the contest runs: counts its time down.
    void UpdateWeeklyContestTimers(int32_t pElapsedSeconds);

    // --- win-streak race ---------------------------------------------------------------------------------
    /// From level 45: a new day gives a new period, else the timers catch up by `offlineSeconds`.
    void LoadWinStreakRace(int offlineSeconds);
    /// Starts a race in the current period and raises WinStreakRaceEvent.
    void StartNewWinStreakRace();
    /// While racing: a win adds 1 (the goal finishes the race), a loss finishes it with the wait.
    void AddWinStreakRaceScore(bool pWin);
    /// From level 45: the 99 opponents and the own row, sorted and ranked.
    std::optional<Standings> GetWinStreakRaceRecords();
    /// Once the player reached the goal: the coins a claim would grant now.
    std::optional<Config::RewardConfig> GetWinStreakRaceRewards();
    /// Shares the coins among the finishers and grants the player's share with "win_streak_race"; nothing
    /// (0, none) when the player has not reached the goal or was rewarded already.
    WinStreakClaim ClaimWinStreakRaceReward();
    /// Ends a lost race: rewarded, with the wait before the next.
    void LoseWinStreakRaceReward();
    /// From level 45: counts the period and the wait down.
    void UpdateWinStreakRaceTimers(int32_t pElapsedSeconds);
    /// The coins each of `finishers` gets: WIN_STREAK_COIN_REWARD / finishers, halves to even.
    static int32_t WinStreakShare(int32_t finishers);

    // --- daily tournament --------------------------------------------------------------------------------
    /// From level 9999: as the weekly contest over the daily tournament table.
    void LoadDailyTournament(int offlineSeconds = 0);
    /// From level 9999: a new tournament from today 10:00 to 09:59 tomorrow.
    void CreateDailyTournament();
    /// While the tournament runs: adds to the score.
    void AddDailyTournamentScore(int32_t pScore);
    /// From level 9999: the 49 opponents and the own row, sorted and ranked.
    std::optional<Standings> GetDailyTournamentRecords();
    /// The rewards of the tournament's rank.
    std::optional<RewardModel::Rewards> GetDailyTournamentRewards() const;
    /// Grants them with "star_tournament" and starts a new tournament.
    std::optional<RewardModel::Rewards> ClaimDailyTournamentRewards();
    /// From level 9999: counts the tournament's time down.
    void UpdateDailyTournamentTimers(int32_t pElapsedSeconds);

    // --- leaderboards by level ---------------------------------------------------------------------------
    /// From level 23: the country and global boards with the own row (score = level).
    std::optional<Leaderboards> GetAllLeaderboardRecords(const std::string& countryCode);
    /// From level 23: the global board with the own row.
    std::optional<Standings> GetGlobalLeaderboardRecords();
    /// From level 23: the country's board with the own row.
    std::optional<Standings> GetCountryLeaderboardRecords(const std::string& countryCode);

    // --- generated opponents -----------------------------------------------------------------------------
    /// The race round's four opponents.
    Rows CreateRaceBotRecords();
    /// `totalBots` long-term opponents (play patterns of days and hours) scoring a point per
    /// `secondsPerScore` played from `startDate` (+ k × `secondsOffsetInc` for opponent k) to now or
    /// `endDate`; the caller seeds the generator. No `countryCode`: a random country per opponent.
    static Rows CreateLeaderboardBotsLongTerm(int32_t totalBots, int32_t secondsPerScore, int64_t startDate,
                                              std::optional<int64_t> endDate, int32_t secondsOffsetInc,
                                              bool includeZero, int32_t pMaxScore,
                                              const std::optional<std::string>& countryCode);
    /// The same without play patterns: every second counts.
    static Rows CreateLeaderboardBotsShortTerm(int32_t totalBots, int32_t secondsPerScore, int64_t startDate,
                                               std::optional<int64_t> endDate, int32_t secondsOffsetInc,
                                               bool includeZero, int32_t pMaxScore,
                                               const std::optional<std::string>& countryCode);
    /// The win-streak race's 99 opponents.
    Rows CreateWinStreakRaceBotRecords();
    /// The weekly contest's opponents.
    Rows GetWeeklyContestBotRecords();
    /// The daily tournament's opponents.
    Rows GetDailyTournamentBotRecords();
    /// The global board's opponents, generated once per run.
    const Rows& GetGlobalLeaderboardBots();
    /// The country board's opponents, generated once per run and country.
    const Rows& GetCountryLeaderboardBots(const std::string& countryCode);
    /// Seconds of [from, to) (wall-clock seconds) on one of the weekdays in `dayMask` (bit = weekday number)
    /// and hours in `hourMask` (bit = hour).
    static int64_t PlayedSeconds(int64_t from, int64_t to, uint32_t dayMask, uint32_t hourMask);
    /// The player's country from the IP look-up (possibly empty).
    static std::string PlayerCountry();

    // --- hooks -------------------------------------------------------------------------------------------
    /// Listens for level changes.
    void Init() override;
    /// Loads or renews the four competitions.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    /// On resume the four timers count the time away down.
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override;
    /// Once per gathered second the four timers count down.
    void OnUpdate(float deltaTime) override;
    /// Opens, refreshes or renews the competitions a new stage unlocks.
    void OnLevelChanged(const Config::LevelChangedEvent& e);

    // --- standings helpers -------------------------------------------------------------------------------
    /// Stable sort in standings order (score, then update time; ties keep their order).
    static void SortRows(Rows& rows);
    /// Whether `a` stands before `b`.
    static bool StandsBefore(const LeaderboardRecordData& a, const LeaderboardRecordData& b);

private:
    // What sets one board of rewarded periods apart; the weekly contest and the daily tournament run the one
    // body below over their own board.
    struct PeriodBoard {
        // The board's period inside the competition record.
        RewardedPeriodData& (*period)(CompetitionData& record);
        // Level from which the board runs.
        int32_t unlockLevel;
        // Start and end (local wall clock) of the period that holds today, from today's 00:00.
        std::pair<Zandu::DateTime, Zandu::DateTime> (*span)(const Zandu::DateTime& today);
        // The board's reward table by rank.
        std::vector<Config::CompetitiveRewardConfig> Config::DataConfigCollection::*rewardTable;
        // Placement under which its rewards are granted.
        std::string_view placement;
        // Raises the board's change event.
        void (*raiseChanged)(const CompetitionModel& model);
        // Whether its opponents play in patterns of days and hours (long-term) or every second.
        bool longTermBots;
        // Its opponents.
        int32_t bots;
        // Seconds of play an opponent needs for a point.
        int32_t secondsPerScore;
    };
    static const PeriodBoard WEEKLY_CONTEST;
    static const PeriodBoard DAILY_TOURNAMENT;

    void LoadBoard(const PeriodBoard& board);
    void CreateBoardPeriod(const PeriodBoard& board);
    void AddBoardScore(const PeriodBoard& board, int32_t pScore);
    std::optional<Standings> GetBoardRecords(const PeriodBoard& board);
    std::optional<RewardModel::Rewards> GetBoardRewards(const PeriodBoard& board) const;
    std::optional<RewardModel::Rewards> ClaimBoardRewards(const PeriodBoard& board);
    void UpdateBoardTimers(const PeriodBoard& board, int32_t pElapsedSeconds);
    Rows GetBoardBotRecords(const PeriodBoard& board);

    int32_t PlayerStage() const;
    int32_t PlayerLevel() const { return PlayerStage() + 1; }
    LeaderboardRecordData OwnRow(int32_t score) const;
    // Sorts `rows`, sets ranks from 1 and the period's rank and preRank from the own row; the own row.
    LeaderboardRecordData RankRows(Rows& rows, EventLeaderboardData* period) const;
    static void SetPeriodRank(EventLeaderboardData& period, int32_t newRank);
    void RenewRaceWeekIfExpired(int32_t now);
    static std::optional<RewardModel::Rewards> RewardsOfRank(const std::vector<Config::CompetitiveRewardConfig>& table,
                                                             int32_t rank);
    std::optional<RewardModel::Rewards> Grant(const std::string& placement, std::optional<RewardModel::Rewards> rewards);

    SecondTicker m_elapsedTime;
    Rows m_worldLeaderboardBotsCache;
    bool m_worldCached = false;
    Rows m_regionLeaderboardBotsCache;
    std::optional<std::string> m_regionCacheCountry;
    Rows m_winStreakRaceBotRecords;
};

} // namespace LiveOps::Data
