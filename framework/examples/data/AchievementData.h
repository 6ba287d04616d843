#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/JObjectData.h"

namespace Zandu::Example::Data::JObject {

/// One achievement: progress `count` towards `targetNumber`, claimed once reached.
struct TaskData {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t count = 0;
    std::int32_t targetId = 0;
    std::int32_t targetNumber = 0;
    bool claimed = false;
    GULMORA_RECORD(id, type, count, targetId, targetNumber, claimed)

    /// Share of the target reached; 0 for a task without a positive target, which can never be completed.
    float Fill() const { return targetNumber > 0 ? static_cast<float>(count) / static_cast<float>(targetNumber) : 0.0f; }
    /// Sets the count to that share of the target (rounded to the nearest, halves to even).
    void SetFill(float value);
    /// Reached and not claimed yet.
    bool Claimable() const { return !claimed && Fill() >= 1.0f; }
    /// Reached and claimed.
    bool Finished() const { return claimed && Fill() >= 1.0f; }
    /// Unclaimed before claimed; unclaimed by fill (smaller first), claimed by id. Negative, 0 or positive.
    int CompareTo(const TaskData& other) const;
};

/// The player's achievements.
class AchievementData : public Zandu::Data::JObject::JObjectData {
public:
    std::vector<TaskData> achievements;
    ZANDU_JOBJECT_DATA(AchievementData, achievements)

    /// Told of every task whose progress changed; not stored.
    std::function<void(const TaskData&)> onTaskUpdated;

    /// The first task with `id`, or null.
    TaskData* Get(std::int32_t id);
    /// Number of claimable tasks.
    int CountNotices() const;
    /// Adds `value` to the count of the first task with `id`; an unknown id does nothing.
    void AddProgress(std::int32_t id, std::int32_t value);
    /// Sets the count of the first task with `id` to `value`; an unknown id does nothing.
    void SetProgress(std::int32_t id, std::int32_t value);
};

} // namespace Zandu::Example::Data::JObject
