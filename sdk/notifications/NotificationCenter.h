#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Sdk::Notifications {

/// One local notification as the package holds it.
struct Notification {
    std::optional<int32_t> id;       ///< identifier; the package gives one at scheduling when it has none
    std::string title;               ///< first line shown
    std::string text;                ///< body shown under the title
    std::string data;                ///< free text handed back when the player opens it
    int32_t badgeNumber = 0;         ///< app badge while it is shown; 0 = no badge
    bool showInForeground = true;    ///< shown even while the app is in the foreground
    std::string channel;             ///< the channel it was scheduled on (set by the package)
};

/// The notification channel the app posts on.
struct Channel {
    std::string id;          ///< channel id
    std::string name;        ///< name the device shows in its settings
    std::string description; ///< description the device shows in its settings
};

/// What the package is started with.
struct InitializationArgs {
    Channel channel;              ///< the channel scheduled notifications go to
    int32_t presentationOptions = 7; ///< badge, sound and alert
};

/// The package's default arguments: a channel "default".
InitializationArgs DefaultArgs();

/// Where a due notification is shown. The package records every delivery itself; a sink shows it.
class IDeliverySink {
public:
    virtual ~IDeliverySink() = default;
    /// Shows `notification`, due at `fireUtcMs` (ms since 1970, UTC).
    virtual void Deliver(const Notification& notification, int64_t fireUtcMs) = 0;
};

/// Shows notifications through the desktop's notification service: `notify-send`, run directly with an
/// argument list (never through a shell), when it is on the PATH and a desktop session is there.
/// Without one it shows nothing.
class DesktopSink : public IDeliverySink {
public:
    DesktopSink();
    ~DesktopSink() override;
    void Deliver(const Notification& notification, int64_t fireUtcMs) override;
    /// The notify-send program found, or empty.
    const std::string& program() const { return m_program; }

private:
    void Reap();
    std::string m_program;
    std::vector<int> m_children;
};

/// A permission request: done at once here (the desktop asks nobody), granted.
struct PermissionRequest {
    bool granted = true; ///< the answer
    /// Whether the request has finished.
    bool IsDone() const { return true; }
};

/// Local stand-in for the device's local-notification service.
///
/// It keeps the schedule (also across runs, in "notification_schedule.json" in the data folder), and once a
/// notification is due (at `Poll`, which the app calls every loop pass, also while the game is paused) it
/// leaves the schedule, is written as one JSON line to "notifications.jsonl" in the data folder, shown through
/// the delivery sink and raised on `NotificationReceived`. A notification that fell due while the game was
/// not running is delivered at the first poll of the next run, before anyone can cancel it, as a phone
/// would have shown it meanwhile. Nothing leaves the machine. Main thread only.
class NotificationCenter {
public:
    /// The shared instance.
    static NotificationCenter& Default();

    // --- set-up ---
    /// Starts the package on `args.channel`; reads the stored schedule and delivers what fell due while the
    /// game was not running (a phone showed it meanwhile), before anyone can cancel it. Again after `Reset`.
    void Initialize(const InitializationArgs& args);
    /// Whether `Initialize` has run.
    bool initialized() const { return m_initialized; }
    /// The channel of the last `Initialize`.
    const Channel& channel() const { return m_args.channel; }
    /// Asks to post notifications.
    PermissionRequest RequestPermission() const { return {}; }

    // --- schedule ---
    /// Schedules `notification` once at `fireUtcMs` (ms since 1970, UTC); answers its id (the notification's
    /// own, or a new positive one). An id already scheduled is replaced.
    int32_t Schedule(Notification notification, int64_t fireUtcMs);
    /// Removes the scheduled notification `id`; unknown ids are ignored.
    void CancelScheduled(int32_t id);
    /// Removes every scheduled notification.
    void CancelAllScheduled();
    /// Holds the stored schedule's writes until the matching `EndChanges`, which writes it once when it
    /// changed meanwhile (pairs nest: the outermost end writes).
    void BeginChanges();
    void EndChanges();
    /// Removes a shown notification from the device's list.
    void DismissDisplayed(int32_t id);
    /// Removes every shown notification.
    void DismissAllDisplayed();
    /// Clears the app's badge.
    void ClearBadge() { m_badge = 0; }
    /// The notification the player last opened the app from; absent when none.
    std::optional<Notification> LastRespondedNotification() const { return m_lastResponded; }
    /// The player opens the app from a shown notification (the desktop cannot report it; tests and tools can).
    void Respond(int32_t id);

    // --- delivery ---
    /// Delivers every notification that is due by the clock, earliest first.
    void Poll();
    /// Raised for each delivered notification.
    Engine::Event<const Notification&> NotificationReceived;

    // --- queries ---
    /// One scheduled notification with its due time.
    struct Scheduled {
        Notification notification; ///< the notification
        int64_t fireUtcMs = 0;     ///< due time, ms since 1970 UTC
    };
    /// The schedule, earliest first.
    std::vector<Scheduled> ScheduledNotifications() const;
    /// Shown notifications still in the device's list.
    const std::vector<Notification>& Displayed() const { return m_displayed; }
    /// The app's badge.
    int32_t badge() const { return m_badge; }

    // --- test and tool hooks ---
    /// Replaces the clock (ms since 1970 UTC); null restores the system clock.
    void SetClock(std::function<int64_t()> utcMsNow);
    /// Replaces where deliveries are shown; null shows them nowhere (they are still recorded).
    void SetSink(std::shared_ptr<IDeliverySink> sink);
    /// Forgets everything held in memory, as at the start of a run (the stored schedule stays).
    void Reset();

private:
    int64_t Now() const;
    void Store() const;
    void Load();

    int m_changesDepth = 0;
    mutable bool m_changed = false; // the schedule changed while its writes were held
    InitializationArgs m_args;
    bool m_initialized = false;
    std::vector<Scheduled> m_scheduled;
    std::vector<Notification> m_displayed;
    std::optional<Notification> m_lastResponded;
    int32_t m_badge = 0;
    int32_t m_lastId = 0;
    std::function<int64_t()> m_clock;
    std::shared_ptr<IDeliverySink> m_sink;
    bool m_sinkChosen = false;
};

} // namespace Sdk::Notifications
