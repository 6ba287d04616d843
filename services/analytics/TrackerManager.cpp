/*
 * Reports what happens in the game as analytics records. Callers hand in stage and purchase-button
 * data, while purchase results and currency and booster changes arrive through subscriptions made
 * in Start; both ways fill a record and pass it to Tracker, and members left unset are not sent.
 * User properties go out separately, in full after a stage event and singly when lives or coins
 * change. A successful purchase also writes to the player's save, which later decides the stage
 * time used in TrackEndLevel. Awake has to claim the instance before Start subscribes, and
 * OnDestroy undoes both.
 */
#include "services/analytics/TrackerManager.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "framework/data/JObjectDBManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/analytics/Analytics.h"
#include "services/ads/AdjustTracker.h"
#include "services/analytics/Tracker.h"
#include "services/purchases/IAPManager.h"

using namespace Analytics;

TrackerManager* TrackerManager::instance = nullptr;

namespace {

using Engine::NumberFormat;

// Answers null when no save collection exists or its player data is not there, so each caller
// brings a fallback. The pointer is borrowed from the save and is fetched afresh for each use.
LiveOps::Data::PlayerData* Player() {
    LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
    return save ? save->player.data.get() : nullptr;
}

void SetProperty(USER_PROPERTIES_TYPE name, std::string value) {
    USER_PROPERTIES record;
    record.user_properties = name;
    record.value = std::move(value);
    Tracker::SetUserProperty(record);
}

std::string Reachability() {
    switch (Engine::Application::internetReachability()) {
    case Engine::NetworkReachability::NotReachable: return "NotReachable";
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

/// The processor's type as the system names it (its machine name).
std::string ProcessorType() {
    utsname name{};
    // A failed call still yields a text, so the property has a value to set.
    if (uname(&name) != 0) return "Unknown";
    return name.machine;
}

// Searching goes on from the cut, so a part that slides into its place is removed too;
// "buy_skin_cat" without "buy_skin_" is "cat". A match newly formed across the cut and starting
// before it is not seen: "aabb" without "ab" leaves "ab". The part must not be empty, or the loop
// would find it in the same place without end.
std::string WithoutAll(std::string text, const std::string& part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

} // namespace

void TrackerManager::Awake() {
    if (instance && instance != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void TrackerManager::Start() {
    // A duplicate rejected in Awake must not subscribe, or one purchase would be logged twice.
    if (instance != this) return;
    // The lambdas capture this, so the tokens and subscriptions are stored for OnDestroy to remove
    // before the object is gone.
    m_succeedToken = Zandu::Service::IAPManager::OnIAPSucceed.Add(
        [this](const std::string& placement, const Sdk::Store::Product& product) { OnIAPSucceed(placement, product); });
    m_failedToken = Zandu::Service::IAPManager::OnIAPFailed.Add(
        [this](const Sdk::Store::Product& product, const std::string& reason) { OnIAPFailed(product, reason); });
    m_currency = Zandu::EventDispatcher::Subscribe<LiveOps::Config::CurrencyChangedEvent>(
        [this](const LiveOps::Config::CurrencyChangedEvent& e) { OnCurrencyChanged(e); });
    m_booster = Zandu::EventDispatcher::Subscribe<LiveOps::Config::BoosterChangedEvent>(
        [this](const LiveOps::Config::BoosterChangedEvent& e) { OnBoosterChanged(e); });
    // Power-up counts are heard and log nothing.
    m_powerUp = Zandu::EventDispatcher::Subscribe<LiveOps::Config::PowerUpChangedEvent>([](const LiveOps::Config::PowerUpChangedEvent&) {});
    m_attached = true;
}

void TrackerManager::OnDestroy() {
    // Without a completed Start the tokens are still 0 and were not issued to this object, so
    // Remove is not called with them.
    if (m_attached) {
        Zandu::Service::IAPManager::OnIAPSucceed.Remove(m_succeedToken);
        Zandu::Service::IAPManager::OnIAPFailed.Remove(m_failedToken);
        m_currency.Reset();
        m_booster.Reset();
        m_powerUp.Reset();
        m_attached = false;
    }
    // A duplicate's destruction must leave the live manager in place.
    if (instance == this) instance = nullptr;
}

// --- stages ----------------------------------------------------------------------------------------------

void TrackerManager::TrackLoadLevel(int32_t stageIndex) {
    Feature_LEVEL_TRACK record;
    record.is_view_ads = Feature_LEVEL_TRACK::IS_VIEW_ADS::_0;
    record.action_name = Feature_LEVEL_TRACK::ACTION_NAME::_start;
    record.action_type = Feature_LEVEL_TRACK::ACTION_TYPE::_start;
    // Turns the 0-based index into a 1-based level, so index 0 is level 1; widening to 64 bits
    // first keeps the addition from overflowing.
    record.level = NumberFormat::ToString(static_cast<int64_t>(stageIndex) + 1);
    Tracker::LogEvent(record);
    TrackUserProperties();
}

void TrackerManager::TrackEndLevel(const TrackedLevelEnd& end) {
    using R = Feature_LEVEL_TRACK;
    R record;
    record.is_view_ads = end.rewardAdsWatched ? R::IS_VIEW_ADS::_1 : R::IS_VIEW_ADS::_0;
    record.action_name = R::ACTION_NAME::_end;
    record.action_type = R::ACTION_TYPE::_end;
    // A win has no lose reason; a loss says whether the time ran out or a bomb went off.
    if (!end.isWin) {
        // A loss with the reason None sets nothing, and the event then has no lose_reason.
        if (end.loseReason == TrackedLevelEnd::LoseReason::TimeOut) record.lose_reason = R::LOSE_REASON::_timeout;
        else if (end.loseReason == TrackedLevelEnd::LoseReason::Exploded) record.lose_reason = R::LOSE_REASON::_bomb;
    }
    // The same number as the stage's start event, won or lost.
    record.level = NumberFormat::ToString(static_cast<int64_t>(end.stageIndex) + 1);
    const LiveOps::Data::PlayerData* player = Player();
    // Without a save this is false, and the stage is measured with durationIAP, as for each group
    // other than 1.
    const bool isIAA = player && player->curUserAttributionGroupIdx == 1;
    const int32_t duration = isIAA ? end.durationIAA : end.durationIAP;
    record.duration = NumberFormat::ToString(static_cast<int64_t>(duration) - end.secondsLeft);
    record.duration_remain = NumberFormat::ToString(end.secondsLeft);
    record.result = end.isWin ? R::RESULT::_win : R::RESULT::_lose;
    record.is_use_booster = end.boosterUsed ? R::IS_USE_BOOSTER::_1 : R::IS_USE_BOOSTER::_0;
    // The check prevents a division by zero, and the casts keep the fraction: 30 of 40 gives 0.75,
    // where integers would give 0.
    if (end.allEdibleCount > 0)
        record.target = NumberFormat::ToString(static_cast<float>(end.eatenItemsCount) / static_cast<float>(end.allEdibleCount));
    Tracker::LogEvent(record);
    TrackUserProperties();
}

void TrackerManager::TrackUserProperties() {
    // Reads the state at call time, so the values follow whatever the save holds after the stage
    // event. Without a save it reports level 1 and zero balances.
    const LiveOps::Data::PlayerData* player = Player();
    SetProperty(USER_PROPERTIES_TYPE::unlock_level, NumberFormat::ToString(static_cast<int64_t>(player ? player->stage : 0) + 1));
    SetProperty(USER_PROPERTIES_TYPE::hard_currency_current, NumberFormat::ToString(player ? player->coin : 0));
    SetProperty(USER_PROPERTIES_TYPE::soft_currency_current, NumberFormat::ToString(player ? player->live : 0));
    SetProperty(USER_PROPERTIES_TYPE::status_internet, Reachability());
    SetProperty(USER_PROPERTIES_TYPE::device_ram, NumberFormat::ToString(Engine::SystemInfo::systemMemorySize()));
    SetProperty(USER_PROPERTIES_TYPE::device_chip, ProcessorType());
    SetProperty(USER_PROPERTIES_TYPE::device_capacity, "No Info");
    SetProperty(USER_PROPERTIES_TYPE::device_dpi, NumberFormat::ToString(Engine::Screen::dpi()));
}

// --- purchases -------------------------------------------------------------------------------------------

void TrackerManager::TrackButtonIAP(const std::string& productId) {
    std::string id = productId;
    // Searching backwards from position 0 tests the beginning only. The prefix goes first and the
    // suffix test runs on what is left: "ios.pack1ios" becomes "pack1ios", then "pack1".
    if (id.rfind("ios.", 0) == 0) id.erase(0, 4);
    // The length check comes first, since size() - 3 would wrap around for a shorter id.
    if (id.size() >= 3 && id.compare(id.size() - 3, 3, "ios") == 0) id.erase(id.size() - 3);
    Feature_IAP_TRACK record;
    record.placement = Feature_IAP_TRACK::PLACEMENT::_shop;
    record.action_name = Feature_IAP_TRACK::ACTION_NAME::_click_button_iap;
    record.action_type = Feature_IAP_TRACK::ACTION_TYPE::_action;
    record.product_id = id;
    Tracker::LogEvent(record);
}

void TrackerManager::OnIAPSucceed(const std::string& placement, const Sdk::Store::Product& product) {
    const std::string& id = product.definition.id;
    // The product is part of this event's name, so each product has an event of its own besides
    // the iap_track one below.
    Sdk::Analytics::AnalyticsService::LogEvent("IAP_Purchased_" + id);
    AdjustTracker::PurchasedProduct purchased;
    if (product.metadata) {
        purchased.localizedPrice = product.metadata->localizedPrice;
        purchased.isoCurrencyCode = product.metadata->isoCurrencyCode;
    }
    purchased.storeId = product.definition.storeSpecificId;
    purchased.receipt = product.receipt;
    AdjustTracker::TrackEventIAP(purchased);

    Feature_IAP_TRACK record;
    record.placement = Feature_IAP_TRACK::PLACEMENT::_shop;
    record.action_name = Feature_IAP_TRACK::ACTION_NAME::_purchase_success;
    // A delivery no purchase of this run waited for has no placement, and names none.
    if (!placement.empty()) record.view_from = placement;
    record.action_type = Feature_IAP_TRACK::ACTION_TYPE::_action;
    record.product_id = id;
    Tracker::LogEvent(record);

    // Without loaded player data the events above have still gone out, but the segment stays as it
    // was.
    if (LiveOps::Data::PlayerData* player = Player()) {
        player->noIAPDays = 0;
        // Any group but 1 makes TrackEndLevel use durationIAP, so later stages in this run already
        // report against that time.
        player->curUserAttributionGroupIdx = 2;
        // The segment decides stage times and ads: it must outlast the run.
        Zandu::EventDispatcher::Raise(Zandu::Data::JObject::SaveGameEvent{});
    }
}

// Leaves the save alone: a failed purchase changes neither the segment nor noIAPDays.
void TrackerManager::OnIAPFailed(const Sdk::Store::Product& product, const std::string& reason) {
    Feature_IAP_TRACK record;
    record.placement = Feature_IAP_TRACK::PLACEMENT::_shop;
    record.action_name = Feature_IAP_TRACK::ACTION_NAME::_purchase_error;
    record.action_type = Feature_IAP_TRACK::ACTION_TYPE::_action;
    record.error_message = reason;
    record.product_id = product.definition.id;
    Tracker::LogEvent(record);
}

// --- currencies and boosters -----------------------------------------------------------------------------

void TrackerManager::OnCurrencyChanged(const LiveOps::Config::CurrencyChangedEvent& e) {
    if (e.preValue == e.curValue) return;
    const int64_t change = static_cast<int64_t>(e.curValue) - e.preValue;
    using R = Feature_HARD_CURRENCY;
    R record;
    record.action_name = change > 0 ? R::ACTION_NAME::_in : R::ACTION_NAME::_out;
    record.placement = e.placement;
    record.action_type = R::ACTION_TYPE::_action;
    record.value = NumberFormat::ToString(static_cast<int64_t>(std::llabs(change)));
    const LiveOps::Data::PlayerData* player = Player();
    if (e.currency == LiveOps::IDs::Currency::c_Live) {
        // The save's balance wins over the event's; curValue stands in only when no player data is
        // loaded.
        SetProperty(USER_PROPERTIES_TYPE::soft_currency_current, NumberFormat::ToString(player ? player->live : e.curValue));
        record.currency = "sort_currency";
    } else if (e.currency == LiveOps::IDs::Currency::c_Coin) {
        SetProperty(USER_PROPERTIES_TYPE::hard_currency_current, NumberFormat::ToString(player ? player->coin : e.curValue));
        record.currency = "hard_currency";
        // A coin change whose placement is "buy_skin_cat" sends "cat". Any other coin change sends
        // an empty text, which differs from lives, where the member stays absent.
        record.unlock_player = e.placement.find("buy_skin_") != std::string::npos ? WithoutAll(e.placement, "buy_skin_") : std::string();
    } else {
        // Other currencies leave before LogEvent, so the half-filled record is dropped.
        return;
    }
    Tracker::LogEvent(record);
}

void TrackerManager::OnBoosterChanged(const LiveOps::Config::BoosterChangedEvent& e) {
    if (e.preValue == e.curValue) return;
    const int64_t change = static_cast<int64_t>(e.curValue) - e.preValue;
    using R = Feature_BOOSTER_TRACK;
    R record;
    // There is no default: a booster outside these four leaves booster_name absent, and the event
    // is still sent with its other members.
    switch (e.booster) {
    case LiveOps::IDs::Booster::b_Size: record.booster_name = "b_Size"; break;
    case LiveOps::IDs::Booster::b_Magnet: record.booster_name = "b_Magnet"; break;
    case LiveOps::IDs::Booster::b_Freeze: record.booster_name = "b_Freeze"; break;
    case LiveOps::IDs::Booster::b_Navigation: record.booster_name = "b_Navigation"; break;
    }
    record.action_name = change > 0 ? R::ACTION_NAME::_in : R::ACTION_NAME::_out;
    record.value = NumberFormat::ToString(static_cast<int64_t>(std::llabs(change)));
    record.action_type = R::ACTION_TYPE::_action;
    record.placement = e.placement;
    Tracker::LogEvent(record);
}
