#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/ZPlayerPref.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/store/Store.h"
#include "services/purchases/IAPManager.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace Gulmora::Test {

/// A run of the game's purchases over the store stand-in: a scratch preference store with a loaded save,
/// the shipped catalogue, an empty store ledger, and what the purchase events reported. `Restart` ends the
/// run as a kill would (what was saved stays) and starts a new one.
class PurchaseFixture : public ::testing::Test {
protected:
    using Store = Sdk::Store::StoreService;
    using Answer = Sdk::Store::PurchaseAnswer;

    void SetUp() override {
        m_prefs = UniqueTempPath("purchases.db");
        std::filesystem::remove(m_prefs);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        std::filesystem::remove(Store::LedgerPath());
        std::filesystem::remove(Store::LogPath());
        StartRun();
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        EndRun();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove(m_prefs);
    }

    void StartRun() {
        Engine::PlayerLoop::Reset();
        Engine::SettingsAssets::Clear();
        Zandu::ZPlayerPrefContainer::Clear();
        LiveOps::Data::SaveDataCollection::Instance()->Load();
        m_succeedToken = Zandu::Service::IAPManager::OnIAPSucceed.Add(
            [this](const std::string& placement, const Sdk::Store::Product& product) {
                succeeded.push_back({placement, product.definition.id});
            });
        m_failedToken = Zandu::Service::IAPManager::OnIAPFailed.Add(
            [this](const Sdk::Store::Product& product, const std::string& reason) {
                failed.push_back({product.definition.id, reason});
            });
    }
    void EndRun() {
        Zandu::Service::IAPManager::OnIAPSucceed.Remove(m_succeedToken);
        Zandu::Service::IAPManager::OnIAPFailed.Remove(m_failedToken);
        if (Engine::GameObject* go = m_go.Get()) Engine::Object::DestroyImmediate(go);
        m_go.Reset();
        Store::Shutdown();
        Engine::PlayerLoop::Reset();
    }
    /// Ends the run without a save (what the last save wrote stays) and starts the next one.
    void Restart() {
        EndRun();
        succeeded.clear();
        failed.clear();
        StartRun();
    }

    /// The manager of this run, made on first use.
    Zandu::Service::IAPManager& Manager() {
        if (!m_go.Get()) {
            Engine::GameObject* go = Engine::GameObject::Create("IAPManager");
            m_go = go;
            m_manager = go->AddComponent<Zandu::Service::IAPManager>();
        }
        return *m_manager;
    }
    /// The catalogue the start-up registers: the shop's packs as consumables, ad removal and the piggy bank.
    static std::map<std::string, Sdk::Store::ProductType> Catalogue() {
        using Sdk::Store::ProductType;
        return {{"coin_pack_1", ProductType::Consumable}, {"mega_pack", ProductType::Consumable},
                {"removeads", ProductType::NonConsumable}, {"piggy_bank", ProductType::Consumable}};
    }
    /// Registers the catalogue and steps until the store has answered; answers what it answered.
    bool StartStore() {
        m_storeAnswered = false;
        // Kept by the manager, which tells it again when a failed start is retried.
        Manager().Init(Catalogue(), [this](bool ok) { m_storeReady = ok, m_storeAnswered = true; }).Forget();
        for (int i = 0; i < 10 && !m_storeAnswered; ++i) Step();
        return m_storeReady;
    }
    /// Steps `frames` frames; the store's writer finishes each frame's commits before the next frame, as it
    /// does in the time between two frames of a game.
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Engine::PlayerLoop::Step(1.0f / 60.0f);
            Engine::PlayerPrefs::Flush();
        }
    }
    static Sdk::Store::StoreSettings& StoreSettings() {
        return *Engine::SettingsAssets::Get<Sdk::Store::StoreSettings>("StoreService");
    }
    static LiveOps::Data::PlayerData& Player() { return *LiveOps::Data::SaveDataCollection::Instance()->player.data; }

public:
    struct Succeeded {
        std::string placement, product;
        bool operator==(const Succeeded&) const = default;
    };
    struct Failed {
        std::string product, reason;
        bool operator==(const Failed&) const = default;
    };
    std::vector<Succeeded> succeeded;
    std::vector<Failed> failed;
    std::vector<std::string> errors;

protected:
    std::filesystem::path m_prefs;
    Engine::Ref<Engine::GameObject> m_go;
    Zandu::Service::IAPManager* m_manager = nullptr;
    int m_succeedToken = 0, m_failedToken = 0;
    bool m_storeReady = false, m_storeAnswered = false;
    LogCollector m_log{errors};
};

inline std::ostream& operator<<(std::ostream& out, const PurchaseFixture::Succeeded& s) {
    return out << "{" << s.placement << ", " << s.product << "}";
}
inline std::ostream& operator<<(std::ostream& out, const PurchaseFixture::Failed& f) {
    return out << "{" << f.product << ", " << f.reason << "}";
}

} // namespace Gulmora::Test
