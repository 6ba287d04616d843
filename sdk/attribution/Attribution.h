#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"

namespace Sdk::Attribution {

/// What the stand-in knows of the install (content/settings/AttributionService.json): whether the service has
/// attributed it yet, and the campaign it came from. A tester sets a campaign to try the game as a paid install.
struct AttributionSettings : Engine::ScriptableObject {
    bool attributed = true;  ///< false: the service has no record of the install (yet)
    std::string campaign;    ///< the install's campaign name; empty for an organic install
    GULMORA_RECORD(attributed, campaign)
};

/// The service's record of the install.
struct AttributionInfo {
    std::string campaign; ///< the campaign name; empty for an organic install
};

/// A (name, text) pair sent with an event.
using Parameter = std::pair<std::string, std::string>;

/// One attribution event, made from its event token (six lower-case letters and digits).
class Event {
public:
    explicit Event(std::string token) : m_token(std::move(token)) {}

    /// Adds a parameter passed on to the ad and analytics partners, in order.
    void AddPartnerParameter(std::string name, std::string value) { m_partner.emplace_back(std::move(name), std::move(value)); }
    /// Adds a parameter passed back to the game's own servers, in order.
    void AddCallbackParameter(std::string name, std::string value) { m_callback.emplace_back(std::move(name), std::move(value)); }
    /// Sets the revenue of the event in `currency` (an ISO code).
    void SetRevenue(double amount, std::string currency) {
        m_revenue = amount;
        m_currency = std::move(currency);
    }
    /// Sets the store's product id.
    void SetProductId(std::string id) { m_productId = std::move(id); }
    /// Sets the store's purchase token.
    void SetPurchaseToken(std::string token) { m_purchaseToken = std::move(token); }

    const std::string& token() const { return m_token; }
    const std::vector<Parameter>& partnerParameters() const { return m_partner; }
    const std::vector<Parameter>& callbackParameters() const { return m_callback; }
    std::optional<double> revenue() const { return m_revenue; }
    const std::string& currency() const { return m_currency; }
    const std::string& productId() const { return m_productId; }
    const std::string& purchaseToken() const { return m_purchaseToken; }

private:
    std::string m_token;
    std::vector<Parameter> m_partner, m_callback;
    std::optional<double> m_revenue;
    std::string m_currency, m_productId, m_purchaseToken;
};

/// One ad revenue report, made from the identifier of the ad SDK the revenue comes from.
class AdRevenue {
public:
    explicit AdRevenue(std::string source) : m_source(std::move(source)) {}

    void SetRevenue(double amount, std::string currency) {
        m_revenue = amount;
        m_currency = std::move(currency);
    }
    void SetAdRevenueNetwork(std::string network) { m_network = std::move(network); }
    void SetAdRevenueUnit(std::string unit) { m_unit = std::move(unit); }
    void SetAdRevenuePlacement(std::string placement) { m_placement = std::move(placement); }

    const std::string& source() const { return m_source; }
    std::optional<double> revenue() const { return m_revenue; }
    const std::string& currency() const { return m_currency; }
    const std::string& network() const { return m_network; }
    const std::string& unit() const { return m_unit; }
    const std::string& placement() const { return m_placement; }

private:
    std::string m_source;
    std::optional<double> m_revenue;
    std::string m_currency, m_network, m_unit, m_placement;
};

/// Local stand-in for the attribution service: the start, each tracked event and each ad revenue report go as
/// one JSON line to "attribution.jsonl" in the data folder. Tokens are written masked (first two characters) there
/// and in the log. Nothing leaves the machine. An event whose token is not six lower-case letters or digits is
/// refused with an error, as the service would.
class Attribution {
public:
    /// Starts the service for the app `appToken` ("sandbox" or "production").
    static void Start(const std::string& appToken, const std::string& environment = "sandbox");
    /// Whether `Start` has run.
    static bool started();
    /// The app token `Start` was given ("" before).
    static std::string appToken();
    /// Whether the service runs in its sandbox environment (the default, and what `Start` names).
    static bool sandbox();
    /// Switches between the sandbox and the production environment; the change is logged as a line.
    static void SetSandbox(bool value);
    /// Tracks `event`.
    static void TrackEvent(const Event& event);
    /// Tracks an ad revenue report.
    static void TrackAdRevenue(const AdRevenue& revenue);
    /// The install's attribution record from the settings; none while the service has not attributed it.
    static std::optional<AttributionInfo> GetAttribution();
    /// Answers `GetAttribution` from `settings` instead of the file's until `Reset` (tests).
    static void SetSettings(const AttributionSettings& settings);
    /// Whether `token` has the form of an event token.
    static bool IsValidEventToken(const std::string& token);
    /// The path of the log file.
    static std::string LogPath();
    /// Back to not started, with the file's settings (tests).
    static void Reset();
};

/// While it lives, keeps every tracked event and ad revenue report, unmasked and in order (tests read it).
class RecordingSink {
public:
    RecordingSink();
    ~RecordingSink();
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    std::vector<Event> Events() const;
    std::vector<AdRevenue> AdRevenues() const;
    void Clear();

private:
    friend class Attribution;
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    std::vector<AdRevenue> m_revenues;
};

} // namespace Sdk::Attribution
