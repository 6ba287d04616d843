/*
 * Keeps a list of scheduled notifications in memory, mirrors it to a JSON file and delivers
 * entries once the clock reaches them. `Initialize` loads the file and polls at once; until then
 * `Poll` does nothing. Changes to the schedule go through `Store`, which rewrites the whole file,
 * or just notes the change while a `BeginChanges` pair is open. `Poll` moves due entries out of
 * the schedule, then records, shows and announces each one. Nothing here takes a lock over the
 * lists.
 */
#include "sdk/notifications/NotificationCenter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>
#include <limits>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "sdk/common/JsonLines.h"

namespace Sdk::Notifications {

namespace fs = std::filesystem;

namespace {

constexpr const char* kScheduleFile = "notification_schedule.json";
/// A stored schedule larger than this is not a schedule the game wrote (it keeps a few dozen entries).
constexpr std::uintmax_t kMaxScheduleBytes = std::uintmax_t{1} << 20;

JsonLines& Record() {
    static JsonLines file("notifications.jsonl");
    return file;
}

fs::path SchedulePath() { return fs::path(Engine::Application::persistentDataPath()) / kScheduleFile; }

// Shared by the stored schedule and the delivery record; both callers add "fire" themselves, and
// `FromJson` refuses an entry without it.
Engine::OrderedJson ToJson(const Notification& n) {
    Engine::OrderedJson out = Engine::OrderedJson::object();
    out["id"] = n.id ? Engine::OrderedJson(*n.id) : Engine::OrderedJson(nullptr);
    out["title"] = n.title;
    out["text"] = n.text;
    out["data"] = n.data;
    out["badge"] = n.badgeNumber;
    out["channel"] = n.channel;
    return out;
}

/// A stored entry back; absent when any member is missing or of another kind.
std::optional<NotificationCenter::Scheduled> FromJson(const Engine::Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    // Gives null both for an absent member and for one that is not a string, so one test covers
    // both cases.
    auto text = [&](const char* key) -> const Engine::Json* {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() ? &*it : nullptr;
    };
    auto id = entry.find("id");
    auto badge = entry.find("badge");
    auto fire = entry.find("fire");
    if (id == entry.end() || !id->is_number_integer() || badge == entry.end() || !badge->is_number_integer() ||
        fire == entry.end() || !fire->is_number_integer() || !text("title") || !text("text") || !text("data") ||
        !text("channel"))
        return std::nullopt;
    // Read as 64 bits and range-checked before narrowing: cast straight to 32 bits, 4294967297
    // would turn into the valid-looking id 1.
    const int64_t idValue = id->get<int64_t>();
    const int64_t badgeValue = badge->get<int64_t>();
    if (idValue < 1 || idValue > std::numeric_limits<int32_t>::max() || badgeValue < 0 ||
        badgeValue > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    NotificationCenter::Scheduled s;
    s.notification.id = static_cast<int32_t>(idValue);
    s.notification.title = text("title")->get<std::string>();
    s.notification.text = text("text")->get<std::string>();
    s.notification.data = text("data")->get<std::string>();
    s.notification.channel = text("channel")->get<std::string>();
    s.notification.badgeNumber = static_cast<int32_t>(badgeValue);
    s.fireUtcMs = fire->get<int64_t>();
    return s;
}

} // namespace

InitializationArgs DefaultArgs() {
    InitializationArgs args;
    args.channel = {"default", "Default", "Notifications"};
    return args;
}

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::Initialize(const InitializationArgs& args) {
    // A repeated call still switches the arguments, and so the channel of later notifications, but
    // does not load the file again.
    m_args = args;
    if (m_initialized) return;
    // Set before `Poll`, which returns at once while this is false.
    m_initialized = true;
    Load();
    Poll();
}

int64_t NotificationCenter::Now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t NotificationCenter::Schedule(Notification notification, int64_t fireUtcMs) {
    // An id of zero or below counts as none and is replaced.
    if (!notification.id || *notification.id < 1) {
        // New ids count up and skip every id still scheduled, so two never share one.
        auto taken = [this](int32_t id) {
            return std::any_of(m_scheduled.begin(), m_scheduled.end(),
                               [id](const Scheduled& s) { return s.notification.id == id; });
        };
        // With `m_lastId` at 4 and ids 5 and 6 still scheduled, the new id is 7. After 2147483647
        // the count restarts at 1, which avoids a signed overflow.
        do {
            m_lastId = m_lastId == std::numeric_limits<int32_t>::max() ? 1 : m_lastId + 1;
        } while (taken(m_lastId));
        notification.id = m_lastId;
    }
    notification.channel = m_args.channel.id;
    // Copied out now, because the notification is moved into the list before the id is returned.
    const int32_t id = *notification.id;
    // Drops an entry with the same id first, which keeps ids unique in the schedule. That removal
    // stores the file too, so a replacement outside a `BeginChanges` pair writes twice.
    CancelScheduled(id);
    m_scheduled.push_back({std::move(notification), fireUtcMs});
    Store();
    return id;
}

void NotificationCenter::CancelScheduled(int32_t id) {
    const auto before = m_scheduled.size();
    std::erase_if(m_scheduled, [id](const Scheduled& s) { return s.notification.id == id; });
    // An unknown id leaves the size unchanged and costs no write.
    if (m_scheduled.size() != before) Store();
}

void NotificationCenter::CancelAllScheduled() {
    if (m_scheduled.empty()) return;
    m_scheduled.clear();
    Store();
}

void NotificationCenter::DismissDisplayed(int32_t id) {
    std::erase_if(m_displayed, [id](const Notification& n) { return n.id == id; });
}

void NotificationCenter::DismissAllDisplayed() { m_displayed.clear(); }

void NotificationCenter::Respond(int32_t id) {
    // The displayed list can hold one id more than once, since a reused id is appended again at
    // delivery; the latest entry wins. With no match, the previous response stays.
    for (const Notification& n : m_displayed)
        if (n.id == id) m_lastResponded = n;
}

void NotificationCenter::Poll() {
    if (!m_initialized || m_scheduled.empty()) return;
    const int64_t now = Now();
    // Due entries are taken out before any is delivered, so a `NotificationReceived` handler may
    // schedule or cancel without disturbing the loop below.
    std::vector<Scheduled> due;
    for (auto it = m_scheduled.begin(); it != m_scheduled.end();) {
        // The due time itself counts: at 1000, entries for 900, 400 and 1000 are taken and one for
        // 1001 stays.
        if (it->fireUtcMs <= now) {
            due.push_back(std::move(*it));
            it = m_scheduled.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    // Written before delivery, so that a run ending midway does not deliver the same entries again
    // at the next start. Inside a `BeginChanges` pair the write waits for the outermost end.
    Store();
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.fireUtcMs < b.fireUtcMs; });
    // The desktop sink is made at the first delivery, and just when no sink was set. A null passed
    // to `SetSink` counts as a choice and keeps it from being made.
    if (!m_sinkChosen) SetSink(std::make_shared<DesktopSink>());
    for (const Scheduled& s : due) {
        Engine::OrderedJson line = ToJson(s.notification);
        line["fire"] = s.fireUtcMs;
        // Measured against the time read once at the start of this poll: due at 1000 and polled at
        // 4500 gives 3500.
        line["late_ms"] = now - s.fireUtcMs;
        Record().Append(std::move(line));
        // A notification without a badge number leaves the current badge alone.
        if (s.notification.badgeNumber > 0) m_badge = s.notification.badgeNumber;
        m_displayed.push_back(s.notification);
        if (m_sink) m_sink->Deliver(s.notification, s.fireUtcMs);
        NotificationReceived.Invoke(s.notification);
    }
}

std::vector<NotificationCenter::Scheduled> NotificationCenter::ScheduledNotifications() const {
    // Sorts a copy; the list itself keeps the order in which entries were added.
    std::vector<Scheduled> out = m_scheduled;
    std::stable_sort(out.begin(), out.end(), [](const Scheduled& a, const Scheduled& b) { return a.fireUtcMs < b.fireUtcMs; });
    return out;
}

void NotificationCenter::SetClock(std::function<int64_t()> utcMsNow) { m_clock = std::move(utcMsNow); }

void NotificationCenter::SetSink(std::shared_ptr<IDeliverySink> sink) {
    m_sink = std::move(sink);
    m_sinkChosen = true;
}

// The file is deliberately not written here, so the next `Initialize` finds the schedule again.
// The clock and the sink also stay as they were set.
void NotificationCenter::Reset() {
    m_args = {};
    m_initialized = false;
    m_scheduled.clear();
    m_displayed.clear();
    m_lastResponded.reset();
    m_badge = 0;
    m_lastId = 0;
    m_changesDepth = 0;
    m_changed = false;
    NotificationReceived.Clear();
}

void NotificationCenter::BeginChanges() { ++m_changesDepth; }

void NotificationCenter::EndChanges() {
    // An end without a begin is ignored, which keeps the depth from going negative. With two
    // begins open, the first end lowers the depth to 1 and returns.
    if (m_changesDepth == 0 || --m_changesDepth > 0) return;
    // The flag is cleared as it is read, so the next pair starts fresh; the depth is 0 by now, so
    // `Store` really writes.
    if (std::exchange(m_changed, false)) Store();
}

void NotificationCenter::Store() const {
    if (m_changesDepth > 0) {
        m_changed = true;
        return;
    }
    Engine::OrderedJson entries = Engine::OrderedJson::array();
    for (const Scheduled& s : m_scheduled) {
        Engine::OrderedJson entry = ToJson(s.notification);
        entry["fire"] = s.fireUtcMs;
        entries.push_back(std::move(entry));
    }
    const fs::path path = SchedulePath();
    // The `replace` handler substitutes invalid UTF-8 in a title or text, where the default
    // handler would throw and the schedule would not be written.
    if (!Engine::FileWriter::Replace(path, entries.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace)))
        Engine::Log::Error("Notifications: the schedule could not be kept in " + Engine::Log::Escape(path.string()));
}

void NotificationCenter::Load() {
    std::string error;
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    const auto text = Engine::FileReader::ReadText(SchedulePath(), &error, &failure, kMaxScheduleBytes);
    if (!text) {
        // No file is the normal state of a first run and is not logged.
        if (failure != Engine::FileReader::Failure::Missing)
            Engine::Log::Error("Notifications: the stored schedule is not read: " + error);
        return;
    }
    const auto root = Engine::ParseJson(*text, &error);
    if (!root || !root->is_array()) {
        Engine::Log::Error("Notifications: the stored schedule is damaged and is dropped" +
                           (error.empty() ? std::string() : ": " + error));
        return;
    }
    for (const Engine::Json& entry : *root) {
        auto s = FromJson(entry);
        if (!s) {
            Engine::Log::Error("Notifications: a stored notification is damaged and is dropped");
            continue;
        }
        // Starts the id count from the highest one stored. Stored ids 3, 9 and 3 leave `m_lastId`
        // at 9, so the next new id is 10.
        m_lastId = std::max(m_lastId, *s->notification.id);
        // When an id occurs twice in the file, the later entry replaces the earlier.
        std::erase_if(m_scheduled, [&](const Scheduled& o) { return o.notification.id == s->notification.id; });
        m_scheduled.push_back(std::move(*s));
    }
}

} // namespace Sdk::Notifications
