#include "liveops/models/CompetitionModel.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"

namespace LiveOps::Data {

using namespace LiveOps::Config;
using RaceState = RaceRoundData::State_;
using StreakState = WinStreakRaceData::State_;

namespace {

// A period's opponents seed, 0 to 9999. Periods start on the wall clock, so the draw comes from a generator
// of its own: it never moves the shared sequence that a seeded stage plays from.
int32_t NewSeed() {
    static Engine::SystemRandom generator;
    return generator.Next(0, 10000);
}

// Local timestamp of 00:00 of the Monday after today (the end of the coming Sunday).
int32_t EndOfRaceWeek(const Zandu::DateTime& now) {
    return ModelSupport::ToLocalTimestamp(Zandu::TimeHelper::GetStartTimeOfNextWeekDay(now, Zandu::DayOfWeek::Monday));
}

} // namespace

// --- standings -----------------------------------------------------------------------------------------

int32_t CompetitionModel::PlayerStage() const {
    return m_playerModel && m_playerModel->data ? m_playerModel->data->stage : 0;
}

bool CompetitionModel::StandsBefore(const LeaderboardRecordData& a, const LeaderboardRecordData& b) {
    return a.CompareTo(b) < 0;
}

void CompetitionModel::SortRows(Rows& rows) { std::stable_sort(rows.begin(), rows.end(), StandsBefore); }

LeaderboardRecordData CompetitionModel::OwnRow(int32_t score) const {
    LeaderboardRecordData own;
    own.SetId(std::string(MY_ID));
    if (m_playerModel && m_playerModel->data) {
        const PlayerData& player = *m_playerModel->data;
        own.SetName(player.userName);
        own.SetAvatar(player.avatar);
        own.SetAvatarFrame(player.avatarFrame);
    }
    own.SetScore(score);
    return own;
}

void CompetitionModel::SetPeriodRank(EventLeaderboardData& period, int32_t newRank) {
    // preRank moves only with a change, so it keeps the rank held before the last move.
    if (newRank == period.rank) return;
    period.preRank = period.rank;
    period.rank = newRank;
}

LeaderboardRecordData CompetitionModel::RankRows(Rows& rows, EventLeaderboardData* period) const {
    SortRows(rows);
    LeaderboardRecordData own;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Rank = static_cast<int32_t>(i) + 1;
        if (rows[i].IsMyRecord()) own = rows[i];
    }
    if (period && own.IsMyRecord()) SetPeriodRank(*period, own.Rank);
    return own;
}

std::optional<RewardModel::Rewards> CompetitionModel::RewardsOfRank(const std::vector<CompetitiveRewardConfig>& table,
                                                                    int32_t rank) {
    // The first row of the rank wins; a rank without a row (or rank 0, never ranked) has no reward.
    for (const CompetitiveRewardConfig& row : table)
        if (row.rank == rank) return row.GetRewards();
    return std::nullopt;
}

std::optional<RewardModel::Rewards> CompetitionModel::Grant(const std::string& placement,
                                                            std::optional<RewardModel::Rewards> rewards) {
    // An empty reward is answered as it is but not granted, so no empty claim reaches the reward model.
    if (rewards && !rewards->empty() && m_rewardModel) m_rewardModel->ClaimRewards(placement, *rewards);
    return rewards;
}

// --- race ----------------------------------------------------------------------------------------------

void CompetitionModel::RenewRaceWeekIfExpired(int32_t now) {
    if (data->race.endAt >= now) return;
    data->race = RaceData{};
    data->race.endAt = EndOfRaceWeek(ModelSupport::FromLocalTimestamp(now));
}

void CompetitionModel::LoadRace(int /*offlineSeconds*/) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_RACE) return;
    const int32_t now = ModelSupport::LocalNowTimestamp();
    if (data->race.endAt < now) {
        RenewRaceWeekIfExpired(now);
    } else if (data->race.round.State() == RaceState::Racing) {
        // The opponents kept playing while the game was closed: their scores may have finished the round.
        GetRaceRecords();
        data->race.round.Duration = ModelSupport::SecondsUntilLocal(data->race.round.endAt);
    }
}

bool CompetitionModel::CanJoinRacing(int32_t customUnlockLevel) const {
    if (!data) return false;
    const int32_t unlock = customUnlockLevel > 0 ? customUnlockLevel : Constants::LEVEL_UNLOCK_RACE;
    if (PlayerLevel() < unlock) return false;
    // A round not yet rewarded can always be (re)joined; after a reward a new round needs a whole round's time
    // (RACE_ROUND_DURATION) left in the race week.
    if (data->race.round.State() != RaceState::Rewarded) return true;
    const Zandu::DateTime now = ModelSupport::LocalNow();
    const int32_t secondsLeft = ModelSupport::SecondsUntilLocal(EndOfRaceWeek(now));
    return secondsLeft >= RACE_ROUND_DURATION && ModelSupport::ToLocalTimestamp(now) < data->race.endAt;
}

void CompetitionModel::StartNewRound() {
    if (!data) return;
    const RaceRoundData previous = data->race.round;
    // Only a first place moves on (1, 2, 3, then 1 again); anything else starts over at round 1.
    const int32_t id = previous.id >= 1 && previous.rank == 1 ? previous.id % 3 + 1 : 1;
    const int32_t now = ModelSupport::LocalNowTimestamp();
    RaceRoundData round;
    round.id = id;
    round.startAt = now;
    // A round never outlasts its race week.
    round.endAt = std::min(ModelSupport::SaturatingAdd(now, RACE_ROUND_DURATION), data->race.endAt);
    round.goal = RACE_ROUND_GOALS[static_cast<std::size_t>(id - 1)];
    round.SetState(RaceState::Racing);
    round.randomSeed = NewSeed();
    // The opponents' pace follows the player's own; a minute a stage without a player record.
    round.avrTimePerLvl = m_playerModel && m_playerModel->data ? m_playerModel->data->GetAvrLevelFinishTime() : 60;
    round.Duration = ModelSupport::SecondsUntilLocal(round.endAt);
    data->race.round = round;
    DispatchEvent(RaceRoundChangedEvent{});
}

std::optional<CompetitionModel::Standings> CompetitionModel::GetRaceRecords() {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_RACE) return std::nullopt;
    const int32_t now = ModelSupport::LocalNowTimestamp();
    RenewRaceWeekIfExpired(now);
    RaceRoundData& round = data->race.round;

    Standings result;
    result.list = CreateRaceBotRecords();
    // The list is answered unsorted, so the own row keeps a fixed place in it: after half the opponents.
    const std::size_t ownAt = std::min(result.list.size(), result.list.size() / 2);
    result.list.insert(result.list.begin() + static_cast<std::ptrdiff_t>(ownAt), OwnRow(round.score));

    // Ranks come from a stably sorted order and are set on the rows of the list as generated.
    std::vector<std::size_t> order(result.list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return StandsBefore(result.list[a], result.list[b]); });
    for (std::size_t position = 0; position < order.size(); ++position)
        result.list[order[position]].Rank = static_cast<int32_t>(position) + 1;
    result.own = result.list[ownAt];
    SetPeriodRank(round, result.own.Rank);

    // The first participant at the goal, the player or an opponent, finishes the round for everyone.
    const bool someoneFinished = std::any_of(result.list.begin(), result.list.end(),
                                             [&](const LeaderboardRecordData& row) { return row.Score() == round.goal; });
    if (someoneFinished && round.State() == RaceState::Racing) {
        round.finishAt = now;
        round.SetState(RaceState::Finished);
        DispatchEvent(RaceRoundChangedEvent{});
    }
    return result;
}

void CompetitionModel::AddRaceScore(int32_t score) {
    if (!data || data->race.round.State() != RaceState::Racing) return;
    data->race.round.score = ModelSupport::SaturatingAdd(data->race.round.score, score);
    GetRaceRecords();
    RaceRoundData& round = data->race.round;
    // The score stops at the goal: extra wins in the same round count for nothing.
    if (round.score >= round.goal) {
        round.score = round.goal;
        round.SetState(RaceState::Finished);
        DispatchEvent(RaceRoundChangedEvent{});
    }
}

std::optional<RewardModel::Rewards> CompetitionModel::ClaimRaceReward(int32_t round, int32_t rank) {
    if (!data || data->race.round.State() == RaceState::Rewarded) return std::nullopt; // paid once per round
    std::optional<RewardModel::Rewards> rewards;
    if (const DataConfigCollection* config = DataConfigCollection::Instance())
        if (const auto row = config->GetRaceReward(round, rank)) rewards = row->GetRewards();
    Grant("race", rewards);
    EndRound();
    return rewards;
}

void CompetitionModel::EndRound() {
    if (!data || data->race.round.State() == RaceState::Rewarded) return;
    data->race.round.SetState(RaceState::Rewarded);
    DispatchEvent(RaceRoundChangedEvent{});
}

int32_t CompetitionModel::GetNextRoundTarget() const {
    if (!data || data->race.round.goal == 0) return RACE_ROUND_GOALS[0];
    const RaceRoundData& round = data->race.round;
    // The same rule as StartNewRound: only a first place moves on to the next round.
    const int32_t nextId = round.id >= 1 && round.rank == 1 ? round.id % 3 + 1 : 1;
    return RACE_ROUND_GOALS[static_cast<std::size_t>(nextId - 1)];
}

void CompetitionModel::UpdateRaceTimers(int32_t pElapsedSeconds) {
    if (!data || data->race.round.State() != RaceState::Racing) return;
    RaceRoundData& round = data->race.round;
    round.Duration = std::max(0, ModelSupport::SaturatingAdd(round.Duration, -pElapsedSeconds));
    // Time up finishes the round whatever the scores; the standings then decide the places.
    if (round.Duration <= 0) {
        round.SetState(RaceState::Finished);
        DispatchEvent(RaceRoundChangedEvent{});
    }
}

// --- boards of rewarded periods ------------------------------------------------------------------------

const CompetitionModel::PeriodBoard CompetitionModel::WEEKLY_CONTEST{
    .period = [](CompetitionData& record) -> RewardedPeriodData& { return record.weeklyContest; },
    .unlockLevel = Constants::LEVEL_UNLOCK_LEADERBOARD,
    // Monday 00:00 of this week (a Sunday is the week's last day) to the next Monday 00:00.
    .span =
        [](const Zandu::DateTime& today) {
            const int weekday = static_cast<int>(today.DayOfWeek());
            const Zandu::DateTime monday = today.AddDays(weekday == 0 ? -6 : -(weekday - 1));
            return std::pair{monday, monday.AddDays(7)};
        },
    .rewardTable = &DataConfigCollection::weeklyContestRws,
    .placement = "weekly_leaderboard",
    .raiseChanged = [](const CompetitionModel& model) { model.DispatchEvent(WeeklyContestChangedEvent{}); },
    .longTermBots = true,
    .bots = WEEKLY_LEADERBOARD_TOTAL_BOTS,
    .secondsPerScore = 300, // a point per 5 minutes within an opponent's play hours
};

const CompetitionModel::PeriodBoard CompetitionModel::DAILY_TOURNAMENT{
    .period = [](CompetitionData& record) -> RewardedPeriodData& { return record.dailyTournament; },
    .unlockLevel = Constants::LEVEL_UNLOCK_DAILY_TOURNAMENT,
    // Today 10:00 to 09:59 tomorrow.
    .span =
        [](const Zandu::DateTime& today) {
            const Zandu::DateTime start = today.AddHours(10);
            return std::pair{start, start.AddDays(1).AddMinutes(-1)};
        },
    .rewardTable = &DataConfigCollection::dailyTournamentRws,
    .placement = "star_tournament",
    .raiseChanged = [](const CompetitionModel& model) { model.DispatchEvent(TournamentStateChangedEvent{}); },
    .longTermBots = false,
    .bots = STAR_TOURNAMENT_BOTS,
    .secondsPerScore = 600, // a point per 10 minutes since the tournament started
};

void CompetitionModel::LoadBoard(const PeriodBoard& board) {
    if (!data || PlayerLevel() < board.unlockLevel) return;
    RewardedPeriodData& period = board.period(*data);
    // An ended period stays while its reward waits to be claimed, so the player still sees and claims it.
    if (period.endAt < ModelSupport::LocalNowTimestamp() && (period.Rewarded() || !GetBoardRewards(board)))
        CreateBoardPeriod(board);
    // Negative while an ended period waits for its claim; scores and timers stop below 1.
    period.Duration = ModelSupport::SecondsUntilLocal(period.endAt);
}

void CompetitionModel::CreateBoardPeriod(const PeriodBoard& board) {
    if (!data || PlayerLevel() < board.unlockLevel) return;
    const auto [start, end] = board.span(ModelSupport::LocalNow().Date());
    RewardedPeriodData period;
    period.startAt = ModelSupport::ToLocalTimestamp(start);
    period.endAt = ModelSupport::ToLocalTimestamp(end);
    period.randomSeed = NewSeed();
    period.Duration = ModelSupport::SecondsUntilLocal(period.endAt); // scores count at once
    // The boards' records add no fields to the period, so this replaces the whole record.
    board.period(*data) = period;
    board.raiseChanged(*this);
}

void CompetitionModel::AddBoardScore(const PeriodBoard& board, int32_t pScore) {
    if (!data) return;
    RewardedPeriodData& period = board.period(*data);
    if (period.Duration <= 0) return;
    period.score = ModelSupport::SaturatingAdd(period.score, pScore);
    GetBoardRecords(board); // updates the period's rank
    board.raiseChanged(*this);
}

std::optional<CompetitionModel::Standings> CompetitionModel::GetBoardRecords(const PeriodBoard& board) {
    if (!data || PlayerLevel() < board.unlockLevel) return std::nullopt;
    RewardedPeriodData& period = board.period(*data);
    Standings result;
    result.list = GetBoardBotRecords(board);
    result.list.push_back(OwnRow(period.score));
    result.own = RankRows(result.list, &period);
    return result;
}

std::optional<RewardModel::Rewards> CompetitionModel::GetBoardRewards(const PeriodBoard& board) const {
    const DataConfigCollection* config = DataConfigCollection::Instance();
    if (!data || !config) return std::nullopt;
    return RewardsOfRank(config->*board.rewardTable, board.period(*data).rank);
}

std::optional<RewardModel::Rewards> CompetitionModel::ClaimBoardRewards(const PeriodBoard& board) {
    if (!data) return std::nullopt;
    auto rewards = Grant(std::string(board.placement), GetBoardRewards(board));
    board.period(*data).SetRewarded(true);
    CreateBoardPeriod(board);
    return rewards;
}

void CompetitionModel::UpdateBoardTimers(const PeriodBoard& board, int32_t pElapsedSeconds) {
    if (!data || PlayerLevel() < board.unlockLevel) return;
    RewardedPeriodData& period = board.period(*data);
    if (period.Duration <= 0) return;
    period.Duration = std::max(0, ModelSupport::SaturatingAdd(period.Duration, -pElapsedSeconds));
    if (period.Duration <= 0) board.raiseChanged(*this);
}

// --- weekly contest ------------------------------------------------------------------------------------

void CompetitionModel::LoadWeeklyContest(int /*offlineSeconds*/) { LoadBoard(WEEKLY_CONTEST); }

void CompetitionModel::CreateWeeklyContest() { CreateBoardPeriod(WEEKLY_CONTEST); }

void CompetitionModel::AddWeeklyContestScore(int32_t pScore) { AddBoardScore(WEEKLY_CONTEST, pScore); }

std::optional<CompetitionModel::Standings> CompetitionModel::GetWeeklyContestRecords() {
    return GetBoardRecords(WEEKLY_CONTEST);
}

std::optional<RewardModel::Rewards> CompetitionModel::GetWeeklyContestRewards() const {
    return GetBoardRewards(WEEKLY_CONTEST);
}

std::optional<RewardModel::Rewards> CompetitionModel::ClaimWeeklyContestRewards() {
    return ClaimBoardRewards(WEEKLY_CONTEST);
}

void CompetitionModel::UpdateWeeklyContestTimers(int32_t pElapsedSeconds) {
    UpdateBoardTimers(WEEKLY_CONTEST, pElapsedSeconds);
}

// --- win-streak race -----------------------------------------------------------------------------------

void CompetitionModel::LoadWinStreakRace(int offlineSeconds) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_WIN_STREAK_RACE) return;
    WinStreakRaceData& race = data->winStreakRace;
    // A new calendar day gives a new period with every race field cleared; within the day the time away
    // counts the timers down.
    if (race.endAt < ModelSupport::LocalNowTimestamp()) {
        WinStreakRaceData fresh;
        fresh.startAt = ModelSupport::ToLocalTimestamp(ModelSupport::LocalNow().Date());
        fresh.endAt = ModelSupport::SaturatingAdd(fresh.startAt, WIN_STREAK_RACE_DURATION);
        fresh.randomSeed = NewSeed();
        race = fresh;
        m_winStreakRaceBotRecords.clear(); // they belonged to the old period's seed
    } else {
        UpdateWinStreakRaceTimers(offlineSeconds);
    }
    // A race saved at the goal before it was marked finished (the game closed at once) is finished now.
    if (race.State() == StreakState::Racing && race.score == race.goal) race.SetState(StreakState::Finished);
    race.Duration = ModelSupport::SecondsUntilLocal(race.endAt);
}

void CompetitionModel::StartNewWinStreakRace() {
    if (!data) return;
    WinStreakRaceData& race = data->winStreakRace;
    race.SetState(StreakState::Racing);
    race.score = 0;
    race.processedScore = 0;
    race.newRoundCountdown = 0;
    race.step = 0;
    race.randomSeed = NewSeed();
    race.goal = WIN_STREAK_RACE_GOAL;
    race.round += 1;
    m_winStreakRaceBotRecords.clear();
    DispatchEvent(WinStreakRaceEvent{});
}

void CompetitionModel::AddWinStreakRaceScore(bool pWin) {
    if (!data || data->winStreakRace.State() != StreakState::Racing) return;
    WinStreakRaceData& race = data->winStreakRace;
    race.step += 1;
    if (pWin) {
        race.score += 1;
        if (race.score >= race.goal) {
            race.score = race.goal;
            race.SetState(StreakState::Finished);
        }
        GetWinStreakRaceRecords();
    } else {
        // The first loss ends the streak, and the next race waits WIN_STREAK_RACE_COUNTDOWN seconds.
        race.newRoundCountdown = WIN_STREAK_RACE_COUNTDOWN;
        race.SetState(StreakState::Finished);
    }
    DispatchEvent(WinStreakRaceEvent{});
}

std::optional<CompetitionModel::Standings> CompetitionModel::GetWinStreakRaceRecords() {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_WIN_STREAK_RACE) return std::nullopt;
    if (m_winStreakRaceBotRecords.empty()) m_winStreakRaceBotRecords = CreateWinStreakRaceBotRecords();
    Standings result;
    result.list = m_winStreakRaceBotRecords;
    result.list.push_back(OwnRow(data->winStreakRace.score));
    result.own = RankRows(result.list, &data->winStreakRace);
    return result;
}

int32_t CompetitionModel::WinStreakShare(int32_t finishers) {
    if (finishers <= 0) return 0;
    // A single-precision quotient rounded halves to even, the runtime's default rounding.
    return ModelSupport::RoundToInt(static_cast<double>(static_cast<float>(WIN_STREAK_COIN_REWARD) /
                                                        static_cast<float>(finishers)));
}

std::optional<RewardConfig> CompetitionModel::GetWinStreakRaceRewards() {
    if (!data || data->winStreakRace.score < data->winStreakRace.goal) return std::nullopt;
    const auto standings = GetWinStreakRaceRecords();
    if (!standings) return std::nullopt;
    const int32_t goal = data->winStreakRace.goal;
    const auto finishers = std::count_if(standings->list.begin(), standings->list.end(),
                                         [goal](const LeaderboardRecordData& row) { return row.Score() >= goal; });
    return RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, WinStreakShare(static_cast<int32_t>(finishers)));
}

CompetitionModel::WinStreakClaim CompetitionModel::ClaimWinStreakRaceReward() {
    if (!data) return {};
    WinStreakRaceData& race = data->winStreakRace;
    // Only a finisher is paid, and only once per race: the claim pays what GetWinStreakRaceRewards shows.
    if (race.score < race.goal || race.State() == StreakState::Rewarded) return {};
    auto standings = GetWinStreakRaceRecords();
    if (!standings) return {};
    Rows finishers = std::move(standings->list);
    std::erase_if(finishers, [&race](const LeaderboardRecordData& row) { return row.Score() < race.goal; });
    if (finishers.empty()) return {};
    const int32_t coins = WinStreakShare(static_cast<int32_t>(finishers.size()));
    if (m_rewardModel)
        m_rewardModel->ClaimRewards("win_streak_race", {RewardConfig(IDs::RwType::r_Currency, IDs::c_Coin, coins)});
    race.SetState(StreakState::Rewarded);
    race.newRoundCountdown = WIN_STREAK_RACE_COUNTDOWN;
    DispatchEvent(WinStreakRaceEvent{});
    return {coins, std::move(finishers)};
}

void CompetitionModel::LoseWinStreakRaceReward() {
    if (!data) return;
    data->winStreakRace.SetState(StreakState::Rewarded);
    data->winStreakRace.newRoundCountdown = WIN_STREAK_RACE_COUNTDOWN;
}

void CompetitionModel::UpdateWinStreakRaceTimers(int32_t pElapsedSeconds) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_WIN_STREAK_RACE) return;
    WinStreakRaceData& race = data->winStreakRace;
    // The period and the wait count down apart; each raises the event once, when it reaches 0.
    if (race.Duration > 0) {
        race.Duration = ModelSupport::SaturatingAdd(race.Duration, -pElapsedSeconds);
        if (race.Duration <= 0) {
            race.Duration = 0;
            DispatchEvent(WinStreakRaceEvent{});
        }
    }
    if (race.newRoundCountdown > 0) {
        race.newRoundCountdown = ModelSupport::SaturatingAdd(race.newRoundCountdown, -pElapsedSeconds);
        if (race.newRoundCountdown <= 0) {
            race.newRoundCountdown = 0;
            DispatchEvent(WinStreakRaceEvent{});
        }
    }
}

// --- daily tournament ----------------------------------------------------------------------------------

void CompetitionModel::LoadDailyTournament(int /*offlineSeconds*/) { LoadBoard(DAILY_TOURNAMENT); }

void CompetitionModel::CreateDailyTournament() { CreateBoardPeriod(DAILY_TOURNAMENT); }

void CompetitionModel::AddDailyTournamentScore(int32_t pScore) { AddBoardScore(DAILY_TOURNAMENT, pScore); }

std::optional<CompetitionModel::Standings> CompetitionModel::GetDailyTournamentRecords() {
    return GetBoardRecords(DAILY_TOURNAMENT);
}

std::optional<RewardModel::Rewards> CompetitionModel::GetDailyTournamentRewards() const {
    return GetBoardRewards(DAILY_TOURNAMENT);
}

std::optional<RewardModel::Rewards> CompetitionModel::ClaimDailyTournamentRewards() {
    return ClaimBoardRewards(DAILY_TOURNAMENT);
}

void CompetitionModel::UpdateDailyTournamentTimers(int32_t pElapsedSeconds) {
    UpdateBoardTimers(DAILY_TOURNAMENT, pElapsedSeconds);
}

// --- leaderboards by level -----------------------------------------------------------------------------

std::optional<CompetitionModel::Leaderboards> CompetitionModel::GetAllLeaderboardRecords(const std::string& countryCode) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_LEADERBOARD) return std::nullopt;
    Leaderboards result;
    result.country = GetCountryLeaderboardBots(countryCode);
    result.country.push_back(OwnRow(PlayerLevel()));
    SortRows(result.country);
    // The world board holds the country's rows too, so the player's global rank counts its own country.
    const Rows& world = GetGlobalLeaderboardBots();
    result.global.reserve(world.size() + result.country.size());
    result.global = world;
    result.global.insert(result.global.end(), result.country.begin(), result.country.end());
    result.own = RankRows(result.global, nullptr);
    return result;
}

std::optional<CompetitionModel::Standings> CompetitionModel::GetGlobalLeaderboardRecords() {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_LEADERBOARD) return std::nullopt;
    Standings result;
    result.list = GetGlobalLeaderboardBots();
    result.list.push_back(OwnRow(PlayerLevel()));
    result.own = RankRows(result.list, nullptr);
    return result;
}

std::optional<CompetitionModel::Standings> CompetitionModel::GetCountryLeaderboardRecords(const std::string& countryCode) {
    if (!data || PlayerLevel() < Constants::LEVEL_UNLOCK_LEADERBOARD) return std::nullopt;
    Standings result;
    result.list = GetCountryLeaderboardBots(countryCode);
    result.list.push_back(OwnRow(PlayerLevel()));
    result.own = RankRows(result.list, nullptr);
    return result;
}

// --- hooks ---------------------------------------------------------------------------------------------

void CompetitionModel::Init() { Zandu::EventDispatcher::AddListener(this, &CompetitionModel::OnLevelChanged); }

void CompetitionModel::OnLevelChanged(const LevelChangedEvent&) {
    // The stage is 0-based: stage N - 1 after the change means level N has just been reached.
    const int32_t stage = PlayerStage();
    if (stage == Constants::LEVEL_UNLOCK_RACE - 1) LoadRace(0);
    else if (stage >= Constants::LEVEL_UNLOCK_RACE) GetRaceRecords();
    if (stage == Constants::LEVEL_UNLOCK_LEADERBOARD - 1) LoadWeeklyContest(0);
    if (stage == Constants::LEVEL_UNLOCK_WIN_STREAK_RACE - 1) LoadWinStreakRace(0);
    if (stage == Constants::LEVEL_UNLOCK_DAILY_TOURNAMENT - 1) LoadDailyTournament(0);
}

void CompetitionModel::OnPostLoad(int /*utcNowTimestamp*/, int offlineSeconds) {
    LoadRace(offlineSeconds);
    LoadWeeklyContest(offlineSeconds);
    LoadWinStreakRace(offlineSeconds);
    LoadDailyTournament(offlineSeconds);
}

void CompetitionModel::OnPause(bool pause, int /*utcNowTimestamp*/, int offlineSeconds) {
    // Only a resume counts: the time spent away is known then.
    if (pause) return;
    UpdateRaceTimers(offlineSeconds);
    UpdateWeeklyContestTimers(offlineSeconds);
    UpdateWinStreakRaceTimers(offlineSeconds);
    UpdateDailyTournamentTimers(offlineSeconds);
}

void CompetitionModel::OnUpdate(float deltaTime) {
    // The timers are whole seconds: frame time is gathered and each full second ticks them once.
    for (int ticks = m_elapsedTime.Gather(deltaTime); ticks > 0; --ticks) {
        UpdateRaceTimers(1);
        UpdateWeeklyContestTimers(1);
        UpdateWinStreakRaceTimers(1);
        UpdateDailyTournamentTimers(1);
    }
}

} // namespace LiveOps::Data
