/*
 * Keeps the online reward timers running and their list at three entries, which the index-based
 * accessors depend on.
 */
#include "liveops/models/RewardData.h"

#include <algorithm>

#include "liveops/config/Constants.h"
#include "liveops/models/ModelEvents.h"

namespace LiveOps::Data {

void RewardData::OnlineReward::Reset() {
    Countdown() = Constants::ONLINE_RW_COUNTDOWN;
    CountdownFree() = 0;
    CountdownAd() = 0;
    lastRwIdx = 0;
}

void RewardData::OnlineReward::EnsureCountdowns() {
    if (countdowns.size() != 3) countdowns.resize(3, 0);
}

void RewardData::UpdateOnlineRw(int32_t elapsedTime) {
    onlineRw.EnsureCountdowns();
    bool changed = false;
    for (int32_t& countdown : onlineRw.countdowns) {
        if (countdown > 0) {
            countdown = static_cast<int32_t>(std::max<int64_t>(int64_t{countdown} - elapsedTime, INT32_MIN));
            // Only a timer that runs out in this call triggers the event: 10 seconds turn {100, 5,
            // 0} into {90, 0, 0} and raise it once.
            if (countdown < 1) changed = true;
        }
        if (countdown < 0) countdown = 0;
    }
    // The new cycle begins before the event goes out, so listeners read the fresh timers.
    if (onlineRw.Countdown() <= 0) onlineRw.Reset();
    if (changed) DispatchEvent(Config::OnlineRewardChangedEvent{});
}

bool RewardData::Load() {
    const bool loaded = JObjectData::Load();
    onlineRw.EnsureCountdowns();
    return loaded;
}

} // namespace LiveOps::Data
