// The generated opponents of the competitions and leaderboards.
#include <algorithm>
#include <bit>

#include "engine/core/Random.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "framework/utilities/StableHash.h"
#include "framework/utilities/ZUtil.h"
#include "liveops/models/CompetitionModel.h"

namespace LiveOps::Data {

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;

// Re-seeds the shared generator for one board and restores its state afterwards.
class SeededDraws {
public:
    explicit SeededDraws(int32_t seed) : m_saved(Engine::Random::state()) { Engine::Random::InitState(seed); }
    ~SeededDraws() { Engine::Random::state(m_saved); }
    SeededDraws(const SeededDraws&) = delete;
    SeededDraws& operator=(const SeededDraws&) = delete;

private:
    Engine::Random::State m_saved;
};

// An integer from a to b, both included.
int32_t DrawInclusive(int32_t a, int32_t b) { return Engine::Random::Range(a, b + 1); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Included seconds in [0, x) of the wall clock (x may be negative: counted from a week boundary below it).
int64_t PlayedBefore(int64_t x, uint32_t dayMask, uint32_t hourMask) {
    const int64_t perWeek = int64_t{std::popcount(dayMask & 0x7Fu)} * std::popcount(hourMask & 0xFFFFFFu) * kHour;
    // 1970-01-01 00:00 was a Thursday; weeks are counted from it.
    const int64_t weeks = FloorDiv(x, kWeek);
    const int64_t rest = x - weeks * kWeek;
    int64_t partial = 0;
    for (int64_t slot = 0; slot * kHour < rest; ++slot) {
        const int weekday = static_cast<int>((4 + slot / 24) % 7);
        const int hour = static_cast<int>(slot % 24);
        if ((dayMask >> weekday & 1u) && (hourMask >> hour & 1u)) partial += std::min(kHour, rest - slot * kHour);
    }
    return weeks * perWeek + partial;
}

LeaderboardRecordData BotRow(int32_t number, const std::string& nameCountry) {
    LeaderboardRecordData row;
    std::string id = "#";
    id += std::to_string(number);
    row.SetId(std::move(id));
    row.SetName(Zandu::ZUtil::GenerateDisplayName(nameCountry));
    row.SetAvatar(Engine::Random::Range(0, ModelSupport::AvatarCount()));
    row.SetAvatarFrame(Engine::Random::Range(0, ModelSupport::AvatarFrameCount()));
    return row;
}

// Played seconds to points, rounded halves to even; seconds per point below 1 count as 1 (no division by 0).
int32_t ScoreOf(int64_t seconds, int32_t secondsPerScore) {
    return ModelSupport::RoundToInt(static_cast<float>(seconds) / static_cast<float>(std::max(1, secondsPerScore)));
}

// The shared body of the long-term and short-term generators.
CompetitionModel::Rows CreateLeaderboardBots(bool longTerm, int32_t totalBots, int32_t secondsPerScore,
                                             int64_t startDate, std::optional<int64_t> endDate,
                                             int32_t secondsOffsetInc, bool includeZero, int32_t pMaxScore,
                                             const std::optional<std::string>& countryCode) {
    const int64_t now = ModelSupport::LocalNowTimestamp();
    const int64_t t = endDate ? std::min(now, *endDate) : now;
    CompetitionModel::Rows rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, totalBots)));
    for (int32_t k = 0; k < totalBots; ++k) {
        const int64_t start = startDate + int64_t{k} * secondsOffsetInc;
        const std::string country = countryCode ? *countryCode : std::string(Zandu::ZUtil::GetRandomCountryCode());
        LeaderboardRecordData row = BotRow(k + 1, country);

        uint32_t dayMask = 0x7Fu;
        uint32_t hourMask = 0xFFFFFFu;
        if (longTerm) {
            dayMask = 0;
            for (Zandu::DayOfWeek day : Zandu::TimeHelper::GetRandomDayOfWeeks()) dayMask |= 1u << static_cast<int>(day);
            hourMask = 0;
            for (int hour : Zandu::TimeHelper::GetRandomHours(CompetitionModel::BOT_PLAY_HOURS_PER_DAY))
                hourMask |= 1u << hour;
        }
        const auto secondsTo = [&](int64_t until) {
            return longTerm ? CompetitionModel::PlayedSeconds(start, until, dayMask, hourMask)
                            : std::max<int64_t>(0, until - start);
        };
        int32_t score = ScoreOf(secondsTo(t), secondsPerScore);
        int32_t cap = (pMaxScore >= 1 && pMaxScore <= CompetitionModel::MAX_SCORE) ? pMaxScore
                                                                                    : DrawInclusive(100, 1999);
        // With an end, an opponent stops at the score it has when the period ends instead of a random cap.
        if (endDate && *endDate > start) cap = ScoreOf(secondsTo(*endDate), secondsPerScore);
        if (cap > 0 && cap < score) score = cap;
        else if (score <= 0 && !includeZero) continue; // its number stays used up
        row.SetScore(score);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

int64_t CompetitionModel::PlayedSeconds(int64_t from, int64_t to, uint32_t dayMask, uint32_t hourMask) {
    if (from >= to) return 0;
    return PlayedBefore(to, dayMask, hourMask) - PlayedBefore(from, dayMask, hourMask);
}

std::string CompetitionModel::PlayerCountry() { return Zandu::WebRequestHelper::ipInfo().country; }

CompetitionModel::Rows CompetitionModel::CreateLeaderboardBotsLongTerm(int32_t totalBots, int32_t secondsPerScore,
                                                                       int64_t startDate, std::optional<int64_t> endDate,
                                                                       int32_t secondsOffsetInc, bool includeZero,
                                                                       int32_t pMaxScore,
                                                                       const std::optional<std::string>& countryCode) {
    return CreateLeaderboardBots(true, totalBots, secondsPerScore, startDate, endDate, secondsOffsetInc, includeZero,
                                 pMaxScore, countryCode);
}

CompetitionModel::Rows CompetitionModel::CreateLeaderboardBotsShortTerm(int32_t totalBots, int32_t secondsPerScore,
                                                                        int64_t startDate, std::optional<int64_t> endDate,
                                                                        int32_t secondsOffsetInc, bool includeZero,
                                                                        int32_t pMaxScore,
                                                                        const std::optional<std::string>& countryCode) {
    return CreateLeaderboardBots(false, totalBots, secondsPerScore, startDate, endDate, secondsOffsetInc, includeZero,
                                 pMaxScore, countryCode);
}

CompetitionModel::Rows CompetitionModel::CreateRaceBotRecords() {
    Rows rows;
    if (!data) return rows;
    const RaceRoundData& round = data->race.round;
    SeededDraws draws(round.randomSeed);
    const std::string country = PlayerCountry();
    const int64_t start = round.startAt;
    const int64_t end = round.finishAt > 0 ? round.finishAt : round.endAt;
    const int64_t t = std::min<int64_t>(ModelSupport::LocalNowTimestamp(), end); // scores stop once someone finished

    // Later rounds have faster opponents: at least 40, 30 or 20 seconds a stage more than the player's time.
    const int32_t m = round.id == 3 ? 20 : round.id == 2 ? 30 : 40;
    const int32_t extra = DrawInclusive(m, m + 39);
    const int32_t base = std::max(1, round.avrTimePerLvl + extra); // seconds per stage
    // One opponent keeps the base pace and may reach the goal; the others stop short of it.
    const int32_t fast = DrawInclusive(0, 3);
    const int32_t half = round.goal / 2;
    for (int32_t k = 0; k < RACE_TOTAL_PLAYERS - 1; ++k) {
        LeaderboardRecordData row = BotRow(k + 1, country);
        row.SetCountry(country);
        const int32_t pace =
            k == fast ? base
                      : std::max(1, base + ModelSupport::RoundToInt(static_cast<double>(Engine::Random::value()) * base));
        int32_t score = static_cast<int32_t>(std::max<int64_t>(0, t - start) / pace);
        const int32_t cap = k == fast ? round.goal : DrawInclusive(half, round.goal - 1);
        if (cap > 0 && cap < score) score = cap;
        row.SetScore(score);
        rows.push_back(std::move(row));
    }
    return rows;
}

CompetitionModel::Rows CompetitionModel::CreateWinStreakRaceBotRecords() {
    Rows rows;
    if (!data) return rows;
    const WinStreakRaceData& race = data->winStreakRace;
    SeededDraws draws(race.randomSeed);
    const std::string country = PlayerCountry();
    // 8 to 12 opponents have reached the goal already, so the coins are always shared.
    const int32_t finishers = DrawInclusive(8, 12);
    rows.reserve(WIN_STREAK_RACE_BOTS);
    for (int32_t k = 1; k <= WIN_STREAK_RACE_BOTS; ++k) {
        LeaderboardRecordData row = BotRow(k, country);
        row.SetCountry(country);
        row.SetScore(k <= finishers ? race.goal : DrawInclusive(1, race.goal - 1));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A board's opponents all start with its period and stop at its end; zero scores are kept so that every
// opponent is listed from the period's first second.
CompetitionModel::Rows CompetitionModel::GetBoardBotRecords(const PeriodBoard& board) {
    if (!data) return {};
    const RewardedPeriodData& period = board.period(*data);
    SeededDraws draws(period.randomSeed);
    return CreateLeaderboardBots(board.longTermBots, board.bots, board.secondsPerScore, period.startAt, period.endAt, 0,
                                 true, 0, PlayerCountry());
}

CompetitionModel::Rows CompetitionModel::GetWeeklyContestBotRecords() { return GetBoardBotRecords(WEEKLY_CONTEST); }

CompetitionModel::Rows CompetitionModel::GetDailyTournamentBotRecords() { return GetBoardBotRecords(DAILY_TOURNAMENT); }

namespace {
// One opponent joins the world board every hour since the boards' first day.
int32_t HoursSinceStart() {
    const int64_t start = ModelSupport::ToLocalTimestamp(CompetitionModel::m_StartDate);
    return static_cast<int32_t>(std::max<int64_t>(0, (ModelSupport::LocalNowTimestamp() - start) / kHour));
}
} // namespace

const CompetitionModel::Rows& CompetitionModel::GetGlobalLeaderboardBots() {
    if (!m_worldCached) {
        // A fixed seed: every player sees the same world board.
        SeededDraws draws(1000);
        m_worldLeaderboardBotsCache = CreateLeaderboardBotsLongTerm(
            HoursSinceStart(), 300, ModelSupport::ToLocalTimestamp(m_StartDate), std::nullopt, 3600, false, 0, std::nullopt);
        m_worldCached = true;
    }
    return m_worldLeaderboardBotsCache;
}

const CompetitionModel::Rows& CompetitionModel::GetCountryLeaderboardBots(const std::string& countryCode) {
    if (m_regionCacheCountry != countryCode) {
        // Seeded by the country's text hash so one country's board is the same on every run: a sixth of the
        // world's opponent count, their starts 8 hours apart.
        SeededDraws draws(Zandu::StableHash::Of(std::string_view(countryCode)));
        m_regionLeaderboardBotsCache = CreateLeaderboardBotsLongTerm(
            HoursSinceStart() / 6, 300, ModelSupport::ToLocalTimestamp(m_StartDate), std::nullopt, 28800, false, 0,
            countryCode);
        m_regionCacheCountry = countryCode;
    }
    return m_regionLeaderboardBotsCache;
}

} // namespace LiveOps::Data
