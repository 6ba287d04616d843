#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/JObjectData.h"
#include "framework/data/JObjectModel.h"
#include "framework/runtime/BaseEvent.h"
#include "framework/runtime/DateTime.h"

namespace Zandu::Data::JObject {

class JObjectDataCollection;

/// Raised when a new local calendar day starts while the game runs (or is counted by `AddOneDay`).
struct NewDayStartedEvent : BaseEvent {
    ZANDU_EVENT(NewDayStartedEvent)
};

/// The session record, stored under "SessionData": how often and on how many days the game is played.
struct SessionData : JObjectData {
    /// Session counters: [0] total, [1] today, [2] this week, [3] this month.
    std::vector<int32_t> sessions = {0, 0, 0, 0};
    /// Distinct local calendar days with activity.
    int32_t days = 0;
    /// Consecutive active days.
    int32_t daysStreak = 0;
    /// Seconds of play, summed from scaled frame times.
    float activeTime = 0.0f;
    /// UTC unix seconds of the last save or resume; 0 until first set.
    int32_t lastActive = 0;
    /// UTC unix seconds of the first load; 0 until then.
    int32_t firstActive = 0;
    /// Version text of the first save ("1.4.27"), never changed afterwards.
    std::string installVersion;
    /// Version text of the latest save.
    std::string updateVersion;
    ZANDU_JOBJECT_DATA(SessionData, sessions, days, daysStreak, activeTime, lastActive, firstActive, installVersion,
                       updateVersion)

    using JObjectData::Load;
    /// Loads the record; a missing or short `sessions` array is completed with zeros to four counters.
    bool Load() override;
    /// Completes `sessions` to four counters.
    void EnsureCounters();
    /// Total sessions.
    int32_t& SessionsTotal() { return Counter(0); }
    /// Sessions today.
    int32_t& SessionsDaily() { return Counter(1); }
    /// Sessions this week.
    int32_t& SessionsWeekly() { return Counter(2); }
    /// Sessions this month.
    int32_t& SessionsMonthly() { return Counter(3); }

private:
    int32_t& Counter(int index) {
        EnsureCounters();
        return sessions[static_cast<std::size_t>(index)];
    }
};

/// The version text of this build: version name, ".", version code ("1.4.27").
std::string SessionVersionText();

/// The session model: counts sessions, days and streaks, sums the active time and detects a new local day
/// while the game runs.
class SessionModel : public JObjectModel<SessionData> {
public:
    /// Seconds until the next local midnight.
    float secondsTillNextDay = 0.0f;
    /// Seconds until the next local Monday 00:00 (set by the new-day check; 0 before).
    float secondsTillNextWeek = 0.0f;

    void Init() override {}
    /// The load step: first activity, streak, day, week and month counters, and the day countdown.
    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    /// On resume, the new-day check and the last-active stamp; nothing on pause.
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override;
    /// Sums the active time and runs the countdowns.
    void OnUpdate(float deltaTime) override;
    /// Stamps the last-active time and the versions.
    void OnPreSave(int utcNowTimestamp) override;
    /// The new-day check against the last-active time, at the clock's local now.
    void CheckNewDay();
    /// Counts a new day and raises NewDayStartedEvent.
    void AddOneDay();

private:
    double m_activeTime = 0.0;  // exact sum; the record holds it rounded to a float
    float m_syncedActiveTime = 0.0f;
};

/// The first-generation session logic over a record collection's `sessionData`.
class SessionDataHandler : public JObjectHandler<JObjectDataCollection> {
public:
    /// Seconds until the next local midnight.
    float secondsTillNextDay = 0.0f;

    void OnPostLoad(int utcNowTimestamp, int offlineSeconds) override;
    void OnPause(bool pause, int utcNowTimestamp, int offlineSeconds) override;
    void OnUpdate(float deltaTime) override;
    void OnPreSave(int utcNowTimestamp) override;
    /// The new-day check (without the week countdown).
    void CheckNewDay();
    /// Counts a new day and raises NewDayStartedEvent.
    void AddOneDay();

private:
    SessionData* Record() const;
    double m_activeTime = 0.0;
    float m_syncedActiveTime = 0.0f;
};

namespace detail {
/// The load step on `data` at UTC `utcNow`; answers the seconds to the next local midnight.
double SessionLoadStep(SessionData& data, int utcNow);
/// The new-day steps 1 to 3 on `data` at local `now`; answers whether the local date changed.
bool SessionNewDayCheck(SessionData& data, const DateTime& now);
/// Adds `deltaTime` to the exact sum `accumulator` (re-read from the record when it was changed there) and
/// writes the rounded sum back to the record.
void AddActiveTime(SessionData& data, double& accumulator, float& synced, float deltaTime);
} // namespace detail

} // namespace Zandu::Data::JObject
