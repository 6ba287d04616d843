#pragma once

#include <memory>
#include <stdexcept>

#include "framework/runtime/DateTime.h"
#include "services/notifications/GameNotification.h"

namespace Zandu::Service {

/// One notification in the manager's list with its delivery time.
class PendingNotification {
public:
    /// Queued again after the app returns (false by default).
    bool Reschedule = false;
    /// The notification.
    std::shared_ptr<GameNotification> Notification;
    /// When it is to be shown, in UTC (a time-zone or daylight-saving change does not move it).
    DateTime DeliveryTime;

    /// An entry for `notification` at `deliveryTime` (taken to UTC when it is local or unspecified).
    /// Throws std::invalid_argument("notification") when the notification is missing.
    PendingNotification(std::shared_ptr<GameNotification> notification, const DateTime& deliveryTime, bool scheduled)
        : Notification(std::move(notification)), DeliveryTime(ToUtc(deliveryTime)), m_scheduled(scheduled) {
        if (!Notification) throw std::invalid_argument("notification");
    }

    /// Whether it has been handed to the platform.
    bool Scheduled() const { return m_scheduled; }
    /// Marks it handed to the platform.
    void Schedule() { m_scheduled = true; }

    /// `time` as UTC: a UTC time as it is, any other reading taken as the device's local time.
    static DateTime ToUtc(const DateTime& time) {
        return time.Kind() == DateTimeKind::Utc ? time : time.WithKind(DateTimeKind::Local).ToUniversalTime();
    }

private:
    bool m_scheduled = false;
};

} // namespace Zandu::Service
