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
#include "screens/winstreak/WinStreakBuilder.h"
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
        m_player = saves->player.data;
        m_competition = saves->competition.data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        player = saves->player.data.get();
        player->userName = "Me";
        player->stage = 44;
        model = &saves->competition;
        model->LoadWinStreakRace(0);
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
        if (newRace) model->StartNewWinStreakRace();
        for (char c : results) model->AddWinStreakRaceScore(c == 'W');
    }
    /// Opens the ladder through the hub and lets its replay and result run.
    PanelWinStreakRace* Open(float seconds = 25.0f) {
        hub->ShowPanelWinStreakRace("test", false).Forget();
        Frames(6);
        Seconds(seconds);
        return Panel();
    }
    PanelWinStreakRace* Panel() const { return dynamic_cast<PanelWinStreakRace*>(hub->abPanelWinStreakRace.instance()); }
    /// Closes the ladder (and what is over it) as the back key does.
    void Close() {
        if (Zandu::UI::PanelController* top = hub->TopPanel()) top->Back();
        Seconds(3.0f);
    }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
    /// The player's avatar (the pool's first, as the own record is chosen first).
    static AvatarView* Own(const PanelWinStreakRace* panel) { return panel->m_playerAvatars.front().Get(); }
    /// Whether the player's avatar stands on level `level`, on that level's first place.
    static bool OwnStandsOn(const PanelWinStreakRace* panel, int level) {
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
    const Case cases[] = {
        {"", 0, StreakState::Racing, false, false},
        {"WW", 2, StreakState::Racing, false, false},
        {"L", -1, StreakState::Rewarded, true, false},
        {"WWWL", -1, StreakState::Rewarded, true, false},
        {"WWWWWWW", 7, StreakState::Rewarded, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("results ") + c.results);
        race->completedTut = true;
        Play(c.results);
        const int coinsBefore = player->coin;
        PanelWinStreakRace* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Animating());
        EXPECT_EQ(race->processedScore, race->step) << "every step is replayed once";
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
    const std::vector<Data::LeaderboardRecordData> first = panel->SelectedRecords();
    Close();

    // Two more stages while the ladder is away: a win, then the loss.
    Play("WL", false);
    ASSERT_EQ(race->step, 4);
    hub->ShowPanelWinStreakRace("test", false).Forget();
    Frames(8);
    EXPECT_TRUE(OwnStandsOn(panel, 2)) << "the replay starts where the last one ended";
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
    for (const auto& r : standings->list)
        if (!r.IsMyRecord()) ++left[r.Score()];
    std::vector<int> expected;
    while (expected.size() < 9)
        for (auto& [score, count] : left)
            if (count > 0 && expected.size() < 9) expected.push_back(score), --count;
    std::sort(expected.begin(), expected.end(), std::greater<>());
    std::vector<int> scores;
    for (std::size_t i = 1; i < chosen.size(); ++i) scores.push_back(chosen[i].Score());
    EXPECT_EQ(scores, expected) << "in standing order";
}

TEST_F(PanelWinStreakRaceTest, TheTutorialShowsItsPagesInOrderOncePerSave) {
    Play("");
    PanelWinStreakRace* panel = Open(2.0f);
    ASSERT_TRUE(Shown(panel->m_tutorial.Get()));
    for (std::size_t page = 0; page < panel->m_steps.size(); ++page) {
        EXPECT_TRUE(Shown(panel->m_steps[page].Get())) << page;
        panel->m_btnNextTutorial->onClick.Invoke();
        Frames(2);
    }
    EXPECT_FALSE(Shown(panel->m_tutorial.Get()));
    EXPECT_TRUE(panel->CanPop());
    EXPECT_TRUE(race->completedTut);
    Close();
    Open(2.0f);
    EXPECT_FALSE(Shown(panel->m_tutorial.Get())) << "once per save";
}

TEST_F(PanelWinStreakRaceTest, BelowLevel45OnlyTheFrameShows) {
    player->stage = 43;
    race->completedTut = true;
    race->SetState(StreakState::Racing);
    PanelWinStreakRace* panel = Open(2.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->SelectedRecords().empty());
    for (const auto& avatar : panel->m_playerAvatars) EXPECT_FALSE(Shown(avatar->gameObject()));
}

} // namespace
} // namespace LiveOps::UI
