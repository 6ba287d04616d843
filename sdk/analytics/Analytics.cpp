#include "sdk/analytics/Analytics.h"

#include <atomic>

#include "sdk/common/JsonLines.h"

namespace Sdk::Analytics {

namespace {
std::atomic<bool> g_enabled{true};

JsonLines& File() {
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
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& property) {
    if (!g_enabled) return;
    File().Append({{"userProperty", name}, {"value", property}});
}

void AnalyticsService::SetUserId(const std::string& id) {
    if (!g_enabled) return;
    File().Append({{"userId", id}});
}

std::string AnalyticsService::LogPath() { return File().Path(); }

} // namespace Sdk::Analytics
