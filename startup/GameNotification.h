#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/DateTime.h"
#include "liveops/config/ConfigRecords.h"

namespace Zandu::Service {
class NotificationsManager;
}

namespace LiveOps {

/// The game's notification schedule: one daily reminder picked at random, the inactivity reminders of the
/// notification table and, for an event, its weekly reminders, handed to the framework's notification
/// manager (which owns the channel, the platform and the queue).
///
/// At start it waits for the manager's initialisation and cancels every earlier notification. From then on
/// the schedule is rebuilt each time the app goes to the background (the manager calls it before it hands
/// its queue to the platform, so the fresh set is what gets scheduled) and each time the app returns (after
/// the manager has cancelled what it had scheduled). A rebuild first takes back what the last one queued.
class GameNotification : public Engine::Cloneable<GameNotification, Engine::MonoBehaviour> {
public:
    /// True once the manager is initialised and every earlier notification cancelled.
    bool m_initialized = false;
    /// The device's local "now" (a test sets a hand-stepped clock); null: the device clock.
    std::function<Zandu::DateTime()> clock;

    /// Queues the daily reminder, every inactivity reminder and, when `eventName` is not empty, every event
    /// reminder. A row whose hour or weekday is out of range is skipped with a logged error.
    void SendNotifications(const std::string& eventName = {});
    /// Queues the event reminders of `eventName` only; nothing for an empty name.
    void SentNotificationsOfEvent(const std::string& eventName);
    /// Takes back what the last rebuild queued and queues a fresh set.
    void Rebuild();

    /// When a row of the table is due after `now` (local), or absent for a row that cannot be scheduled
    /// (unknown type, an hour or weekday out of range: logged).
    static std::optional<Zandu::DateTime> DeliveryOf(const Config::NotificationConfig& row, const Zandu::DateTime& now);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IEStart();
    Zandu::DateTime Now() const;
    void Send(const Config::NotificationConfig& row, const std::string& argument, const Zandu::DateTime& now);
    void SendEvents(const std::string& eventName, const Zandu::DateTime& now);

    Engine::Ref<Zandu::Service::NotificationsManager> m_manager;
    std::vector<int32_t> m_queued;
    int m_beforeBackgroundToken = 0;
    int m_afterForegroundToken = 0;
};

} // namespace LiveOps
