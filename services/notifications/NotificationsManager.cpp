/*
 * Keeps the list of pending notifications and moves it between the app, the device and a saved
 * file as the app changes state. In Queue mode a new notification waits in m_pending until
 * EnterBackground() hands it to the platform; in other modes the platform gets it at once.
 * EnterBackground() then saves the entries to be followed or rescheduled, and OnForegrounding()
 * empties the list and rebuilds it from that file. m_inForeground makes each change of state run
 * once, however many engine events report it. IEInit() has to run before the scheduling,
 * cancelling and dismissing calls, which throw otherwise.
 */
#include "services/notifications/NotificationsManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/StableHash.h"
#include "services/notifications/DefaultSerializer.h"

namespace Zandu::Service {

Engine::Ref<NotificationsManager> NotificationsManager::m_Instance;

// Looks for the remembered manager, then for one already in the scene, and creates one as a last
// resort. The created object survives scene changes, so the list is not lost with a scene.
NotificationsManager* NotificationsManager::Instance() {
    if (NotificationsManager* live = m_Instance.Get()) return live;
    if (auto* found = Engine::Object::FindObjectOfType<NotificationsManager>(true)) {
        m_Instance = found;
        return found;
    }
    Engine::GameObject* go = Engine::GameObject::Create("NotificationsManager");
    Engine::Object::DontDestroyOnLoad(go);
    auto* manager = go->AddComponent<NotificationsManager>();
    m_Instance = manager;
    return manager;
}

void NotificationsManager::Awake() {
    // A second manager removes its whole game object and leaves m_Instance alone. Its OnDestroy()
    // then finds no platform and does not clear the first one's reference.
    if (NotificationsManager* other = m_Instance.Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    m_Instance = this;
}

void NotificationsManager::OnDestroy() {
    if (m_platform) {
        // The handler captures this, so it is removed before the manager goes away.
        m_platform->NotificationReceived.Remove(m_receivedToken);
        m_platform->Dispose();
    }
    m_inForeground = false;
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

DateTime NotificationsManager::UtcNow() const { return m_clock ? m_clock() : DateTime::UtcNow(); }

void NotificationsManager::RequireInitialized() const {
    if (!m_initialized) throw std::logic_error("Must call Initialize() first.");
}

// The flag goes up before the platform exists and before the permission is answered, so a second
// call ends at once without waiting for the first. Schedule after the first run has finished,
// because the OnForegrounding() at its end empties m_pending.
Engine::IEnumerator NotificationsManager::IEInit() {
    if (m_initialized) co_return;
    m_initialized = true;
    Sdk::Notifications::InitializationArgs args = Sdk::Notifications::DefaultArgs();
    args.channel = {ChannelId, "Notifications", "Game notifications"};
    m_platform = std::make_unique<NotificationsPlatform>(args);
    m_pending.clear();
    m_receivedToken = m_platform->NotificationReceived.Add([this](std::shared_ptr<GameNotification> n) { OnReceived(n); });
    if (!m_serializer) {
        const auto path = std::filesystem::path(Engine::Application::persistentDataPath()) / DEFAULT_FILENAME;
        m_serializer = std::make_shared<DefaultSerializer>(path.string());
    }
    // The answer is not read: refused, scheduling still runs and the device shows nothing.
    const Sdk::Notifications::PermissionRequest request = m_platform->RequestNotificationPermission();
    co_yield Engine::WaitUntil([request] { return request.IsDone(); });
    OnForegrounding();
}

std::shared_ptr<GameNotification> NotificationsManager::CreateNotification() {
    RequireInitialized();
    return m_platform ? m_platform->CreateNotification() : nullptr;
}

int32_t NotificationsManager::NewId() const {
    // Seeded from the clock's text, then moved past every id in the list: two notifications made in one tick
    // would otherwise share an id, and cancelling one would take the other.
    const std::string stamp = DateTime::Now().ToString("yyMMddHHmmssffffff");
    auto id = static_cast<int32_t>(static_cast<uint32_t>(StableHash::Of(stamp)) & 0x7FFFFFFFu);
    // Zero is not given out. If 2147483647 is taken, the search goes on at 1, so ids stay
    // positive.
    auto taken = [this](int32_t candidate) {
        return candidate == 0 || std::any_of(m_pending.begin(), m_pending.end(), [candidate](const auto& e) {
                   return e->Notification->Id() == candidate;
               });
    };
    while (taken(id)) id = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    return id;
}

std::shared_ptr<PendingNotification> NotificationsManager::ScheduleNotification(
    const std::shared_ptr<GameNotification>& notification, const DateTime& deliveryTime) {
    RequireInitialized();
    if (!notification || !m_platform) return nullptr;
    bool scheduled = false;
    if (HasFlag(m_mode, OperatingMode::Queue)) {
        // The id is needed now, so that the caller can cancel the entry before it reaches the
        // device. An id already present is kept, which lets a reloaded notification return under
        // its old one.
        if (!notification->Id()) notification->SetId(NewId());
    } else {
        m_platform->ScheduleNotification(notification, deliveryTime);
        scheduled = true;
    }
    auto entry = std::make_shared<PendingNotification>(notification, deliveryTime, scheduled);
    m_pending.push_back(entry);
    return entry;
}

std::shared_ptr<PendingNotification> NotificationsManager::SendNotification(const std::string& title, const std::string& body,
                                                                            const DateTime& deliveryTime,
                                                                            std::optional<int32_t> badgeNumber, bool reschedule,
                                                                            const std::string& data) {
    auto notification = CreateNotification();
    if (!notification) return nullptr;
    notification->SetTitle(title);
    notification->SetBody(body);
    notification->SetData(data);
    if (badgeNumber) notification->SetBadgeNumber(*badgeNumber);
    auto entry = ScheduleNotification(notification, deliveryTime);
    if (!entry) return nullptr;
    // The entry is the same object that m_pending holds, so EnterBackground() sees this flag when
    // it chooses what to save.
    entry->Reschedule = reschedule;
    const std::string id = notification->Id() ? std::to_string(*notification->Id()) : std::string();
    Zandu::Debug::Log("Queued Notification ID \"" + id + "\" at time " + entry->DeliveryTime.ToLocalTime().ToString("HH:mm"));
    return entry;
}

void NotificationsManager::CancelNotification(int32_t notificationId) {
    RequireInitialized();
    if (!m_platform) return;
    m_platform->CancelNotification(notificationId);
    // An entry without an id matches no number. At most one entry is removed, the first with this
    // id.
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [notificationId](const auto& e) { return e->Notification->Id() == notificationId; });
    if (it != m_pending.end()) m_pending.erase(it);
}

void NotificationsManager::CancelAllNotifications() {
    RequireInitialized();
    if (!m_platform) return;
    m_platform->CancelAllScheduledNotifications();
    m_pending.clear();
}

// Leaves m_pending as it is; CancelNotification() is the call that drops an entry from the list.
void NotificationsManager::DismissNotification(int32_t notificationId) {
    RequireInitialized();
    if (m_platform) m_platform->DismissNotification(notificationId);
}

void NotificationsManager::DismissAllNotifications() {
    RequireInitialized();
    if (m_platform) m_platform->DismissAllDisplayedNotifications();
}

std::shared_ptr<GameNotification> NotificationsManager::GetLastNotification() {
    RequireInitialized();
    return m_platform ? m_platform->GetLastNotification() : nullptr;
}

void NotificationsManager::Update() {
    if (!m_initialized || !m_inForeground || !HasFlag(m_mode, OperatingMode::Queue) || m_pending.empty()) return;
    const DateTime now = UtcNow();
    // Runs from the back, so an erase does not shift the entries still to be visited. An entry
    // that a handler appends lands behind the index and waits for the next frame. A time equal to
    // now is not yet expired.
    for (std::size_t i = m_pending.size(); i-- > 0;) {
        if (m_pending[i]->DeliveryTime >= now) continue;
        auto expired = m_pending[i];
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        LocalNotificationExpired.Invoke(expired);
    }
}

// Focus, pause and quit can all report the same change; the m_inForeground checks let the first
// one act and the others return.
void NotificationsManager::OnApplicationFocus(bool focused) {
    if (focused) EnterForeground();
    else EnterBackground();
}

void NotificationsManager::OnApplicationPause(bool paused) {
    if (paused) EnterBackground();
    else EnterForeground();
}

void NotificationsManager::OnApplicationQuit() { EnterBackground(); }

void NotificationsManager::EnterBackground() {
    if (!m_initialized || !m_platform || !m_inForeground) return;
    m_inForeground = false;
    // The cancels and schedules of the hand-over reach the device's stored schedule in one write.
    m_platform->BeginChanges();
    // Closes the batch on every way out, also when a handler throws. On the normal path that is
    // after the list has been saved.
    struct EndChanges {
        NotificationsPlatform& platform;
        ~EndChanges() { platform.EndChanges(); }
    } endChanges{*m_platform};
    // The owners' rebuild comes first, so what it queues is handed over below.
    BeforeBackground.Invoke();
    if (HasFlag(m_mode, OperatingMode::Queue)) {
        const DateTime now = UtcNow();
        // Drops queued entries that are due too soon to hand over. A time already past gives a
        // negative difference and goes as well. Entries the platform already has are kept.
        for (std::size_t i = m_pending.size(); i-- > 0;) {
            const auto& e = m_pending[i];
            if (!e->Scheduled() && (e->DeliveryTime - now).milliseconds < MinimumNotificationTimeMs)
                m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Numbers the badges if no entry carries its own; a single non-zero badge turns this off
        // for the whole list. Sorting first makes the numbers follow the delivery order: entries
        // for 9:00, 10:00 and 11:00 get 1, 2 and 3. Entries already scheduled are passed over and
        // use up no number.
        const bool numbered = m_autoBadging && std::all_of(m_pending.begin(), m_pending.end(), [](const auto& e) {
                                  return e->Notification->BadgeNumber() == 0;
                              });
        if (numbered) {
            std::stable_sort(m_pending.begin(), m_pending.end(),
                             [](const auto& a, const auto& b) { return a->DeliveryTime < b->DeliveryTime; });
            int32_t badge = 1;
            for (const auto& e : m_pending)
                if (!e->Scheduled()) e->Notification->SetBadgeNumber(badge++);
        }
        for (std::size_t i = m_pending.size(); i-- > 0;) {
            const auto& e = m_pending[i];
            if (e->Scheduled()) continue;
            m_platform->ScheduleNotification(e->Notification, e->DeliveryTime);
            // Without this mark the next hand-over would schedule the entry again, and the save
            // below would skip it.
            e->Schedule();
        }
        // The platform keeps the numbers; the saved copies carry none, so a later numbering starts afresh.
        if (numbered)
            for (const auto& e : m_pending) e->Notification->SetBadgeNumber(0);
    }
    m_platform->OnBackground();

    // What is saved depends on what the return to the app will do. With three scheduled entries,
    // one marked Reschedule, all three are saved if the platform keeps its schedule, one if it is
    // cleared and rescheduled, and none if it is just cleared. The empty list is still written, so
    // an older one does not come back.
    std::vector<std::shared_ptr<PendingNotification>> toSave;
    const bool clears = HasFlag(m_mode, OperatingMode::ClearOnForegrounding);
    const bool reschedules = HasFlag(m_mode, OperatingMode::RescheduleAfterClearing);
    for (const auto& e : m_pending) {
        if (!e->Scheduled()) continue;
        if (!clears || (reschedules && e->Reschedule)) toSave.push_back(e);
    }
    if (m_serializer) m_serializer->Serialize(toSave);
}

void NotificationsManager::EnterForeground() {
    if (!m_initialized || !m_platform || m_inForeground) return;
    m_inForeground = true;
    OnForegrounding();
    // Raised after the list is rebuilt, so handlers see the reloaded entries.
    AfterForeground.Invoke();
}

void NotificationsManager::OnForegrounding() {
    m_platform->BeginChanges();
    struct EndChanges {
        NotificationsPlatform& platform;
        ~EndChanges() { platform.EndChanges(); }
    } endChanges{*m_platform};
    m_pending.clear();
    m_platform->OnForeground();
    std::optional<std::vector<std::shared_ptr<PendingNotification>>> loaded;
    if (m_serializer) loaded = m_serializer->Deserialize(*m_platform);
    const DateTime now = UtcNow();
    if (!HasFlag(m_mode, OperatingMode::ClearOnForegrounding)) {
        // The platform still holds these; the list follows them again.
        if (loaded)
            for (const auto& e : *loaded)
                if (e->DeliveryTime > now) m_pending.push_back(e);
        return;
    }
    // Has to come before the loop below: outside Queue mode that loop schedules on the platform
    // directly, and a later cancel would wipe those entries.
    m_platform->CancelAllScheduledNotifications();
    if (!loaded || !HasFlag(m_mode, OperatingMode::RescheduleAfterClearing)) return;
    for (const auto& e : *loaded) {
        if (e->DeliveryTime <= now) continue;
        // Goes through the normal path, so the entry is queued or scheduled as the mode demands.
        // The flag is set again because loaded entries come without it; otherwise the next save
        // would leave the entry out.
        if (auto entry = ScheduleNotification(e->Notification, e->DeliveryTime)) entry->Reschedule = true;
    }
}

void NotificationsManager::OnReceived(const std::shared_ptr<GameNotification>& notification) {
    if (!m_inForeground || !notification) return;
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [&](const auto& e) { return e->Notification->Id() == notification->Id(); });
    if (it == m_pending.end()) return;
    // Holds the entry past the erase, so the handler gets a live object and a list that no longer
    // contains it.
    auto delivered = *it;
    m_pending.erase(it);
    LocalNotificationDelivered.Invoke(delivered);
}

} // namespace Zandu::Service
