/*
 * Writes each analytics call as a JSON line to a log file and hands a copy to the RecordingSink
 * objects alive at that moment. The three logging calls follow one path: return at once if
 * g_enabled is off, append to the file, then pass a RecordedCall to Record. Sinks join the shared
 * g_sinks list when constructed and leave it when destroyed.
 */
#include "sdk/analytics/Analytics.h"

#include <atomic>

#include "sdk/common/JsonLines.h"

namespace Sdk::Analytics {

namespace {
std::atomic<bool> g_enabled{true};

std::mutex g_sinksMutex;
std::vector<RecordingSink*> g_sinks;

void Record(const RecordedCall& call);

JsonLines& File() {
    // Built on first use, which may be LogPath as well as a logging call.
    static JsonLines file("analytics.jsonl");
    return file;
}
} // namespace

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) { g_enabled = enabled; }

bool AnalyticsService::AnalyticsCollectionEnabled() { return g_enabled; }

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!g_enabled) return;
    Engine::OrderedJson params = Engine::OrderedJson::object();
    for (const Parameter& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    File().Append({{"event", name}, {"params", std::move(params)}});
    Record({RecordedCall::Kind::Event, name, parameters, {}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& property) {
    if (!g_enabled) return;
    File().Append({{"userProperty", name}, {"value", property}});
    Record({RecordedCall::Kind::UserProperty, name, {}, property});
}

void AnalyticsService::SetUserId(const std::string& id) {
    if (!g_enabled) return;
    File().Append({{"userId", id}});
    Record({RecordedCall::Kind::UserId, id, {}, {}});
}

std::string AnalyticsService::LogPath() { return File().Path(); }

namespace {
void Record(const RecordedCall& call) {
    // The lock is held across every Add, so a sink's destructor waits until the call is over. Add
    // then takes the sink's own mutex, so code holding m_mutex must not go on to take
    // g_sinksMutex.
    std::lock_guard lock(g_sinksMutex);
    for (RecordingSink* sink : g_sinks) sink->Add(call);
}
} // namespace

RecordingSink::RecordingSink() {
    std::lock_guard lock(g_sinksMutex);
    g_sinks.push_back(this);
}

RecordingSink::~RecordingSink() {
    std::lock_guard lock(g_sinksMutex);
    std::erase(g_sinks, this);
}

void RecordingSink::Add(const RecordedCall& call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(call);
}

std::vector<RecordedCall> RecordingSink::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<RecordedCall> RecordingSink::Events(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    std::vector<RecordedCall> events;
    // An empty name selects every event; user properties and ids are left out either way.
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::Kind::Event && (name.empty() || call.name == name)) events.push_back(call);
    return events;
}

void RecordingSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

} // namespace Sdk::Analytics
