/*
 * Counts full-screen ads, rewarded ads and the day's sessions, and sends an attribution event when
 * a count meets a row of the milestone settings. The ad counters live in PlayerPrefs and rise by
 * one per call. The session check waits for the save: it runs from the save manager's
 * onInitialized listener, or straight from Start when loading is already done. OnDestroy removes
 * that listener, because its lambda captures this.
 */
#include "services/analytics/TrackingEvent.h"

#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/ui/settings/IDsConfig.h"
#include "liveops/models/SaveDataCollection.h"
#include "framework/data/JObjectDBManager.h"
#include "sdk/attribution/Attribution.h"

TrackingEvent* TrackingEvent::instance = nullptr;

namespace {

/// The game's save manager, seen from this floor: the start-up's manager and the game's data manager derive from it.
using SaveManager = Zandu::Data::JObject::JObjectDBManagerV2<LiveOps::Data::SaveDataCollection>;

const AttributionMilestones& Milestones() {
    static const AttributionMilestones none;
    const AttributionMilestones* settings = Engine::SettingsAssets::Get<AttributionMilestones>("AttributionMilestones");
    // Without the settings asset the empty tables match nothing: the counters still rise and no
    // event is sent. The fallback is static because a reference to it is returned.
    return settings ? *settings : none;
}

/// Raises the counter under `key` and answers its new value (written with the store's next save).
int32_t Count(const char* key) {
    const int32_t n = Engine::PlayerPrefs::GetInt(key, 0);
    Engine::Log::Info(std::string(key) + std::to_string(n));
    Engine::PlayerPrefs::SetInt(key, n + 1);
    return n + 1;
}

// Only an exact match counts, so with a row at 5 the fifth ad fires and the sixth does not.
const AttributionMilestone* Reached(const std::vector<AttributionMilestone>& table, int32_t count) {
    for (const AttributionMilestone& row : table)
        if (row.count == count) return &row;
    return nullptr;
}

} // namespace

void TrackingEvent::Awake() {
    if (!instance) instance = this;
}

void TrackingEvent::Start() {
    if (SaveManager* data = Engine::Object::FindObjectOfType<SaveManager>()) {
        m_dataManager = data;
        m_initializedToken = data->onInitialized.Add([this] { OnDataInitialized(); });
        // A save that finished before this object started is counted now, not lost.
        if (data->Initialzied()) OnDataInitialized();
    }
}

void TrackingEvent::OnDestroy() {
    if (m_dataManager) {
        if (auto* data = dynamic_cast<SaveManager*>(m_dataManager)) data->onInitialized.Remove(m_initializedToken);
        m_dataManager = nullptr;
    }
    if (instance == this) instance = nullptr;
}

void TrackingEvent::CountFullAds() {
    const int32_t count = Count(CPA_COUNT_FULLADS);
    if (const AttributionMilestone* row = Reached(Milestones().interstitialsClosed, count)) {
        AdjustTracking(row->token);
        if (count == 5) Engine::Log::Info("fs_force_ad_success_5");
    }
}

void TrackingEvent::CountRewardAds() {
    const int32_t count = Count(CPA_COUNT_REWARDADS);
    if (const AttributionMilestone* row = Reached(Milestones().rewardedAdsRewarded, count)) {
        if (count == 1) Engine::Log::Info("fs_reward_ad_success_1");
        AdjustTracking(row->token);
    }
}

void TrackingEvent::OnDataInitialized() {
    LiveOps::Data::SaveDataCollection* save = LiveOps::Data::SaveDataCollection::Instance();
    if (!save || !save->session || !save->session->data) return;
    Zandu::Data::JObject::SessionData& session = *save->session->data;
    // Past day 7 the session rows are no longer looked at.
    if (session.days > 7) return;
    const int32_t today = session.SessionsDaily();
    for (const AttributionMilestone& row : Milestones().sessionsToday) {
        // The stored flag lets a row fire once, even if OnDataInitialized runs again; a row
        // without a flag name could not be remembered and is skipped.
        if (row.flag.empty() || Engine::PlayerPrefs::GetInt(row.flag, 0) != 0 || row.count != today) continue;
        AdjustTracking(row.token);
        Engine::PlayerPrefs::SetInt(row.flag, 1);
        // Written at once, so a run that ends abruptly does not send the same event again.
        Engine::PlayerPrefs::Save();
    }
}

void TrackingEvent::AdjustTracking(const std::string& token) {
    Sdk::Attribution::Event event(token);
    Sdk::Attribution::Attribution::TrackEvent(event);
    Engine::Log::Info("AdjustTracking: event " + Fendrel::Data::Configs::IDsConfig::Mask(token));
}
