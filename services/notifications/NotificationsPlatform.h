#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "framework/runtime/DateTime.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/notifications/GameNotification.h"

namespace Zandu::Service {

/// A thin layer over the local-notification package: channel set-up, schedule, cancel, dismiss, the last
/// opened notification and the received event.
class NotificationsPlatform {
public:
    /// Starts the package with `args` and listens to its received event.
    explicit NotificationsPlatform(const Sdk::Notifications::InitializationArgs& args,
                                   Sdk::Notifications::NotificationCenter& center = Sdk::Notifications::NotificationCenter::Default());
    virtual ~NotificationsPlatform();
    NotificationsPlatform(const NotificationsPlatform&) = delete;
    NotificationsPlatform& operator=(const NotificationsPlatform&) = delete;

    /// Raised for a notification the package reports received (only while someone listens).
    Engine::Event<std::shared_ptr<GameNotification>> NotificationReceived;

    /// A new empty notification.
    std::shared_ptr<GameNotification> CreateNotification() const { return std::make_shared<GameNotification>(); }
    /// The package's permission request.
    Sdk::Notifications::PermissionRequest RequestNotificationPermission() const { return m_center.RequestPermission(); }
    /// Schedules `gameNotification` once at `deliveryTime` (local times are taken to UTC) and stores the id
    /// the package answers in it. Throws std::invalid_argument("gameNotification") when it is missing.
    void ScheduleNotification(const std::shared_ptr<GameNotification>& gameNotification, const DateTime& deliveryTime);
    /// Cancels one scheduled notification.
    void CancelNotification(int32_t id) { m_center.CancelScheduled(id); }
    /// Cancels every scheduled notification.
    void CancelAllScheduledNotifications() { m_center.CancelAllScheduled(); }
    /// Holds the package's stored schedule until `EndChanges`, which writes it once (a hand-over's many steps).
    void BeginChanges() { m_center.BeginChanges(); }
    void EndChanges() { m_center.EndChanges(); }
    /// Removes one shown notification.
    void DismissNotification(int32_t id) { m_center.DismissDisplayed(id); }
    /// Removes every shown notification.
    void DismissAllDisplayedNotifications() { m_center.DismissAllDisplayed(); }
    /// The notification the player last opened the app from; null when none.
    std::shared_ptr<GameNotification> GetLastNotification() const;
    /// Clears the app's badge.
    void OnForeground() { m_center.ClearBadge(); }
    /// Nothing to do when the app goes to the background.
    void OnBackground() {}
    /// Stops listening to the package.
    virtual void Dispose();

private:
    Sdk::Notifications::NotificationCenter& m_center;
    int m_receivedToken = 0;
};

} // namespace Zandu::Service
