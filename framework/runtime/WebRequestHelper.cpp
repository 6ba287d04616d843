#include "framework/runtime/WebRequestHelper.h"

#include <ctime>
#include <limits>
#include <memory>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

namespace {

struct State {
    Engine::Event<bool> onlineStatusChanged;
    bool m_IsOnline = false;
    bool m_RequestingServerTime = false;
    bool hasServerTime = false;
    double m_GetServerTimeAt = 0.0;
    DateTime m_ServerTime;
    IPInfo ipInfo;
    bool m_RequestingIpInfo = false;
    int m_ConnectionChecks = 2;
    // A Reset bumps the generation; answers of an older generation are ignored.
    std::uint64_t generation = 1;
    std::shared_ptr<Engine::CancellationTokenSource> loop;
    Engine::HttpClient* client = nullptr;
    std::function<double()> clock;
    std::string caFile;
};

State& S() {
    static State state;
    return state;
}

// Seconds of a clock that keeps running while the machine sleeps. The frame clock (and CLOCK_MONOTONIC under
// it) stops during a suspend the app may never see as a pause, and the server time would fall behind by it.
double SleepCountingSeconds() {
#if defined(__linux__)
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
#endif
    return Engine::Time::realtimeAsDouble();
}

double ClockNow() {
    const State& s = S();
    return s.clock ? s.clock() : SleepCountingSeconds();
}

Engine::HttpClient& Client() {
    State& s = S();
    return s.client != nullptr ? *s.client : Engine::HttpClient::Shared();
}

bool Reachable() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

// The service address for `setting` joined with `path`; empty (with a logged error) when not configured.
std::string Address(std::string_view operation, std::string_view setting, std::string_view path) {
    std::string base = Configuration::GetValue(std::string(setting));
    if (base.empty()) {
        Debug::LogError(std::string(operation) + ": no address configured in " + std::string(setting));
        return {};
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

Engine::HttpRequest Get(std::string url) {
    Engine::HttpRequest request = Engine::HttpRequest::Get(std::move(url));
    request.timeoutSeconds = WebRequestHelper::RequestTimeoutSeconds;
    request.caFile = S().caFile;
    return request;
}

// The body as a 32-bit integer (surrounding blanks and a sign allowed).
std::optional<std::int64_t> ParseUnixSeconds(std::string_view text) {
    if (auto value = Engine::NumberFormat::ParseInt32(text)) return *value;
    return std::nullopt;
}

// The world-time body's "unixtime".
std::optional<std::int64_t> ParseWorldTime(std::string_view body) {
    auto document = Engine::ParseJson(body);
    if (!document || !document->is_object()) return std::nullopt;
    auto it = document->find("unixtime");
    // An answer without a usable "unixtime" reads as 0, which the plausibility test refuses.
    if (it == document->end() || !it->is_number_integer()) return 0;
    return it->get<std::int64_t>();
}

// Stores `unixSeconds` as the server time when it is a plausible time; false (logged) otherwise.
bool AcceptServerTime(std::string_view operation, std::int64_t unixSeconds) {
    if (unixSeconds < WebRequestHelper::MinPlausibleUnixTime ||
        unixSeconds > std::numeric_limits<std::int32_t>::max()) {
        Debug::LogError(std::string(operation) + ": refused implausible time " + std::to_string(unixSeconds));
        return false;
    }
    State& s = S();
    s.m_ServerTime = TimeHelper::UnixTimestampToDateTime(static_cast<std::int32_t>(unixSeconds));
    s.m_GetServerTimeAt = ClockNow();
    s.hasServerTime = true;
    return true;
}

// Takes a time service's answer `body`, read by `read`, as the server time; false (logged) when it is none.
bool TakeTime(std::string_view operation, std::string_view body, std::optional<std::int64_t> (*read)(std::string_view)) {
    const std::optional<std::int64_t> seconds = read(body);
    if (!seconds) {
        Debug::LogError(std::string(operation) + ": the answer is not a time: " + Engine::Log::Quote(body, 64));
        return false;
    }
    return AcceptServerTime(operation, *seconds);
}

// The shared part of the two time fetches; `read` turns a 200 answer's body into unix seconds. False when
// the service has no address configured (logged), true otherwise.
bool RequestTime(bool renew, std::string_view operation, std::string_view setting, std::string_view path,
                 bool countsCheck, std::optional<std::int64_t> (*read)(std::string_view)) {
    State& s = S();
    if (!Reachable()) {
        WebRequestHelper::SetOnlineStatus(false);
        return true;
    }
    if (s.m_RequestingServerTime || (s.hasServerTime && !renew)) return true;
    std::string url = Address(operation, setting, path);
    if (url.empty()) return false;
    s.m_RequestingServerTime = true;
    const std::uint64_t generation = s.generation;
    const std::string name(operation);
    Client().Send(Get(std::move(url)), [generation, name, countsCheck, read](const Engine::HttpResponse& response) {
        State& state = S();
        if (state.generation != generation) return;
        state.m_RequestingServerTime = false;
        if (!response.Succeeded() || response.statusCode != 200) {
            Debug::LogError(name + ": " + response.error);
            return;
        }
        WebRequestHelper::SetOnlineStatus(true);
        if (TakeTime(name, response.text, read) && countsCheck) --state.m_ConnectionChecks;
    });
    return true;
}

// The maker's time service; false when it has no address configured (logged), true otherwise.
bool FetchTorvelTime(bool renew) {
    return RequestTime(renew, "RequestTorvelTime", WebRequestHelper::TimeServiceSetting, "/gettime.php", true,
                       ParseUnixSeconds);
}

// The country look-up; false when its service has no address configured (logged), true otherwise.
bool FetchIpInfo() {
    State& s = S();
    if (!Reachable()) {
        WebRequestHelper::SetOnlineStatus(false);
        return true;
    }
    if (s.m_RequestingIpInfo || !s.ipInfo.ip.empty()) return true;
    std::string url = Address("RequestIpInfo", WebRequestHelper::IpInfoServiceSetting, "/json");
    if (url.empty()) return false;
    s.m_RequestingIpInfo = true;
    const std::uint64_t generation = s.generation;
    Client().Send(Get(std::move(url)), [generation](const Engine::HttpResponse& response) {
        State& state = S();
        if (state.generation != generation) return;
        state.m_RequestingIpInfo = false;
        if (!response.Succeeded()) {
            Debug::LogError("RequestIpInfo: " + response.error);
            return;
        }
        WebRequestHelper::SetOnlineStatus(true);
        if (WebRequestHelper::TakeIpInfoAnswer(response.text)) --state.m_ConnectionChecks;
    });
    return true;
}

Engine::Task<> UpdateInternetStateAsync(Engine::CancellationToken token) {
    // A check whose service has no address would fail the same way every 3 s for the whole run: it gives up
    // after its first failure, and the loop ends once no check is left that can still succeed.
    bool timeConfigured = true;
    bool ipConfigured = true;
    const auto open = [&] {
        const State& s = S();
        return (timeConfigured && !s.hasServerTime) || (ipConfigured && s.ipInfo.ip.empty());
    };
    while (S().m_ConnectionChecks > 0 && open()) {
        if (timeConfigured) timeConfigured = FetchTorvelTime(false);
        if (ipConfigured) ipConfigured = FetchIpInfo();
        co_await Engine::Tasks::Delay(WebRequestHelper::CheckIntervalSeconds, false, token);
    }
}

}  // namespace

Engine::Event<bool>& WebRequestHelper::OnlineStatusChanged() { return S().onlineStatusChanged; }

bool WebRequestHelper::IsOnline() { return S().m_IsOnline && Reachable(); }

const IPInfo& WebRequestHelper::ipInfo() { return S().ipInfo; }

int WebRequestHelper::ConnectionChecks() { return S().m_ConnectionChecks; }

std::optional<DateTime> WebRequestHelper::GetServerTimeUtc() {
    const State& s = S();
    if (!s.hasServerTime) return std::nullopt;
    return s.m_ServerTime.AddSeconds(ClockNow() - s.m_GetServerTimeAt);
}

void WebRequestHelper::Initialize() {
    State& s = S();
    if (s.loop) s.loop->Cancel();
    s.loop = std::make_shared<Engine::CancellationTokenSource>();
    UpdateInternetStateAsync(s.loop->Token()).Forget();
}

void WebRequestHelper::RequestTorvelTime(bool renew) { FetchTorvelTime(renew); }

void WebRequestHelper::RequestUtcTime(bool renew) {
    RequestTime(renew, "RequestUtcTime", WorldTimeServiceSetting, "/api/timezone/Etc/UTC", false, ParseWorldTime);
}

bool WebRequestHelper::TakeTorvelTimeAnswer(std::string_view body) {
    return TakeTime("RequestTorvelTime", body, ParseUnixSeconds);
}

bool WebRequestHelper::TakeUtcTimeAnswer(std::string_view body) { return TakeTime("RequestUtcTime", body, ParseWorldTime); }

bool WebRequestHelper::TakeIpInfoAnswer(std::string_view body) {
    IPInfo info;
    std::string error;
    if (!Engine::JsonUtility::FromJsonOverwrite(body, info, &error)) {
        Debug::LogError("RequestIpInfo: the answer is not a look-up record: " + error);
        return false;
    }
    S().ipInfo = std::move(info);
    return true;
}

void WebRequestHelper::RequestIpInfo() { FetchIpInfo(); }

void WebRequestHelper::SetOnlineStatus(bool pIsOnline) {
    State& s = S();
    if (pIsOnline == s.m_IsOnline) return;
    s.m_IsOnline = pIsOnline;
    s.onlineStatusChanged.Invoke(pIsOnline);
}

void WebRequestHelper::Reset() {
    State& s = S();
    if (s.loop) s.loop->Cancel();
    s.loop.reset();
    s.m_IsOnline = false;
    s.m_RequestingServerTime = false;
    s.hasServerTime = false;
    s.m_GetServerTimeAt = 0.0;
    s.m_ServerTime = DateTime();
    s.ipInfo = IPInfo{};
    s.m_RequestingIpInfo = false;
    s.m_ConnectionChecks = 2;
    ++s.generation;
}

void WebRequestHelper::SetHttpClient(Engine::HttpClient* client) { S().client = client; }

void WebRequestHelper::SetClock(std::function<double()> secondsNow) { S().clock = std::move(secondsNow); }

void WebRequestHelper::SetCaFile(std::string path) { S().caFile = std::move(path); }

}  // namespace Zandu
