#include "startup/GameServer.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/Configuration.h"

namespace LiveOps {

namespace {

Engine::HttpClient* g_client = nullptr;
std::string g_caFile;
// A fresh install has no server address: that is told once, as information, not as an error at every call.
bool g_noAddressTold = false;

Engine::HttpClient& Client() { return g_client != nullptr ? *g_client : Engine::HttpClient::Shared(); }

// One exchange with the server: `path` below the base address. Fails fast (logged, no request) without a
// configured address, and refuses an address that is not HTTPS, since profiles must not travel in the clear.
// A failure is logged as "<operation>: <reason>" unless `logFailure` is off (the delete only answers false).
// Every call but the delete is `switchable`: while the switch is off it sends nothing and gives none.
Engine::Task<std::optional<std::string>> Exchange(const char* operation, Engine::HttpMethod method, std::string path,
                                                  std::string body, bool switchable, bool logFailure) {
    if (switchable && !GameServer::Active()) co_return std::nullopt;
    const std::string base = GameServer::BASE_URL();
    if (base.empty()) {
        if (logFailure && !g_noAddressTold) {
            g_noAddressTold = true;
            Engine::Log::Info(std::string(operation) + ": no server address configured in " +
                              std::string(GameServer::BaseUrlSetting) + "; the game stays offline");
        }
        co_return std::nullopt;
    }
    if (base.rfind("https://", 0) != 0) {
        if (logFailure) Engine::Log::Error(std::string(operation) + ": the server address is not HTTPS: " + base);
        co_return std::nullopt;
    }
    Engine::HttpRequest request;
    request.method = method;
    request.url = base + path;
    // Only the POSTs carry a body, and only they say it is JSON.
    if (method == Engine::HttpMethod::Post) request.Json(std::move(body));
    request.timeoutSeconds = GameServer::TimeoutSeconds;
    request.caFile = g_caFile;
    // A profile replaces the whole save, and no other answer comes near its size: a longer answer is cut off
    // at the limit and refused, never read whole.
    request.maxResponseBytes = GameServer::MaxProfileBytes;
    const Engine::HttpResponse response = co_await Client().SendAsync(std::move(request));
    if (!response.Succeeded()) {
        if (logFailure) Engine::Log::Error(std::string(operation) + ": " + response.error);
        co_return std::nullopt;
    }
    co_return response.text;
}

std::string DataPath(std::string_view tail) { return "/data/" + GameServer::PackageName() + std::string(tail); }

} // namespace

std::string GameServer::BASE_URL() {
    std::string base = Zandu::Configuration::GetValue(std::string(BaseUrlSetting));
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string GameServer::PackageName() { return Engine::Application::identifier(); }

bool GameServer::Active() { return Engine::PlayerPrefs::GetInt(std::string(ActivePref), 1) == 1; }

void GameServer::SetActive(bool value) { Engine::PlayerPrefs::SetInt(std::string(ActivePref), value ? 1 : 0); }

std::string GameServer::DeviceId() { return Engine::SystemInfo::deviceUniqueIdentifier(); }

Engine::Task<std::optional<std::string>> GameServer::UploadProfileAsync(std::string jsonData) {
    return Exchange("UploadProfileAsync", Engine::HttpMethod::Post, DataPath("/update"), std::move(jsonData), true, true);
}

Engine::Task<std::optional<std::string>> GameServer::DownloadProfileTextAsync(std::string deviceId) {
    co_return co_await Exchange("DownloadProfileAsync", Engine::HttpMethod::Get,
                                DataPath("/user-profile/" + EscapeUrl(deviceId)), {}, true, true);
}

Engine::Task<bool> GameServer::DeleteProfileAsync(std::string deviceId) {
    const std::optional<std::string> answer = co_await Exchange(
        "DeleteProfileAsync", Engine::HttpMethod::Delete, DataPath("/user-profile/" + EscapeUrl(deviceId)), {}, false, false);
    co_return answer.has_value();
}

Engine::Task<std::optional<std::string>> GameServer::RequestLeaderboardAsync(std::string country) {
    return Exchange("RequestLeaderboardAsync", Engine::HttpMethod::Get,
                    "/leaderboard/" + PackageName() + "/leaderboards?country=" + EscapeUrl(country), {}, true, true);
}

Engine::Task<std::optional<std::string>> GameServer::AddScoreAsync(std::string jsonData) {
    return Exchange("AddScoreAsync", Engine::HttpMethod::Post, DataPath("/win-level"), std::move(jsonData), true, true);
}

Engine::Task<std::optional<std::string>> GameServer::AddScoreAsync(const PlayerInfo& pRecord) {
    if (!Active()) return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
    PlayerRecord record;
    record.DeviceId = DeviceId();
    record.PlayerInfo = pRecord;
    return AddScoreAsync(Engine::JsonUtility::ToJson(record));
}

void GameServer::SetHttpClient(Engine::HttpClient* client) {
    g_client = client;
    g_noAddressTold = false;
}

void GameServer::SetCaFile(std::string path) { g_caFile = std::move(path); }

std::string GameServer::EscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace LiveOps
