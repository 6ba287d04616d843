/*
 * Runs the pause of a running stage and the quit question, in a full panel and in a plain menu.
 * PanelInGamePause remembers on enabling whether the game was already paused and puts that state
 * back on closing, while PauseMenu simply pauses and resumes. In the full panel OnQuitPress fills
 * the question and sets two step flags, and OnQuitYes uses up one flag per press before it really
 * quits. Both quits take a life when lives are finite and one is left, then raise endStageEvent
 * before closing.
 */
#include "screens/stage/PauseScreens.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/effects/UIEffect.h"
#include "game/core/TimeManager.h"
#include "game/play/Player.h"
#include "game/play/StageManager.h"
#include "screens/stage/StageScreenParts.h"
#include "liveops/models/CompetitionModel.h"
#include "liveops/models/PlayerData.h"
#include "liveops/models/SettingsChangedEvent.h"

namespace Quenza::Gulmora {

namespace {

// Closes a box through its effect (hide, then deactivate), or at once without one.
void CloseBox(const Engine::Ref<Fendrel::Runtime::UI::UIEffect>& effect, const Engine::Ref<Engine::GameObject>& box) {
    // An effect whose object is inactive in the hierarchy is passed over, and the box is hidden
    // directly instead.
    if (Fendrel::Runtime::UI::UIEffect* e = effect.Get(); e && e->gameObject()->activeInHierarchy()) e->Close();
    else SetShown(box, false);
}

} // namespace

void SetGamePaused(bool paused) {
    // Without a TimeManager the request is dropped.
    if (TimeManager* time = TimeManager::instance.Get()) time->pause = paused;
}

// With only the race running, the text names the Grand Prix alone, setProgress stays false and
// shown is true. With neither running, the text is empty and both flags are false.
CompetitionWarning CompetitionWarningFor(bool race, bool winStreakRace) {
    CompetitionWarning w;
    if (race && winStreakRace)
        w.text = "You'll fail your <#FF0000>Volcano Quest</color>!\nand fall behind the <#FF0000>Grand Prix</color>!";
    else if (race)
        w.text = "You'll fall behind the <#FF0000>Grand Prix</color>!";
    else if (winStreakRace)
        w.text = "You'll fail your <#FF0000>Volcano Quest</color>!\n";
    w.setProgress = winStreakRace;
    w.shown = race || winStreakRace;
    return w;
}

// --- in-game pause -----------------------------------------------------------------------------------------

void PanelInGamePause::Start() {
    PanelController::Start();
    // The member pointer lets one lambda wire all three switches. The player data is looked up at
    // each change, not here, so the handler always writes to the model that services returns at
    // that time.
    const auto setting = [this](const Engine::Ref<Zandu::UI::JustToggle>& toggle, bool LiveOps::Data::PlayerData::*field) {
        if (Zandu::UI::JustToggle* t = toggle.Get())
            t->onValueChanged.Add([this, field](bool on) {
                if (LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr) {
                    data->*field = on;
                    // Raised after the write, so a listener that reads the player data finds the
                    // new value.
                    Zandu::EventDispatcher::Raise(LiveOps::Config::SettingsChangedEvent{});
                }
            });
    };
    setting(m_togSfx, &LiveOps::Data::PlayerData::sfxOn);
    setting(m_togMusic, &LiveOps::Data::PlayerData::musicOn);
    setting(m_togVibration, &LiveOps::Data::PlayerData::hapticOn);
    if (m_btnContinue) m_btnContinue->onClick.Add([this] { BtnBack_Pressed(); });
    if (m_btnQuit) m_btnQuit->onClick.Add([this] { OnQuitPress(); });
    if (m_btnStay) m_btnStay->onClick.Add([this] { OnStay(); });
    if (m_btnQuitConfirm) m_btnQuitConfirm->onClick.Add([this] { OnQuitYes(); });
}

void PanelInGamePause::OnEnable() {
    PanelController::OnEnable();
    if (const LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr) {
        // Each switch is drawn as its setting stands, whichever of the panel and the switch woke first.
        const auto show = [](const Engine::Ref<Zandu::UI::JustToggle>& toggle, bool on) {
            if (Zandu::UI::JustToggle* t = toggle.Get()) {
                // Set without notifying: a notification would run the handler from Start, which
                // would write the setting back and raise SettingsChangedEvent each time the panel
                // opens.
                t->SetIsOnWithoutNotify(on);
                t->Refresh();
            }
        };
        show(m_togSfx, data->sfxOn);
        show(m_togMusic, data->musicOn);
        show(m_togVibration, data->hapticOn);
    }
    // The state is recorded only once per hold. If the panel is enabled again before OnUnpause has
    // run, the pause it would read is its own: a stage found running would be recorded as paused
    // and stay frozen after closing.
    if (!m_holdsPause) {
        const TimeManager* time = TimeManager::instance.Get();
        m_pauseFound = time && time->pause;
        m_holdsPause = true;
    }
    SetGamePaused(true);
}

void PanelInGamePause::OpenPauseMenu(Player* hole) {
    player = hole;
    SetShown(pauseBox, true);
    SetShown(quitAskPopup, false);
    const LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr;
    // Quit can be pressed from level 3 on. Without player data it is disabled too.
    if (m_btnQuit) m_btnQuit->SetEnable(data && data->Level() > 2);
}

// Reads the hole handed to OpenPauseMenu first, then the one of the running stage, and gives 0
// when there is neither.
int PanelInGamePause::CollectedCoins() const {
    if (const Player* hole = player.Get()) return hole->coinCollected;
    const StageManager* flow = services ? services->flow.Get() : nullptr;
    const Player* hole = flow ? flow->player.Get() : nullptr;
    return hole ? hole->coinCollected : 0;
}

void PanelInGamePause::OnQuitPress() {
    // The first two levels cannot be quit.
    const LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr;
    if (data == nullptr || data->Level() <= 2) return;
    SetShown(quitAskPopup, true);
    CreateRaceBottomUI();
    const int streak = data->winStreak;
    // Both step flags are set anew on each press of quit, so steps left over from a question that
    // was answered with stay do not carry on.
    m_streakStep = streak > 0;
    SetShown(BoxWinStreak, m_streakStep);
    if (m_streakStep && WinstreakIcon && !winStreakSprites.empty()) {
        // Streak 1 gives index 0, and streak 5 is capped to 3 and gives index 2. With only two
        // sprites in the list that index drops to 1, the last one. The test for a positive streak
        // above keeps the subtraction from going below zero.
        const std::size_t index = static_cast<std::size_t>(std::min(streak, 3) - 1);
        WinstreakIcon->SetSprite(winStreakSprites[std::min(index, winStreakSprites.size() - 1)]);
    }
    const bool infinite = data->liveInfDuration > 0;
    if (stageLife) {
        // The label's parent is switched, so the whole life entry disappears while infinite lives
        // run, not just its number.
        if (Engine::Transform* item = stageLife->transform()->parent()) item->gameObject()->SetActive(!infinite);
        stageLife->SetText("1");
    }
    const std::string coins = std::to_string(CollectedCoins());
    if (stageCoin) stageCoin->SetText(coins);
    if (loseDes)
        loseDes->SetText(infinite ? "You will lose <#FF0000>" + coins + " coins"
                                  : "You will lose <#FF0000>1 life <#000000>and <#FF0000>" + coins + " coins");
    // Past the early return services is known to be set, because data was reached through it.
    const LiveOps::Data::CompetitionModel* competition = services->Competition();
    const LiveOps::Data::CompetitionData* c = competition ? competition->data.get() : nullptr;
    const bool race = c && c->race.round.State() == LiveOps::Data::RaceRoundData::State_::Racing;
    const bool winStreakRace = c && c->winStreakRace.State() == LiveOps::Data::WinStreakRaceData::State_::Racing;
    const CompetitionWarning warning = CompetitionWarningFor(race, winStreakRace);
    if (m_txtCompetitionWarning) m_txtCompetitionWarning->SetText(warning.text);
    // c needs no test here: setProgress is true only when winStreakRace is, and that already
    // required c. A score of 2 with a goal of 5 reads "2/5".
    if (warning.setProgress && m_txtWinStreakRaceProgress)
        m_txtWinStreakRaceProgress->SetText(std::to_string(c->winStreakRace.score) + "/" + std::to_string(c->winStreakRace.goal));
    m_competitionStep = warning.shown;
    // The warning is shown now, together with any streak box, and not when its turn comes.
    // OnQuitYes then closes them one by one.
    SetShown(m_competitionWarning, warning.shown);
    SetShown(m_imgRaceIcon, race);
    SetShown(m_imgWinStreakRaceIcon, winStreakRace);
}

void PanelInGamePause::CreateRaceBottomUI() {
    const LiveOps::Data::CompetitionModel* competition = services ? services->Competition() : nullptr;
    const bool running = competition && competition->data && competition->data->race.round.State() == LiveOps::Data::RaceRoundData::State_::Racing;
    if (!running) {
        SetShown(m_raceBottomUITemp, false);
        return;
    }
    // One strip for every quit question: made on first need, shown again after.
    if (!m_raceBottomUITemp && raceBottomUIFactory) m_raceBottomUITemp = raceBottomUIFactory(transform());
    SetShown(m_raceBottomUITemp, true);
}

// Closes the question and its race strip but leaves the pause itself alone, so the game stays
// frozen until the panel closes.
void PanelInGamePause::OnStay() {
    if (Engine::GameObject* popup = quitAskPopup.Get()) {
        Fendrel::Runtime::UI::UIEffect* effect = popup->GetComponent<Fendrel::Runtime::UI::UIEffect>();
        if (effect) effect->Close();
        else popup->SetActive(false);
    }
    SetShown(m_raceBottomUITemp, false);
}

// With a streak and a running race it takes three presses: the first closes the streak box, the
// second the competition warning, and the third quits. With neither, the first press quits.
void PanelInGamePause::OnQuitYes() {
    if (m_streakStep) {
        // Cleared before returning, so the next press moves on to the following step.
        m_streakStep = false;
        CloseBox(boxWinStreakEffect, BoxWinStreak);
        return;
    }
    if (m_competitionStep) {
        m_competitionStep = false;
        CloseBox(competitionWarningEffect, m_competitionWarning);
        return;
    }
    LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr;
    if (data == nullptr || data->Level() <= 2) return;
    // A quit costs a life, never below none and nothing while infinite lives run.
    if (data->liveInfDuration <= 0 && data->live >= 1) data->AddCurrency(LiveOps::IDs::Currency::c_Live, -1, "quit");
    if (services->CanShowInterstitial(IntertitialPosition::Quit, data->stage)) services->ShowInterstitial("FA_EndStage");
    // Reset before endStageEvent goes out, so its listeners already see the streak as lost.
    data->winStreak = 0;
    // The stage ends: nothing is left to hold paused.
    m_pauseFound = false;
    // Listeners run while the panel is still open and the game still paused; closing comes after.
    if (endStageEvent) endStageEvent->Raise({});
    BtnBack_Pressed();
}

void PanelInGamePause::OnUnpause() {
    // What paused the stage before the panel (a tutorial, a popup) keeps it paused.
    SetGamePaused(m_holdsPause && m_pauseFound);
    // Ends the hold, so the next OnEnable records the pause state afresh.
    m_holdsPause = false;
}

// Time is restored first, whichever way the panel closes. Under a parent panel the base class
// handles going back; otherwise a showing panel hides and one that is not showing is deactivated.
void PanelInGamePause::Back() {
    OnUnpause();
    if (ParentPanel() != nullptr) PanelController::Back();
    else if (Showed()) Hide();
    else gameObject()->SetActive(false);
}

// --- plain pause menu --------------------------------------------------------------------------------------

void PauseMenu::OnEnable() { SetGamePaused(true); }

void PauseMenu::OpenPauseMenu(int pStage) {
    stage = pStage;
    // Activating an inactive menu runs OnEnable, which is what pauses the game.
    gameObject()->SetActive(true);
    // Both boxes are reset, since the menu may have been closed from its quit question.
    SetShown(pauseBox, true);
    SetShown(quitAskPopup, false);
}

// Swaps the pause box for the question, so only one of them shows; OnStay swaps them back.
void PauseMenu::OnQuitPress() {
    SetShown(pauseBox, false);
    SetShown(quitAskPopup, true);
    const bool infinite = services && services->InfiniteLives();
    if (stageLife) {
        if (Engine::Transform* item = stageLife->transform()->parent()) item->gameObject()->SetActive(!infinite);
        stageLife->SetText("1");
    }
    // The coins the stage would lose, as collected so far.
    const StageManager* flow = services ? services->flow.Get() : nullptr;
    const Player* hole = flow ? flow->player.Get() : nullptr;
    if (stageCoin) stageCoin->SetText(std::to_string(hole ? hole->coinCollected : 0));
}

void PauseMenu::OnQuitYes() {
    LiveOps::Data::PlayerData* data = services ? services->Player() : nullptr;
    // A count of 1 goes to 0, and a count of 0 is left as it is. Without player data nothing is
    // charged, but the stage still ends.
    if (data && data->liveInfDuration <= 0 && data->live >= 1) data->AddCurrency(LiveOps::IDs::Currency::c_Live, -1, "quit");
    if (endStageEvent) endStageEvent->Raise({});
    OnUnpause();
}

void PauseMenu::OnStay() {
    SetShown(quitAskPopup, false);
    SetShown(pauseBox, true);
}

// Always resumes; unlike PanelInGamePause it keeps no record of an earlier pause.
void PauseMenu::OnUnpause() {
    SetGamePaused(false);
    if (Fendrel::Runtime::UI::UIEffect* effect = closeEffect.Get()) effect->Close();
    else gameObject()->SetActive(false);
}

} // namespace Quenza::Gulmora
