/*
 * Gives the ad tests a common ground with reset SDKs, a predictable simulated network and recorded
 * events. A test changes the network settings if it needs to, builds the facade, the manager or
 * both, and moves time forward by stepping frames. Afterwards it compares what the sinks recorded,
 * through helpers that turn events into short texts or pairs. Much of the state is static, so it
 * is reset before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerLoop.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/Mediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/attribution/Attribution.h"
#include "services/ads/AdMobProvider.h"
#include "services/ads/AdsMainThread.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsProvider.h"
#include "services/ads/ApplovinProvider.h"
#include "tests/support/TempPath.h"

namespace Gulmora::Test {

using Pairs = std::vector<std::pair<std::string, std::string>>;

/// A fresh run of the ad services over the simulated network: fast loads that always fill, a scratch preference
/// store and player record, offline, and both services' calls recorded. Frames are stepped by hand.
class AdsTest : public ::testing::Test {
protected:
    // The order counts: the settings are applied after ResetSdks, because that also resets the
    // network. A test that calls ResetSdks midway has to call Apply again for the same reason.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_prefs = UniqueTempPath("ads.db");
        // Removing a file that does not exist is no error, so this only clears a leftover.
        std::filesystem::remove(m_prefs);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        ResetSdks();
        network.initSeconds = 0.1f;
        network.loadLatencySeconds = 0.5f;
        network.fillRate = 1.0f;
        network.interstitialSeconds = 3.0f;
        network.rewardedSeconds = 10.0f;
        network.bannerRefreshSeconds = 30.0f;
        network.networkName = "Sim Exchange";
        Sdk::Ads::AdNetwork::SetSettings(network);
        Zandu::WebRequestHelper::Reset();
        player = &LiveOps::Data::SaveDataCollection::Instance()->player;
        // The collection is shared by the whole process, so its record is swapped for an empty one
        // and the old one is held here until TearDown puts it back.
        m_savedPlayer = player->data;
        player->data = std::make_shared<LiveOps::Data::PlayerData>();
        Engine::AudioListener::SetVolume(1.0f);
    }
    // The SDKs are reset first, while the preference store is still open and the test's own player
    // record still in place. The store is closed before its file is removed, since some platforms
    // refuse to delete an open file.
    void TearDown() override {
        ResetSdks();
        Engine::PlayerLoop::Reset();
        player->data = m_savedPlayer;
        Zandu::WebRequestHelper::Reset();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_prefs);
        Engine::AudioListener::SetVolume(1.0f);
    }
    static void ResetSdks() {
        Zandu::Service::AdsProvider::ResetForTests({});
        Sdk::Ads::Mediation::Reset();
        Sdk::Ads::Direct::MobileAds::Reset();
        Sdk::Ads::AdNetwork::Reset();
        Zandu::Service::FullScreenAudio::Reset();
        AdsManager::ResetStatics();
        // The rules and counters are static and often hold lambdas that refer to a test's locals
        // or fixture. Left in place, they would point to dead objects in the next test.
        AdsManager::rules = {};
        AdsManager::countFullAds = nullptr;
        AdsManager::countRewardAds = nullptr;
        Zandu::Service::AdsProvider::countFullAds = nullptr;
        Zandu::Service::AdsProvider::countRewardAds = nullptr;
    }
    /// Applies changed network settings.
    void Apply() { Sdk::Ads::AdNetwork::SetSettings(network); }

    /// Steps frames for `seconds` of real (and game) time.
    static void Run(float seconds, float frame = 0.05f) {
        // The small tolerance keeps the rounding of the summed steps from adding a frame: 0.1 s at
        // 0.05 s makes two frames. A time that is no multiple of the frame is rounded up to a
        // whole one.
        for (float t = 0; t < seconds - 1e-4f; t += frame) Engine::PlayerLoop::Step(frame);
    }

    /// A facade on `platform` with its three units, no consent step, and the game's listener.
    Zandu::Service::AdsProvider& Facade(Zandu::Service::AdPlatform platform = Zandu::Service::AdPlatform::Applovin,
                                        bool consent = false) {
        // Each call replaces the former facade. Init is left to the test, which can still change
        // the facade before it starts. The unit prefixes "facade-" and "direct-" show in a record
        // which SDK's configuration was used.
        Zandu::Service::AdsProviderSettings settings;
        settings.requestConsent = consent;
        settings.adPlatform = platform;
        settings.androidAppLovinCfg = {"facade-inter", "facade-reward", "facade-banner"};
        settings.androidAdMobCfg = {"direct-inter", "direct-reward", "direct-banner"};
        Zandu::Service::AdsProvider::ResetForTests(settings);
        return Zandu::Service::AdsProvider::Instance();
    }

    /// The global ad manager with its own three units, started on the SDK.
    AdsManager& Manager() {
        AdsManager& manager = AdsManager::Ensure();
        manager.InterstitialAdUnitId = "manager-inter";
        manager.RewardedAdUnitId = "manager-reward";
        manager.BannerAdUnitId = "manager-banner";
        AdsManager::InitMaxSDK({});
        return manager;
    }

    /// The "ad_track" records so far as (action, format, placement, unit) texts.
    std::vector<std::string> AdRecords() const {
        std::vector<std::string> out;
        for (const auto& e : analytics.Events("ad_track")) {
            std::string action, format, placement, unit;
            for (const auto& p : e.parameters) {
                // std::get throws if a parameter holds anything but text, so a number in an
                // "ad_track" event fails the test.
                const std::string& v = std::get<std::string>(p.value);
                if (p.name == "action_name") action = v;
                if (p.name == "ad_format") format = v;
                if (p.name == "placement") placement = v;
                if (p.name == "ad_unit_name") unit = v;
            }
            // Empty parts drop out, so a refused show reads "inter _show_fail @FA_Pause_Game",
            // with no unit at its end.
            out.push_back(format + " " + action + (placement.empty() ? "" : " @" + placement) +
                          (unit.empty() ? "" : " #" + unit));
        }
        return out;
    }
    /// The attribution events' partner parameters, one list per event.
    std::vector<Pairs> AttributionEvents() const {
        std::vector<Pairs> out;
        for (const auto& e : attribution.Events()) out.emplace_back(e.partnerParameters().begin(), e.partnerParameters().end());
        return out;
    }

    Sdk::Ads::AdNetworkSettings network;
    // As members, the sinks exist before SetUp and until after TearDown, so events from the start
    // of the services are recorded too. Tests that care only for later ones clear them first.
    Sdk::Analytics::RecordingSink analytics;
    Sdk::Attribution::RecordingSink attribution;
    LiveOps::Data::PlayerModel* player = nullptr;

private:
    std::filesystem::path m_prefs;
    std::shared_ptr<LiveOps::Data::PlayerData> m_savedPlayer;
};

} // namespace Gulmora::Test
