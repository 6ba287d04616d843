/*
 * Checks when the save manager sends the save to the game server and when a profile from the
 * server may replace the local save. Each fixture test gets a fresh collection and manager over
 * the preference store, talking to a fake server. Two clocks matter: `Run` moves game time, on
 * which the save and upload intervals depend, while `WaitForRequests` gives the network client
 * real time to finish. Assertions on uploads read the server's own list of requests, so they hold
 * only after the client has been waited for.
 */
#include "startup/DBManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "tests/startup/StartupFixture.h"

namespace LiveOps::Testing {
namespace {

class DBManagerTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        StartManager();
    }
    /// A manager over a collection loaded from the store.
    void StartManager() {
        // The old collection is destroyed and the registry emptied before the new one is built.
        // Assigning the new one directly would construct it while the old one still existed.
        m_Collection.reset();
        Zandu::Data::JObject::JObjectDB::ClearRegistry();
        m_Collection = std::make_unique<Data::SaveDataCollection>();
        manager = Engine::GameObject::Create("DataManager")->AddComponent<DBManager>();
        // The manager gets a bare pointer and the fixture keeps ownership, so a manager must be
        // gone before this function is called again.
        manager->SetDataCollection(m_Collection.get());
        // A fatal assertion returns from this function only, which is why the function has to stay
        // void.
        ASSERT_TRUE(manager->Init());
    }
    /// The uploads the server has seen.
    std::size_t Uploads() {
        std::size_t n = 0;
        // The server lists requests to all its endpoints, so uploads are picked out by the end of
        // their path.
        for (const SeenRequest& r : server.Seen()) n += r.path.ends_with("/update") ? 1 : 0;
        return n;
    }
    /// Steps the loop `seconds` of unscaled time, 0.1 s per frame, polling the client.
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one: 61 s gives 610 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) {
            Engine::PlayerLoop::Step(0.1f);
            client.Poll();
        }
    }
    /// Waits until the server has seen `n` requests.
    void WaitForRequests(std::size_t n) {
        // Goes on until nothing is pending, even once the count is reached. With `n` = 0 it only
        // drains the client, so an upload that should not have been sent would be seen by the
        // check that follows. After 1000 rounds it gives up without failing and leaves that to the
        // caller's assertion.
        for (int i = 0; i < 1000 && (server.Count() < n || client.PendingCount() > 0); ++i) {
            client.Wait(10);
            client.Poll();
        }
    }

    DBManager* manager = nullptr;
};

TEST(DBManagerImportRule, OnlyAProfileAheadOfTheLocalSaveIsImported) {
    struct Case {
        int32_t profileLevel;
        int32_t profileActive;
        int32_t localLevel;
        float localActive;
        bool imported;
    };
    const Case cases[] = {
        {12, 100, 11, 5000.0f, true},   // higher level, less play time
        {11, 5001, 11, 5000.0f, true},  // same level, more play time
        {11, 5000, 11, 5000.0f, false}, // same level, same play time
        {11, 4000, 11, 5000.0f, false}, // same level, less play time
        {10, 9000, 11, 5000.0f, false}, // more play time never undoes a higher local level
        {1, 0, 1, 0.0f, false},         // a fresh install's empty profile
    };
    for (const Case& c : cases) {
        IdentityData profile;
        profile.level = c.profileLevel;
        profile.activeTime = c.profileActive;
        // The level decides first. Play time counts only between equal levels and has to be
        // strictly greater.
        EXPECT_EQ(DBManager::IsAhead(profile, c.localLevel, c.localActive), c.imported)
            << c.profileLevel << "/" << c.profileActive << " vs " << c.localLevel << "/" << c.localActive;
    }
}

TEST_F(DBManagerTest, UploadFollowsARealSaveFromLevelTenAtMostOncePerInterval) {
    ASSERT_EQ(manager->m_minUploadInterval, 90); // the shipped setting
    // The times below are laid out around 60 s, so the interval is shortened once the default has
    // been checked.
    manager->m_minUploadInterval = 60;
    Player().stage = 8; // level 9
    // 61 s is past the interval since launch, so only the level can hold this upload back.
    Run(61.0f);
    EXPECT_TRUE(manager->Save(true));
    WaitForRequests(0);
    EXPECT_EQ(Uploads(), 0u);

    Player().stage = 9; // level 10
    Run(1.0f);
    EXPECT_FALSE(manager->Save(false)); // a delayed save asks, it does not write yet
    EXPECT_EQ(client.PendingCount(), 0u);
    // The delayed write falls somewhere between 62 s and 67 s of game time. The save at 97 s is
    // then within 60 s of the upload, and the one at 128 s is at least 61 s after it.
    Run(5.0f); // the delayed save writes, and uploads
    WaitForRequests(1);
    EXPECT_EQ(Uploads(), 1u);
    Run(30.0f);
    EXPECT_TRUE(manager->Save(true)); // 30 s later: within the interval
    WaitForRequests(1);
    EXPECT_EQ(Uploads(), 1u);
    Run(31.0f);
    EXPECT_TRUE(manager->Save(true));
    WaitForRequests(2);
    ASSERT_EQ(Uploads(), 2u);

    // The last request seen is the second upload. Its level is the stage plus one: stage 9 is sent
    // as level 10.
    const std::optional<CloudData> sent = Engine::JsonUtility::FromJson<CloudData>(server.Seen().back().body);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->level, 10);
    EXPECT_EQ(sent->DeviceId, GameServer::DeviceId());
    EXPECT_EQ(sent->data.player.stage, 9);
    EXPECT_EQ(sent->version, 10000); // version 1.0.0
}

TEST_F(DBManagerTest, TheProfileCarriesThePlayTimeInWholeSecondsHalvesToEven) {
    // Negative time is sent as 0 and time too large for the field as its maximum, because
    // converting an out-of-range float to an integer is undefined in C++.
    const std::pair<float, int32_t> cases[] = {
        {2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {0.0f, 0}, {-7.0f, 0}, {1.0e10f, std::numeric_limits<int32_t>::max()}};
    for (const auto& [stored, sent] : cases) {
        m_Collection->session->data->activeTime = stored;
        EXPECT_EQ(manager->CreateCloudData().activeTime, sent) << stored;
    }
}

TEST_F(DBManagerTest, AnUploadBeforeTheIntervalSinceLaunchWaits) {
    // Level 21 is high enough and the interval is still 90 s, so only the time since launch holds
    // the upload back. The local save succeeds all the same.
    Player().stage = 20;
    Run(1.0f);
    EXPECT_TRUE(manager->Save(true));
    WaitForRequests(0);
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(DBManagerTest, AProfileAheadReplacesTheSaveUnderTheSameKeysAndSurvivesARestart) {
    Player().stage = 4;
    Player().coin = 10;
    Run(1.0f); // past the guard between two real saves
    ASSERT_TRUE(manager->Save(true));
    CloudData profile = manager->CreateCloudData();
    // The stated level and the stage in the records are changed together, 15 and 14, because a
    // profile whose two values disagree is refused.
    profile.level = 15;
    profile.data.player.stage = 14;
    profile.data.player.coin = 999;
    profile.data.player.stageStars = {{14, 2}};
    server.SetProfile(Engine::JsonUtility::ToJson(profile));

    bool reported = false;
    EXPECT_TRUE(Await(manager->DownloadThenImportCloudDataAsync([&](bool imported) { reported = imported; })));
    EXPECT_TRUE(reported);
    EXPECT_EQ(Player().coin, 999);
    EXPECT_EQ(Player().stage, 14);
    Run(1.0f);
    ASSERT_TRUE(manager->Save(true));
    // Looks at the stored text itself, so the imported value must have reached the store and not
    // just the loaded objects.
    EXPECT_NE(Engine::PlayerPrefs::GetString("PlayerData").find("\"coin\":999"), std::string::npos);
    EXPECT_EQ(Zandu::Data::JObject::JObjectDB::GetSavedCollectionKeys(),
              (std::vector<std::string>{"SessionData", "PlayerData", "RewardData", "QuestData", "CompetitionData"}));

    // The manager goes before `StartManager` frees the collection it points to. The new collection
    // is loaded from the reopened file, so the 999 coins can only come from there.
    Engine::Object::DestroyImmediate(manager->gameObject());
    Engine::PlayerPrefs::Close();
    ASSERT_TRUE(Engine::PlayerPrefs::Open((m_Folder / "prefs.db").string()));
    StartManager();
    EXPECT_EQ(Player().coin, 999);
    EXPECT_EQ(Player().Level(), 15);
}

TEST_F(DBManagerTest, AProfileNotAheadOrNotWholeLeavesTheSave) {
    Player().stage = 9;
    Player().coin = 77;
    CloudData behind = manager->CreateCloudData();
    behind.level = 9; // one level behind, with far more play time
    behind.activeTime = 100000;
    behind.data.player.stage = 8;
    behind.data.player.coin = 1;
    CloudData inconsistent = behind;
    // The stated level alone would put this profile ahead of local level 10. It is refused because
    // stage 8 in its records means level 9.
    inconsistent.level = 40; // says 40, its records say 9
    for (const CloudData& profile : {behind, inconsistent}) {
        server.SetProfile(Engine::JsonUtility::ToJson(profile));
        int calls = 0;
        EXPECT_FALSE(Await(manager->DownloadThenImportCloudDataAsync([&](bool imported) {
            ++calls;
            EXPECT_FALSE(imported);
        })));
        // A readable profile that is turned down still reports once, with false. The failed
        // downloads below make no report at all.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Player().coin, 77);
    }
    EXPECT_TRUE(Logged("refused, the local save is kept"));
    for (const ProfileAnswer answer : {ProfileAnswer::Oversized, ProfileAnswer::BadJson, ProfileAnswer::Truncated,
                                       ProfileAnswer::ServerError, ProfileAnswer::NotFound}) {
        server.answer = answer;
        int calls = 0;
        EXPECT_FALSE(Await(manager->DownloadThenImportCloudDataAsync([&](bool) { ++calls; })));
        EXPECT_EQ(calls, 0); // no profile came back
        EXPECT_EQ(Player().coin, 77);
    }
}

TEST_F(DBManagerTest, ImportIsIgnoredWhileSavingIsOff) {
    CloudData profile = manager->CreateCloudData();
    profile.data.player.coin = 5000;
    manager->EnableSave(false);
    // `Import` does not ask whether the profile is ahead: this one is the local save with other
    // coins, and it is accepted as soon as saving is on again.
    EXPECT_FALSE(manager->Import(profile.data));
    EXPECT_NE(Player().coin, 5000);
    manager->EnableSave(true);
    EXPECT_TRUE(manager->Import(profile.data));
    EXPECT_EQ(Player().coin, 5000);
}

} // namespace
} // namespace LiveOps::Testing
