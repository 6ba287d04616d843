/*
 * Plays win-streak races through the real model and hub and checks the ladder, the reward, join
 * and matchmaking popups, and the home button against the result. A test first writes stage
 * results into the race, then opens a screen through the hub, whose replay catches up with those
 * results and settles the race. The race record is the shared state: the model raises its step,
 * the ladder brings processedScore up to it and ends the race, and the popups and the button read
 * what is left. Because the ladder does the settling, a finished race has to be opened once before
 * its waiting time starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/winstreak/PanelWinStreakRace.h"
#include "screens/winstreak/PopupWinStreakRaceReward.h"
#include "screens/toasts/MessagesManager.h"
#include "screens/winstreak/PopupWinStreakRaceReady.h"
#include "screens/winstreak/PopupWinStreakRaceStart.h"
#include "screens/winstreak/WinStreakBuilder.h"
#include "screens/winstreak/WinStreakRaceButton.h"
#include "engine/ui/UIMaterial.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

using StreakState = Data::WinStreakRaceData::State_;

/// A hub whose home UI shows, so that its on-demand screens may open.
class ShownHub : public Engine::Cloneable<ShownHub, LiveOpsUI> {
public:
    bool HomeUIIsDisabled() const override { return false; }
};

/// The hub with the win-streak screens registered as the home scene does, over fresh save records at level
/// 45, online.
class PanelWinStreakRaceTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Screen::SetResolution(540, 960);
        Engine::Input::Install();
        Engine::Input::Reset();
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = Data::SaveDataCollection::Instance();
        // The shared save collection gets fresh records for each test; the old ones are kept here
        // and put back in TearDown.
        m_player = saves->player.data;
        m_competition = saves->competition.data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        player = saves->player.data.get();
        player->userName = "Me";
        // Stages count from zero, so stage 44 is level 45, the first on which the race is open.
        player->stage = 44;
        model = &saves->competition;
        model->LoadWinStreakRace(0);
        // Points into the competition record. It stays valid while that record is in place, even
        // when the race inside it is assigned anew.
        race = &model->data->winStreakRace;
        Zandu::WebRequestHelper::Reset();
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        hub = canvasRect->gameObject()->AddComponent<ShownHub>();
        RegisterWinStreakRaceScreens(*hub);
        Frames(1);
    }
    void TearDown() override {
        Engine::Addressables::Reset();
        Zandu::WebRequestHelper::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->competition.data = m_competition;
        Engine::Input::Reset();
        UIFrameworkFixture::TearDown();
    }
    /// Stage results of a new race, in order: 'W' a win, 'L' a loss.
    void Play(const std::string& results, bool newRace = true) {
        // Without a new race the results go on from the current step, which leaves the ladder with
        // steps it has not replayed yet.
        if (newRace) model->StartNewWinStreakRace();
        for (char c : results) model->AddWinStreakRaceScore(c == 'W');
    }
    /// Opens the ladder through the hub and lets its replay and result run.
    PanelWinStreakRace* Open(float seconds = 25.0f) {
        // The hub opens the ladder asynchronously, so a few frames pass before its replay is given
        // time. Tests that don't need the whole replay pass fewer seconds than the default.
        hub->ShowPanelWinStreakRace("test", false).Forget();
        Frames(6);
        Seconds(seconds);
        return Panel();
    }
    // The hub keeps the instance after the ladder closes, so a test can go on using one panel
    // pointer over several openings. Before the first opening this is null.
    PanelWinStreakRace* Panel() const { return dynamic_cast<PanelWinStreakRace*>(hub->abPanelWinStreakRace.instance()); }
    /// Closes the ladder (and what is over it) as the back key does.
    void Close() {
        // Only the top panel gets the back call, and nothing happens when none is open. The
        // seconds after it let the closing finish.
        if (Zandu::UI::PanelController* top = hub->TopPanel()) top->Back();
        Seconds(3.0f);
    }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
    /// The player's avatar (the pool's first, as the own record is chosen first).
    static AvatarView* Own(const PanelWinStreakRace* panel) { return panel->m_playerAvatars.front().Get(); }
    /// Whether the player's avatar stands on level `level`, on that level's first place.
    static bool OwnStandsOn(const PanelWinStreakRace* panel, int level) {
        // The avatar is moved by giving it a new parent, so its level is read from the parent and
        // not from a position.
        const AvatarView* own = Own(panel);
        return Shown(own->gameObject()) && own->transform()->parent() == panel->m_rtLevels[static_cast<std::size_t>(level)]->Spots()[0].Get();
    }

    Data::PlayerData* player = nullptr;
    Data::CompetitionModel* model = nullptr;
    Data::WinStreakRaceData* race = nullptr;
    ShownHub* hub = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::CompetitionData> m_competition;
};

TEST_F(PanelWinStreakRaceTest, TheReplayClimbsSinksAndSettlesEachScoreHistory) {
    struct Case {
        const char* results;
        int level;           // where the own avatar stands after the replay, or -1 when it sank
        StreakState state;   // the race's state after the result step
        bool failedBanner;
        bool rewardPopup;
    };
    // The own avatar starts on level 0 and climbs one level for each win. "WWWL" climbs to 3 and
    // then sinks on its fourth step, while seven wins reach the top and are the one case here that
    // pays.
    const Case cases[] = {
        {"", 0, StreakState::Racing, false, false},
        {"WW", 2, StreakState::Racing, false, false},
        {"L", -1, StreakState::Rewarded, true, false},
        {"WWWL", -1, StreakState::Rewarded, true, false},
        {"WWWWWWW", 7, StreakState::Rewarded, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("results ") + c.results);
        // Marks the tutorial as seen, as its pages would otherwise wait for presses and hold the
        // ladder.
        race->completedTut = true;
        Play(c.results);
        // Read before the ladder opens, because the share is paid while the ladder settles the
        // race and not when the last win is recorded.
        const int coinsBefore = player->coin;
        PanelWinStreakRace* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Animating());
        EXPECT_EQ(panel->showFrom, "test") << "the hub names where it was opened from";
        EXPECT_EQ(race->processedScore, race->step) << "every step is replayed once";
        // The label counts steps and not wins, so a lost race includes its last stage: "WWWL"
        // reads "4/7".
        EXPECT_EQ(panel->m_txtLevel->text(), std::to_string(race->step) + "/7");
        if (c.level >= 0) {
            EXPECT_TRUE(OwnStandsOn(panel, c.level));
        } else {
            EXPECT_FALSE(Shown(Own(panel)->gameObject())) << "the own avatar sank";
        }
        EXPECT_EQ(race->State(), c.state);
        EXPECT_EQ(Shown(panel->m_failed.Get()), c.failedBanner);
        EXPECT_EQ(Shown(panel->m_goOn.Get()), !c.failedBanner);
        if (c.state == StreakState::Rewarded) {
            EXPECT_EQ(race->newRoundCountdown, Data::CompetitionModel::WIN_STREAK_RACE_COUNTDOWN);
        }
        PopupWinStreakRaceReward* popup = panel->m_popupWinStreakRaceReward.Get();
        EXPECT_EQ(Shown(popup->gameObject()), c.rewardPopup);
        if (c.rewardPopup) {
            EXPECT_GT(popup->m_coinReward, 0);
            EXPECT_EQ(player->coin, coinsBefore + popup->m_coinReward) << "the share is granted before it shows";
            EXPECT_EQ(popup->m_txtRwCoin->text(), std::to_string(popup->m_coinReward));
            // Closing the popup closes the ladder too.
            Close();
            // The reward popup was on top and took the back call, so the ladder under it needs
            // this extra time to close as well.
            Seconds(6.0f);
            EXPECT_FALSE(Shown(panel->gameObject()));
        } else {
            Close();
            EXPECT_FALSE(Shown(panel->gameObject()));
        }
    }
}

TEST_F(PanelWinStreakRaceTest, AReopenedLadderStandsOnTheLastReplayedLevelAndReplaysOnlyNewerStages) {
    race->completedTut = true;
    Play("WW");
    PanelWinStreakRace* panel = Open();
    ASSERT_TRUE(OwnStandsOn(panel, 2));
    // A copy, because reopening the ladder may fill the panel's own list again.
    const std::vector<Data::LeaderboardRecordData> first = panel->SelectedRecords();
    Close();

    // Two more stages while the ladder is away: a win, then the loss.
    Play("WL", false);
    // The loss counts as a step too: two old and two new ones make 4, of which the ladder has
    // replayed only the first two.
    ASSERT_EQ(race->step, 4);
    hub->ShowPanelWinStreakRace("test", false).Forget();
    // Just enough frames for the ladder to open, so the checks see its starting position before
    // the replay moves the avatar.
    Frames(8);
    EXPECT_TRUE(OwnStandsOn(panel, 2)) << "the replay starts where the last one ended";
    // Standing on level 2, the ladder hides level 1 behind the player but keeps the ground level 0
    // and the top level 7.
    EXPECT_FALSE(Shown(panel->m_rtLevels[1]->gameObject())) << "passed levels hide";
    EXPECT_TRUE(Shown(panel->m_rtLevels[0]->gameObject()));
    EXPECT_TRUE(Shown(panel->m_rtLevels[7]->gameObject()));
    EXPECT_TRUE(hub->TopPanel() == panel && !panel->CanPop()) << "the replay holds the screen";
    Seconds(25.0f);
    EXPECT_EQ(race->processedScore, 4);
    EXPECT_FALSE(Shown(Own(panel)->gameObject()));
    EXPECT_EQ(race->State(), StreakState::Rewarded);
    EXPECT_TRUE(Shown(panel->m_failed.Get()));

    // The same race shows the same opponents.
    ASSERT_EQ(panel->SelectedRecords().size(), first.size());
    // Starts at 1 because the first record is the player's own.
    for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(panel->SelectedRecords()[i].Id(), first[i].Id());
}

TEST_F(PanelWinStreakRaceTest, ACompletedStreakIsPaidEvenWithAStageRecordedAfterItAndTheReplayStaysOnTheLadder) {
    race->completedTut = true;
    Play("WWWWWWW");
    // A save can hold one step more than the ladder has levels.
    race->step = 8;
    PanelWinStreakRace* panel = Open();
    EXPECT_EQ(race->processedScore, 8);
    EXPECT_TRUE(OwnStandsOn(panel, 7));
    EXPECT_EQ(race->State(), StreakState::Rewarded);
    EXPECT_TRUE(Shown(panel->m_popupWinStreakRaceReward->gameObject()));
    EXPECT_FALSE(Shown(panel->m_failed.Get()));
}

TEST_F(PanelWinStreakRaceTest, NineOpponentsComeFromAsManyScoresAsThereAre) {
    race->completedTut = true;
    Play("W");
    PanelWinStreakRace* panel = Open();
    const std::vector<Data::LeaderboardRecordData>& chosen = panel->SelectedRecords();
    ASSERT_EQ(chosen.size(), 10u);
    EXPECT_TRUE(chosen.front().IsMyRecord());
    // What a pass per score takes: one of every score still holding someone, highest first, until nine.
    std::map<int, int, std::greater<>> left;
    const auto standings = model->GetWinStreakRaceRecords();
    // Counts how many opponents hold each score, with the highest score first in the map. The own
    // record is left out, as it is chosen separately.
    for (const auto& r : standings->list)
        if (!r.IsMyRecord()) ++left[r.Score()];
    std::vector<int> expected;
    // With one opponent on 3, two on 2 and ten on 1, the first pass takes 3, 2, 1, the second 2,
    // 1, and the later ones a single 1 each, until nine are taken. The loop ends only if the
    // standings hold at least nine opponents.
    while (expected.size() < 9)
        for (auto& [score, count] : left)
            if (count > 0 && expected.size() < 9) expected.push_back(score), --count;
    // The passes pick scores in turns, but the panel lists its records by standing, so the
    // expected scores are sorted before they are compared.
    std::sort(expected.begin(), expected.end(), std::greater<>());
    std::vector<int> scores;
    for (std::size_t i = 1; i < chosen.size(); ++i) scores.push_back(chosen[i].Score());
    EXPECT_EQ(scores, expected) << "in standing order";
}

TEST_F(PanelWinStreakRaceTest, TheTutorialShowsItsPagesInOrderOncePerSave) {
    // The tutorial flag is left unset here, unlike in the other ladder tests, and the race has no
    // results, so there is nothing to replay.
    Play("");
    PanelWinStreakRace* panel = Open(2.0f);
    ASSERT_TRUE(Shown(panel->m_tutorial.Get()));
    for (std::size_t page = 0; page < panel->m_steps.size(); ++page) {
        EXPECT_TRUE(Shown(panel->m_steps[page].Get())) << page;
        // One press for each page: it shows the next one, and on the last page it closes the
        // tutorial and lets the ladder be popped again.
        panel->m_btnNextTutorial->onClick.Invoke();
        Frames(2);
    }
    EXPECT_FALSE(Shown(panel->m_tutorial.Get()));
    EXPECT_TRUE(panel->CanPop());
    EXPECT_TRUE(race->completedTut);
    Close();
    // The flag lies in the race record and not in the panel, so this opening skips the pages.
    Open(2.0f);
    EXPECT_FALSE(Shown(panel->m_tutorial.Get())) << "once per save";
}

TEST_F(PanelWinStreakRaceTest, BelowLevel45OnlyTheFrameShows) {
    // Stage 43 is level 44, one short of the race.
    player->stage = 43;
    race->completedTut = true;
    // The state is forced to racing, so an empty ladder can only be due to the level.
    race->SetState(StreakState::Racing);
    PanelWinStreakRace* panel = Open(2.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->SelectedRecords().empty());
    for (const auto& avatar : panel->m_playerAvatars) EXPECT_FALSE(Shown(avatar->gameObject()));
}

// --- the join popup, the matchmaking and the button -----------------------------------------------------------

TEST_F(PanelWinStreakRaceTest, TheJoinPopupWaitsAfterARaceAndSaysHowItEnded) {
    struct Case {
        const char* results;  // the last race; empty: none yet
        bool waiting;
        const char* message;
    };
    const Case cases[] = {{"", false, ""}, {"WWL", true, "You failed! Try again in:"}, {"WWWWWWW", true, "You won! Try again in:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("results ") + c.results);
        race->completedTut = true;
        // A played race has to go through the ladder first, since its replay is what ends the race
        // and starts the wait. The longer pause gives a won race's reward popup time to close
        // together with the ladder. With no results this is skipped, and the popup offers to join.
        if (*c.results) {
            Play(c.results);
            Open();
            Close();
            Seconds(6.0f);
        }
        hub->ShowPopupWinStreakRaceStart(false).Forget();
        Seconds(1.0f);
        auto* popup = dynamic_cast<PopupWinStreakRaceStart*>(hub->abPopupWinStreakRaceStart.instance());
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(hub->TopPanel(), popup);
        EXPECT_EQ(Shown(popup->m_wait.Get()), c.waiting);
        EXPECT_EQ(Shown(popup->m_ready.Get()), !c.waiting);
        if (c.waiting) {
            EXPECT_EQ(popup->m_txtNewRoundMessage->text(), c.message);
            EXPECT_EQ(popup->m_txtNewRoundTime->text(), Zandu::TimeHelper::FormatDHMs(race->newRoundCountdown, 2));
        } else {
            // The label reads one second more than m_duration holds at this moment.
            EXPECT_EQ(popup->m_txtEndTime->text(), Zandu::TimeHelper::FormatDHMs(popup->m_duration + 1, 2));
        }
        popup->Back();
        Seconds(1.0f);
        // Assigned in place, so the race pointer stays good for the next case. This clears the
        // tutorial flag as well, which is why each pass sets it again.
        model->data->winStreakRace = {};
        model->LoadWinStreakRace(0);
    }
}

TEST_F(PanelWinStreakRaceTest, JoiningStartsARaceWithTheMatchmakingCountThenTheLadder) {
    race->completedTut = true;
    hub->ShowPopupWinStreakRaceStart(false).Forget();
    Seconds(1.0f);
    auto* start = dynamic_cast<PopupWinStreakRaceStart*>(hub->abPopupWinStreakRaceStart.instance());
    ASSERT_NE(start, nullptr);
    start->m_btnJoin->onClick.Invoke();
    // The player first, held a second; then the others a twentieth of a second apart.
    const std::string total = "100";
    // Holds each reading once, in the order it appeared. At a twentieth of a second a step lasts
    // about three frames, so looking at every frame misses none.
    std::vector<std::string> counts;
    PopupWinStreakRaceReady* ready = nullptr;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        ready = dynamic_cast<PopupWinStreakRaceReady*>(hub->abPopupWinStreakRaceReady.instance());
        // The popup is opened asynchronously after the press, so for some frames there is nothing
        // to read yet.
        if (ready == nullptr || !ready->gameObject()->activeInHierarchy()) continue;
        const std::string text = ready->m_txtPlayersCount->text();
        if (counts.empty() || counts.back() != text) counts.push_back(text);
        if (text == "1/" + total) {
            EXPECT_FALSE(Shown(ready->btnBack->gameObject())) << "no way on while players are found";
        }
    }
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(race->State(), StreakState::Racing) << "the hub starts the race";
    const std::size_t places = ready->m_playerAvatars.size();
    // ("0/100" stands only until the show effect, which this popup has none of, has ended.)
    if (!counts.empty() && counts.front() == "0/" + total) counts.erase(counts.begin());
    // One reading for each avatar place and one for the full count. With ten places that would be
    // "1/100" to "10/100" and then a jump to "100/100", eleven in all.
    ASSERT_EQ(counts.size(), places + 1);
    for (std::size_t i = 1; i <= places; ++i) EXPECT_EQ(counts[i - 1], std::to_string(i) + "/" + total);
    EXPECT_EQ(counts.back(), total + "/" + total);
    EXPECT_TRUE(Shown(ready->btnBack->gameObject()));
    EXPECT_TRUE(Shown(ready->m_playerAvatars.front()->gameObject()));
    // Going on shows the ladder.
    ready->btnBack->onClick.Invoke();
    // Time for the matchmaking popup to close and for the hub to bring up the ladder.
    Seconds(2.0f);
    EXPECT_EQ(hub->TopPanel(), Panel());
}

TEST_F(PanelWinStreakRaceTest, TheRewardPopupNamesTheOtherWinnersAndShowsAtMostNine) {
    race->completedTut = true;
    Play("W");
    // The ladder is opened only to have its reward popup built. The popup is then driven by hand,
    // without a finished race.
    PanelWinStreakRace* panel = Open(1.0f);
    PopupWinStreakRaceReward* popup = panel->m_popupWinStreakRaceReward.Get();
    Data::LeaderboardRecordData own;
    // The own record is known by this id alone, so the popup can find it at any place in the list.
    own.SetId(std::string(Data::LeaderboardRecordData::MY_ID));
    const auto shownOthers = [popup] {
        int n = 0;
        for (const auto& view : popup->m_otherPlayerAvatars) n += Shown(view->gameObject()) ? 1 : 0;
        return n;
    };
    // Switched on before anything is counted, because an avatar under an inactive popup would
    // count as hidden.
    popup->gameObject()->SetActive(true);
    popup->Init(10000, {own});
    EXPECT_EQ(popup->m_txtMessage->text(), "You are the only winner!");
    EXPECT_EQ(shownOthers(), 0);
    struct Case {
        std::size_t ownPlace;  // where the own record stands among ten finishers
        int others;            // avatars shown for the others
    };
    // The numbers fit a popup that goes through the first nine finishers and leaves out the
    // player. From place 0 or 4 that leaves eight others; from place 9 the player is outside the
    // nine, and all nine others show.
    for (const Case& c : {Case{0, 8}, Case{4, 8}, Case{9, 9}}) {
        std::vector<Data::LeaderboardRecordData> finishers;
        for (int i = 0; i < 10; ++i) {
            Data::LeaderboardRecordData bot;
            bot.SetId("#" + std::to_string(i));
            finishers.push_back(bot);
        }
        // The own record replaces a bot, so there are still ten finishers and the message names
        // nine others.
        finishers[c.ownPlace] = own;
        // Ten winners get 1000 each, a tenth of the 10000 passed for a single winner above.
        popup->Init(Data::CompetitionModel::WinStreakShare(10), finishers);
        EXPECT_EQ(popup->m_txtMessage->text(), "You are sharing the reward with 9 other winners!");
        EXPECT_EQ(popup->m_txtRwCoin->text(), "1000");
        EXPECT_EQ(shownOthers(), c.others) << "own place " << c.ownPlace;
    }
}

TEST_F(PanelWinStreakRaceTest, TheButtonReadsTheRaceAndItsPressGoesWhereTheRaceIs) {
    MessagesManager* messages = BuildMessagesManager(canvasRect);
    const auto toasts = [messages] {
        std::vector<std::string> texts;
        for (const ToastText* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    };
    // The level is lowered before the button is built, so its first look is the locked one.
    player->stage = 43;
    WinStreakRaceButton* button = BuildWinStreakRaceButton(canvasRect, Engine::Vector2(0.5f, 0.5f), Engine::Vector2::zero());
    Frames(2);
    EXPECT_EQ(button->m_txtDuration->text(), "Unlock Lv 45");
    for (const auto& graphic : button->m_uiEffect) EXPECT_EQ(graphic->material, Engine::UIMaterial::Greyscale());
    button->m_btnOpen->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Unlock at level 45"}));

    // The stage that opens the race redraws it.
    player->stage = 44;
    // The stage was written straight into the record, so the event that tells the button about it
    // is raised by hand.
    Zandu::EventDispatcher::Raise(Config::LevelChangedEvent{});
    Frames(1);
    EXPECT_EQ(button->m_txtDuration->text(), "Start");
    // No material of its own means the graphic is drawn in colour again.
    EXPECT_EQ(button->m_uiEffect.front()->material, nullptr);

    Zandu::WebRequestHelper::SetOnlineStatus(false);
    button->m_btnOpen->onClick.Invoke();
    Frames(2);
    // Only the newest toast is compared, as the unlock message from before may still be on show.
    EXPECT_EQ(toasts().back(), "Require internet connection!");
    EXPECT_EQ(hub->TopPanel(), nullptr);
    Zandu::WebRequestHelper::SetOnlineStatus(true);

    button->m_btnOpen->onClick.Invoke();
    Frames(8);
    EXPECT_NE(dynamic_cast<PopupWinStreakRaceStart*>(hub->TopPanel()), nullptr) << "no race: the join popup";
    hub->TopPanel()->Back();
    Seconds(1.0f);

    race->completedTut = true;
    Play("W");
    // No frame is stepped after the result, so the button has to redraw while the model records
    // the stage.
    EXPECT_EQ(button->m_txtDuration->text(), Zandu::TimeHelper::FormatDHMs(race->Duration, 2));
    button->m_btnOpen->onClick.Invoke();
    Seconds(4.0f);
    EXPECT_EQ(hub->TopPanel(), Panel()) << "a race: the ladder";
    Close();

    // The loss is added to the race in progress. Until the ladder has replayed it the race is not
    // settled, and the button reads "Finished" instead of a time.
    Play("L", false);
    EXPECT_EQ(button->m_txtDuration->text(), "Finished");
    // The ladder closes the lost race; the button then counts the wait down.
    Open();
    Close();
    EXPECT_EQ(button->m_txtDuration->text(), Zandu::TimeHelper::FormatDHMs(race->newRoundCountdown, 2)) << "the wait";
}

} // namespace
} // namespace LiveOps::UI
