#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/json/JsonUtility.h"
#include "framework/runtime/DateTime.h"

namespace Engine {
class HttpClient;
}

namespace Zandu {

/// The answer of the IP-geolocation look-up; the field names are the answer's JSON keys.
struct IPInfo {
    std::string ip;       ///< the device's public address; empty until a look-up has succeeded
    std::string city;     ///< city
    std::string region;   ///< region
    std::string country;  ///< two-letter country code
    std::string timezone; ///< time-zone name
    GULMORA_RECORD(ip, city, region, country, timezone)
};

/// What the game knows from the network: whether the device is online, the server's time (which the clock
/// prefers to the device clock) and the player's country. `Initialize` starts a check that repeats every
/// 3 s of scaled time until both the time and the country have been fetched once; a check whose service
/// has no address configured gives up after its first (logged) failure.
///
/// The services' base addresses are settings of the configuration asset ("TimeServiceUrl",
/// "WorldTimeServiceUrl", "IpInfoServiceUrl"). Every request has a time-out, so a stalled look-up ends and
/// never holds up the next try. A time answer that is not a plausible unix time is refused. The server
/// time advances with a clock that keeps counting while the app is paused and while the machine sleeps
/// (the boot clock on Linux and Android). Main thread only.
class WebRequestHelper {
public:
    /// Setting of the maker's time service base address ("https://host"); its path is "/gettime.php".
    static constexpr std::string_view TimeServiceSetting = "TimeServiceUrl";
    /// Setting of the public world-time service base address; its path is "/api/timezone/Etc/UTC".
    static constexpr std::string_view WorldTimeServiceSetting = "WorldTimeServiceUrl";
    /// Setting of the public IP-geolocation service base address; its path is "/json".
    static constexpr std::string_view IpInfoServiceSetting = "IpInfoServiceUrl";
    /// Seconds of scaled time between two checks.
    static constexpr float CheckIntervalSeconds = 3.0f;
    /// Time-out of every request, in real seconds.
    static constexpr float RequestTimeoutSeconds = 10.0f;
    /// Earliest unix time accepted from a time service (2020-01-01 00:00 UTC).
    static constexpr std::int64_t MinPlausibleUnixTime = 1577836800;

    // --- state ---
    /// Told the new value whenever the online flag changes.
    static Engine::Event<bool>& OnlineStatusChanged();
    /// Whether the last request found the device online and the device reports network reachability.
    static bool IsOnline();
    /// The last look-up answer; game code reads its `country`.
    static const IPInfo& ipInfo();
    /// The server time now (the fetched time advanced by real time since the fetch), or none.
    static std::optional<DateTime> GetServerTimeUtc();
    /// Successes still wanted before the check loop stops (2 at start).
    static int ConnectionChecks();

    // --- requests ---
    /// Starts the check loop (after the first scene has loaded); does not wait for it.
    static void Initialize();
    /// Fetches the server time from the maker's time service, unless a fetch is in flight or (without
    /// `renew`) a time is known.
    static void RequestTorvelTime(bool renew);
    /// Fetches the server time from the public world-time service; the same rules, checks not counted.
    static void RequestUtcTime(bool renew);
    /// Looks the country up, unless a look-up is in flight or an address is known.
    static void RequestIpInfo();
    /// Sets the online flag; a change is told to `OnlineStatusChanged`.
    static void SetOnlineStatus(bool pIsOnline);

    // --- answers (what a 200 answer of each service does) ---
    /// Takes a body of the maker's time service (a unix time as text) as the server time; false (logged, the
    /// known time kept) when it is not a plausible time.
    static bool TakeTorvelTimeAnswer(std::string_view body);
    /// Takes a body of the world-time service (a JSON object with "unixtime") the same way.
    static bool TakeUtcTimeAnswer(std::string_view body);
    /// Takes a body of the country look-up as `ipInfo`; false (logged, the known answer kept) when it is not
    /// a look-up record.
    static bool TakeIpInfoAnswer(std::string_view body);

    // --- set-up for tests and tools ---
    /// Back to the start state: offline, no time, no country, loop stopped; answers still in flight are ignored.
    static void Reset();
    /// The HTTP client used for requests (null: the shared one).
    static void SetHttpClient(Engine::HttpClient* client);
    /// The clock the server time advances with, in seconds (empty: the sleep-counting clock above).
    static void SetClock(std::function<double()> secondsNow);
    /// A PEM file of certificate authorities the requests trust instead of the system's (empty: system).
    static void SetCaFile(std::string path);
};

}  // namespace Zandu
