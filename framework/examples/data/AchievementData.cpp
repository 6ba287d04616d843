/*
 * Changes, orders and counts achievement progress. The two progress methods look a task up by id,
 * write its count and then tell `onTaskUpdated` if it is set; `SetFill` writes the count directly
 * and tells nobody. Whether a task is claimable is worked out from its count at each call, so no
 * flag has to follow a change.
 */
#include "framework/examples/data/AchievementData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zandu::Example::Data::JObject {

void TaskData::SetFill(float value) {
    // Rounded in the current mode (to nearest, halves to even) and kept within the count's range.
    const double scaled = std::nearbyint(static_cast<double>(targetNumber) * static_cast<double>(value));
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN, as from a zero target times infinity, would pass through the clamp and has no defined
    // conversion to an integer, so it becomes 0. With target 5, a share of 0.5 gives 2.5 and so 2.
    count = std::isnan(scaled) ? 0 : static_cast<std::int32_t>(std::clamp(scaled, kLow, kHigh));
}

int TaskData::CompareTo(const TaskData& other) const {
    if (claimed != other.claimed) return claimed ? 1 : -1;
    // Unclaimed tasks with equal fill tie whatever their ids: 1 of 2 against 2 of 4 gives 0.
    if (!claimed) {
        const float a = Fill();
        const float b = other.Fill();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    return id < other.id ? -1 : (other.id < id ? 1 : 0);
}

TaskData* AchievementData::Get(std::int32_t id) {
    for (TaskData& task : achievements)
        if (task.id == id) return &task;
    return nullptr;
}

int AchievementData::CountNotices() const {
    int claimable = 0;
    for (const TaskData& task : achievements)
        if (task.Claimable()) ++claimable;
    return claimable;
}

void AchievementData::AddProgress(std::int32_t id, std::int32_t value) {
    TaskData* task = Get(id);
    if (task == nullptr) return;
    // Saturates at the count's range rather than wrapping round.
    const std::int64_t sum = static_cast<std::int64_t>(task->count) + value;
    task->count = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                      std::numeric_limits<std::int32_t>::max()));
    if (onTaskUpdated) onTaskUpdated(*task);
}

void AchievementData::SetProgress(std::int32_t id, std::int32_t value) {
    TaskData* task = Get(id);
    if (task == nullptr) return;
    task->count = value;
    if (onTaskUpdated) onTaskUpdated(*task);
}

} // namespace Zandu::Example::Data::JObject
