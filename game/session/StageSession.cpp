#include "game/session/StageSession.h"

#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/ui/audio/AudioCollection.h"
#include "game/play/AudioManager.h"
#include "game/play/Autopilot.h"
#include "game/play/StageSounds.h"
#include "liveops/audio/AudioPlayer.h"
#include "game/play/InputManager.h"
#include "game/play/MissionManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/play/Player.h"
#include "game/play/StageAssets.h"
#include "game/play/Stage.h"
#include "game/play/StageLoader.h"
#include "game/play/StageManager.h"
#include "game/core/TimeManager.h"
#include "game/play/VirtualJoystick.h"
#include "liveops/models/SaveDataCollection.h"
#include "sdk/camerarig/VirtualCamera.h"

namespace Quenza::Gulmora {

StageSession::StageSession(std::shared_ptr<Database> db, bool autoplay, std::map<std::string, std::string> swaps)
    : database(std::move(db)), swapMap(std::move(swaps)) {
    PhysicsLayers::Setup();
    if (database) StageAssets::RegisterEdibleTemplates(*database);

    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->backgroundColor = Engine::Color(0.53f, 0.75f, 0.92f, 1.0f);
    camera->fieldOfView = 50.0f;
    cameraObject->transform()->SetPosition({0, 12, -10});
    cameraObject->AddComponent<Sdk::CameraRig::CameraBrain>();
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->transform()->SetRotation(Engine::Quaternion::Euler(55, 35, 0));
    sun->AddComponent<Engine::Light>();

    Engine::GameObject* systems = Engine::GameObject::Create("Systems");
    systems->AddComponent<TimeManager>();
    input = systems->AddComponent<InputManager>();
    joystick = systems->AddComponent<VirtualJoystick>();
    input->joystickMove = joystick;
    missions = systems->AddComponent<MissionManager>();

    Engine::GameObject* flow = Engine::GameObject::Create("StageManager");
    manager = flow->AddComponent<StageManager>();
    manager->database = database;
    manager->playerModel = &LiveOps::Data::SaveDataCollection::Instance()->player;
    manager->missionManager = missions;
    Engine::GameObject* loaderObject = Engine::GameObject::Create("StageLoader", flow->transform());
    loader = loaderObject->AddComponent<StageLoader>();
    manager->stageLoader = loader;
    Engine::GameObject* container = Engine::GameObject::Create("Stages");
    loader->stageContainer = container->transform();
    std::shared_ptr<Database> catalogue = database;
    loader->stagePrototype = [catalogue](Engine::Transform* parent) { return StageAssets::BuildStage(parent, catalogue); };
    auto config = std::make_shared<const HoleConfig>(database ? database->playerConfig : HoleConfig{});
    std::shared_ptr<IntVariable> stageTimer = manager->stageTimer;
    LiveOps::Data::PlayerModel* playerModel = manager->playerModel;
    loader->playerPrefab = [config, stageTimer, playerModel] { return StageAssets::BuildHole(config, stageTimer, playerModel); };
    loader->onStageLoadFailed = [this](const std::string& why) {
        failed = true;
        error = why;
        // A stage without a level fails for want of a layout address; the real cause is the definition or
        // catalogue file that was refused, so the result names that.
        const StageManager* m = manager.Get();
        const LoadStageParameter* request = m ? m->loadStageParameter.get() : nullptr;
        if (database && request && !request->levelDefinition && request->customLoadParameter.empty()) {
            const std::string refused = database->LevelError(request->stageIndex);
            if (!refused.empty()) error = refused;
        }
    };

    // The stage's result is what the flow raises on its complete channel: a win, or a loss the lose panel
    // has passed on. The first one counts; a stage raises one, and `Load` clears it for the next.
    m_completeToken = manager->completeStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>& record) {
        if (result) return;
        result = record;
        if (StageManager* m = manager.Get())
            if (Player* hole = m->player.Get()) swallowed = static_cast<int>(hole->eatenEdiblesList.size());
    });

    // Sound: the game's music and stage effects, the meta-game's player for the sounds buttons ask for, and the
    // panels' sounds heard from the flow's channels. Each manager is a single instance on an object of its own.
    LiveOps::Data::PlayerModel* model = manager->playerModel;
    Engine::GameObject* gameAudio = Engine::GameObject::Create("AudioManager");
    audio = gameAudio->AddComponent<AudioManager>();
    if (AudioManager* a = audio.Get()) a->m_playerModel = model;
    Engine::GameObject* uiAudio = Engine::GameObject::Create("AudioPlayer");
    auto* player = uiAudio->AddComponent<LiveOps::AudioPlayer>();
    player->PlayerModel = model;
    player->audioCollection = Engine::SettingsAssets::Get<Zandu::Audio::AudioCollection>("AudioCollection");
    sounds = systems->AddComponent<StageSounds>();
    sounds->completeStage = manager->completeStage;
    sounds->loseStage = manager->loseStage;
    m_soundsToken = manager->completeloadStage->AddListener([this](const std::shared_ptr<LoadStageParameter>&) {
        StageManager* m = manager.Get();
        if (StageSounds* s = sounds.Get()) s->hole = m ? m->player : Engine::Ref<Player>();
    });

    if (autoplay) {
        Engine::GameObject* pilot = Engine::GameObject::Create("Autopilot");
        autopilot = pilot->AddComponent<Autopilot>();
        autopilot->joystick = joystick;
        // Each load brings a new hole and stage; the autopilot follows them from the moment they are built.
        m_loadedToken = manager->completeloadStage->AddListener([this](const std::shared_ptr<LoadStageParameter>&) {
            StageManager* m = manager.Get();
            Autopilot* pilot = autopilot.Get();
            if (m == nullptr || pilot == nullptr) return;
            pilot->hole = m->player;
            pilot->stage = m->currentLevel;
            pilot->playState = m->PlayState();
        });
    }
}

StageSession::~StageSession() {
    if (StageManager* m = manager.Get()) {
        m->completeStage->RemoveListener(m_completeToken);
        m->completeloadStage->RemoveListener(m_loadedToken);
        m->completeloadStage->RemoveListener(m_soundsToken);
    }
}

std::shared_ptr<LoadStageParameter> StageSession::MakeRequest(int stageIndex) const {
    auto request = std::make_shared<LoadStageParameter>();
    request->stageIndex = stageIndex;
    request->levelDefinition = database ? database->LevelForStage(stageIndex) : nullptr;
    if (request->levelDefinition) {
        request->GenerateSwapDictionary(swapMap, request->levelDefinition->ItemList, request->levelDefinition->_recipeList);
        if (!request->levelDefinition->isCoinLevel) {
            // From player level 12 (stage index 11) the stage carries 4 to 6 of the week's collection item:
            // the quest model's current one, or the first while no save record is loaded.
            if (stageIndex + 1 > 11) {
                const auto& quest = LiveOps::Data::SaveDataCollection::Instance()->quest;
                SpecialEdibleSpawn items;
                items.collectionDatabaseIndex = quest.data ? quest.data->collection.itemIdx : 0;
                items.spawnCount = Engine::Random::Range(4, 7);
                request->specialSpawns.push_back(items);
            }
            if (stageIndex > 14) {
                SpecialEdibleSpawn coins;
                coins.edibleID = "Coin";
                coins.spawnCount = Engine::Random::Range(5, 8);
                request->specialSpawns.push_back(coins);
            }
            const int bombs = Engine::Random::Range(3, 5);
            if (stageIndex > 24) {
                SpecialEdibleSpawn bomb;
                bomb.edibleID = "Bomb";
                bomb.spawnCount = bombs;
                bomb.bombTierConfigs = std::vector<BombTierConfig>{{3, 100.0f}};
                bomb.coverAreaPercent = 1.0f;
                request->specialSpawns.push_back(bomb);
            }
        }
    }
    return request;
}

void StageSession::Play(int stageIndex) { Load(MakeRequest(stageIndex)); }

void StageSession::Load(std::shared_ptr<LoadStageParameter> request) {
    result = nullptr;
    failed = false;
    error.clear();
    swallowed = 0;
    playedStage = request ? request->stageIndex : 0;
    // Before any result of this session the progress in memory is the one read from the store.
    if (const auto& saved = LiveOps::Data::SaveDataCollection::Instance()->player.data; saved && m_keptLevel < 0)
        m_keptLevel = saved->Level();
    if (StageManager* m = manager.Get()) m->LoadStage(std::move(request));
}

void StageSession::End() {
    if (StageManager* m = manager.Get()) m->EndLevel();
}

std::string StageSession::ResultJson() const {
    // Keys in this order, compact: scripts compare the line byte for byte.
    Engine::OrderedJson line;
    line["level"] = playedStage + 1;
    if (!result) {
        line["result"] = "error";
        line["error"] = error;
    } else {
        const char* reasons[] = {"none", "timeout", "exploded"};
        const int reason = static_cast<int>(result->loseReason);
        line["result"] = result->isWin ? "won" : "lost";
        line["reason"] = reasons[reason >= 0 && reason <= 2 ? reason : 0];
        // Stars are earned by a win only.
        line["stars"] = result->isWin ? result->CalcStar(manager && manager->IsIAA()) : 0;
        line["time"] = result->realStagePlayTime;
        line["swallowed"] = swallowed;
    }
    // The stage the next start plays: the saved progress once the result went into it.
    const auto& saved = LiveOps::Data::SaveDataCollection::Instance()->player.data;
    if (saved && Engine::PlayerPrefs::Flush() && Engine::PlayerPrefs::CanSave()) m_keptLevel = saved->Level();
    line["next"] = saved ? (m_keptLevel >= 0 ? m_keptLevel : saved->Level()) : playedStage + 1;
    // An error text is shown as it came, with bytes that are not UTF-8 replaced rather than throwing.
    return line.dump(-1, ' ', false, Engine::OrderedJson::error_handler_t::replace);
}

} // namespace Quenza::Gulmora
