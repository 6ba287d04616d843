// A stage played end to end through the stage flow, the loader, the hole and real physics.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Addressables.h"
#include "engine/core/Time.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/level/LevelData.h"
#include "game/play/BoomEdible.h"
#include "game/play/Edible.h"
#include "game/play/GameplayEvents.h"
#include "game/play/InputManager.h"
#include "sdk/analytics/Analytics.h"
#include "services/ads/AdsProvider.h"
#include "services/analytics/TrackerManager.h"
#include "tests/game/StageFixture.h"
#include "tests/support/TempPath.h"

namespace Quenza::Gulmora::Testing {
namespace {

/// Counts the records raised on the result and loss channels.
struct ResultLog {
    // wins and losses count final results from completeStage, while loseRaised counts losses as
    // they are announced on loseStage, when a revive is still possible. Since last is set by
    // completeStage alone, it stays null while a loss is only announced.
    int wins = 0, losses = 0, loseRaised = 0;
    std::shared_ptr<CompleteStageParameter> last;
    // Both listeners keep a pointer to this log, so it must stay at the same address for as long
    // as the manager can raise either event.
    void Attach(StageManager& m) {
        m.completeStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& r) {
            (r->isWin ? wins : losses)++;
            last = r;
        });
        m.loseStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>&) { ++loseRaised; });
    }
};

std::shared_ptr<LevelDefinition> CopyOfLevel(const Database& db, int index) {
    // The tests change the duration, missions or layout file of the copy. Writing to the
    // database's own entry would change the stage for every later load in the same test.
    return std::make_shared<LevelDefinition>(*db.allLevels[static_cast<std::size_t>(index)]);
}

/// A request for stage 1 whose countdown lasts `seconds`.
std::shared_ptr<LoadStageParameter> ShortStageRequest(const StageSession& s, const Database& db, int seconds) {
    auto request = s.MakeRequest(0);
    request->levelDefinition = CopyOfLevel(db, 0);
    // Set after the definition has been swapped for the copy, so the short time belongs to this
    // request alone.
    request->levelDefinition->_durationInSecondsIAP = seconds;
    return request;
}

Edible* MakeEdible(const std::string& address, Engine::Vector3 at) {
    // Blocks until the prototype is loaded and returns null if there is none. The new edible is
    // not added to the stage's list here and gets no level; a caller that needs the link sets it.
    auto handle = Engine::Addressables::LoadAssetAsync<Edible>(address);
    Edible* prototype = handle.WaitForCompletion();
    return prototype ? Engine::Object::Instantiate(prototype, at, Engine::Quaternion::identity()) : nullptr;
}

TEST_F(StageTest, AutopilotWinsStageOneOnceWithACompleteRecord) {
    StageSession& s = NewSession(true);
    ResultLog log;
    log.Attach(*s.manager);
    s.Play(0);
    // The autopilot session plays by itself, so the test only steps time until a result or a
    // failure is there.
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, 120.0f)) << "stage 1 never ended";
    ASSERT_TRUE(s.result);
    const CompleteStageParameter& r = *s.result;
    EXPECT_TRUE(r.isWin);
    EXPECT_EQ(r.loseReason, LoseReason::None);
    EXPECT_EQ(r.stage, 1) << "a normal win advances the stage";
    EXPECT_EQ(r.health, 1);
    EXPECT_EQ(r.eatenItemsCount, static_cast<int>(hole().eatenEdiblesList.size()));
    ASSERT_TRUE(r.ediblesEatenThisStage);
    // Each mission's id has to be in the record at least once. How often it was eaten is not
    // checked here.
    for (const auto& mission : database->allLevels[0]->_recipeList)
        EXPECT_NE(std::find(r.ediblesEatenThisStage->begin(), r.ediblesEatenThisStage->end(), mission.Id),
                  r.ediblesEatenThisStage->end())
            << mission.Id;
    EXPECT_GT(r.realStagePlayTime, 0);
    // Time left and time played must add up to the whole countdown, so a second that is lost or
    // counted twice shows here.
    EXPECT_EQ(r.timeLeft->Value() + r.realStagePlayTime, database->allLevels[0]->GetDurationInSeconds(false));
    EXPECT_TRUE(hole().stageEnded);

    // Nothing after the end: no swallow counts and no second result, whatever falls in.
    const auto eaten = hole().eatenEdiblesList.size();
    // Hands one uneaten edible straight to the hole, as if it had fallen in after the result.
    for (auto& e : stage().allEdibles)
        if (e && !e->isEaten) {
            hole().CollectItem(e.Get());
            break;
        }
    Run(5.0f);
    EXPECT_EQ(hole().eatenEdiblesList.size(), eaten);
    EXPECT_EQ(log.wins, 1);
    EXPECT_EQ(log.losses + log.loseRaised, 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StageTest, CoinStagePlaysToItsTimeOutAndIsWonWithThreeStars) {
    StageSession& s = NewSession(true);
    // Levels are indexed from 0, so stage 10 is index 9.
    const int coinStage = 9; // stage 10
    ASSERT_TRUE(database->allLevels[coinStage]->isCoinLevel);
    s.Play(coinStage);
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    // The autopilot heads for whatever is nearest and may never reach the coins' rings: the hole starts on the
    // nearest coin, as a player would steer it there.
    const Engine::Vector3 start = hole().transform()->position();
    Edible* nearest = nullptr;
    // Coins are recognised by their pack type, not by an id. Comparing squared distances gives the
    // same order as real distances and saves the root.
    for (Edible* e : Engine::Object::FindObjectsOfType<Edible>()) {
        const auto& definition = e->EdibleDefinition();
        if (!definition || definition->packType != CollectionPackType::Coins) continue;
        if (!nearest || (e->transform()->position() - start).sqrMagnitude() <
                            (nearest->transform()->position() - start).sqrMagnitude())
            nearest = e;
    }
    ASSERT_NE(nearest, nullptr);
    const Engine::Vector3 coin = nearest->transform()->position();
    // Only x and z come from the coin. The hole keeps its own height, since the coin may lie at
    // another one.
    hole().transform()->SetPosition({coin.x, start.y, coin.z});
    const int duration = database->allLevels[coinStage]->GetDurationInSeconds(false);
    // Swallowing goes on all stage long: the empty mission list does not end it at the first swallow.
    ASSERT_TRUE(RunUntil([&] { return !hole().eatenEdiblesList.empty(); }, static_cast<float>(duration) - 5.0f));
    Run(1.0f);
    EXPECT_FALSE(hole().stageEnded);
    EXPECT_FALSE(s.Finished());
    // Counted from the first swallow, the remaining time is shorter than the full duration, so 5 s
    // on top is ample.
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, static_cast<float>(duration) + 5.0f));
    ASSERT_TRUE(s.result);
    EXPECT_TRUE(s.result->isWin);
    EXPECT_EQ(s.result->loseReason, LoseReason::None);
    // The whole countdown was played, which shows that the win came from the clock and not from a
    // swallow.
    EXPECT_EQ(s.result->realStagePlayTime, duration);
    EXPECT_EQ(s.result->CalcStar(false), 3);
    EXPECT_GT(s.result->coinCollected, 0);
}

TEST_F(StageTest, TimeOutLosesOnlyAfterTheEdiblesNearTheHoleHaveSettled) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    auto request = ShortStageRequest(s, *database, 3);
    ASSERT_TRUE(LoadAndStart(request));

    // A box sliding about next to the hole keeps the loss waiting (1 s, then until it rests or 2.5 s, then 0.25 s).
    Edible* rolling = MakeEdible("edibles/Crate", hole().transform()->position() + Engine::Vector3(0.75f, 0.02f, 0));
    ASSERT_NE(rolling, nullptr);
    // An edible made by hand has no stage yet, so it is tied to this one before the time-out looks
    // at what is near the hole.
    rolling->level = &stage();
    ASSERT_TRUE(RunUntil([&] { return manager().stageTimer->Value() == 0; }, 5.0f));
    // The moment the countdown reaches 0. The wait for the edibles is measured from here.
    const float timeOut = Engine::Time::time();
    rolling->Body()->SetIsKinematic(false);
    // Holds off sleep checking for far longer than the test runs, so the box cannot be put to rest
    // and end the wait early.
    rolling->PauseSleepChecking(100.0f);
    int pushes = 0;
    ASSERT_TRUE(RunUntil([&] {
        // Every tenth poll reverses the push: poll 10 gives +2, poll 20 gives -2, poll 30 gives +2
        // again. The box keeps moving but stays beside the hole, so the full 2.5 s limit is used.
        if (++pushes % 10 == 0 && rolling->Body()) rolling->Body()->SetVelocity({2.0f * ((pushes / 10) % 2 ? 1.0f : -1.0f), 0, 0});
        return log.loseRaised > 0;
    }, 6.0f));
    const float waited = Engine::Time::time() - timeOut;
    // The box never rests, so at least 3.5 s must pass. The upper bound of 3.95 s adds the closing
    // 0.25 s and 0.2 s of slack for whole frames.
    EXPECT_GE(waited, 1.0f + 2.5f);
    EXPECT_LE(waited, 1.0f + 2.5f + 0.25f + 0.2f);
    ASSERT_TRUE(log.last);
    EXPECT_FALSE(log.last->isWin);
    EXPECT_EQ(log.last->loseReason, LoseReason::TimeOut);
    EXPECT_EQ(log.last->eatenItemsCount, 0);
    // A loss with nothing swallowed carries no list at all, so whoever reads the record must test
    // the pointer before using it.
    EXPECT_FALSE(log.last->ediblesEatenThisStage);
    // The play time is the countdown's 3 s. The seconds spent waiting for the box are not added.
    EXPECT_EQ(log.last->realStagePlayTime, 3);
    Run(3.0f);
    EXPECT_EQ(log.loseRaised, 1);
    EXPECT_EQ(log.wins, 0);
}

TEST_F(StageTest, TimeOutWithNothingNearTheHoleLosesInTheSameFrame) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    auto request = ShortStageRequest(s, *database, 2);
    ASSERT_TRUE(LoadAndStart(request));
    ASSERT_TRUE(RunUntil([&] { return manager().stageTimer->Value() == 0; }, 4.0f));
    // RunUntil returns on the step in which the countdown first reads 0, and no time is run after
    // it, so the loss must already have been raised in that same step.
    EXPECT_EQ(log.loseRaised, 1);
    EXPECT_EQ(log.last->loseReason, LoseReason::TimeOut);
}

TEST_F(StageTest, ReviveOnTheLosePanelPlaysTheSameStageOnUntilTheNextLoss) {
    StageSession& s = NewSession(false);
    // Keeps the loss on the panel for 5 s before it is passed on. The revive has to happen inside
    // that window.
    screens->loseCloseDelay = 5.0f;
    ResultLog log;
    log.Attach(*s.manager);
    auto request = ShortStageRequest(s, *database, 2);
    ASSERT_TRUE(LoadAndStart(request));
    ASSERT_TRUE(RunUntil([&] { return log.loseRaised == 1; }, 4.0f));
    EXPECT_TRUE(hole().stageEnded);
    EXPECT_TRUE(session->input->disableInput);

    // Gives 3 more seconds to a stage that has already ended: the timer is set, the hole opens
    // again and input comes back, all before the call returns.
    screens->PlayOnNoCondition(3);
    EXPECT_EQ(manager().stageTimer->Value(), 3);
    EXPECT_FALSE(hole().stageEnded);
    EXPECT_FALSE(session->input->disableInput);
    Run(1.1f);
    EXPECT_EQ(manager().stageTimer->Value(), 2) << "the countdown counts again";
    EXPECT_EQ(log.losses, 0) << "the resumed loss is never given up";

    ASSERT_TRUE(RunUntil([&] { return log.loseRaised == 2; }, 4.0f));
    // The second loss has been announced but not yet passed on, and the first never was, so no
    // record has arrived so far.
    EXPECT_EQ(log.last, nullptr);
    ASSERT_TRUE(RunUntil([&] { return log.losses == 1; }, 6.0f));
    EXPECT_EQ(log.last->loseReason, LoseReason::TimeOut);
    // Both stretches count: the first 2 s and the 3 s won by the revive.
    EXPECT_EQ(log.last->realStagePlayTime, 5);
    screens->PlayOnNoCondition(3); // too late: the loss has been passed on
    EXPECT_TRUE(session->input->disableInput);
}

TEST_F(StageTest, SwallowedBombEndsTheStageAsExploded) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    // Placed far from the hole, so the direct call below is its only way in and the moment of the
    // swallow is known exactly.
    Edible* bomb = MakeEdible("edibles/Bomb", {30, 0, 30});
    ASSERT_NE(dynamic_cast<BoomEdible*>(bomb), nullptr);
    const int timerBefore = manager().stageTimer->Value();
    hole().CollectItem(bomb);
    EXPECT_TRUE(bomb->isEaten);
    // This run and the next end at 0.1 s and 0.25 s after the swallow, on either side of the 200
    // ms fuse.
    Run(0.1f);
    EXPECT_FALSE(manager().PauseTimer) << "the bomb goes off 200 ms after the swallow";
    Run(0.15f);
    EXPECT_TRUE(manager().PauseTimer);
    const Engine::GameObject* explosion = Engine::GameObject::Find("Explosion(Clone)");
    ASSERT_NE(explosion, nullptr) << "the explosion shows at the hole";
    // The explosion is scaled with the hole, at three times its size, so it still fits after the
    // hole has grown.
    EXPECT_FLOAT_EQ(explosion->transform()->localScale().x, hole().transform()->localScale().x * 3.0f);
    EXPECT_LT((explosion->transform()->position() - hole().transform()->position()).magnitude(), 0.01f);
    // Now about 1.25 s after the swallow but only about 1.05 s after the explosion, so the 1.33 s
    // are not over yet.
    Run(1.0f);
    EXPECT_EQ(log.loseRaised, 0) << "the hole reports the explosion 1.33 s after it";
    ASSERT_TRUE(RunUntil([&] { return log.loseRaised > 0; }, 6.0f));
    EXPECT_EQ(log.last->loseReason, LoseReason::Exploded);
    // One tick may fall between the swallow and the pause. A countdown that kept running would
    // lose more while the loss is awaited.
    EXPECT_LE(timerBefore - manager().stageTimer->Value(), 1) << "the countdown is paused after the explosion";
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, 1.0f));
    EXPECT_FALSE(s.result->isWin);
}

TEST_F(StageTest, BombAfterTheStageEndedReportsNothing) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Edible* bomb = MakeEdible("edibles/Bomb", {30, 0, 30});
    hole().CollectItem(bomb);
    // Cleared while the bomb's fuse is still burning, so the delayed explosion finds a stage that
    // is no longer being played.
    manager().levelPlaying = false; // the stage was cleaned up in the meantime
    Run(3.0f);
    EXPECT_EQ(log.loseRaised, 0);
    // The bomb still goes off and pauses the timer. What is held back is the report of the loss.
    EXPECT_TRUE(manager().PauseTimer);
}

// Points the data path at a temporary directory with three unusable layouts: one cut off in the
// middle, one that is a pipe and one with too many objects. The test adds a name that was never
// written. The base SetUp runs first, so the database the test copies its level from is there
// before the path changes.
class BrokenLayoutTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        content = ::Gulmora::Test::UniqueTempPath("broken-content");
        std::filesystem::create_directories(content / "levels" / "layouts");
        // The text stops after a comma inside an open object, so it cannot be parsed as JSON.
        std::ofstream(content / "levels" / "layouts" / "Broken.json") << "{\"InstantiateData\":[{\"itemId\":\"Cone\",";
        // A FIFO with no writer would block a plain read for ever.
        ASSERT_EQ(::mkfifo((content / "levels" / "layouts" / "Fifo.json").c_str(), 0600), 0);
        std::ofstream huge(content / "levels" / "layouts" / "Huge.json");
        huge << R"({"InstantiateData":[{"itemId":"Cone","itemData":[{})";
        // One object is written before the loop and kMaxObjects are added by it, so the file holds
        // exactly one more than that constant. With a limit of 3 it would hold 4. The stream is
        // flushed when it leaves scope at the end of SetUp, before the test body runs.
        for (std::size_t i = 0; i < LevelData::kMaxObjects; ++i) huge << ",{}";
        huge << "]}]}";
        Engine::Application::SetDataPath(content.string());
    }
    void TearDown() override {
        // The base tears down first, so the directory is removed only when the stage that read
        // from it is gone.
        StageTest::TearDown();
        std::filesystem::remove_all(content);
    }
    std::filesystem::path content;
};

TEST_F(BrokenLayoutTest, UnusableLayoutFileIsReportedWithItsNameAndTheLoadEnds) {
    for (const std::string file : {"levels/layouts/Broken.json", "levels/layouts/Missing.json", "levels/layouts/Fifo.json",
                                   "levels/layouts/Huge.json"}) {
        StageSession& s = NewSession(false);
        auto request = s.MakeRequest(0);
        request->levelDefinition = CopyOfLevel(*database, 0);
        request->levelDefinition->jsonAssetReference = file;
        s.Load(request);
        // A failed load also counts as finished. The short limit is what catches a read that
        // blocks on the pipe.
        ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, 3.0f)) << file << ": the load hangs";
        EXPECT_TRUE(s.failed);
        EXPECT_FALSE(s.loader->loaded);
        // The file's name has to be in the session's error as well as in the log, because the
        // result line is built from the former.
        EXPECT_NE(s.error.find(file), std::string::npos) << s.error;
        EXPECT_TRUE(Logged(file)) << file;
        EXPECT_NE(s.ResultJson().find("\"result\":\"error\""), std::string::npos);
        // Each file gets a fresh player loop, session and error list, so nothing left by one
        // failed load reaches the next round.
        Engine::PlayerLoop::Reset();
        session.reset();
        errors.clear();
    }
}

TEST_F(StageTest, TheFlowKeepsTheHudStateFromWhatTheHoleAndTheStageReport) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    // A reference into the manager, so later changes show without fetching it again, and it can
    // still be read once hole and stage are gone.
    const GameplayHudState& ui = manager().gameplayUI;
    // The events are raised directly instead of through swallows, which shows that the HUD state
    // depends on nothing but what they carry.
    hole().coinCollectedChanged.Raise(CollectedCount{"icon_Coin", 2});
    hole().specialItemCollectedChanged.Raise(CollectedCount{"icon_Box", 1});
    EXPECT_TRUE(ui.coinCollectionGameplayUI.shown);
    EXPECT_EQ(ui.coinCollectionGameplayUI.icon, "icon_Coin");
    EXPECT_EQ(ui.coinCollectionGameplayUI.count, 2);
    EXPECT_EQ(ui.boxCollectionGameplayUI.icon, "icon_Box");
    EXPECT_EQ(ui.boxCollectionGameplayUI.count, 1);

    // The win-streak visual: shown with the pairs to come (1 to 3 pick its art), hidden with 0.
    stage().winStreakBonusShown.Raise(2);
    EXPECT_TRUE(ui.winStreakBonusVisualShown);
    EXPECT_EQ(ui.winStreakBonusTier, 2);
    // Outside 1 to 3 there is no art to pick, so the tier stays at the earlier 2.
    stage().winStreakBonusShown.Raise(5);
    EXPECT_EQ(ui.winStreakBonusTier, 2) << "a count with no art keeps the art";
    stage().winStreakBonusShown.Raise(0);
    EXPECT_FALSE(ui.winStreakBonusVisualShown);

    // Cleaning the stage up hides both counters, after the hole has gone.
    s.End();
    EXPECT_FALSE(ui.coinCollectionGameplayUI.shown);
    EXPECT_FALSE(ui.boxCollectionGameplayUI.shown);
    EXPECT_EQ(ui.coinCollectionGameplayUI.count, 0);
}

TEST_F(StageTest, ResultLineHasItsKeysInOrderAndEscapesTheErrorText) {
    StageSession& s = NewSession(false);
    // The stage index counts from 0 and the line shows it from 1, so 6 prints as level 7.
    s.playedStage = 6;
    // In the raw strings a backslash and n are two characters, so the third row expects a real
    // newline to come out escaped. The last row needs an ordinary literal, because hex escapes are
    // not read in a raw one; its UTF-8 bytes must pass through unchanged.
    struct Case {
        std::string error, line;
    } cases[] = {
        {"", R"({"level":7,"result":"error","error":"","next":7})"},
        {"layout \"A\\B.json\" unreadable", R"({"level":7,"result":"error","error":"layout \"A\\B.json\" unreadable","next":7})"},
        {"two\nlines\t", R"({"level":7,"result":"error","error":"two\nlines\t","next":7})"},
        {"caf\xC3\xA9", "{\"level\":7,\"result\":\"error\",\"error\":\"caf\xC3\xA9\",\"next\":7}"},
    };
    for (const Case& c : cases) {
        s.error = c.error;
        EXPECT_EQ(s.ResultJson(), c.line);
    }
    // The record is filled by hand, so the lost form can be checked without playing a stage.
    auto lost = std::make_shared<CompleteStageParameter>();
    lost->loseReason = LoseReason::Exploded;
    lost->realStagePlayTime = 41;
    s.result = lost;
    s.swallowed = 12;
    // The session's error still holds the last case's text, yet the line has no error key: once a
    // result is set it decides the form. A loss keeps next on the same stage, 7.
    EXPECT_EQ(s.ResultJson(), R"({"level":7,"result":"lost","reason":"exploded","stars":0,"time":41,"swallowed":12,"next":7})");
}

TEST_F(StageTest, UnknownEdibleAndBlockAreLoggedAndTheRestOfTheStageIsBuilt) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    // The definition is copied before its missions are changed, so the database's custom
    // definition stays as it was.
    request->levelDefinition = std::make_shared<LevelDefinition>(*database->customLevelDefinition);
    request->levelDefinition->_recipeList = {{"Cone", 1}};
    // Three objects are described and two can be built: the Unicorn has no definition, one Cone
    // belongs to block 0, and the other names block 7, which does not exist. The null rotation and
    // the unknown key "Extra" must not stop the load.
    request->customLoadParameter =
        R"({"InstantiateData":[{"itemId":"Unicorn","itemData":[{"pos":{"x":1,"y":0,"z":1},"bId":0}]},)"
        R"({"itemId":"Cone","itemData":[{"pos":{"x":2,"y":0,"z":3},"bId":0},{"pos":{"x":4,"y":-3,"z":5},"bId":7}]}],)"
        R"("BlockData":[{"Pos":{"x":0,"y":0,"z":0},"Rot":null,"Size":0}],"Extra":1})";
    ASSERT_TRUE(LoadAndStart(request));
    EXPECT_TRUE(Logged("Edible definition not found for Unicorn"));
    EXPECT_TRUE(Logged("Block not found for 7"));
    ASSERT_EQ(stage().allEdibles.size(), 2u);
    Edible* orphan = stage().allEdibles[1].Get();
    EXPECT_EQ(orphan->transform()->parent(), nullptr) << "an edible without its block stands at the top level";
    EXPECT_FLOAT_EQ(orphan->transform()->position().y, 0.0f) << "below -1 it is put at height 0";
    // The Unicorn that was skipped takes no spawn index, so the second Cone gets 1 and not 2.
    EXPECT_EQ(orphan->SpawnIndex, 1);
    EXPECT_EQ(stage().allEdibles[0]->transform()->parent(), stage().blocks.at(0)->transform());
}

TEST_F(StageTest, CustomStageNumberReadsAsTheRuntimesIntegerParse) {
    // Stage 40 is past the catalogue, so a number shows as the looped stage it loads.
    struct Case {
        const char* text;
        bool number;
    };
    // Accepted are spaces, tabs or newlines around the digits and a single leading plus. Anything
    // inside the number, a second sign, trailing letters, a hex prefix or a text without digits
    // makes it a layout instead.
    const Case cases[] = {{"40", true},    {" 40", true},   {"+40", true},  {"40 ", true},  {"\t+40\n", true},
                          {"4 0", false},  {"++40", false}, {"+-40", false}, {"40a", false}, {"0x28", false},
                          {"+", false},    {" ", false}};
    for (const Case& c : cases) {
        StageSession& s = NewSession(false);
        auto request = s.MakeRequest(0);
        request->customLoadParameter = c.text;
        // Must be emptied in each round, or the message from an earlier number would make a later
        // text look like one.
        infos.clear();
        s.Load(request);
        // A search from the end that may start only at position 0 is a test for a prefix. The
        // stage it maps to is left open.
        const bool looped = std::any_of(infos.begin(), infos.end(), [](const std::string& m) { return m.rfind("Looped Stage: 40 -> ", 0) == 0; });
        EXPECT_EQ(looped, c.number) << "'" << c.text << "'";
        if (!c.number) {
            // The choice between number and layout is made inside Load itself, so no frame has to
            // run before it is checked.
            EXPECT_EQ(request->levelDefinition, database->customLevelDefinition) << "'" << c.text << "' is a layout";
        }
        Engine::PlayerLoop::Reset();
        session.reset();
    }
}

TEST_F(StageTest, SwallowsCountMissionsAndExperience) {
    StageSession& s = NewSession(false);
    auto request = s.MakeRequest(0);
    ASSERT_TRUE(LoadAndStart(request));
    std::vector<PlayerAddExpEvent> events;
    auto listener = Zandu::EventDispatcher::Subscribe<PlayerAddExpEvent>([&](const PlayerAddExpEvent& e) { events.push_back(e); });
    Player& p = hole();
    const HoleConfig& config = database->playerConfig;
    // The id and the count are copied before anything is swallowed, because the mission's own
    // count goes down as the test proceeds.
    const std::string missionId = p.missions.at(0).Id;
    const int asked = p.missions.at(0).Count;

    // One swallow worth several levels raises one event, keeps the remainder and plays the level-up effect once
    // per level gained.
    Engine::ParticleSystem* levelUp = p.levelUpVFX.Get();
    ASSERT_NE(levelUp, nullptr);
    EXPECT_TRUE(levelUp->isStopped());
    // Exactly enough for levels 1 and 2 plus 3 points, so the hole must end at level 3 with 3 left
    // over.
    const float worth = static_cast<float>(config.GetRequiredXp(1, false) + config.GetRequiredXp(2, false)) + 3.0f;
    p.AddExp(worth, GameSettings::FallingItemSetType::TOYS, false);
    ASSERT_EQ(events.size(), 1u);
    // The event carries the level held before the gain, together with the full amount and not the
    // remainder.
    EXPECT_EQ(events[0].level, 1);
    EXPECT_FLOAT_EQ(events[0].exp, worth);
    EXPECT_EQ(p.level, 3);
    EXPECT_FLOAT_EQ(p.exp, 3.0f);
    // Two levels were gained in one call, so two bursts have to be alive together.
    EXPECT_EQ(levelUp->particleCount(), 2 * levelUp->emission().bursts.at(0).count);
    // Level 1 has the base size and adds nothing, so level 3 has grown by two steps.
    EXPECT_FLOAT_EQ(p.Diameter(), config.BaseSize + 2 * config.SizeIncreasePerLevel);

    // Each swallow of the mission's edible counts it down, with its experience.
    int swallowed = 0;
    // Stops one short of what the mission asks, which leaves a count of 1 and the stage open.
    for (auto& e : stage().allEdibles) {
        if (!e || e->EdibleDefinition()->id != missionId || swallowed >= asked - 1) continue;
        p.CollectItem(e.Get());
        ++swallowed;
    }
    EXPECT_EQ(p.missions.at(0).Count, 1);
    EXPECT_EQ(static_cast<int>(p.eatenEdiblesList.size()), swallowed);
    // One event from the direct gain above and one for each swallow, even where no level is
    // reached.
    EXPECT_EQ(events.size(), 1u + swallowed);
    EXPECT_FALSE(p.stageEnded);

    // The hole stops levelling at the last entry of the growth table.
    p.AddExp(1e7f, GameSettings::FallingItemSetType::TOYS, false);
    EXPECT_EQ(p.level, config.MaxLevel());
}

TEST_F(StageTest, LastMissionDoneStopsTheCountdownAndTheHudWins) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    for (auto& mission : p.missions) {
        int left = mission.Count + 1; // one more than asked: the count goes below zero and stays done
        // The counter is tested last, so it drops only for uneaten edibles of this mission. If 5
        // are asked, 6 are offered: a mission that is not the last ends at -1, while the last ends
        // the stage at 0 and its extra swallow is ignored.
        for (auto& e : stage().allEdibles)
            if (e && !e->isEaten && e->EdibleDefinition()->id == mission.Id && left-- > 0) p.CollectItem(e.Get());
        // Compares addresses, since two missions could hold equal values.
        if (&mission != &p.missions.back()) {
            EXPECT_FALSE(p.stageEnded);
        }
    }
    // Past its count a mission goes below zero and stays done; once the last is done nothing more counts.
    for (std::size_t i = 0; i + 1 < p.missions.size(); ++i) EXPECT_EQ(p.missions[i].Count, -1) << p.missions[i].Id;
    EXPECT_EQ(p.missions.back().Count, 0);
    EXPECT_TRUE(p.stageEnded);
    EXPECT_EQ(log.wins, 1);
    const int timer = manager().stageTimer->Value();
    Engine::ParticleSystem* confetti = p.winVFX.Get();
    ASSERT_NE(confetti, nullptr);
    // This run ends at 0.75 s and the next at 2 s after the win, so the effect is seen stopped
    // before its 0.8 s and playing after it.
    Run(0.75f);
    EXPECT_TRUE(confetti->isStopped()) << "the win effect waits 0.8 s";
    Run(1.25f);
    EXPECT_EQ(manager().stageTimer->Value(), timer) << "the countdown stopped";
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_GT(confetti->particleCount(), 0);
}

TEST_F(StageTest, MissionsThatAskNothingEndTheStageAtTheFirstSwallowThatCompletesThem) {
    const auto& designed = database->allLevels[0]->_recipeList;
    // The last case needs two different missions of the stage, both with edibles that can be
    // swallowed.
    ASSERT_GE(designed.size(), 2u);
    const std::string a = designed.front().Id, b = designed.back().Id;
    ASSERT_NE(a, b);
    struct Case {
        const char* what;
        std::vector<RecipeItem> missions;
        std::string swallow; ///< the id whose swallow ends the stage; empty: any swallow
    };
    const Case cases[] = {
        {"no missions", {}, ""},
        {"a count of 0", {{a, 0}}, ""},
        {"a count below 0", {{a, -3}}, ""},
        {"an unknown edible with a count of 0", {{"NoSuchEdible", 0}}, ""},
        {"a count of 0 beside a count of 1", {{a, 0}, {b, 1}}, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageSession& s = NewSession(false);
        ResultLog log;
        log.Attach(*s.manager);
        auto request = s.MakeRequest(0);
        request->levelDefinition = CopyOfLevel(*database, 0);
        request->levelDefinition->_recipeList = c.missions;
        // The missions are given to the request as well, because it was made from the stage's own
        // list before the definition was replaced.
        request->ImportSwapMission(c.missions);
        ASSERT_TRUE(LoadAndStart(request));
        Player& p = hole();
        // A second without a swallow: missions that are already fulfilled must not end the stage
        // on their own.
        Run(1.0f);
        EXPECT_FALSE(p.stageEnded) << "nothing is won before a swallow";
        EXPECT_EQ(log.wins, 0);

        // A swallow that leaves a mission open changes nothing; the one that completes them ends the stage.
        auto pick = [&](bool completing) -> Edible* {
            // With an id to wait for, true picks an edible with that id and false picks one with a
            // different id; without one, the first usable edible serves. Bombs are passed over
            // because swallowing one ends the stage as a loss.
            for (auto& e : stage().allEdibles) {
                if (!e || e->isEaten || dynamic_cast<BoomEdible*>(e.Get()) || !e->EdibleDefinition()) continue;
                const std::string& id = e->EdibleDefinition()->id;
                if (c.swallow.empty() || (id == c.swallow) == completing) return e.Get();
            }
            return nullptr;
        };
        if (!c.swallow.empty()) {
            // This may well be the edible whose count is already 0. Swallowing it must not win
            // while the other mission is still open.
            Edible* other = pick(false);
            ASSERT_NE(other, nullptr);
            p.CollectItem(other);
            EXPECT_FALSE(p.stageEnded);
        }
        Edible* last = pick(true);
        ASSERT_NE(last, nullptr);
        p.CollectItem(last);
        EXPECT_TRUE(p.stageEnded);
        ASSERT_EQ(log.wins, 1);
        EXPECT_EQ(log.losses + log.loseRaised, 0);
        ASSERT_TRUE(InputManager::instance);
        EXPECT_TRUE(InputManager::instance->disableInput);
        // The timer is noted right after the win and compared 2 s later, so a countdown that went
        // on would have lost at least a second.
        const int timer = manager().stageTimer->Value();
        Run(2.0f);
        EXPECT_EQ(manager().stageTimer->Value(), timer);
        EXPECT_EQ(log.wins, 1);
        Engine::PlayerLoop::Reset();
        session.reset();
    }
}

TEST_F(StageTest, StageWithNothingToSwallowStillEndsAtItsTimeOut) {
    StageSession& s = NewSession(false);
    ResultLog log;
    log.Attach(*s.manager);
    auto request = ShortStageRequest(s, *database, 3);
    // The list is emptied in the copied definition and in the request, so neither brings the
    // missions back.
    request->levelDefinition->_recipeList.clear();
    request->ImportSwapMission({});
    ASSERT_TRUE(LoadAndStart(request));
    // Waits for a win or a loss, so that a wrong win is reported by the checks below and not as a
    // stage that never ended.
    ASSERT_TRUE(RunUntil([&] { return log.wins + log.losses > 0; }, 10.0f)) << "the stage never ended";
    EXPECT_EQ(log.losses, 1);
    // An empty mission list is completed by a swallow, never by the clock, so a stage where
    // nothing was swallowed is lost.
    EXPECT_EQ(log.last->loseReason, LoseReason::TimeOut);
}

TEST_F(StageTest, RetryCountsRevivesAndEndLevelReturnsTheRecord) {
    StageSession& s = NewSession(false);
    std::vector<std::shared_ptr<CompleteStageParameter>> entered;
    // Collects what the manager hands over on entering gameplay. Null stands for a retry, a record
    // for coming back from a stage.
    s.manager->enterGameplay->AddListener([&](const std::shared_ptr<CompleteStageParameter>& r) { entered.push_back(r); });
    auto request = s.MakeRequest(0);
    ASSERT_TRUE(LoadAndStart(request));
    s.manager->RetryStage(request);
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    s.manager->RetryStage(request);
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    // Retries of the same stage add up and are set back to 0 only when the stage is left through
    // EndLevel.
    EXPECT_EQ(manager().reviveCount, 2);
    for (const auto& r : entered) EXPECT_EQ(r, nullptr) << "a retry raises no return record";
    s.manager->EndLevel();
    ASSERT_FALSE(entered.empty());
    ASSERT_NE(entered.back(), nullptr) << "quitting without a result returns a fresh record";
    EXPECT_FALSE(entered.back()->isWin);
    EXPECT_EQ(manager().reviveCount, 0);
    Run(0.1f);
    // Checked after a few frames, when the level has been destroyed and the loader's ref to it
    // reads as empty.
    EXPECT_FALSE(s.loader->spawnedLevel);
}

TEST_F(StageTest, StartIsTrackedAndARewardedAdIsHeardOncePerStageWhateverTheRetries) {
    StageSession& s = NewSession(false);
    auto& rewarded = Zandu::Service::AdsProvider::Instance().onRewardedShowed;
    // The provider is shared by the whole process and may have listeners already, so all counts
    // are compared with this one.
    const int before = rewarded.count();
    // The sink and the tracker must both exist before the load, because the start event is sent
    // while the stage starts.
    Sdk::Analytics::RecordingSink analytics;
    Engine::GameObject* tracking = Engine::GameObject::Create("Tracking");
    tracking->AddComponent<TrackerManager>();
    auto request = s.MakeRequest(0);
    ASSERT_TRUE(LoadAndStart(request));
    const auto starts = analytics.Events("level_track");
    ASSERT_EQ(starts.size(), 1u);
    std::vector<std::pair<std::string, std::string>> params;
    // std::get throws if a value is not a string, so the type of each parameter is checked along
    // with its text. The comparison below also fixes their order.
    for (const auto& p : starts[0].parameters) params.emplace_back(p.name, std::get<std::string>(p.value));
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{
                          {"is_view_ads", "_0"}, {"action_name", "_start"}, {"action_type", "_start"}, {"level", "1"}}));
    // The tracking check covers the first start alone, so its object is removed before the retries
    // begin.
    Engine::Object::DestroyImmediate(tracking);
    for (int retry = 0; retry < 2; ++retry) {
        s.manager->RetryStage(request);
        ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    }
    // Three starts of the stage, yet one listener. With one added at each start, a single ad would
    // be handled three times.
    EXPECT_EQ(rewarded.count(), before + 1);
    rewarded.Invoke();
    EXPECT_TRUE(manager().isAdsWatched);
    s.manager->EndLevel();
    // Leaving the stage takes the listener away and clears the flag, so an ad watched here does
    // not count for the next stage.
    EXPECT_EQ(rewarded.count(), before);
    EXPECT_FALSE(manager().isAdsWatched);
}

} // namespace
} // namespace Quenza::Gulmora::Testing

namespace Quenza::Gulmora::Testing {
namespace {

TEST_F(StageTest, NextStageFollowsInTheSameScene) {
    StageSession& s = NewSession(true);
    s.Play(0);
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, 120.0f));
    ASSERT_TRUE(s.result && s.result->isWin);
    // The winning record already names the stage to play next. It is copied before End, so it does
    // not depend on what End does with the result.
    const int next = s.result->stage;
    // Refers to the stage without keeping it alive, so it can show later that the stage has been
    // destroyed.
    Engine::Ref<Stage> old = s.manager->currentLevel;
    s.End();
    s.Play(next);
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying && s.manager->player; }, 10.0f));
    EXPECT_FALSE(old) << "the played stage is gone";
    EXPECT_EQ(s.manager->loadStageParameter->levelDefinition, database->allLevels[1]);
    // Both stages ran in one scene, so anything left from the first would make a second Stage or
    // Player turn up here.
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Stage>().size(), 1u);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Player>().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return s.Finished(); }, 120.0f));
    EXPECT_TRUE(s.result->isWin);
    // Index 1 was played and won, so the record moves on to 2.
    EXPECT_EQ(s.result->stage, 2);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
