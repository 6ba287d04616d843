#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "services/notifications/PendingNotification.h"

namespace Zandu::Service {

class NotificationsPlatform;

/// Saves the list of notifications to be rescheduled when the app goes to the background, and loads it when
/// the app returns.
class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    /// Saves `notifications`, replacing what was saved.
    virtual void Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    /// The saved list (unscheduled entries, not marked `Reschedule`); absent when nothing usable is saved.
    virtual std::optional<std::vector<std::shared_ptr<PendingNotification>>> Deserialize(NotificationsPlatform& platform) = 0;
};

} // namespace Zandu::Service
