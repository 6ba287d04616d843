/*
 * Keeps play session statistics: session counts, days played, day streak, active time and app
 * versions. At load, the stored lastActive is compared with the current time in local dates,
 * elapsed periods are reset and one session is counted. Frame updates then add active time and run
 * a countdown to local midnight, which triggers the new-day check. SessionModel and
 * SessionDataHandler follow the same path through the shared detail helpers, each with its own
 * countdown and time accumulator. Because lastActive is the reference for the date comparisons, it
 * is written on resume and before a save, not by the checks themselves.
 */
#include "framework/data/SessionData.h"

#include "engine/platform/Application.h"
#include "framework/data/JObjectDataCollection.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/utilities/ZUtil.h"

namespace Zandu::Data::JObject {

// Pads a short or empty list with zeros and keeps existing counts; a longer list is left as it is.
void SessionData::EnsureCounters() {
    if (sessions.size() < 4) sessions.resize(4, 0);
}

bool SessionData::Load() {
    const bool loaded = JObjectData::Load();
    EnsureCounters();
    return loaded;
}

std::string SessionVersionText() {
    return Engine::Application::version() + "." + std::to_string(ZUtil::GetVersionCode());
}

namespace detail {

namespace {
DateTime LocalOf(int unixSeconds) { return TimeHelper::UnixTimestampToDateTime(static_cast<std::int32_t>(unixSeconds)).ToLocalTime(); }

// At 22:30 local time this gives 5400 seconds; at exactly midnight it gives a full day.
double SecondsTillNextLocalMidnight(const DateTime& localNow) {
    return (localNow.Date().AddDays(1) - localNow).TotalSeconds();
}
} // namespace

// Counts one new session and returns the seconds left until local midnight. With lastActive at 0
// the previous date falls around the start of 1970, so the periods restart and days, daysStreak
// and the daily, weekly and monthly counts come out right for a first session.
double SessionLoadStep(SessionData& data, int utcNow) {
    data.EnsureCounters();
    const DateTime last = LocalOf(data.lastActive);
    const DateTime now = LocalOf(utcNow);
    if (data.firstActive == 0) data.firstActive = utcNow;
    // Measured in elapsed time, not calendar days. After a three-day gap the streak drops to 0
    // here and the date change below raises it to 1.
    if ((now - last).TotalDays() > 1.0) data.daysStreak = 0;
    if (last.Date() != now.Date()) {
        ++data.days;
        ++data.daysStreak;
        data.SessionsDaily() = 0;
    }
    // The year is compared too, because week numbers repeat: week 10 of two different years must
    // not count as the same week.
    if (last.Year() != now.Year() || TimeHelper::GetCurrentWeekNumber(last) != TimeHelper::GetCurrentWeekNumber(now))
        data.SessionsWeekly() = 0;
    if (last.Year() != now.Year() || last.Month() != now.Month()) data.SessionsMonthly() = 0;
    ++data.SessionsTotal();
    ++data.SessionsDaily();
    ++data.SessionsWeekly();
    ++data.SessionsMonthly();
    return SecondsTillNextLocalMidnight(now);
}

// Unlike the load step, this runs inside a session already under way, so a new week or month
// starts at 1 to count that session. It returns whether the local date changed and leaves the day
// counters to AddOneDay.
bool SessionNewDayCheck(SessionData& data, const DateTime& now) {
    data.EnsureCounters();
    const DateTime last = LocalOf(data.lastActive);
    if ((now - last).TotalDays() > 1.0) data.daysStreak = 0;
    if (last.Year() != now.Year() || TimeHelper::GetCurrentWeekNumber(last) != TimeHelper::GetCurrentWeekNumber(now))
        data.SessionsWeekly() = 1;
    if (last.Year() != now.Year() || last.Month() != now.Month()) data.SessionsMonthly() = 1;
    return last.Date() != now.Date();
}

// `synced` holds the value last written to the record, so a mismatch means that something else set
// it. If the record jumps from 100 to 500, the sum restarts at 500 before the frame time is added.
void AddActiveTime(SessionData& data, double& accumulator, float& synced, float deltaTime) {
    // The record keeps a float; summing frame times into it directly would stall after some hundred hours
    // (a 16 ms step is below half a float step past 2^18 s), so the sum is kept exact here.
    if (data.activeTime != synced) accumulator = data.activeTime; // loaded or changed elsewhere
    accumulator += static_cast<double>(deltaTime);
    data.activeTime = static_cast<float>(accumulator);
    synced = data.activeTime;
}

} // namespace detail

// --- SessionModel -------------------------------------------------------------------------------------------

void SessionModel::OnPostLoad(int utcNowTimestamp, int offlineSeconds) {
    if (!data) return;
    secondsTillNextDay = static_cast<float>(detail::SessionLoadStep(*data, utcNowTimestamp));
    m_activeTime = data->activeTime;
    m_syncedActiveTime = data->activeTime;
}

void SessionModel::OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) {
    if (pause || !data) return;
    // Must come before lastActive is overwritten; otherwise the check would compare the present
    // with itself and miss a day change during the pause.
    CheckNewDay();
    data->lastActive = utcNowTimestamp;
}

void SessionModel::OnUpdate(float deltaTime) {
    if (!data) return;
    detail::AddActiveTime(*data, m_activeTime, m_syncedActiveTime, deltaTime);
    // The guard lets the check fire once, on the frame that crosses zero; CheckNewDay then sets a
    // fresh countdown.
    if (secondsTillNextDay > 0.0f) {
        secondsTillNextDay -= deltaTime;
        if (secondsTillNextDay <= 0.0f) CheckNewDay();
    }
    if (secondsTillNextWeek > 0.0f) secondsTillNextWeek -= deltaTime;
}

void SessionModel::OnPreSave(int utcNowTimestamp) {
    if (!data) return;
    data->lastActive = utcNowTimestamp;
    const std::string version = SessionVersionText();
    // The install version is filled once and kept, while the update version follows the running
    // app at each save.
    if (data->installVersion.empty()) data->installVersion = version;
    data->updateVersion = version;
}

void SessionModel::CheckNewDay() {
    if (!data) return;
    const DateTime now = TimeHelper::GetNow(false);
    if (detail::SessionNewDayCheck(*data, now)) AddOneDay();
    secondsTillNextDay = static_cast<float>((now.Date().AddDays(1) - now).TotalSeconds());
    secondsTillNextWeek = static_cast<float>(TimeHelper::GetSecondsTillDayOfWeek(DayOfWeek::Monday, now));
}

// The daily count becomes 1 because the running session is the first of the new day. The event is
// raised last, so listeners see the updated counters.
void SessionModel::AddOneDay() {
    if (!data) return;
    ++data->days;
    ++data->daysStreak;
    data->SessionsDaily() = 1;
    EventDispatcher::Raise(NewDayStartedEvent{});
}

// --- SessionDataHandler -------------------------------------------------------------------------------------

SessionData* SessionDataHandler::Record() const {
    return dataCollection ? dataCollection->sessionData.get() : nullptr;
}

void SessionDataHandler::OnPostLoad(int utcNowTimestamp, int offlineSeconds) {
    SessionData* data = Record();
    if (!data) return;
    secondsTillNextDay = static_cast<float>(detail::SessionLoadStep(*data, utcNowTimestamp));
    m_activeTime = data->activeTime;
    m_syncedActiveTime = data->activeTime;
}

void SessionDataHandler::OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) {
    SessionData* data = Record();
    if (pause || !data) return;
    // Compares against the old lastActive, so the order of these two lines matters.
    CheckNewDay();
    data->lastActive = utcNowTimestamp;
}

void SessionDataHandler::OnUpdate(float deltaTime) {
    SessionData* data = Record();
    if (!data) return;
    detail::AddActiveTime(*data, m_activeTime, m_syncedActiveTime, deltaTime);
    if (secondsTillNextDay > 0.0f) {
        secondsTillNextDay -= deltaTime;
        if (secondsTillNextDay <= 0.0f) CheckNewDay();
    }
}

void SessionDataHandler::OnPreSave(int utcNowTimestamp) {
    SessionData* data = Record();
    if (!data) return;
    data->lastActive = utcNowTimestamp;
    const std::string version = SessionVersionText();
    if (data->installVersion.empty()) data->installVersion = version;
    data->updateVersion = version;
}

void SessionDataHandler::CheckNewDay() {
    SessionData* data = Record();
    if (!data) return;
    const DateTime now = TimeHelper::GetNow(false);
    if (detail::SessionNewDayCheck(*data, now)) AddOneDay();
    // Recomputed from the clock even when the date did not change, which corrects a countdown that
    // drifted from real time.
    secondsTillNextDay = static_cast<float>((now.Date().AddDays(1) - now).TotalSeconds());
}

void SessionDataHandler::AddOneDay() {
    SessionData* data = Record();
    if (!data) return;
    ++data->days;
    ++data->daysStreak;
    data->SessionsDaily() = 1;
    EventDispatcher::Raise(NewDayStartedEvent{});
}

} // namespace Zandu::Data::JObject
