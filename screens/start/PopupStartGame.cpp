/*
 * Shows the player's next stage and turns a press on play into a stage request. OnEnable refreshes
 * the title, the hardness look, the streak display and the bottom strips from the player record. A
 * press checks the lives, closes the popup and starts a coroutine on a scene object, which builds
 * the request one step later and raises it on the load channel. BuildRequest reads the catalogue,
 * the power-up buttons and the custom level field, and adds special spawns by progress. The
 * player, quest and competition models can be supplied; otherwise shared ones are used.
 */
#include "screens/start/PopupStartGame.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/utilities/Debug.h"
#include "game/play/StageManager.h"
#include "game/progress/DataManager.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora {

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

} // namespace

// Lists the copied members by hand. The listener flag, the built strips and the log flag are left
// out, because they belong to one instance: a clone has to register its own listeners and build
// its own strips. A new member that a clone needs must be added here.
PopupStartGame::PopupStartGame(const PopupStartGame& other)
    : Engine::Cloneable<PopupStartGame, Zandu::UI::PanelController>(other), m_imgPopup(other.m_imgPopup),
      m_btnPlay(other.m_btnPlay), onLoadStage(other.onLoadStage), powerUpBtnList(other.powerUpBtnList),
      m_txtStage(other.m_txtStage), winStreakBox(other.winStreakBox), m_winStreakCount(other.m_winStreakCount),
      doneChecks(other.doneChecks), m_btnCustomLevel(other.m_btnCustomLevel),
      m_inputCustomLevel(other.m_inputCustomLevel), m_btnWinStreakInfo(other.m_btnWinStreakInfo),
      m_winStreakInfo(other.m_winStreakInfo), m_sptNormalMode(other.m_sptNormalMode),
      m_sptHardMode(other.m_sptHardMode), m_sptSuperHardMode(other.m_sptSuperHardMode),
      m_lblNormalMode(other.m_lblNormalMode), m_lblHardMode(other.m_lblHardMode),
      m_lblSuperHardMode(other.m_lblSuperHardMode), m_bgPopupHard(other.m_bgPopupHard),
      m_bgPopupSuperHard(other.m_bgPopupSuperHard), m_abRaceBottomUI(other.m_abRaceBottomUI),
      m_weeklyContestBottomUI(other.m_weeklyContestBottomUI), weeklyContestShown(other.weeklyContestShown),
      database(other.database), swapMap(other.swapMap), playerModel(other.playerModel),
      questModel(other.questModel), competitionModel(other.competitionModel),
      showPopupRefillLive(other.showPopupRefillLive) {}

// Passes the copied object references through the remap, so that a clone can point at its own
// children instead of the source's. A new Ref member needs a line here as well as in the copy
// constructor; sprites and callbacks are shared and need none.
void PopupStartGame::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_imgPopup);
    remap(m_btnPlay);
    for (auto& b : powerUpBtnList) remap(b);
    remap(m_txtStage);
    remap(winStreakBox);
    remap(m_winStreakCount);
    for (auto& d : doneChecks) remap(d);
    remap(m_btnCustomLevel);
    remap(m_inputCustomLevel);
    remap(m_btnWinStreakInfo);
    remap(m_winStreakInfo);
    remap(m_lblNormalMode);
    remap(m_lblHardMode);
    remap(m_lblSuperHardMode);
    remap(m_bgPopupHard);
    remap(m_bgPopupSuperHard);
}

void PopupStartGame::Start() {
    PanelController::Start();
    // Guards against a second registration, with which one press on play would run the handler
    // twice.
    if (m_listening) return;
    m_listening = true;
    if (m_btnPlay) m_btnPlay->onClick.Add([this] { BtnPlay_Pressed(); });
    if (m_btnWinStreakInfo) m_btnWinStreakInfo->onClick.Add([this] { ShowWinStreakInfo(); });
    if (m_btnCustomLevel) m_btnCustomLevel->onMultiTap.Add([this] { ShowCustomLevelInput(); });
}

void PopupStartGame::OnEnable() {
    PanelController::OnEnable();
    Refresh();
}

// Closes the open streak bubble on a press outside its rectangle; a press inside leaves it open.
void PopupStartGame::Update() {
    Engine::RectTransform* bubble = m_winStreakInfo.Get();
    if (!bubble || !bubble->gameObject()->activeSelf() || !Engine::Input::GetMouseButtonDown(0)) return;
    const Engine::Vector3 pointer = Engine::Input::mousePosition();
    if (!Engine::RectTransformUtility::RectangleContainsScreenPoint(bubble, {pointer.x, pointer.y}))
        bubble->gameObject()->SetActive(false);
}

void PopupStartGame::ShowWinStreakInfo() {
    if (m_winStreakInfo) m_winStreakInfo->gameObject()->SetActive(true);
}

void PopupStartGame::ShowCustomLevelInput() {
    if (m_inputCustomLevel) m_inputCustomLevel->gameObject()->SetActive(true);
}

// Finds the level database by priority: the one set on the popup, then the data manager's, then
// the shared one.
std::shared_ptr<Database> PopupStartGame::Catalogue() const {
    if (database) return database;
    if (DataManager* manager = DataManager::Instance(); manager && manager->database) return manager->database;
    return Database::Shared();
}

void PopupStartGame::BtnPlay_Pressed() {
    const auto& data = ButtonPlayerModel(playerModel).data;
    // Decided before the popup closes. Unlimited time is enough by itself: 0 lives with a positive
    // liveInfDuration can play.
    const bool canPlay = data && (data->live > 0 || data->liveInfDuration > 0);
    Back();
    if (canPlay) {
        StartGame();
    } else if (showPopupRefillLive) {
        showPopupRefillLive();
    } else {
        Engine::Log::Error("Start popup: no lives and no refill popup to open");
    }
}

// Runs on the scene's timer object, because the popup has just been sent back and may no longer be
// active to run a coroutine.
void PopupStartGame::StartGame() {
    Zandu::TimerEventsInScene::Instance()->StartCoroutine(IE_StartGame(Engine::Ref<PopupStartGame>(this)));
}

// Takes a Ref instead of using `this`, since the popup can be gone by the time the wait ends; in
// that case nothing is loaded.
Engine::IEnumerator PopupStartGame::IE_StartGame(Engine::Ref<PopupStartGame> popup) {
    co_yield nullptr;
    PopupStartGame* self = popup.Get();
    if (!self) co_return;
    std::shared_ptr<LoadStageParameter> request = self->BuildRequest();
    if (!request) co_return;
    if (self->onLoadStage) self->onLoadStage->Raise(request);
    else Engine::Log::Error("Start popup: no stage request channel");
    // Checked after the raise, so a request without a definition still reaches the flow but does
    // not count as a play.
    if (!request->levelDefinition) co_return; // refused: no play to count
    if (const auto& data = ButtonPlayerModel(self->playerModel).data) data->countPlays += 1;
}

// Builds the request for the saved stage. Null means there is no player record or no catalogue at
// all; a request without a definition means the catalogue or the level could not be used. Callers
// have to tell the two apart.
std::shared_ptr<LoadStageParameter> PopupStartGame::BuildRequest() const {
    const auto& data = ButtonPlayerModel(playerModel).data;
    if (!data) {
        Engine::Log::Error("Start game: no player record");
        return nullptr;
    }
    const std::shared_ptr<Database> catalogue = Catalogue();
    const int stage = data->stage;
    // A stage that cannot be read still goes to the flow, without a definition: the flow ends it failed at
    // once with the reader's reason, rather than leave the player on a popup that does nothing.
    auto unreadable = [stage] {
        auto refused = std::make_shared<LoadStageParameter>();
        refused->stageIndex = stage;
        return refused;
    };
    // The catalogue must hold more than kLoopStart levels, or there would be none to loop over
    // once the stages run past its end.
    if (!catalogue || !catalogue->loadError.empty() || catalogue->allLevels.size() <= static_cast<std::size_t>(kLoopStart)) {
        Engine::Log::Error("Start game: the stage catalogue is refused" +
                           (catalogue && !catalogue->loadError.empty() ? ": " + catalogue->loadError : std::string()));
        return catalogue ? unreadable() : nullptr;
    }
    const int index = StageManager::CalculateLoopedLevel(stage, static_cast<int>(catalogue->allLevels.size()), kLoopStart);
    const std::shared_ptr<LevelDefinition> level = catalogue->allLevels[static_cast<std::size_t>(index)];
    if (!level) {
        Engine::Log::Error("Start game: level " + std::to_string(index) + " of stage " + std::to_string(stage) +
                           " cannot be read: " + catalogue->LevelError(stage));
        return unreadable();
    }

    auto request = std::make_shared<LoadStageParameter>();
    // The request keeps the player's own stage number, while the definition comes from the looped
    // index. Past the end of the catalogue the two differ.
    request->stageIndex = stage;
    request->levelDefinition = level;
    request->GenerateSwapDictionary(swapMap, level->ItemList, level->RecipeListOriginal());
    // Each button becomes a callback to be run later. It holds a Ref, so a button that has gone by
    // then is skipped.
    for (const Engine::Ref<PowerUpBtn>& button : powerUpBtnList)
        request->powerUpBtnList.push_back([button] {
            if (PowerUpBtn* b = button.Get()) b->ActivatePowerUp();
        });
    // Text in the developer field marks the request as custom: it skips the extras below, and the
    // intro calls it "Custom Level".
    request->customLoadParameter = m_inputCustomLevel ? m_inputCustomLevel->text() : std::string();
    request->specialSpawns.clear();

    // Coin levels and custom loads get neither the special spawns nor the power-ups of the win
    // streak.
    if (request->customLoadParameter.empty() && !level->isCoinLevel) {
        if (data->Level() > 11) {
            const LiveOps::Data::QuestsModel& quest = questModel ? *questModel : LiveOps::Data::SaveDataCollection::Instance()->quest;
            SpecialEdibleSpawn items;
            items.collectionDatabaseIndex = quest.data ? quest.data->collection.itemIdx : 0;
            items.spawnCount = Engine::Random::Range(4, 7);
            request->specialSpawns.push_back(items);
        }
        // Stage indices start at 0, so coins first appear at index 15, which the popup titles
        // "Level 16".
        if (stage > 14) {
            SpecialEdibleSpawn coins;
            coins.edibleID = "Coin";
            coins.spawnCount = Engine::Random::Range(5, 8);
            request->specialSpawns.push_back(coins);
        }
        const std::vector<BombTierConfig> tiers{{3, 100.0f}};
        // Drawn whatever the stage, so the random sequence does not depend on it.
        const int bombs = Engine::Random::Range(3, 5);
        // First true at index 25, titled "Level 26". On earlier stages the drawn count is dropped.
        if (stage > 24) {
            SpecialEdibleSpawn bomb;
            bomb.edibleID = "Bomb";
            bomb.bombTierConfigs = tiers;
            bomb.spawnCount = bombs;
            bomb.coverAreaPercent = 1.0f;
            request->specialSpawns.push_back(bomb);
        }
        // A streak of 5 gives 3 power-ups at index 19 but 0 at index 18, where the streak is still
        // locked.
        request->powerSpawnUpCount = std::min(data->winStreak, 3);
        if (stage < 19) request->powerSpawnUpCount = 0;
    }
    return request;
}

// Redraws the popup from the player record. Without a record it returns at once and the popup
// keeps what it showed before.
void PopupStartGame::Refresh() {
    const auto& data = ButtonPlayerModel(playerModel).data;
    if (!data) return;
    const int stage = data->stage;
    const int streak = data->winStreak;
    if (m_txtStage) m_txtStage->SetText("Level " + std::to_string(stage + 1));

    // Stays normal when the catalogue is empty or the level cannot be read, so the popup still has
    // a look to show.
    LevelHardness type = LevelHardness::Normal;
    const std::shared_ptr<Database> catalogue = Catalogue();
    if (catalogue && !catalogue->allLevels.empty()) {
        const int index = StageManager::CalculateLoopedLevel(stage, static_cast<int>(catalogue->allLevels.size()), kLoopStart);
        if (const auto& level = catalogue->allLevels[static_cast<std::size_t>(index)]) type = level->Type;
    }
    const bool hard = type == LevelHardness::Hard;
    const bool superHard = type == LevelHardness::ExtraHard;
    if (m_imgPopup) m_imgPopup->SetSprite(superHard ? m_sptSuperHardMode : hard ? m_sptHardMode : m_sptNormalMode);
    // Both the shown and the hidden parts are set each time, so the look of an earlier, harder
    // stage does not remain.
    SetShown(m_lblNormalMode, !hard && !superHard);
    SetShown(m_lblHardMode, hard);
    SetShown(m_bgPopupHard, hard);
    SetShown(m_lblSuperHardMode, superHard);
    SetShown(m_bgPopupSuperHard, superHard);

    if (winStreakBox) winStreakBox->gameObject()->SetActive(true);
    // A streak of 2 ticks the checks at 0 and 1; a streak longer than the list ticks them all.
    for (std::size_t i = 0; i < doneChecks.size(); ++i) SetShown(doneChecks[i], static_cast<int>(i) < streak);
    // Up to index 9 the box gets -1, its state without a tier. From index 10 a streak of 5 is
    // capped to tier 3, the highest the box knows.
    if (winStreakBox) winStreakBox->InitData(stage <= 9 ? -1 : std::min(streak, 3));
    if (m_winStreakCount) {
        // Index 18 is titled "Level 19" and still locked; index 19 is "Level 20", as the text
        // says.
        if (stage < 19) m_winStreakCount->SetText("Unlock at level " + std::to_string(20));
        else if (streak < 4) m_winStreakCount->SetText(std::to_string(streak) + "/3");
        else m_winStreakCount->SetText("3/3");
    }
    RefreshStrips();
}

// Shows one bottom strip at most, and the race goes before the weekly contest. A strip is built
// under the popup the first time it is needed, then kept and merely shown or hidden, so repeated
// refreshes do not stack copies.
void PopupStartGame::RefreshStrips() {
    const LiveOps::Data::CompetitionModel& competition =
        competitionModel ? *competitionModel : LiveOps::Data::SaveDataCollection::Instance()->competition;
    const bool racing = competition.CanJoinRacing(0);
    // Logged once per popup, as this runs again at each refresh.
    if (!m_abRaceBottomUI || !m_weeklyContestBottomUI) {
        if (!m_stripsAbsentLogged) Zandu::Debug::Log("Start popup: the race and weekly contest strips are not built; skipped");
        m_stripsAbsentLogged = true;
    }
    if (racing) {
        if (!m_raceBottomUITemp && m_abRaceBottomUI) m_raceBottomUITemp = m_abRaceBottomUI(transform());
        // A strip hidden while racing was closed comes back with the next round; the weekly one leaves its place.
        SetShown(m_raceBottomUITemp, true);
        SetShown(m_weeklyContestTemp, false);
        return;
    }
    // Racing is closed, so a strip built in an earlier round is hidden before the weekly one is
    // considered.
    SetShown(m_raceBottomUITemp, false);
    const bool weekly = weeklyContestShown && weeklyContestShown();
    // With no contest on and no strip built there is nothing to hide. A strip that exists goes on
    // to the last line, which hides it.
    if (!weekly && !m_weeklyContestTemp) return;
    if (!m_weeklyContestTemp && m_weeklyContestBottomUI) m_weeklyContestTemp = m_weeklyContestBottomUI(transform());
    SetShown(m_weeklyContestTemp, weekly);
}

} // namespace Quenza::Gulmora
