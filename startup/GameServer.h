#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "startup/PlayerRecord.h"

namespace Engine {
class HttpClient;
}

namespace LiveOps {

/// The client of the maker's game server, an HTTPS JSON API: cloud profile upload, download and delete, the
/// leaderboard query and the won-stage report.
///
/// The base address is the configuration setting "GameServerUrl" (an HTTPS origin; empty on a fresh install,
/// where every call fails at once with no request, and the first one logs that as information). Every request
/// has a time-out of `TimeoutSeconds` and verifies the server's certificate. The preference "ActiveGameServer" (default 1)
/// switches every call but the profile delete off. No call throws for network trouble: a failure is logged
/// to the engine's error log as "<Operation>: <reason>" and gives none (false for delete). A downloaded
/// answer larger than `MaxProfileBytes` is cut off there and refused; a profile that does not read as a whole
/// into its record is refused.
/// Main thread only; the answers resume the caller inside the HTTP client's poll.
class GameServer {
public:
    /// Configuration setting of the server's base address.
    static constexpr std::string_view BaseUrlSetting = "GameServerUrl";
    /// Preference of the on/off switch (1: on).
    static constexpr std::string_view ActivePref = "ActiveGameServer";
    /// Time-out of every request, in real seconds.
    static constexpr float TimeoutSeconds = 8.0f;
    /// Largest profile answer accepted, in bytes.
    static constexpr std::size_t MaxProfileBytes = 1024 * 1024;

    // --- switches and identity ---
    /// The base address from the configuration, without a trailing slash; empty when not configured.
    static std::string BASE_URL();
    /// The app's package identifier, a path segment of every endpoint.
    static std::string PackageName();
    /// Whether the preference "ActiveGameServer" is 1 (missing: 1).
    static bool Active();
    /// Stores the switch as 1 or 0.
    static void SetActive(bool value);
    /// The device's unique identifier.
    static std::string DeviceId();

    // --- cloud profile ---
    /// POSTs `jsonData` to /data/{package}/update; the answer text, or none.
    static Engine::Task<std::optional<std::string>> UploadProfileAsync(std::string jsonData);
    /// When active, uploads the JSON of `cloudData`; otherwise none at once, nothing sent.
    template <Engine::JsonRecord T>
    static Engine::Task<std::optional<std::string>> UploadProfileAsync(const T& cloudData) {
        if (!Active()) return Engine::Task<std::optional<std::string>>::FromResult(std::nullopt);
        return UploadProfileAsync(Engine::JsonUtility::ToJson(cloudData));
    }
    /// GETs /data/{package}/user-profile/{deviceId} and reads it into a new T; none on any failure.
    template <Engine::JsonRecord T>
    static Engine::Task<std::optional<T>> DownloadProfileAsync(std::string deviceId) {
        const std::optional<std::string> text = co_await DownloadProfileTextAsync(std::move(deviceId));
        if (!text) co_return std::nullopt;
        std::string error;
        std::optional<T> profile = Engine::JsonUtility::FromJson<T>(*text, &error);
        if (!profile) Engine::Log::Error("DownloadProfileAsync: " + error);
        co_return profile;
    }
    /// When active, the profile of this device; otherwise none at once, nothing sent.
    template <Engine::JsonRecord T>
    static Engine::Task<std::optional<T>> DownloadProfileAsync() {
        if (!Active()) return Engine::Task<std::optional<T>>::FromResult(std::nullopt);
        return DownloadProfileAsync<T>(DeviceId());
    }
    /// The answer text of the profile GET, refused when over `MaxProfileBytes`; none on any failure.
    static Engine::Task<std::optional<std::string>> DownloadProfileTextAsync(std::string deviceId);
    /// DELETEs the profile of `deviceId` (even while switched off); true when the server accepted it.
    static Engine::Task<bool> DeleteProfileAsync(std::string deviceId);
    /// DELETEs this device's profile.
    static Engine::Task<bool> DeleteProfileAsync() { return DeleteProfileAsync(DeviceId()); }

    // --- leaderboard and scores ---
    /// When active, GETs /leaderboard/{package}/leaderboards?country={country}; the answer text, or none.
    static Engine::Task<std::optional<std::string>> RequestLeaderboardAsync(std::string country);
    /// When active, POSTs `jsonData` to /data/{package}/win-level; the answer text, or none.
    static Engine::Task<std::optional<std::string>> AddScoreAsync(std::string jsonData);
    /// When active, reports a won stage as this device with `pRecord`.
    static Engine::Task<std::optional<std::string>> AddScoreAsync(const PlayerInfo& pRecord);

    // --- set-up for tests and tools ---
    /// The HTTP client used (null: the shared one); the missing-address notice is told again after it.
    static void SetHttpClient(Engine::HttpClient* client);
    /// A PEM file of certificate authorities to trust instead of the system's (empty: the system's).
    static void SetCaFile(std::string path);
    /// `text` percent-encoded for a URL: letters, digits and "-._~" kept, every other byte as %XX.
    static std::string EscapeUrl(std::string_view text);
};

} // namespace LiveOps
