/*
 * Keeps the game's reminders queued with the notifications manager. The start coroutine waits for
 * the manager, clears older notifications and subscribes Rebuild to the manager's background and
 * foreground events. Each rebuild withdraws the ids held in m_queued and then sends a new set. A
 * table row passes through Send, which asks DeliveryOf for its due time and remembers the id it
 * gets back. The clock is read once per pass, so the rows of one set are timed from the same
 * instant.
 */
#include "startup/GameNotification.h"

#include <array>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/localization/LocalizationNotif.h"
#include "services/notifications/NotificationsManager.h"

namespace LiveOps {

using Zandu::DateTime;
using Zandu::Service::NotificationsManager;

namespace {

void RowError(const Config::NotificationConfig& row, const std::string& why) {
    Engine::Log::Error("GameNotification: notification row " + std::to_string(row.id) + " (" + Engine::Log::Quote(row.type) +
                       ") is skipped: " + why);
}

} // namespace

void GameNotification::Start() { StartCoroutine(IEStart()); }

// Both callbacks capture `this`, so they must leave the manager's events before this object goes.
// If the manager went first, there is nothing to detach from.
void GameNotification::OnDestroy() {
    if (NotificationsManager* manager = m_manager.Get()) {
        manager->BeforeBackground.Remove(m_beforeBackgroundToken);
        manager->AfterForeground.Remove(m_afterForegroundToken);
    }
}

Engine::IEnumerator GameNotification::IEStart() {
    NotificationsManager* manager = NotificationsManager::Instance();
    m_manager = manager;
    co_yield manager->IEInit();
    // The manager may have gone with its scene meanwhile.
    manager = m_manager.Get();
    if (!manager) co_return;
    m_initialized = true;
    manager->CancelAllNotifications();
    // The manager calls these in its own order around the hand-over, whichever app message comes first.
    m_beforeBackgroundToken = manager->BeforeBackground.Add([this] { Rebuild(); });
    m_afterForegroundToken = manager->AfterForeground.Add([this] { Rebuild(); });
}

DateTime GameNotification::Now() const { return clock ? clock() : DateTime::Now(); }

void GameNotification::Rebuild() {
    NotificationsManager* manager = m_manager.Get();
    // Before the start coroutine is through its wait, or once the manager has gone, a rebuild
    // leaves everything as it is.
    if (!m_initialized || !manager) return;
    for (int32_t id : m_queued) manager->CancelNotification(id);
    // Cleared before sending, because Send appends the new ids to this same list.
    m_queued.clear();
    SendNotifications();
}

std::optional<DateTime> GameNotification::DeliveryOf(const Config::NotificationConfig& row, const DateTime& now) {
    try {
        if (row.type == "daily") return now.AddSeconds(Zandu::TimeHelper::GetSecondsTillTargetHour(now, row.time));
        if (row.type == "no_active") {
            if (row.delay < 0) {
                RowError(row, "a delay of " + std::to_string(row.delay) + " days");
                return std::nullopt;
            }
            // The hour is measured from `now` and the days come on top. With a delay of 3, Monday
            // 10:00 and hour 18, the 8 hours to 18:00 give Thursday 18:00.
            return now.AddDays(row.delay).AddSeconds(Zandu::TimeHelper::GetSecondsTillTargetHour(now, row.time));
        }
        if (row.type == "event") {
            // Checked before the cast, so a 7 or a -1 ends as a logged skip instead of an invalid
            // weekday.
            if (row.dayOfWeek < 0 || row.dayOfWeek > 6) {
                RowError(row, "weekday " + std::to_string(row.dayOfWeek) + " is not 0 to 6");
                return std::nullopt;
            }
            const double toDay = Zandu::TimeHelper::GetSecondsTillDayOfWeek(static_cast<Zandu::DayOfWeek>(row.dayOfWeek), now);
            return now.AddSeconds(toDay).AddHours(row.time);
        }
    } catch (const std::invalid_argument& e) {
        // One bad hour costs its own row only, not the rest of the schedule.
        RowError(row, std::string(e.what()) + " (hour " + std::to_string(row.time) + ")");
    }
    // Reached by a type that matched no branch and by the catch above; Send then queues nothing
    // for the row.
    return std::nullopt;
}

void GameNotification::Send(const Config::NotificationConfig& row, const std::string& argument, const DateTime& now) {
    const std::optional<DateTime> delivery = DeliveryOf(row, now);
    if (!delivery) return;
    const std::array<std::string, 1> args = {argument};
    // The title key gives the title and the body alike.
    const std::string text = LocalizationNotif::Get(std::string_view(row.title), std::span<const std::string>(args));
    NotificationsManager* manager = m_manager ? m_manager.Get() : NotificationsManager::Instance();
    auto entry = manager->SendNotification(text, text, *delivery);
    // Only an entry that carries an id can be cancelled later, so others are not remembered.
    if (entry && entry->Notification->Id()) m_queued.push_back(*entry->Notification->Id());
}

void GameNotification::SendEvents(const std::string& eventName, const DateTime& now) {
    const auto* config = Config::DataConfigCollection::Instance();
    if (!config) return;
    for (const Config::NotificationConfig& row : config->notifications)
        if (row.type == "event") Send(row, eventName, now);
}

void GameNotification::SendNotifications(const std::string& eventName) {
    auto* config = Config::DataConfigCollection::Instance();
    if (!config) {
        Engine::Log::Error("GameNotification: no design tables; no notification is scheduled");
        return;
    }
    const DateTime now = Now();
    const std::string product = Engine::Application::productName();
    // A table without a "daily" row schedules no daily reminder (the collection logs it).
    if (auto daily = config->GetRandomDailyNotification()) Send(*daily, product, now);
    // Daily rows are passed over here because one was already picked above. Event rows need a
    // name, since it is the argument of their text.
    for (const Config::NotificationConfig& row : config->notifications) {
        if (row.type == "no_active") Send(row, product, now);
        else if (row.type == "event" && !eventName.empty()) Send(row, eventName, now);
    }
}

// Adds to what is queued and cancels nothing first, unlike Rebuild.
void GameNotification::SentNotificationsOfEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    SendEvents(eventName, Now());
}

} // namespace LiveOps
