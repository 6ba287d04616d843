// The flows between the home screen and the stage, headless, with the autopilot steering and scripted taps.

#include "engine/ui/text/TextLabel.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/app/FlowFixture.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/game/ContentCopy.h"

#include "sdk/analytics/Analytics.h"
#include "services/analytics/TrackerManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Graphics.h"

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/UITexture.h"
#include "screens/art/UIKit.h"
#include "screens/stage/StageScreenArt.h"

namespace Gulmora::App::Testing {
namespace {

using namespace Quenza::Gulmora;

using StageFlowTest = FlowTest;

// Starts at level 1, which `Open` stores as stage 0, and lets the autopilot steer and tap.
// `playedStage` counts from 0 too, so the wait for 1 below is a wait for level 2 to be in play.
TEST_F(StageFlowTest, ANewPlayerGoesStraightIntoTheStageAndOnIntoTheNextWithoutTheHomeScreen) {
    Open(1);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_FALSE(AtHome());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    EXPECT_EQ(results.front(), "won");
    // Level 2 is below 3: the next stage starts as soon as the win screen closes.
    ASSERT_TRUE(RunUntil([this] { return Playing() && scene->session->playedStage == 1; }, 20.0f));
    // The whole list is compared, so a tap on the home screen or the start popup anywhere between
    // the two stages would fail here, not just a missing `win.home`.
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"win.home"})) << "neither the home screen nor the start popup";
}

TEST_F(StageFlowTest, TheAutopilotTapsFromHomeThroughTheStartPopupAndBackHome) {
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play", "start.play"}));
    // Level 3 is opened as `player->stage` 2, and `playedStage` uses the same count from 0.
    EXPECT_EQ(scene->session->playedStage, 2);
    EXPECT_FALSE(scene->home->gameObject()->activeSelf()) << "the home UI hides during the stage";
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 20.0f));
    EXPECT_EQ(menu().StackCount(), 0);
}

// Plays one stage while a won race round waits for its claim, then follows the autopilot's
// recorded taps through the race screen and the popup into the next stage. The competition record
// belongs to a shared instance, so it is swapped for a fresh one and put back afterwards.
TEST_F(StageFlowTest, TheAutopilotClaimsAWonRaceRoundAfterAStageAndPassesTheJoinPopup) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto kept = saves->competition.data;
    saves->competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
    saves->competition.data->race.endAt = Zandu::TimeHelper::GetNowTimestamp(false) + 3 * 86400;
    Zandu::WebRequestHelper::SetOnlineStatus(true);
    Open(40);
    player->userName = "Me"; // the competitions ask a nameless player for a name first
    // A round the player has just won: it awaits its claim when the stage ends.
    saves->competition.StartNewRound();
    saves->competition.data->race.round.score = saves->competition.data->race.round.goal;
    saves->competition.GetRaceRecords();
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    // Order matters: the search for `home.popup` starts at the claim, so a popup tapped earlier
    // does not count. For example, `home.popup, race.claim` gives false, while `race.claim,
    // home.popup` gives true.
    const auto joinPassed = [this] {
        const auto& tapped = taps->tapped;
        const auto claim = std::find(tapped.begin(), tapped.end(), "race.claim");
        return claim != tapped.end() && std::find(claim, tapped.end(), "home.popup") != tapped.end();
    };
    // The outcome is kept in a bool and asserted further down, because a failing ASSERT returns
    // from the test at once and would skip the restoring of the competition data and of the web
    // helper.
    const bool passed = RunUntil([&] { return joinPassed() && Playing(); }, 60.0f);
    // Read before the kept record is put back, since this expression goes through
    // `saves->competition.data` and would otherwise report the round of the old record.
    const auto state = saves->competition.data->race.round.State();
    saves->competition.data = kept;
    Zandu::WebRequestHelper::Reset();
    std::string tapped;
    for (const auto& name : taps->tapped) tapped += " " + name;
    ASSERT_TRUE(passed) << "the race screen's claim, the chest and the join popup are passed into the next stage; tapped:" << tapped;
    EXPECT_EQ(state, LiveOps::Data::RaceRoundData::State_::Rewarded);
}

TEST_F(StageFlowTest, TheLevelChestFilledByAStageIsGrantedBackHomeBeforeTheRunSettles) {
    auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto savedRewards = saves->reward.data;
    saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
    Open(5); // the stage that takes the player to the first level chest
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    // The fixture's result listener records the win and pays the stage's coins in the same call,
    // and `RunUntil` looks at `results` between frames. The balance read here therefore already
    // holds the stage's coins, and the 100 checked below is the chest's share alone.
    const int coins = player->coin;
    ASSERT_TRUE(RunUntil([this] { return AtHome() && menu().Settled(); }, 30.0f));
    EXPECT_EQ(saves->reward.data->levelChestsClaimed, (std::vector<int32_t>{5}));
    EXPECT_EQ(player->coin, coins + 100) << "the chest's coins";
    EXPECT_FALSE(saves->reward.GetLevelChestRewards().has_value());
    saves->reward.data = savedRewards;
}

TEST_F(StageFlowTest, HomeStartStageWonThroughTheWheelAndBackHome) {
    // With `tapping` false the autopilot still steers, but no `AutoplayTaps` component is added
    // and `taps` stays unset. The test makes the taps itself, so it can stop between them to look
    // at the state.
    Open(3, true, false);
    player->coin = 0;
    // Must come after `Open`, as it replaces a callback on the screens that `Open` builds. From
    // then on an ad request is noted and its answer is held until the test calls `pendingAd`.
    ScriptAds();
    ASSERT_TRUE(PlayFromHome());
    scene->session->manager->player->coinCollected = 20; // the wheel is offered for a stage's coins
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), "won");
    EXPECT_EQ(player->coin, 20) << "the stage's coins are paid with the result";
    WinPanel* win = screens().win;
    ASSERT_TRUE(TapWhenShown([this] { return screens().wheel->claimButton.Get(); }, 10.0f));
    EXPECT_EQ(adPlacements, (std::vector<std::string>{"RW_ClaimMult"}));
    EXPECT_FALSE(screens().wheel->claimButton->Enabled()) << "one press, one ad";
    // Read after the claim was tapped and before the ad is answered, so that the expected payout
    // below uses the multiplier the wheel stood at when it was claimed.
    const float multiplier = screens().wheel->currentMultiplier;
    pendingAd(true);
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 10.0f));
    EXPECT_FALSE(win->gameObject()->activeInHierarchy());
    // The balance began at 0 and already held the 20 paid with the result. Comparing the full
    // balance with the multiplied amount shows that the claim added just the difference, not the
    // multiplied amount on top of the 20.
    EXPECT_EQ(player->coin, MultipliedCoins(20, multiplier)) << "the wheel pays what it showed, the stage's part once";
    EXPECT_EQ(player->Level(), 4);
}

// No one sees a headless frame: the home screen, the start popup and the stage's screens are built and
// shown, and not one of their pictures is painted.
TEST_F(StageFlowTest, TheHeadlessGamePaintsNoneOfThePicturesItShows) {
    // The backend is chosen before `Open`, so the screens are already built and shown under it.
    Engine::Graphics::Initialize(Engine::GraphicsBackend::None);
    Open(3);
    ASSERT_TRUE(RunUntil([this] { return Playing(); }, 15.0f));
    EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play", "start.play"}));
    for (const auto* sprite : {&UIKit::PanelSprite(), &UIKit::CoinSprite(), &UIKit::StarSprite(), &StageArt::WheelSprite()}) {
        ASSERT_TRUE(*sprite);
        // Pixels still pending after the stage has started mean that the picture was made and
        // placed on a screen without its painting having been carried out.
        EXPECT_TRUE((*sprite)->texture()->renderTexture()->pixelsPending()) << (*sprite)->name();
    }
}

TEST_F(StageFlowTest, ALostStagePlaysOnForCoinsAndIsWon) {
    Open(3, true, false);
    // Enough for the price of playing on, which the check below puts at 900: 2000 - 900 leaves
    // 1100.
    player->coin = 2000;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    EXPECT_TRUE(results.empty()) << "the loss waits for the lose screen";
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().lose; }, "Play on coins"), 5.0f));
    EXPECT_EQ(player->coin, 2000 - 900);
    EXPECT_FALSE(screens().lose->gameObject()->activeInHierarchy());
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 90.0f));
    EXPECT_EQ(results, (std::vector<std::string>{"won"}));
}

TEST_F(StageFlowTest, ALossWithNoLifeLeftSendsTheRetryToTheLivesRefill) {
    Open(3, true, false);
    Zandu::UI::PanelController* refill =
        Engine::CreateUIObject("Refill", menu().transform())->gameObject()->AddComponent<Zandu::UI::PanelController>();
    // Hidden from the start, so that `Displayed()` further down can become true just through the
    // retry press.
    refill->gameObject()->SetActive(false);
    menu().popupRefillLive = refill;
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    // Giving up takes its warning steps, then passes the loss on.
    for (int i = 0; i < 3 && results.empty(); ++i) TapWhenShown(In([this] { return screens().lose; }, "Give up"), 5.0f);
    ASSERT_EQ(results, (std::vector<std::string>{"lost"}));
    player->live = 0;
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().retry; }, "Retry"), 5.0f));
    // A condition that never holds turns `RunUntil` into a plain wait, here 30 frames. A stage
    // load wrongly begun by the retry gets time to show up in `loads` before the checks.
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(player->live, 0) << "never below 0";
    EXPECT_TRUE(refill->Displayed()) << "no life: the lives refill instead of the stage";
    EXPECT_EQ(loads, 1) << "no new load of the stage";
    EXPECT_TRUE(screens().retry->gameObject()->activeInHierarchy()) << "the retry panel waits for the next try";
    // With a life again the same stage is played, for that life.
    refill->Back();
    player->live = 1;
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().retry; }, "Retry"), 5.0f));
    // `loads` was 1 from the first start, so 2 means the retry built the stage anew. `playedStage`
    // staying 2 and the life going from 1 to 0 show that it is the same stage, paid for once.
    ASSERT_TRUE(RunUntil([this] { return loads == 2 && Playing(); }, 15.0f));
    EXPECT_EQ(scene->session->playedStage, 2);
    EXPECT_EQ(player->live, 0);
}

// A stage whose definition the reader refuses ends at once after the start popup's play, with the reader's
// reason as the result's error (not a stage that never ends).
TEST_F(StageFlowTest, ARefusedDefinitionEndsTheStageAtOnceWithTheReadersReason) {
    using Spoil = std::function<void(Engine::OrderedJson&)>;
    // Each case pairs the reason expected from the reader with the edit that provokes it. The
    // reason is also the trace text, so a failure names its case.
    const std::pair<std::string, Spoil> cases[] = {
        {"._recipeList is empty", [](Engine::OrderedJson& f) { f["_recipeList"] = Engine::OrderedJson::array(); }},
        {"._durationInSecondsIAA is 0", [](Engine::OrderedJson& f) { f["_durationInSecondsIAA"] = 0; }},
    };
    for (const auto& [reason, spoil] : cases) {
        SCOPED_TRACE(reason);
        {
            Quenza::Gulmora::Testing::ContentCopy content;
            // The edit and `Use` come before the load, so that `LoadFromContent` reads the changed
            // definition. The copy lives just for this block, while `database` keeps the loaded
            // result beyond it.
            content.Edit("levels/definitions/Level_003.json", spoil);
            content.Use();
            database = Database::LoadFromContent();
        }
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        ASSERT_TRUE(database);
        Database::SetShared(database);
        Open(3);
        ASSERT_TRUE(RunUntil([this] { return scene->session->Finished(); }, 10.0f));
        const std::string line = scene->session->ResultJson();
        // The searched text has no closing quote after the reason, so the error may go on after
        // it. What must match is the start: the file's path, a colon and the reason.
        EXPECT_NE(line.find("\"result\":\"error\",\"error\":\"levels/definitions/Level_003.json: " + reason),
                  std::string::npos)
            << line;
        EXPECT_EQ(taps->tapped, (std::vector<std::string>{"home.play", "start.play"}));
        // Clears the first case's scene in the order `TearDown` uses. Without this, `Open` in the
        // next case would build its new scene while the old one was still alive.
        Engine::PlayerLoop::Reset();
        scene.reset();
    }
    // The shared database outlives the test, so the spoiled one of the last case is taken out
    // again.
    Database::SetShared(nullptr);
}

/// The action and level of every stage event analytics received.
std::vector<std::pair<std::string, std::string>> LevelEvents(const Sdk::Analytics::RecordingSink& analytics) {
    std::vector<std::pair<std::string, std::string>> events;
    for (const auto& call : analytics.Events("level_track")) {
        // Declared inside the loop, so each event starts with empty texts. An event without one of
        // the two parameters gives an empty string in that place instead of the value of the event
        // before it. `std::get` throws if a parameter holds something other than a string.
        std::string action, level;
        for (const auto& p : call.parameters) {
            if (p.name == "action_name") action = std::get<std::string>(p.value);
            if (p.name == "level") level = std::get<std::string>(p.value);
        }
        events.emplace_back(action, level);
    }
    return events;
}

// Won or lost, the end of a stage is tracked with the level its start was.
class StageTrackingTest : public FlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StageTrackingTest, AStageEndIsTrackedWithTheLevelItStarted) {
    const bool win = GetParam();
    Sdk::Analytics::RecordingSink analytics;
    Engine::GameObject* tracking = Engine::GameObject::Create("Tracking");
    // The tracker is added before `Open`, so it is already there when the stage starts and the
    // start event can be recorded.
    tracking->AddComponent<TrackerManager>();
    Open(3, true, false);
    ASSERT_TRUE(PlayFromHome());
    if (!win) {
        ASSERT_TRUE(LoseByTime());
        for (int i = 0; i < 3 && results.empty(); ++i) TapWhenShown(In([this] { return screens().lose; }, "Give up"), 5.0f);
    }
    ASSERT_TRUE(RunUntil([this] { return !results.empty(); }, 150.0f));
    ASSERT_EQ(results.front(), win ? "won" : "lost");
    RunUntil([] { return false; }, 0.2f);
    // The level is the one counted from 1. After a win the fixture has moved the player on to
    // level 4, so an end event that took the player's current level would say 4 instead of 3. The
    // exact list also rules out a second start or end.
    EXPECT_EQ(LevelEvents(analytics), (std::vector<std::pair<std::string, std::string>>{{"_start", "3"}, {"_end", "3"}}));
}

// `Bool()` gives false and true, so the test runs once for a lost stage and once for a won one.
INSTANTIATE_TEST_SUITE_P(WonOrLost, StageTrackingTest, ::testing::Bool());

TEST_F(StageFlowTest, WithNoLifeAndNoRefillPopupPlayAndRetrySayWhenTheNextLifeComes) {
    Open(7, true, false); // a stage that explains no booster
    menu().popupRefillLive = nullptr; // a scene without the refill popup
    const auto toasts = [this] {
        std::vector<std::string> texts;
        for (const LiveOps::UI::ToastText* toast : scene->messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    };
    player->live = 0;
    // 754 seconds are 12 * 60 + 34, which the message has to show as 12:34.
    player->liveRegenTime = 754;
    ASSERT_TRUE(TapWhenShown(HomePlay(), 3.0f));
    ASSERT_TRUE(TapWhenShown(StartPlay(), 3.0f));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"No lives left! Next life in 12:34"}));
    RunUntil([] { return false; }, 0.5f);
    EXPECT_EQ(loads, 0) << "no stage without a life";
    EXPECT_TRUE(AtHome());
    // Lost once with a life, so that the retry panel waits; then no life is left.
    player->live = 1;
    // The toast lists are compared whole. If the first message were still up at the retry, the
    // same text would stand there twice and the later check would fail.
    RunUntil([] { return false; }, 5.0f); // the first toast goes
    ASSERT_TRUE(PlayFromHome());
    ASSERT_TRUE(LoseByTime());
    for (int i = 0; i < 3 && results.empty(); ++i) TapWhenShown(In([this] { return screens().lose; }, "Give up"), 5.0f);
    ASSERT_EQ(results, (std::vector<std::string>{"lost"}));
    // Set after the loss, because the life given above was needed to get into the stage at all.
    // The timer is set again so that the message has the same known text.
    player->live = 0;
    player->liveRegenTime = 754;
    ASSERT_TRUE(TapWhenShown(In([this] { return screens().retry; }, "Retry"), 5.0f));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"No lives left! Next life in 12:34"}));
    EXPECT_EQ(loads, 1) << "no new load of the stage";
    EXPECT_TRUE(screens().retry->gameObject()->activeInHierarchy()) << "the retry panel waits for the next try";
}

TEST_F(StageFlowTest, PauseThenQuitEndsTheStageAndGoesHome) {
    Open(3, true, false);
    ASSERT_TRUE(PlayFromHome());
    RunUntil([] { return false; }, 1.0f);
    // Raises the pause event directly, with the parameter the running stage was loaded with,
    // instead of tapping a button on the stage's screen.
    scene->openInGamePause->Raise(scene->session->manager->loadStageParameter);
    PanelInGamePause* pause = screens().pause;
    ASSERT_TRUE(RunUntil([pause] { return pause->Showed(); }, 3.0f));
    ASSERT_TRUE(TapWhenShown([pause] { return pause->m_btnQuit.Get(); }, 3.0f));
    // The answer of this tap is not checked here; the wait for the home screen below decides
    // whether the quit went through.
    TapWhenShown([pause] { return pause->m_btnQuitConfirm.Get(); }, 3.0f);
    ASSERT_TRUE(RunUntil([this] { return AtHome() && !Playing(); }, 15.0f));
    EXPECT_FALSE(pause->Displayed());
    EXPECT_EQ(menu().StackCount(), 0);
}

// The headless game builds no frame for the screen; play must not notice. The same stage from home, through the
// start popup's taps to its end, goes the same way frame for frame with and without the null renderer's frames.
// Each run is a child process forked from the same state: a second run in one process meets a physics world
// that an earlier stage has already shaped.
TEST_F(StageFlowTest, AStagePlaysTheSameWhetherOrNotItsFramesAreBuilt) {
    // Runs one whole stage in a forked child and returns its trace as text through a pipe. The
    // backend is initialised in the child, so the parent's state stays as it was and the second
    // run forks from the same starting point as the first.
    auto play = [this](Engine::GraphicsBackend backend) {
        int out[2];
        if (pipe(out) != 0) return std::string("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(out[0]);
            Engine::Graphics::Initialize(backend);
            Open(3);
            std::ostringstream trace;
            int frames = 0;
            RunUntil([&] {
                // `RunUntil` calls this condition once before each step, which makes it a frame
                // counter. Every 30th frame, half a second of play, a sample is added: frame 90 at
                // x 1, z 2 with 3 edibles eaten gives `90:1,2,3`.
                ++frames;
                if (Playing() && frames % 30 == 0) {
                    const Engine::Vector3 at = scene->session->manager->player->transform()->position();
                    trace << frames << ':' << at.x << ',' << at.z << ','
                          << scene->session->manager->player->eatenEdiblesList.size() << ' ';
                }
                return !results.empty();
            }, 150.0f);
            trace << "| " << frames << ' ' << (results.empty() ? "none" : results.front()) << ' ';
            for (const std::string& t : taps->tapped) trace << t << ' ';
            const std::string text = trace.str();
            const ssize_t written = write(out[1], text.data(), text.size());
            // `_exit` ends the child here without running the test framework's remaining code or
            // the exit handlers inherited from the parent. A short write ends with status 1, so a
            // cut trace is not taken for a complete one.
            _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
        }
        // The parent must close its own copy of the write end, or `read` would never report the
        // end of the data, even after the child is gone.
        close(out[1]);
        std::string text;
        char buffer[4096];
        // The pipe is emptied before `waitpid`. The other way round, a trace larger than the
        // pipe's buffer would block the child in `write` while the parent waited for it to exit.
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the run failed: " + text;
    };
    const std::string drawn = play(Engine::GraphicsBackend::Null);
    // Makes sure that the first run really won a stage after both taps. Otherwise two runs that
    // failed in the same way would give equal texts and pass the comparison below.
    ASSERT_NE(drawn.find(" won home.play start.play"), std::string::npos) << drawn;
    EXPECT_EQ(play(Engine::GraphicsBackend::None), drawn);
}

} // namespace
} // namespace Gulmora::App::Testing
