/*
 * Turns each report into a JSON object, appends it to one shared line file, then copies the
 * original to every registered RecordingSink. Reports go out masked in the file but whole to the
 * sinks, so tests can compare real values. State lives in file-level globals: atomics for the
 * flags, one mutex for the app token and another for the sink list. Sinks enter and leave that
 * list through their constructor and destructor. Settings put in by tests take precedence over the
 * asset until Reset.
 */
#include "sdk/attribution/Attribution.h"

#include <algorithm>
#include <atomic>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "sdk/common/JsonLines.h"

namespace Sdk::Attribution {

namespace {
std::atomic<bool> g_started{false};
std::atomic<bool> g_sandbox{true};
std::mutex g_tokenMutex;
std::string g_appToken;
std::optional<AttributionSettings> g_settings; // set by tests; none: the file's
std::mutex g_sinksMutex;
std::vector<RecordingSink*> g_sinks;

// Built on first use, so every writer here shares one JsonLines and its lock.
JsonLines& File() {
    static JsonLines file("attribution.jsonl");
    return file;
}

// Tokens and purchase tokens are account data: only their first two characters are ever written out.
std::string Masked(const std::string& token) {
    // The length survives: "abc123" becomes "ab****".
    std::string masked = token;
    for (std::size_t i = 2; i < masked.size(); ++i) masked[i] = '*';
    return masked;
}

Engine::OrderedJson Object(const std::vector<Parameter>& parameters) {
    Engine::OrderedJson object = Engine::OrderedJson::object();
    // A name given twice ends up with its last value, whereas sinks still see both pairs.
    for (const auto& [name, value] : parameters) object[name] = value;
    return object;
}
} // namespace

void Attribution::Start(const std::string& appToken, const std::string& environment) {
    g_started = true;
    // Any text but exactly "production" counts as sandbox, though the line below records the text
    // as given.
    g_sandbox = environment != "production";
    {
        std::lock_guard lock(g_tokenMutex);
        g_appToken = appToken;
    }
    File().Append({{"start", Masked(appToken)}, {"environment", environment}});
    Engine::Log::Info("Attribution: started for app " + Masked(appToken) + " (" + environment + ")");
}

bool Attribution::started() { return g_started; }

std::string Attribution::appToken() {
    std::lock_guard lock(g_tokenMutex);
    return g_appToken;
}

bool Attribution::sandbox() { return g_sandbox; }

void Attribution::SetSandbox(bool value) {
    // The exchange returns the old value in the same atomic step, so only a real change writes a
    // line: after Start with "production", passing false writes nothing.
    if (g_sandbox.exchange(value) == value) return;
    File().Append({{"environment", value ? "sandbox" : "production"}});
}

bool Attribution::IsValidEventToken(const std::string& token) {
    // "abc123" passes; "ABC123" and "abc12" do not.
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

void Attribution::TrackEvent(const Event& event) {
    if (!IsValidEventToken(event.token())) {
        Engine::Log::Error("Attribution: event token " + Engine::Log::Quote(Masked(event.token())) + " is malformed; not tracked");
        return;
    }
    Engine::OrderedJson line = {{"event", Masked(event.token())}};
    if (!event.partnerParameters().empty()) line["partner"] = Object(event.partnerParameters());
    if (!event.callbackParameters().empty()) line["callback"] = Object(event.callbackParameters());
    // Tests for presence, not amount: a revenue of 0 is still written, with its currency.
    if (event.revenue()) {
        line["revenue"] = *event.revenue();
        line["currency"] = event.currency();
    }
    if (!event.productId().empty()) line["productId"] = event.productId();
    if (!event.purchaseToken().empty()) line["purchaseToken"] = Masked(event.purchaseToken());
    File().Append(std::move(line));
    // Lock order is the list first, then the sink. Holding the list lock throughout makes a sink's
    // destructor wait until delivery ends.
    std::lock_guard lock(g_sinksMutex);
    for (RecordingSink* sink : g_sinks) {
        std::lock_guard sinkLock(sink->m_mutex);
        sink->m_events.push_back(event);
    }
}

void Attribution::TrackAdRevenue(const AdRevenue& revenue) {
    Engine::OrderedJson line = {{"adRevenue", revenue.source()}};
    if (revenue.revenue()) {
        line["revenue"] = *revenue.revenue();
        line["currency"] = revenue.currency();
    }
    if (!revenue.network().empty()) line["network"] = revenue.network();
    if (!revenue.unit().empty()) line["unit"] = Masked(revenue.unit());
    if (!revenue.placement().empty()) line["placement"] = revenue.placement();
    File().Append(std::move(line));
    std::lock_guard lock(g_sinksMutex);
    for (RecordingSink* sink : g_sinks) {
        std::lock_guard sinkLock(sink->m_mutex);
        sink->m_revenues.push_back(revenue);
    }
}

std::optional<AttributionInfo> Attribution::GetAttribution() {
    const AttributionSettings* settings =
        g_settings ? &*g_settings : Engine::SettingsAssets::Get<AttributionSettings>("AttributionService");
    // With no settings at all the install counts as organic (empty campaign); nullopt is kept for
    // "not attributed yet".
    if (settings == nullptr) return AttributionInfo{};
    if (!settings->attributed) return std::nullopt;
    return AttributionInfo{settings->campaign};
}

void Attribution::SetSettings(const AttributionSettings& settings) {
    g_settings.reset();
    g_settings.emplace(settings);
}

std::string Attribution::LogPath() { return File().Path(); }

// Registered sinks and lines already written stay as they are.
void Attribution::Reset() {
    g_started = false;
    g_sandbox = true;
    std::lock_guard lock(g_tokenMutex);
    g_appToken.clear();
    g_settings.reset();
}

RecordingSink::RecordingSink() {
    std::lock_guard lock(g_sinksMutex);
    g_sinks.push_back(this);
}

RecordingSink::~RecordingSink() {
    // Leaves the list before the members are destroyed, so no delivery can reach a dead sink.
    std::lock_guard lock(g_sinksMutex);
    std::erase(g_sinks, this);
}

std::vector<Event> RecordingSink::Events() const {
    // Returns a copy made under the lock, so later deliveries don't alter it.
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<AdRevenue> RecordingSink::AdRevenues() const {
    std::lock_guard lock(m_mutex);
    return m_revenues;
}

void RecordingSink::Clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
    m_revenues.clear();
}

} // namespace Sdk::Attribution
