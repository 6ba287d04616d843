/*
 * Checks when a save manager writes its collection and when it holds back, by stepping 0.1 s
 * frames and counting writes. SetUp points a CoinManager at the fixture's collection; Init loads
 * the records, and Save either writes at once or arms a countdown that later steps run down. A 0.2
 * s guard after the start and after a write defers immediate requests, so tests that need a direct
 * write step past it first. Wall-clock time is g_clockMs, which frames do not move. The kill tests
 * fork a child that saves and dies; the parent reads the store.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/runtime/DateTime.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::PlayerLoop;
using Engine::PlayerPrefs;
using JObject::JObjectDBManagerV2;
using JObject::SaveGameEvent;

class CoinManager : public JObjectDBManagerV2<CoinCollection> {
public:
    float lastSave() const { return m_lastSave; }
};

// TestClock is a plain function with no access to the fixture, so its time lives in a global that
// SetUp sets again for each test.
std::int64_t g_clockMs = 0;
std::int64_t TestClock() { return g_clockMs; }

class SaveManagerTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        g_clockMs = 1'741'356'000'000LL; // 2025-03-07 14:00 UTC
        DateTime::SetDeviceClockForTests(&TestClock);
        auto* go = Engine::GameObject::Create("SaveManager");
        manager = go->AddComponent<CoinManager>();
        manager->SetDataCollection(&collection);
    }
    void TearDown() override {
        DateTime::SetDeviceClockForTests(nullptr);
        DataTest::TearDown();
    }
    /// Inits and steps past the guard that follows the start.
    void StartManager() {
        // ASSERT leaves only this helper, so after a failed Init the calling test is marked failed
        // but runs on. Three steps are 0.3 s, which clears the 0.2 s guard, and zeroing the
        // counter lets a test count just its own writes.
        ASSERT_TRUE(manager->Init());
        Step(3);
        collection.saves = 0;
    }

    CoinCollection collection;
    CoinManager* manager = nullptr;
};

TEST_F(SaveManagerTest, InitLoadsOnceAndTellsTheModels) {
    int initialized = 0;
    manager->onInitialized.Add([&] { ++initialized; });
    ASSERT_TRUE(manager->Init());
    // A second Init returns false and must not load again: the counters below stay at 1.
    EXPECT_FALSE(manager->Init());
    EXPECT_TRUE(manager->Initialzied());
    EXPECT_EQ(initialized, 1);
    ASSERT_EQ(collection.Models().size(), 2u);
    EXPECT_EQ(collection.Models()[0], collection.session);
    EXPECT_EQ(collection.session->key, "SessionData");
    EXPECT_EQ(collection.coins.key, "CoinData");
    EXPECT_EQ(collection.coins.inits, 1);
    EXPECT_EQ(collection.coins.postLoads, 1);
    EXPECT_EQ(collection.coins.data->coin, 100);
}

// Save() returns false because it only arms the 3 s countdown. After 29 steps (2.9 s) nothing is
// written, after 31 (3.1 s) one write has happened and been flushed, and 50 more steps show that
// the countdown does not start again by itself.
TEST_F(SaveManagerTest, ADelayedSaveWritesOnceAfterTheDelay) {
    StartManager();
    EXPECT_FALSE(manager->Save());
    Step(29); // 2.9 s
    EXPECT_EQ(collection.saves, 0);
    Step(2);
    EXPECT_EQ(collection.saves, 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinData"));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    Step(50);
    EXPECT_EQ(collection.saves, 1);
}

TEST_F(SaveManagerTest, CustomDelaysOnlyShortenTheCountdown) {
    StartManager();
    struct Call {
        float custom;
        float expectedCountdown;
        float expectedHeld;
    };
    // Each row is one request, 0.5 s after the previous one.
    const Call calls[] = {{5.0f, 3.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 3.0f, 1.0f}, {2.0f, 1.0f, 1.0f}};
    // The countdown is the smaller of 3 s and the held custom delay, and the held delay only
    // shrinks. Asking for 5 holds 5 but counts from 3; 1 lowers both to 1; 0 means no custom
    // delay, so it counts from 3 and leaves 1 held; 2 is more than the held 1, so 1 wins. The five
    // steps between rows are too short for any of these countdowns to run out.
    for (const Call& c : calls) {
        SCOPED_TRACE(c.custom);
        manager->Save(false, c.custom);
        EXPECT_FLOAT_EQ(manager->saveCountdown(), c.expectedCountdown);
        EXPECT_FLOAT_EQ(manager->saveDelayCustom(), c.expectedHeld);
        Step(5);
    }
}

TEST_F(SaveManagerTest, RequestsEveryTwoSecondsWaitForTheLastOne) {
    StartManager();
    // Each request restarts the 3 s countdown after 2 s, so 8 s pass without a write. The last one
    // has 1 s left, which the 11 steps after the loop cover.
    for (int i = 0; i < 4; ++i) {
        manager->Save();
        Step(20);
        EXPECT_EQ(collection.saves, 0);
    }
    Step(11);
    EXPECT_EQ(collection.saves, 1);
}

TEST_F(SaveManagerTest, AnImmediateSaveInsideTheGuardIsRetriedNotDropped) {
    ASSERT_TRUE(manager->Init());
    EXPECT_FALSE(manager->Save(true)); // within 0.2 s of the start
    EXPECT_EQ(collection.saves, 0);
    Step(3);
    EXPECT_EQ(collection.saves, 1);
    Step(3);
    collection.coins.data->coin = 5;
    EXPECT_TRUE(manager->Save(true));
    // This change comes right after a real write, so the request returns false yet stays pending.
    // The reload at the end must find 6, not the 5 that was written directly.
    collection.coins.data->coin = 6;
    EXPECT_FALSE(manager->Save(true));
    EXPECT_EQ(collection.saves, 2);
    Step(3);
    EXPECT_EQ(collection.saves, 3);
    Restart();
    auto reloaded = JObject::JObjectDB::CreateCollection<CoinData>("CoinData");
    EXPECT_EQ(reloaded->coin, 6);
}

TEST_F(SaveManagerTest, ADelayedSaveThatFallsInsideTheGuardIsReArmed) {
    StartManager();
    // The 0.3 s countdown has 0.1 s left when the immediate save goes through. It then runs out
    // inside that save's 0.2 s guard, where it may not write, and has to be armed again for the
    // second write to appear.
    manager->Save(false, 0.3f);
    Step(2); // 0.2 s
    EXPECT_TRUE(manager->Save(true));
    EXPECT_EQ(collection.saves, 1);
    Step(1); // the countdown fires 0.1 s after the real save
    EXPECT_EQ(collection.saves, 1);
    Step(2);
    EXPECT_EQ(collection.saves, 2);
}

TEST_F(SaveManagerTest, AnImmediateSaveLeavesThePendingCountdown) {
    StartManager();
    manager->Save();
    Step(10);
    EXPECT_TRUE(manager->Save(true));
    // 1.0 s before the immediate save and 2.5 s after it make 3.5 s, enough for the original 3 s
    // countdown to add its own write.
    Step(25);
    EXPECT_EQ(collection.saves, 2);
}

TEST_F(SaveManagerTest, TimeScaleZeroHoldsTheCountdownButNotThePauseSave) {
    StartManager();
    Engine::Time::SetTimeScale(0.0f);
    manager->Save();
    // Ten seconds of frames count for nothing at scale 0. The pause save does not use the
    // countdown and leaves it armed, which is why 31 steps at normal scale bring a second write.
    Step(100);
    EXPECT_EQ(collection.saves, 0);
    PlayerLoop::SetPaused(true);
    EXPECT_EQ(collection.saves, 1);
    PlayerLoop::SetPaused(false);
    Engine::Time::SetTimeScale(1.0f);
    Step(31);
    EXPECT_EQ(collection.saves, 2);
}

TEST_F(SaveManagerTest, RepeatedPauseNoticesActOnce) {
    StartManager();
    PlayerLoop::SetPaused(true);
    PlayerLoop::SetFocus(false); // the same change seen as a focus loss
    EXPECT_EQ(collection.coins.pauses, 1);
    EXPECT_EQ(collection.saves, 1);
    // Offline time comes from the device clock, so moving it by 90,000 ms is reported as 90 s on
    // resume. The focus notice after the resume must not count again, and resuming writes nothing.
    g_clockMs += 90'000;
    PlayerLoop::SetPaused(false);
    PlayerLoop::SetFocus(true);
    EXPECT_EQ(collection.coins.resumes, 1);
    EXPECT_EQ(collection.coins.lastOffline, 90);
    EXPECT_EQ(collection.saves, 1);
}

TEST_F(SaveManagerTest, APauseRightAfterASaveStillSaves) {
    StartManager();
    EXPECT_TRUE(manager->Save(true));
    collection.coins.data->coin = 31;
    // The pause comes within 0.2 s of a write. It must get past the guard, since no later frame
    // can be relied on to retry it.
    PlayerLoop::SetPaused(true);
    EXPECT_EQ(collection.saves, 2);
    Restart();
    EXPECT_EQ(JObject::JObjectDB::CreateCollection<CoinData>("CoinData")->coin, 31);
}

// A paused app may be stopped without notice: the pause save has reached the disk when the pause returns.
TEST_F(SaveManagerTest, AnAppKilledRightAfterItsPauseKeepsThePauseSave) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StartManager();
        collection.coins.data->coin = 57;
        PlayerLoop::SetPaused(true);
        // SIGKILL runs no destructors or exit handlers, so only what was already stored survives.
        // The _exit is reached only if raise fails, and the parent then sees a normal exit and
        // fails at WIFSIGNALED.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    EXPECT_EQ(JObject::JObjectDB::CreateCollection<CoinData>("CoinData")->coin, 57);
}

TEST_F(SaveManagerTest, QuitSavesAndAutoSaveOffSavesNeitherOnPauseNorOnQuit) {
    StartManager();
    manager->EnableAutoSave(false);
    PlayerLoop::SetPaused(true);
    // With auto save off the models still hear of the pause; only the write is left out.
    EXPECT_EQ(collection.coins.pauses, 1);
    EXPECT_EQ(collection.saves, 0);
    PlayerLoop::SetPaused(false);
    manager->EnableAutoSave(true);
    EXPECT_TRUE(manager->Save(true));
    collection.coins.data->coin = 44;
    // Quit follows a write directly and still saves, so it passes the guard as a pause does.
    PlayerLoop::Quit();
    EXPECT_EQ(collection.saves, 2);
    Restart();
    EXPECT_EQ(JObject::JObjectDB::CreateCollection<CoinData>("CoinData")->coin, 44);
}

TEST_F(SaveManagerTest, SavingSwitchedOffWritesAndImportsNothing) {
    StartManager();
    manager->EnableSave(false);
    EXPECT_FALSE(manager->Save(true));
    manager->Save();
    PlayerLoop::Quit();
    EXPECT_EQ(collection.saves, 0);
    const int postLoads = collection.coins.postLoads;
    // A refused import must stop before it touches a record: the coin count stays at 100 and no
    // post-load step runs.
    EXPECT_FALSE(manager->Import(R"({"CoinData":"{\"coin\":1}"})"));
    EXPECT_EQ(collection.coins.data->coin, 100);
    EXPECT_EQ(collection.coins.postLoads, postLoads);
}

TEST_F(SaveManagerTest, ImportLoadsRecordsAndRunsThePostLoadStep) {
    StartManager();
    // The outer object maps a record key to a string that itself holds the record's JSON, hence
    // the doubled quoting. A key without a record is skipped, and the import still succeeds.
    EXPECT_TRUE(manager->Import(R"({"CoinData":"{\"coin\":9}","Unknown":"{}"})"));
    EXPECT_EQ(collection.coins.data->coin, 9);
    EXPECT_EQ(collection.coins.postLoads, 2);
    Engine::LogCapture log;
    // An array is not a key map, so it is refused with an error and the earlier import stays in
    // place.
    EXPECT_FALSE(manager->Import("[\"CoinData\"]"));
    EXPECT_EQ(collection.coins.data->coin, 9);
    EXPECT_EQ(collection.coins.postLoads, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Save import refused"));
}

TEST_F(SaveManagerTest, OfflineSecondsAreNeverNegative) {
    StartManager();
    const int now = TimeHelper::GetNowTimestamp(true);
    struct Case {
        int lastActive;
        int expected;
    };
    // Zero stands for never active and gives 0 s, 100 s ago gives 100, and a time 100 s ahead, as
    // after the clock was set back, is held at 0 instead of -100.
    for (const Case& c : {Case{0, 0}, Case{now - 100, 100}, Case{now + 100, 0}}) {
        collection.session->data->lastActive = c.lastActive;
        EXPECT_EQ(manager->GetOfflineSeconds(), c.expected) << c.lastActive;
    }
}

TEST_F(SaveManagerTest, SaveGameEventArmsADelayedSaveOnlyAfterInit) {
    // Before Init the event must leave the countdown unarmed, which shows as a value of 0 or less.
    EventDispatcher::Raise(SaveGameEvent{});
    EXPECT_LE(manager->saveCountdown(), 0.0f);
    StartManager();
    EventDispatcher::Raise(SaveGameEvent{});
    EXPECT_FLOAT_EQ(manager->saveCountdown(), 3.0f);
    Step(31);
    EXPECT_EQ(collection.saves, 1);
}

TEST_F(SaveManagerTest, SaveKillAndReloadThroughTheManager) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        manager->Init();
        Step(3);
        collection.coins.data->coin = 321;
        collection.coins.data->skins = {4, 5};
        manager->Save(true);
        Engine::PlayerPrefs::Flush(); // the commit runs on the store's writer thread
        collection.coins.data->coin = 999;
        collection.coins.Save(); // written in memory, never flushed
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Restart();
    CoinCollection next;
    CoinManager* second = Engine::GameObject::Create("Second")->AddComponent<CoinManager>();
    second->SetDataCollection(&next);
    // The child's save was stamped with the unmoved clock, so moving the parent's copy by 60,000
    // ms gives 60 s offline. The session total is 2 because the child's Init and this one each
    // count once; the fixture's own manager is never started in the parent.
    g_clockMs += 60'000;
    ASSERT_TRUE(second->Init());
    EXPECT_EQ(next.coins.data->coin, 321);
    EXPECT_EQ(next.coins.data->skins, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(next.coins.lastOffline, 60);
    EXPECT_EQ(next.session->data->SessionsTotal(), 2);
}

} // namespace
} // namespace Zandu::Data::Testing
