/*
 * Turns a finished store purchase into an attribution event and sends it. The event token comes
 * from the settings, the revenue from the price, and the purchase token from three layers of JSON,
 * each kept as text inside the one around it. A receipt that can't be read gives an empty purchase
 * token and does not stop the event.
 */
#include "services/ads/AdjustTracker.h"

#include <exception>
#include <optional>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdSettings.h"

namespace {
// The text member `name` of the JSON object in `text`; absent when either is missing.
std::optional<std::string> TextMember(const std::string& text, const char* name) {
    std::optional<Engine::Json> json = Engine::ParseJson(text);
    // An array or a bare number can parse too, so the root's type is checked before the lookup.
    if (!json || !json->is_object()) return std::nullopt;
    auto it = json->find(name);
    if (it == json->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
} // namespace

std::string AdjustTracker::PurchaseToken(const std::string& receipt) {
    std::optional<std::string> payload = TextMember(receipt, "Payload");
    if (!payload) return {};
    std::optional<std::string> json = TextMember(*payload, "json");
    if (!json) return {};
    return TextMember(*json, "purchaseToken").value_or("");
}

void AdjustTracker::TrackEventIAP(const PurchasedProduct& purchasedProduct) {
    try {
        Sdk::Attribution::Event event(Zandu::Service::AttributionTokens::Get().purchaseEvent);
        // A price of 10.00 is reported as about 6.50; the float share is widened to double, so the
        // product is not exact.
        event.SetRevenue(purchasedProduct.localizedPrice.ToDouble() * static_cast<double>(REVENUE_MULTIPLIER_VALUE),
                         purchasedProduct.isoCurrencyCode);
        event.SetProductId(purchasedProduct.storeId);
        event.SetPurchaseToken(PurchaseToken(purchasedProduct.receipt));
        event.AddCallbackParameter("tax_included", "TRUE");
        event.AddCallbackParameter("tax_amount", "0.65");
        Sdk::Attribution::Attribution::TrackEvent(event);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error IAP push event ") + e.what());
    }
}

void AdjustTracker::TrackEventPaidAdImpression(double) {
    Sdk::Attribution::Attribution::TrackEvent(Sdk::Attribution::Event(Zandu::Service::AttributionTokens::Get().purchaseEvent));
}
