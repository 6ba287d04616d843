#include "game/play/StageManager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/utilities/Debug.h"
#include "engine/platform/FileReader.h"
#include "engine/input/Input.h"
#include "game/play/Boosters.h"
#include "game/play/DeveloperKeys.h"
#include "game/play/Edible.h"
#include "game/play/InputManager.h"
#include "game/play/MissionManager.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageLoader.h"
#include "game/play/StagePlayState.h"
#include "services/ads/AdsProvider.h"
#include "services/analytics/TrackerManager.h"

namespace Quenza::Gulmora {

namespace {

void SetInputDisabled(bool disabled) {
    if (InputManager* input = InputManager::instance.Get()) input->disableInput = disabled;
}

/// The flow's answers to its stage's objects, through a reference that reads null once the flow is gone.
class FlowPlayState final : public StagePlayState {
public:
    explicit FlowPlayState(StageManager* flow) : m_flow(flow) {}
    bool IsLevelPlaying() const override {
        const StageManager* flow = m_flow.Get();
        return flow != nullptr && flow->levelPlaying;
    }
    void SetTimerPaused(bool paused) override {
        if (StageManager* flow = m_flow.Get()) flow->PauseTimer = paused;
    }

private:
    Engine::Ref<StageManager> m_flow;
};

} // namespace

void StageManager::Start() {
    if (!database) database = Database::Shared();
    m_missionToken = onMissionSetComplete->AddListener([this](const Sdk::Channels::NoParam&) { OnMissionSetComplete(); });
    SetInputDisabled(true);
    if (StageLoader* loader = stageLoader.Get()) loader->playState = PlayState();
    if (StageLoader* loader = stageLoader.Get())
        loader->onStageLoaded = [this](const std::vector<RecipeItem>& missions, Stage* stage, Player* hole) {
            OnStageLoaded(missions, stage, hole);
        };
}

#if GULMORA_DEVELOPER
void StageManager::Update() {
    if (!DeveloperKeys::Enabled()) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) OnMissionSetComplete();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Backspace))
        m_settleCor = StartCoroutine(IE_WaitForAllEdiblesToFallBeforeLosing(LoseReason::Exploded));
    if (Engine::Input::GetKeyDown(Engine::KeyCode::LeftShift)) stageTimer->SetValue(5);
}
#endif

void StageManager::OnDestroy() {
    Unhook();
    UnhookStage();
}

const std::shared_ptr<StagePlayState>& StageManager::PlayState() {
    if (!m_playState) m_playState = std::make_shared<FlowPlayState>(this);
    return m_playState;
}

void StageManager::LoadStage(std::shared_ptr<LoadStageParameter> request) {
    loadStageParameter = std::move(request);
    ProcessLoadLevel();
}

void StageManager::ProcessLoadLevel() {
    if (levelPlaying) {
        CleanUpStage();
        reviveCount = 0;
    }
    if (!loadStageParameter) return;
    // A failure of the previous load must not end this one's loading screen.
    if (StageLoader* loader = stageLoader.Get()) {
        loader->failed = false;
        loader->lastError.clear();
    }
    if (onLoadStarted) onLoadStarted(loadStageParameter);
    const std::string custom = loadStageParameter->customLoadParameter;
    if (custom.empty()) {
        CallLoadLevel(loadStageParameter->stageIndex);
        return;
    }
    // A stage number reads as the runtime's integer parse does: white space around it and one sign allowed.
    if (auto number = Engine::NumberFormat::ParseInt32(custom)) {
        CallLoadLevel(*number);
        return;
    }
    const bool isPath = custom.find(".json") != std::string::npos;
    enterGameplay->Raise(nullptr);
    loadStageParameter->levelDefinition = database ? database->customLevelDefinition : nullptr;
    if (isPath) {
        std::string reason;
        std::optional<std::string> text = Engine::FileReader::ReadText(custom, &reason);
        if (!text) {
            Engine::Log::Error("Custom level file '" + Engine::Log::Escape(custom) + "' cannot be read; no stage is built");
            if (StageLoader* loader = stageLoader.Get()) loader->Fail("custom level file '" + custom + "' cannot be read");
            return;
        }
        loadStageParameter->customLoadParameter = std::move(*text);
    }
    if (StageLoader* loader = stageLoader.Get()) loader->LoadLevel(loadStageParameter);
}

int StageManager::CalculateLoopedLevel(int stage, int allLevelsCount, int startLoopIndex) {
    if (stage < 0) {
        Engine::Log::Error("Stage index " + std::to_string(stage) + " is negative; level 0 is played");
        return 0;
    }
    if (stage < allLevelsCount) return stage;
    const int start = std::max(startLoopIndex, 20);
    if (allLevelsCount <= start) {
        Engine::Log::Error("Stage " + std::to_string(stage) + " is past a list of " + std::to_string(allLevelsCount) +
                           " levels that cannot loop from " + std::to_string(start) + "; level 0 is played");
        return 0;
    }
    return start + (stage - allLevelsCount) % (allLevelsCount - start);
}

void StageManager::CallLoadLevel(int stage) {
    enterGameplay->Raise(nullptr);
    const int n = database ? static_cast<int>(database->allLevels.size()) : 0;
    if (stage >= n) {
        const int looped = database ? database->LoopedIndex(stage) : -1;
        if (looped < 0) {
            Engine::Log::Error("Stage " + std::to_string(stage) + " has no level: the catalogue holds " +
                               std::to_string(n) + " levels and loops only past 20");
        } else {
            loadStageParameter->levelDefinition = database->allLevels[static_cast<std::size_t>(looped)];
            Engine::Log::Info("Looped Stage: " + std::to_string(stage) + " -> " + std::to_string(looped));
        }
    }
    StageLoader* loader = stageLoader.Get();
    if (loader == nullptr) return;
    // A stage whose definition (or whole catalogue) the reader refused fails at once, with the reader's reason.
    if (!loadStageParameter->levelDefinition && database) {
        const std::string refused = database->LevelError(stage);
        if (!refused.empty()) {
            loader->Fail(refused);
            return;
        }
    }
    loader->LoadLevel(loadStageParameter);
}

void StageManager::OnStageLoaded(const std::vector<RecipeItem>& missions, Stage* stage, Player* hole) {
    player = hole;
    const bool missing = !loadStageParameter || !loadStageParameter->levelDefinition;
    // A developer's line: players' runs do not print it.
    Zandu::Debug::Log(missing ? "Stage loaded without a level definition" : "Stage loaded with its level definition");
    const auto level = loadStageParameter ? loadStageParameter->levelDefinition : nullptr;
    if (hole) {
        // A new hole starts with the collection counters hidden.
        gameplayUI.coinCollectionGameplayUI.UpdateCollectionProgress({}, 0);
        gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress({}, 0);
        hole->InjectInitData(PlayState(), level, stage);
        // The freezes switch the countdown's frost through the flow's channel unless built with one.
        if (auto* freeze = hole->GetComponent<FreezeBooster>(); freeze && !freeze->showEffect) freeze->showEffect = showFreezeEffect;
        if (auto* freeze = hole->GetComponent<FreezePowerUp>(); freeze && !freeze->showEffect) freeze->showEffect = showFreezeEffect;
    }
    if (level && !level->isCoinLevel && missionManager) missionManager->LoadMission(missions);
    stageTimer->SetValue(level ? level->GetDurationInSeconds(IsIAA()) : 0);
    currentLevel = stage;
    PauseTimer = false;
    completeloadStage->Raise(loadStageParameter);
    Unhook();
    if (hole) {
        // Hooked once per hole: a retry builds a new hole, and the old hooks went with the old one.
        m_hooked = hole;
        m_explodedToken = hole->onExploded.AddListener([this](const Sdk::Channels::NoParam&) { OnPlayerDie(); });
        m_boosterToken = hole->boosterActivated.AddListener([this](const int&) { isBoosterUsed = true; });
        m_powerUpToken = hole->powerUpActivated.AddListener([this](const int&) { isBoosterUsed = true; });
        // The HUD's counters follow what the hole reports; the hole never writes them itself.
        m_coinToken = hole->coinCollectedChanged.AddListener([this](const CollectedCount& c) {
            Player* mouth = m_hooked.Get();
            gameplayUI.coinCollectionGameplayUI.UpdateCollectionProgress(c.icon, c.count, mouth ? mouth->transform() : nullptr);
        });
        m_specialToken = hole->specialItemCollectedChanged.AddListener([this](const CollectedCount& c) {
            Player* mouth = m_hooked.Get();
            gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress(c.icon, c.count, mouth ? mouth->transform() : nullptr);
        });
        m_missionsDoneToken = hole->missionsCompleted.AddListener([this](const Sdk::Channels::NoParam&) { OnHoleMissionsDone(); });
    }
    HookStage(stage);
    // Hooked once per load; `Unhook` above removed the previous load's hook, so a retry does not add a second.
    m_rewardedToken = Zandu::Service::AdsProvider::Instance().onRewardedShowed.Add([this] { isAdsWatched = true; });
    completeStageParameter = nullptr;
}

void StageManager::Unhook() {
    if (Player* old = m_hooked.Get()) {
        old->onExploded.RemoveListener(m_explodedToken);
        old->boosterActivated.RemoveListener(m_boosterToken);
        old->powerUpActivated.RemoveListener(m_powerUpToken);
        old->coinCollectedChanged.RemoveListener(m_coinToken);
        old->specialItemCollectedChanged.RemoveListener(m_specialToken);
        old->missionsCompleted.RemoveListener(m_missionsDoneToken);
    }
    m_hooked.Reset();
    if (m_rewardedToken != 0) Zandu::Service::AdsProvider::Instance().onRewardedShowed.Remove(m_rewardedToken);
    m_rewardedToken = 0;
}

void StageManager::HookStage(Stage* stage) {
    UnhookStage();
    if (stage == nullptr) return;
    // Kept until the next stage loads: the stage reports its clean-up after the hole is gone.
    m_hookedStage = stage;
    m_bonusToken = stage->winStreakBonusShown.AddListener([this](const int& pairs) {
        gameplayUI.winStreakBonusVisualShown = pairs != 0;
        // Only tiers 1 to 3 have art; another count keeps the art shown last.
        if (pairs >= 1 && pairs <= 3) gameplayUI.winStreakBonusTier = pairs;
        gameplayUI.winStreakBonusChanged.Raise(pairs);
    });
    m_cleanedToken = stage->stageCleaned.AddListener([this](const Sdk::Channels::NoParam&) {
        gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress({}, 0);
        gameplayUI.coinCollectionGameplayUI.UpdateCollectionProgress({}, 0);
    });
}

void StageManager::UnhookStage() {
    if (Stage* old = m_hookedStage.Get()) {
        old->winStreakBonusShown.RemoveListener(m_bonusToken);
        old->stageCleaned.RemoveListener(m_cleanedToken);
    }
    m_hookedStage.Reset();
}

void StageManager::StartStage() {
    if (loadStageParameter && TrackerManager::instance) TrackerManager::instance->TrackLoadLevel(loadStageParameter->stageIndex);
    timeElapsed = 0;
    levelPlaying = true;
    SetInputDisabled(false);
    decreaseTimerCor = StartCoroutine(IE_DecreaseStageTimer());
    if (Player* hole = player.Get()) hole->OnLevelPlay();
    m_powerUpCor = StartCoroutine(IE_ActivateLoadStagePowerUp());
    const int tutorial = loadStageParameter && loadStageParameter->levelDefinition
                             ? loadStageParameter->levelDefinition->boosterTutorialIndex
                             : -1;
    m_tutorialCor = StartCoroutine(IE_TriggerTutorial(tutorial));
}

Engine::IEnumerator StageManager::IE_DecreaseStageTimer() {
    while (levelPlaying) {
        co_yield Engine::WaitForSeconds(1.0f);
        if (stageTimer->Value() > 0 && !PauseTimer) {
            stageTimer->SetValue(stageTimer->Value() - 1);
            ++timeElapsed;
            // A coin stage has no missions: its time-out is its win.
            if (stageTimer->Value() == 0) {
                const auto level = loadStageParameter ? loadStageParameter->levelDefinition : nullptr;
                if (level && level->isCoinLevel) OnMissionSetComplete();
                else m_settleCor = StartCoroutine(IE_WaitForAllEdiblesToFallBeforeLosing(LoseReason::TimeOut));
            }
        }
    }
}

Engine::IEnumerator StageManager::IE_ActivateLoadStagePowerUp() {
    // The chosen power-ups fire 0.2 s into play, once the hole's triggers are on.
    co_yield Engine::WaitForSeconds(0.2f);
    if (!loadStageParameter) co_return;
    const auto buttons = loadStageParameter->powerUpBtnList;
    for (const auto& activate : buttons)
        if (activate) activate();
}

Engine::IEnumerator StageManager::IE_TriggerTutorial(int boosterId) {
    co_yield Engine::WaitForSeconds(0.5f);
    triggerTutorial->Raise(boosterId);
}

void StageManager::StopRoutines() {
    // Stops the countdown, power-up, tutorial and settle routines, and nothing else of this object.
    for (Engine::Coroutine* c : {&decreaseTimerCor, &m_powerUpCor, &m_tutorialCor, &m_settleCor}) {
        if (*c) StopCoroutine(*c);
        *c = {};
    }
}

std::shared_ptr<CompleteStageParameter> StageManager::BuildRecord(bool win, LoseReason reason) {
    auto record = std::make_shared<CompleteStageParameter>();
    Player* hole = player.Get();
    record->isWin = win;
    record->timeLeft = stageTimer;
    record->health = 1;
    record->coinCollected = hole ? hole->coinCollected : 0;
    record->stage = loadStageParameter ? loadStageParameter->stageIndex : 0;
    record->levelDefinition = loadStageParameter ? loadStageParameter->levelDefinition : nullptr;
    record->boosterUsed = isBoosterUsed;
    record->rewardAdsWatched = isAdsWatched;
    record->loseReason = reason;
    record->realStagePlayTime = timeElapsed;
    record->loadStageParameter = loadStageParameter;
    if (win) {
        record->eatenItemsCount = hole ? static_cast<int>(hole->eatenEdiblesList.size()) : 0;
        record->reviveCount = reviveCount;
        record->specialItemCount = hole ? hole->specialItemCollected : 0;
        std::vector<std::string> distinct;
        if (hole)
            for (const auto& id : hole->eatenEdibleHashset)
                if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
        record->ediblesEatenThisStage = std::move(distinct);
    }
    return record;
}

void StageManager::OnMissionSetComplete() {
    // A stage is won once: a second report of the same win raises nothing.
    if (completeStageParameter && completeStageParameter->isWin) return;
    SetInputDisabled(true);
    StopRoutines();
    // The stage reached never wraps: the last stage whose number fits stays the last.
    if (loadStageParameter && loadStageParameter->customLoadParameter.empty() &&
        loadStageParameter->stageIndex < std::numeric_limits<int32_t>::max() - 1)
        loadStageParameter->stageIndex += 1;
    if (Player* hole = player.Get()) {
        hole->OnStageEnd();
        // A coin stage won at its time-out has not filled the set of eaten ids yet.
        for (const auto& id : hole->eatenEdiblesList)
            if (std::find(hole->eatenEdibleHashset.begin(), hole->eatenEdibleHashset.end(), id) == hole->eatenEdibleHashset.end())
                hole->eatenEdibleHashset.push_back(id);
    }
    completeStageParameter = BuildRecord(true, LoseReason::None);
    completeStage->Raise(completeStageParameter);
}

void StageManager::OnHoleMissionsDone() {
    StopStageTimer();
    // The mission list declares the win once its last completion sequence ends; without one (a run without
    // screens) the hole's report is the win (a second report of it raises nothing).
    if (!missionManager || !missionManager->HasMissionList()) OnMissionSetComplete();
}

void StageManager::OnPlayerDie() { m_settleCor = StartCoroutine(IE_WaitForAllEdiblesToFallBeforeLosing(LoseReason::Exploded)); }

Engine::IEnumerator StageManager::IE_WaitForAllEdiblesToFallBeforeLosing(LoseReason loseReason) {
    SetInputDisabled(true);
    edibleRbs.clear();
    // Only what lies within one and a half opening radii of the hole can still drop in.
    if (Player* hole = player.Get()) {
        const float radius = hole->Diameter() * 0.5f * 1.5f;
        const int mask = Engine::LayerMask::GetMask({"Edible", "EdibleFalling"});
        for (Engine::Collider* c : Engine::Physics::OverlapSphere(hole->transform()->position(), radius, mask)) {
            Engine::Rigidbody* body = c->attachedRigidbody();
            Edible* edible = body ? body->GetComponent<Edible>() : nullptr;
            if (edible && edible->rb) edibleRbs.emplace_back(body);
        }
    }
    // A loss waits for what is still falling: 1 s, then until every body nearby rests (below 0.25 units per
    // second) or 2.5 s have passed, then 0.25 s, so that a last-moment swallow still counts.
    if (!edibleRbs.empty()) {
        co_yield Engine::WaitForSeconds(1.0f);
        elaspedTime = 0.0f;
        // The wait is a named object: GCC 12 destroys a lambda built inside a co_yield operand twice.
        Engine::WaitUntil settled([this] {
            elaspedTime += Engine::Time::deltaTime();
            if (elaspedTime >= 2.5f) return true;
            return std::all_of(edibleRbs.begin(), edibleRbs.end(), [](const Engine::Ref<Engine::Rigidbody>& rb) {
                return !rb || !rb->gameObject()->activeInHierarchy() || rb->velocity().magnitude() < 0.25f;
            });
        });
        co_yield std::move(settled);
        co_yield Engine::WaitForSeconds(0.25f);
    }
    // A win during the wait (the last mission fell in) has ended the stage already.
    Player* hole = player.Get();
    if (hole && hole->stageEnded) co_return;
    if (hole) {
        hole->stageEnded = true;
        hole->DismissAllEffects();
    }
    completeStageParameter = BuildRecord(false, loseReason);
    loseStage->Raise(completeStageParameter);
}

void StageManager::PlayOn() {
    SetInputDisabled(false);
    if (Player* hole = player.Get()) hole->OnPlayOn();
}

bool StageManager::LoadFinished() const {
    const StageLoader* loader = stageLoader.Get();
    return loader == nullptr || loader->loaded || loader->failed;
}

bool StageManager::LoadFailed() const {
    const StageLoader* loader = stageLoader.Get();
    return loader == nullptr || loader->failed;
}

void StageManager::AbandonFailedLoad() {
    const StageLoader* loader = stageLoader.Get();
    Engine::Log::Error("The stage could not be loaded (" + (loader ? loader->lastError : std::string("no stage loader")) +
                       "); back to the home screen");
    EndLevel();
}

void StageManager::PassOnLoss(std::shared_ptr<CompleteStageParameter> record) { completeStage->Raise(record); }

void StageManager::StopStageTimer() {
    if (decreaseTimerCor) StopCoroutine(decreaseTimerCor);
    decreaseTimerCor = {};
}

void StageManager::CleanUpStage() {
    if (Player* hole = player.Get()) {
        hole->OnStageEnd();
        Unhook();
        isBoosterUsed = false;
        isAdsWatched = false;
    }
    levelPlaying = false;
    loadStageParameter = nullptr;
    if (missionManager) missionManager->LoadMission({});
    StopRoutines();
    if (StageLoader* loader = stageLoader.Get()) loader->CleanUpLevel();
    if (!completeStageParameter) completeStageParameter = std::make_shared<CompleteStageParameter>();
    enterGameplay->Raise(completeStageParameter);
}

void StageManager::EndLevel() {
    CleanUpStage();
    reviveCount = 0;
}

void StageManager::RetryStage(std::shared_ptr<LoadStageParameter> request) {
    loadStageParameter = nullptr;
    levelPlaying = false;
    if (missionManager) missionManager->LoadMission({});
    StopStageTimer();
    if (StageLoader* loader = stageLoader.Get()) loader->CleanUpLevel();
    reviveCount += 1;
    LoadStage(std::move(request));
}

} // namespace Quenza::Gulmora
