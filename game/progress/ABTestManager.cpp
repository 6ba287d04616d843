/*
 * Keeps the remotely switchable test values and works out which monetisation settings apply to the
 * player. Tests start from copies of the settings asset's defaults; `Awake` claims the single
 * instance, lists the tests and hooks the remote fetch, which refreshes them and then pushes four
 * scenario values into the design configuration. Other scenario values are looked up by the
 * player's group at call time. Instance and static readers share the same small helpers, so both
 * apply the same fallback values.
 */
#include "game/progress/ABTestManager.h"

#include "framework/utilities/Debug.h"
#include "game/core/SingleInstance.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "services/cloud/ZFirebaseRemote.h"

namespace Quenza::Gulmora {

namespace {

const ABTestSettings& Settings() { return *Engine::SettingsAssets::Get<ABTestSettings>("ABTestManager"); }

// A null model falls back to the save collection's player; a model without a record gives group 0,
// which selects `Blended`.
int32_t GroupOf(const LiveOps::Data::PlayerModel* model) {
    if (model == nullptr) model = &LiveOps::Data::SaveDataCollection::Instance()->player;
    return model->data ? model->data->curUserAttributionGroupIdx : 0;
}

// The built-in value 0 must not wipe out a payout it multiplies, so 0 and 1 both give 1, while 3
// stays 3.
int32_t EndGameCoin(const UserAttributionConfigScenario& scenario) {
    return scenario.multiple_end_game_coin < 2 ? 1 : scenario.multiple_end_game_coin;
}

/// The remote switch of every interstitial: `fullads_enable` 0 shows none, whatever the scenario says.
bool InterstitialsOn() {
    const LiveOps::Config::RemoteConfigCollection* remote = LiveOps::Config::RemoteConfigCollection::Instance();
    return remote == nullptr || remote->fullads_enable != 0;
}

int32_t BoosterValue(const UserAttributionConfigScenario& scenario) {
    return scenario.rewarded_ad_booster_value <= 0 ? 3 : scenario.rewarded_ad_booster_value;
}

} // namespace

Engine::Ref<ABTestManager> ABTestManager::Instance;

void UserAttributionConfig::PrintDefault() {
    const UserAttributionConfigScenario printed;
    Zandu::Debug::Log(Engine::JsonUtility::ToJson(UserAttributionConfig{printed, printed, printed}, true));
}

ABTestManager::ABTestManager() {
    const ABTestSettings& settings = Settings();
    // The tests are copied, so a fetch changes the manager's own values while the asset keeps the
    // defaults the static readers fall back on.
    BombFeature = settings.BombFeature;
    NewStageTimeLimitFeature = settings.NewStageTimeLimitFeature;
    CameraAngleFeature = settings.CameraAngleFeature;
    UserAttribution = settings.UserAttribution;
    Banner = settings.Banner;
    Spike = settings.Spike;
    // Before the first fetch every test holds its default.
    for (IABTest* test : std::initializer_list<IABTest*>{&BombFeature, &NewStageTimeLimitFeature, &CameraAngleFeature,
                                                         &UserAttribution, &Banner, &Spike})
        test->ResetDefaults();
}

void ABTestManager::Awake() {
    // A copy that fails the claim stops here without subscribing, so its token stays 0 and
    // `OnDestroy` has no listener to remove.
    if (!ClaimInstance(Instance, this)) return;
    DontDestroyOnLoad(gameObject());
    // Filled here, not at construction: a copy of the object must list its own tests.
    m_ABTests = {&BombFeature, &NewStageTimeLimitFeature, &CameraAngleFeature, &UserAttribution, &Banner, &Spike};
    // The handler captures `this`, so the token is kept for `OnDestroy` to remove it.
    m_fetchedToken = Zandu::Service::ZFirebaseRemote::OnFetched.Add([this] { OnRemoteConfigFetched(); });
    // A manager made after the activation would otherwise keep its defaults for the whole run.
    if (Zandu::Service::ZFirebaseRemote::Fetched) OnRemoteConfigFetched();
}

void ABTestManager::OnDestroy() {
    if (m_fetchedToken != 0) Zandu::Service::ZFirebaseRemote::OnFetched.Remove(m_fetchedToken);
    m_fetchedToken = 0;
    ReleaseInstance(Instance, this);
}

void ABTestManager::OnRemoteConfigFetched() {
    for (IABTest* test : m_ABTests) {
        test->Init();
        if (test->Enable()) test->Fetch();
        else test->ResetDefaults();
    }
    // These four follow the group of fetch time; the other scenario values are read when needed.
    const UserAttributionConfigScenario& scenario = GetScenario();
    LiveOps::Config::DataConfigCollection* design = LiveOps::Config::DataConfigCollection::Instance();
    // Only exactly 1 switches a flag on; 0 or 2 leaves it off. The loop above must run first, as
    // it settles the scenario read here.
    design->x2RewardLiveOps = scenario.double_reward_liveops_enable == 1;
    design->shopItemFreeItemEnabled = scenario.shop_rwad_enable == 1;
    design->freeCoinEnabled = scenario.free_coin_bonus_enable == 1;
    design->levelShowBanner = scenario.level_show_banner;
}

int32_t ABTestManager::CurrentGroup() const { return GroupOf(playerModel); }

// The reference points into the live test value; copy the scenario if it must stay unchanged
// across a later fetch.
const UserAttributionConfigScenario& ABTestManager::GetScenario() const {
    return UserAttribution.Value.GetScenario(CurrentGroup());
}

// With the built-in scenario values, level 29 is refused everywhere, while level 30 passes at a
// win but not at a loss, because `inter_position` is 0.
bool ABTestManager::CanShowInterstitial(IntertitialPosition position, int32_t level) const {
    return InterstitialsOn() && UserAttribution.Value.CanShowInterstitial(position, level, CurrentGroup());
}

int32_t ABTestManager::MultipleEndGameCoin() const { return EndGameCoin(GetScenario()); }

int32_t ABTestManager::RewardedADBoosterValue() const { return BoosterValue(GetScenario()); }

const UserAttributionConfigScenario& ABTestManager::CurrentScenario() {
    if (const ABTestManager* manager = Instance.Get()) return manager->GetScenario();
    return Settings().UserAttribution.DefaultValue.GetScenario(GroupOf(nullptr));
}

bool ABTestManager::CurrentCanShowInterstitial(IntertitialPosition position, int32_t level) {
    if (const ABTestManager* manager = Instance.Get()) return manager->CanShowInterstitial(position, level);
    // The remote switch still applies without a manager; only the scenario falls back to the
    // asset.
    return InterstitialsOn() && Settings().UserAttribution.DefaultValue.CanShowInterstitial(position, level, GroupOf(nullptr));
}

int32_t ABTestManager::CurrentMultipleEndGameCoin() { return EndGameCoin(CurrentScenario()); }

int32_t ABTestManager::CurrentRewardedADBoosterValue() { return BoosterValue(CurrentScenario()); }

int32_t ABTestManager::CurrentBanner() {
    if (const ABTestManager* manager = Instance.Get()) return manager->Banner.Value;
    return Settings().Banner.DefaultValue;
}

} // namespace Quenza::Gulmora
