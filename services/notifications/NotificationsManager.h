#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/runtime/DateTime.h"
#include "services/notifications/GameNotification.h"
#include "services/notifications/IPendingNotificationsSerializer.h"
#include "services/notifications/NotificationsPlatform.h"
#include "services/notifications/PendingNotification.h"

namespace Zandu::Service {

/// How the manager hands notifications to the platform (flags).
enum class OperatingMode : int32_t {
    NoQueue = 0,                 ///< schedule every notification with the platform at once
    Queue = 1,                   ///< keep new ones pending and schedule them when the app goes to the background
    ClearOnForegrounding = 2,    ///< cancel every scheduled notification when the app returns
    RescheduleAfterClearing = 4, ///< with ClearOnForegrounding: queue again the saved ones marked `Reschedule`
    QueueAndClear = 3,           ///< Queue and ClearOnForegrounding
    QueueClearAndReschedule = 7, ///< all three
};

/// Whether `mode` has every flag of `flag`.
constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

/// The framework's local-notification service: one scene component kept across scenes.
///
/// It keeps a list of pending notifications. In `Queue` mode new ones wait in the list while the app is in
/// the foreground and are handed to the platform when it goes to the background; there it numbers their
/// badges, drops those due within `MinimumNotificationTime`, and saves those marked `Reschedule` to the file
/// of its serializer. When the app returns it cancels what it had scheduled (`ClearOnForegrounding`) and
/// queues the saved ones again (`RescheduleAfterClearing`).
///
/// Going to the background is one step whichever message comes first (focus lost, pause or quit): it first
/// calls `BeforeBackground`, so an owner rebuilds its queue, and only then hands the queue over, so nothing
/// queued by the rebuild stays unscheduled. Returning (focus gained or resume) is one step too, followed by
/// `AfterForeground`. Main thread only.
class NotificationsManager : public Engine::Cloneable<NotificationsManager, Engine::MonoBehaviour> {
public:
    /// "notifications.bin".
    static constexpr const char* DEFAULT_FILENAME = "notifications.bin";
    /// The channel every notification is posted on.
    static constexpr const char* ChannelId = "notifications";
    /// A queued notification due sooner than this when the app goes to the background is dropped: 2 s.
    static constexpr int64_t MinimumNotificationTimeMs = 2000;

    /// The manager: the one in the loaded scenes, else a new object "NotificationsManager" kept across scenes.
    static NotificationsManager* Instance();

    NotificationsManager() = default;
    /// A copy takes the settings (mode, badging, serializer); platform, list and state start afresh.
    NotificationsManager(const NotificationsManager& other)
        : Cloneable(other), m_mode(other.m_mode), m_autoBadging(other.m_autoBadging), m_serializer(other.m_serializer) {}

    // --- events ---
    /// A pending notification was delivered while the app was in the foreground.
    Engine::Event<std::shared_ptr<PendingNotification>> LocalNotificationDelivered;
    /// A pending notification's time passed while the app was in the foreground.
    Engine::Event<std::shared_ptr<PendingNotification>> LocalNotificationExpired;
    /// Called as the app goes to the background, before the queue is handed to the platform.
    Engine::Event<> BeforeBackground;
    /// Called once the app has returned and the foregrounding steps have run.
    Engine::Event<> AfterForeground;

    // --- state ---
    /// The operating mode (default `QueueClearAndReschedule`).
    OperatingMode Mode() const { return m_mode; }
    /// Sets the operating mode (before `IEInit`).
    void SetMode(OperatingMode mode) { m_mode = mode; }
    /// Whether queued notifications get badges 1, 2, 3 by delivery time (default true).
    bool AutoBadging() const { return m_autoBadging; }
    /// Switches the badge numbering.
    void SetAutoBadging(bool value) { m_autoBadging = value; }
    /// Whether `IEInit` has run.
    bool Initialized() const { return m_initialized; }
    /// Whether the app is in the foreground.
    bool InForeground() const { return m_inForeground; }
    /// The platform layer, made by `IEInit`.
    NotificationsPlatform* Platform() const { return m_platform.get(); }
    /// The pending list.
    const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const { return m_pending; }
    /// Saves and loads the pending list; a `DefaultSerializer` on the data folder's file unless set first.
    IPendingNotificationsSerializer* Serializer() const { return m_serializer.get(); }
    /// Sets the serializer (before `IEInit`).
    void SetSerializer(std::shared_ptr<IPendingNotificationsSerializer> serializer) { m_serializer = std::move(serializer); }

    // --- operations (each throws std::logic_error "Must call Initialize() first." before `IEInit`) ---
    /// The initialisation: the channel "notifications", the platform, the permission request, then the
    /// foregrounding steps. A second run ends at once.
    Engine::IEnumerator IEInit();
    /// A new empty notification; null without a platform.
    std::shared_ptr<GameNotification> CreateNotification();
    /// Queues (Queue mode) or schedules `notification` at `deliveryTime` (local or UTC); null when the
    /// notification or the platform is missing.
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<GameNotification>& notification,
                                                              const DateTime& deliveryTime);
    /// Builds and schedules one notification; answers its entry (null when none was made).
    std::shared_ptr<PendingNotification> SendNotification(const std::string& title, const std::string& body,
                                                          const DateTime& deliveryTime, std::optional<int32_t> badgeNumber = {},
                                                          bool reschedule = false, const std::string& data = {});
    /// Cancels the scheduled notification `notificationId` and drops the first pending entry with that id.
    void CancelNotification(int32_t notificationId);
    /// Cancels every scheduled notification and empties the pending list.
    void CancelAllNotifications();
    /// Removes a delivered notification from the device's list.
    void DismissNotification(int32_t notificationId);
    /// Removes every delivered notification.
    void DismissAllNotifications();
    /// The notification the player last opened the app from; null when none.
    std::shared_ptr<GameNotification> GetLastNotification();

    // --- test hooks ---
    /// Replaces the clock the manager compares delivery times with (UTC); null restores "now".
    void SetClock(std::function<DateTime()> utcNow) { m_clock = std::move(utcNow); }
    /// The app goes to the background (what focus loss, pause and quit do).
    void EnterBackground();
    /// The app returns (what focus gain and resume do).
    void EnterForeground();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    DateTime UtcNow() const;
    void RequireInitialized() const;
    void OnForegrounding();
    void OnReceived(const std::shared_ptr<GameNotification>& notification);
    int32_t NewId() const;

    static Engine::Ref<NotificationsManager> m_Instance;
    OperatingMode m_mode = OperatingMode::QueueClearAndReschedule;
    bool m_autoBadging = true;
    bool m_initialized = false;
    bool m_inForeground = true;
    std::unique_ptr<NotificationsPlatform> m_platform;
    std::vector<std::shared_ptr<PendingNotification>> m_pending;
    std::shared_ptr<IPendingNotificationsSerializer> m_serializer;
    std::function<DateTime()> m_clock;
    int m_receivedToken = 0;
};

} // namespace Zandu::Service
