/*
 * Drives the start-up manager frame by frame to its last state and checks the order of its calls,
 * its handling of failing services and how long it waits for remote configuration. State changes,
 * platform calls and the save manager's initialisation all write to one list, so a single
 * comparison covers their order. Waits are measured as the number of frames `StepUntil` needed.
 * The catalogue is tested on its own, without a start-up.
 */
#include "startup/GameBoostrap.h"

#include <stdexcept>

#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizationsManager.h"
#include "services/cloud/ZFirebaseAnalytics.h"
#include "tests/startup/StartupSequenceFixture.h"

namespace LiveOps::Testing {
namespace {

using State = GameBoostrap::InitState;

/// A save manager that notes its initialisation in the shared call list.
class NotingDBManager : public Engine::Cloneable<NotingDBManager, DBManager> {
public:
    // Points at the fixture's list and stays null until `NewBootstrap` sets it, hence the check in
    // `Init`.
    std::vector<std::string>* calls = nullptr;
    bool Init() override {
        // Noted before the real initialisation runs, so the entry marks where it begins, even if
        // it then fails.
        if (calls) calls->push_back("save data");
        return DBManager::Init();
    }
};

class GameBoostrapTest : public StartupSequenceTest {
protected:
    /// A start-up manager whose state changes and platform calls all go into `calls`, in order.
    GameBoostrap* NewBootstrap() {
        Engine::GameObject* go = Engine::GameObject::Create("GameBoostrap");
        // The object stays inactive while its components are added and wired. Switching it on last
        // lets the start-up find the save manager and the callbacks in place.
        go->SetActive(false);
        auto* db = go->AddComponent<NotingDBManager>();
        db->SetDataCollection(m_Collection.get());
        db->calls = &calls;
        auto* boot = go->AddComponent<GameBoostrap>();
        boot->dbManager = db;
        boot->onInitStateChanged = [this](State s) { calls.push_back(std::string("state ") + ToString(s)); };
        boot->platformCalls.initGameServices = [this] { calls.push_back("game services"); };
        // The entry is plain "store" only when the remote defaults are already there. Otherwise
        // the suffix makes the list differ from the one the order test expects.
        boot->platformCalls.initStore = [this](const StoreCatalogue& c) {
            // The store comes after the cloud services have answered and remote configuration has its defaults.
            calls.push_back(std::string("store") + (Zandu::Service::ZFirebaseRemote::DefaultData().empty() ? " before the remote defaults" : ""));
            catalogue = c;
        };
        boot->platformCalls.showInAppUpdate = [this](bool force) { calls.push_back(force ? "forced update" : "update check"); };
        go->SetActive(true);
        return boot;
    }

    std::vector<std::string> calls;
    StoreCatalogue catalogue;
};

TEST_F(GameBoostrapTest, RunsTheStatesWithTheCallsInOrder) {
    GameBoostrap* boot = NewBootstrap();
    const int frames = StepUntil([&] { return boot->CurInitState() == State::Finished; });
    // The whole list is compared, so an extra, missing or repeated call fails as surely as a
    // misplaced one. "update check" also shows that the update was not forced.
    EXPECT_EQ(calls, (std::vector<std::string>{"state InitServices", "game services", "store", "state InitPlayerData", "save data",
                                               "state CheckNewVersion", "update check", "state Finished"}));
    // The fetch takes two frames and its activation one: the wait ends with it, not at 10 s.
    EXPECT_LT(frames, 30);
    EXPECT_TRUE(Zandu::Service::ZFirebaseRemote::Fetched);
    EXPECT_TRUE(Zandu::Service::ZFirebase::Initialized);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    // The message is evaluated only when the check fails, so `front()` is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every service that fails is logged and skipped; the start-up still finishes.
TEST_F(GameBoostrapTest, AFailingServiceIsLoggedAndSkipped) {
    GameBoostrap* boot = NewBootstrap();
    // These replacements come after the object is switched on but before any frame is stepped, and
    // the start-up still has to pick them up.
    boot->platformCalls.initGameServices = [] { throw std::runtime_error("sign-in crashed"); };
    // Calling an empty `std::function` throws, so the start-up has to notice that the callback is
    // missing and log it.
    boot->platformCalls.showInAppUpdate = nullptr;
    Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::UnavailableMissing);
    StepUntil([&] { return boot->CurInitState() == State::Finished; });
    EXPECT_EQ(boot->CurInitState(), State::Finished);
    EXPECT_TRUE(Logged("the game services start failed and is skipped: sign-in crashed"));
    EXPECT_TRUE(Logged("the cloud services are unavailable"));
    EXPECT_TRUE(Logged("no update check"));
    // The failures before it neither keep the save data from being initialised nor cause it to be
    // initialised twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "save data"), 1);
}

// Offline the fetch fails at once: the wait ends when it has answered, not after 10 s.
TEST_F(GameBoostrapTest, OfflineTheWaitEndsWhenTheFetchHasAnswered) {
    // The file is not valid JSON, so the fetch answers after its two frames with a failure.
    WriteDataFile("values.json", "not json");
    ScriptRemote(2, "values.json");
    GameBoostrap* boot = NewBootstrap();
    const int frames = StepUntil([&] { return boot->CurInitState() == State::Finished; });
    EXPECT_LT(frames, 30);
    // The fetch has answered without having succeeded. The wait depends on the answer, so a
    // failure ends it as well.
    EXPECT_FALSE(Zandu::Service::ZFirebaseRemote::Fetched);
    EXPECT_TRUE(boot->RemoteConfigAnswered());
}

// Late remote values are waited for; values that never come end the wait after 10 s of unscaled time.
TEST_F(GameBoostrapTest, TheRemoteWaitEndsWithTheValuesOrAfterTenSeconds) {
    const struct {
        int fetchFrames;
        int atLeast, atMost;
    } cases[] = {{180, 180, 200}, {100000, 600, 615}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetchFrames);
        // The services keep static state such as `Fetched`, so what the first case left behind
        // could end the second case's wait early. The delay is scripted after the resets, for the
        // start-up made next.
        Engine::PlayerLoop::Reset();
        Zandu::Service::ZFirebase::Reset();
        Zandu::Service::ZFirebaseRemote::Reset();
        Sdk::RemoteConfig::RemoteConfig::DefaultInstance().Reset();
        ScriptRemote(c.fetchFrames);
        GameBoostrap* boot = NewBootstrap();
        const int frames = StepUntil([&] { return boot->CurInitState() == State::Finished; });
        EXPECT_GE(frames, c.atLeast);
        EXPECT_LE(frames, c.atMost);
    }
}

TEST_F(GameBoostrapTest, TheStoredLanguageIsKept) {
    // Stored before the start-up is created, as a choice from an earlier run would be. The checks
    // cover both the stored value and the language in use.
    Engine::PlayerPrefs::SetString("CurrentLanguage", "de");
    GameBoostrap* boot = NewBootstrap();
    StepUntil([&] { return boot->CurInitState() == State::Finished; });
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CurrentLanguage"), "de");
    EXPECT_EQ(LocalizationCommon::GetLanguage(LocalizationCommon::CurLangIndex()), "de");
}

TEST_F(GameBoostrapTest, StatesMoveForwardAndAreAnnouncedOnce) {
    GameBoostrap* boot = NewBootstrap();
    StepUntil([&] { return boot->CurInitState() == State::Finished; });
    // Drops the entries of the normal run, so anything in the list afterwards comes from the two
    // calls below: one repeats the current state, the other goes back to an earlier one.
    calls.clear();
    boot->SetInitState(State::Finished);
    boot->SetInitState(State::InitServices);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(boot->CurInitState(), State::Finished);
}

TEST(GameBoostrapCatalogueTest, ShopPacksThenAdRemovalAndPiggyBank) {
    std::vector<Config::ShopItemConfig> shop(3);
    shop[0].packId = "coins_small";
    // A pack without an id gets no entry in the catalogue.
    shop[1].packId = "";
    // The shop's own entry wins over the built-in one: listed as a pack, ad removal is a
    // consumable. With an empty shop, as checked last, it is added as a non-consumable. The piggy
    // bank is added although the shop does not list it.
    shop[2].packId = "removeads";
    const StoreCatalogue catalogue = GameBoostrap::BuildCatalogue(shop);
    EXPECT_EQ(catalogue, (StoreCatalogue{{"coins_small", StoreProductType::Consumable},
                                         {"removeads", StoreProductType::Consumable},
                                         {"piggy_bank", StoreProductType::Consumable}}));
    EXPECT_EQ(GameBoostrap::BuildCatalogue({}).at("removeads"), StoreProductType::NonConsumable);
}

} // namespace
} // namespace LiveOps::Testing
