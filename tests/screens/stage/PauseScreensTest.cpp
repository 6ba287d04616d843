// The pause panel's quit question and the plain pause menu.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/Player.h"
#include "screens/stage/PauseScreens.h"
#include "tests/screens/stage/StageScreensFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using Round = LiveOps::Data::RaceRoundData::State_;
using Streak = LiveOps::Data::WinStreakRaceData::State_;

// Needs no screens, because the warning is worked out from the two flags alone.
TEST(CompetitionWarningTest, TheWarningNamesTheRunningCompetitions) {
    struct Case {
        bool race, streakRace;
        const char* text;
        bool progress;
    };
    // The streak race comes first in the text and ends with a line break, even when nothing
    // follows it. The progress flag follows the streak race alone, so a race on its own gives a
    // warning without progress.
    const Case cases[] = {
        {true, true, "You'll fail your <#FF0000>Volcano Quest</color>!\nand fall behind the <#FF0000>Grand Prix</color>!", true},
        {true, false, "You'll fall behind the <#FF0000>Grand Prix</color>!", false},
        {false, true, "You'll fail your <#FF0000>Volcano Quest</color>!\n", true},
        {false, false, "", false}};
    for (const Case& c : cases) {
        const CompetitionWarning w = CompetitionWarningFor(c.race, c.streakRace);
        EXPECT_EQ(w.text, c.text);
        EXPECT_EQ(w.setProgress, c.progress);
        EXPECT_EQ(w.shown, c.race || c.streakRace);
    }
}

// Adds to the stage screens a hole with 17 collected coins, the number that the quit questions are
// expected to show.
class PauseTest : public StageScreensTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the player loop and builds the screens; the hole
        // is created on that fresh state.
        StageScreensTest::SetUp();
        // A hole that never starts: only its coin count is read.
        Engine::GameObject* go = Engine::GameObject::Create("Hole");
        // Deactivated before the component is added, so that Player does not start up.
        go->SetActive(false);
        hole = go->AddComponent<Player>();
        hole->coinCollected = 17;
    }
    PanelInGamePause& Open() {
        PanelInGamePause& pause = *screens.pause;
        // The order matters: the panel is activated, gets one frame to wire its buttons, and is
        // then opened. Without that frame a press on a button would reach nothing.
        pause.gameObject()->SetActive(true);
        Step(); // its first frame wires the buttons
        pause.OpenPauseMenu(hole);
        return pause;
    }
    Player* hole = nullptr;
};

TEST_F(PauseTest, PausingHoldsGameTimeUntilContinue) {
    PanelInGamePause& pause = Open();
    EXPECT_TRUE(time->pause);
    pause.m_btnContinue->onClick.Invoke();
    EXPECT_FALSE(time->pause);
}

TEST_F(PauseTest, ContinuePutsBackThePauseStateThePanelFound) {
    // A tutorial or a popup had paused the stage: it stays paused behind the panel and after it.
    for (const bool found : {true, false}) {
        time->pause = found;
        PanelInGamePause& pause = Open();
        EXPECT_TRUE(time->pause);
        pause.m_btnContinue->onClick.Invoke();
        // Half a second of frames passes before the check, so a change of the pause state that
        // comes after the press would show too.
        Run(0.5f);
        EXPECT_EQ(time->pause, found);
    }
}

TEST_F(PauseTest, TheFirstTwoLevelsCannotBeQuit) {
    // The stage number counts from 0, so 1 is the last level that cannot be quit and 2 is the
    // first that can.
    player.data->stage = 1; // level 2
    PanelInGamePause& pause = Open();
    EXPECT_FALSE(pause.m_btnQuit->Enabled());
    // Called directly to show that the method refuses as well, not just the disabled button.
    pause.OnQuitPress();
    EXPECT_FALSE(pause.quitAskPopup->activeSelf());
    player.data->stage = 2;
    Open();
    EXPECT_TRUE(pause.m_btnQuit->Enabled());
}

TEST_F(PauseTest, TheQuitQuestionShowsTheRealCoinsAndOmitsTheLifeDuringInfiniteLives) {
    PanelInGamePause& pause = Open();
    pause.OnQuitPress();
    EXPECT_TRUE(pause.quitAskPopup->activeSelf());
    EXPECT_EQ(pause.stageCoin->text(), "17");
    EXPECT_EQ(pause.loseDes->text(), "You will lose <#FF0000>1 life <#000000>and <#FF0000>17 coins");
    EXPECT_TRUE(pause.stageLife->transform()->parent()->gameObject()->activeSelf());

    player.data->liveInfDuration = 300;
    // Asking again while the question is open works its text out anew, so the change to infinite
    // lives shows without reopening the panel.
    pause.OnQuitPress();
    EXPECT_EQ(pause.loseDes->text(), "You will lose <#FF0000>17 coins");
    EXPECT_FALSE(pause.stageLife->transform()->parent()->gameObject()->activeSelf());
    pause.OnQuitYes();
    EXPECT_EQ(player.data->live, 5) << "no life during infinite lives";
}

TEST_F(PauseTest, EachWarningTakesAPressAndTheQuitEndsTheStageOnceAndResetsTheStreak) {
    struct Case {
        bool race, streakRace;
        int streak, presses;
    };
    // One press confirms the quit, plus one if a competition runs and one if there is a streak.
    // Both competitions share a single warning: {true, true, 2} takes 1 + 1 + 1 = 3 presses and
    // {false, true, 0} takes 2.
    const Case cases[] = {{true, true, 2, 3}, {true, false, 2, 3}, {false, true, 0, 2}, {false, false, 0, 1}};
    for (const Case& c : cases) {
        int ended = 0;
        const int token = screens.pause->endStageEvent->AddListener([&](const Sdk::Channels::NoParam&) { ++ended; });
        // Just Racing counts as running; Rewarded and None stand for a competition that gives no
        // warning.
        competition.data->race.round.SetState(c.race ? Round::Racing : Round::Rewarded);
        competition.data->winStreakRace.SetState(c.streakRace ? Streak::Racing : Streak::None);
        competition.data->winStreakRace.score = 4;
        competition.data->winStreakRace.goal = 7;
        player.data->winStreak = c.streak;
        // Set back for each case, because every quit takes one life and the check below expects 4.
        player.data->live = 5;
        PanelInGamePause& pause = Open();
        pause.OnQuitPress();
        if (c.streakRace) {
            EXPECT_EQ(pause.m_txtWinStreakRaceProgress->text(), "4/7");
        }
        int presses = 0;
        // The limit of 5 lets a panel that does not end the stage fail the press count instead of
        // looping forever.
        while (ended == 0 && presses < 5) {
            pause.m_btnQuitConfirm->onClick.Invoke();
            ++presses;
        }
        EXPECT_EQ(presses, c.presses) << c.race << c.streakRace << c.streak;
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(player.data->winStreak, 0);
        EXPECT_EQ(player.data->live, 4);
        EXPECT_FALSE(time->pause);
        // The listener refers to this pass's local counter and has to go before that counter does.
        screens.pause->endStageEvent->RemoveListener(token);
    }
}

TEST_F(PauseTest, AStreakOfFiveShowsTheThirdSpriteAndTheRaceStripIsMadeOnce) {
    int made = 0;
    // Replaced before the first question, as the strip is made on demand. The panel keeps the
    // object it gets: staying hides it and asking again shows the same one.
    screens.pause->raceBottomUIFactory = [&](Engine::Transform* parent) {
        ++made;
        return Engine::GameObject::Create("Race strip", parent);
    };
    player.data->winStreak = 5;
    competition.data->race.round.SetState(Round::Racing);
    PanelInGamePause& pause = Open();
    pause.OnQuitPress();
    EXPECT_EQ(pause.WinstreakIcon->sprite(), pause.winStreakSprites[2]);
    EXPECT_TRUE(pause.m_imgRaceIcon->activeSelf());
    EXPECT_TRUE(pause.m_raceBottomUITemp->activeSelf());
    pause.OnStay();
    EXPECT_FALSE(pause.m_raceBottomUITemp->activeSelf());
    pause.OnQuitPress();
    EXPECT_EQ(made, 1) << "one strip for every question";
    EXPECT_TRUE(pause.m_raceBottomUITemp->activeSelf());

    // Once the race is over the existing strip is hidden rather than shown from the earlier
    // question, and the warning text is emptied too.
    competition.data->race.round.SetState(Round::None);
    pause.OnQuitPress();
    EXPECT_FALSE(pause.m_raceBottomUITemp->activeSelf());
    EXPECT_FALSE(pause.m_competitionWarning->activeSelf());
    EXPECT_EQ(pause.m_txtCompetitionWarning->text(), "");
}

TEST_F(PauseTest, ThePlainMenuQuitsWithoutWarningsAndKeepsTheStreak) {
    PauseMenu& menu = *screens.pauseMenu;
    int ended = 0;
    menu.endStageEvent->AddListener([&](const Sdk::Channels::NoParam&) { ++ended; });
    player.data->winStreak = 3;
    menu.OpenPauseMenu(10);
    EXPECT_TRUE(time->pause);
    menu.OnQuitPress();
    EXPECT_FALSE(menu.pauseBox->activeSelf());
    // The coins come from the flow's player and not from the number passed on opening: without a
    // player it reads 0, and with the hole 17.
    EXPECT_EQ(menu.stageCoin->text(), "0") << "no hole in play";
    flow->player = hole;
    menu.OnQuitPress();
    EXPECT_EQ(menu.stageCoin->text(), "17") << "the coins the hole has collected";
    menu.OnStay();
    EXPECT_TRUE(menu.pauseBox->activeSelf());
    menu.OnQuitPress();
    menu.OnQuitYes();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player.data->live, 4);
    // Unlike the pause panel, this menu costs a life but leaves the streak of 3 alone.
    EXPECT_EQ(player.data->winStreak, 3);
    EXPECT_FALSE(time->pause);
    // The fixture refuses interstitials unless a test allows them, so quitting must not show one.
    EXPECT_TRUE(interstitials.empty());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
