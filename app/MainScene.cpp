#include "app/MainScene.h"

#include "engine/core/Coroutine.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/play/StageManager.h"
#include "game/ui/StageHud.h"
#include "game/ui/StageScreens.h"
#include "game/ui/UIKit.h"
#include "game/ui/home/HomeScreen.h"
#include "game/ui/home/MenuUI.h"
#include "game/ui/home/PlayerProjector.h"
#include "liveops/models/SaveDataCollection.h"

namespace Gulmora::App {

using namespace Quenza::Gulmora;

namespace {

/// Seconds a result stays on screen before the stage is cleaned up and the player goes home.
constexpr float kResultHold = 2.5f;
/// The screens draw over the stand-in HUD.
constexpr int kScreensSortingOrder = 10;

/// Until the win and lose screens exist: holds a result for `kResultHold`, then ends the stage (the flow
/// cleans up and the home screen takes over); keeps the stand-in HUD out of sight at home.
class StandInFlow : public Engine::MonoBehaviour {
public:
    Engine::Ref<StageManager> manager;
    Engine::Ref<Home::MenuUI> menu;
    Engine::Ref<StageHud> hud;

protected:
    void Start() override {
        if (StageManager* m = manager.Get())
            m_token = m->completeStage->AddListener([this](const std::shared_ptr<CompleteStageParameter>&) {
                if (m_hold) StopCoroutine(m_hold);
                m_hold = StartCoroutine(Hold());
            });
    }
    void OnDestroy() override {
        if (StageManager* m = manager.Get()) m->completeStage->RemoveListener(m_token);
    }
    void LateUpdate() override {
        const Home::MenuUI* hub = menu.Get();
        if (StageHud* h = hud.Get(); h && hub) h->gameObject()->SetActive(hub->HomeUIIsDisabled());
    }

private:
    Engine::IEnumerator Hold() {
        co_yield Engine::WaitForSeconds(kResultHold);
        m_hold = {};
        if (StageManager* m = manager.Get()) m->EndLevel();
    }
    Engine::Coroutine m_hold;
    int m_token = 0;
};

} // namespace

MainScene::MainScene(std::shared_ptr<Database> database, MainSceneOptions options)
    : m_options(std::move(options)), m_firstStage(m_options.firstStage) {
    session = std::make_unique<StageSession>(database, m_options.autoplay, m_options.swaps);
    StageManager* manager = session->manager.Get();

    startStage = std::make_shared<ScriptableEventLoadStageParameter>("startStage");
    openSetting = std::make_shared<ScriptableEventNoParam>("openSetting");
    openInGamePause = std::make_shared<ScriptableEventLoadStageParameter>("openInGamePause");
    m_startToken = startStage->AddListener([this](const std::shared_ptr<LoadStageParameter>& request) {
        if (session) session->Load(request);
    });

    if (Engine::EventSystem::current() == nullptr) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::RectTransform* root = Engine::CreateUIObject("Screens");
    auto* c = root->gameObject()->AddComponent<Engine::Canvas>();
    c->sortingOrder = kScreensSortingOrder;
    canvas = c;
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = UIKit::kReference;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;

    // The hub is the panel root over the whole canvas; the home UI lies under its panels.
    Engine::RectTransform* hubRect = UIKit::Fill("MenuUI", root);
    hubRect->gameObject()->SetActive(false);
    Home::MenuUI* hub = hubRect->gameObject()->AddComponent<Home::MenuUI>();
    hub->m_stageManager = manager;
    hub->m_enterGameplaySE = manager ? manager->enterGameplay : nullptr;
    hub->m_openSettingSE = openSetting;
    hub->m_openInGamePauseSE = openInGamePause;
    hub->screens.startGame = [this] { StartGame(); };
    hub->screens.createProjector = [enter = hub->m_enterGameplaySE]() -> Engine::GameObject* {
        Home::PlayerProjector* projector = Home::BuildPlayerProjector(enter);
        Home::PlayerProjector::SetCurrent(projector);
        return projector ? projector->gameObject() : nullptr;
    };
    Home::HomeScreen* screen = Home::BuildHomeScreen(hubRect, [hub] {
        if (hub->ShowPopupStartGame() == nullptr) hub->StartGame();
    });
    hub->m_homeUI = screen->gameObject();
    menu = hub;
    home = screen;
    hubRect->gameObject()->SetActive(true);

    standInScreens = InstallStageScreens(*session);
    if (m_options.drawHud) standInHud = InstallStageHud(session.get());
    auto* flow = root->gameObject()->AddComponent<StandInFlow>();
    flow->manager = manager;
    flow->menu = hub;
    flow->hud = standInHud;
}

MainScene::~MainScene() {
    if (startStage) startStage->RemoveListener(m_startToken);
}

int MainScene::SavedStage() {
    const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    const auto& player = saves ? saves->player.data : nullptr;
    if (!player) return 0;
    // A damaged save must not stop the game: it plays from the first stage, and the record stays as it is
    // until the next result writes it.
    if (player->stage < 0) {
        Engine::Log::Error("Gulmora: the save's stage " + std::to_string(player->stage) + " is not a stage; playing stage 1");
        return 0;
    }
    return player->stage;
}

int MainScene::NextStage() {
    if (m_firstStage) {
        const int stage = *m_firstStage;
        m_firstStage.reset();
        return stage;
    }
    return SavedStage();
}

void MainScene::StartGame() {
    if (!session) return;
    startStage->Raise(session->MakeRequest(NextStage()));
}

bool MainScene::AtHome() const {
    const Home::MenuUI* hub = menu.Get();
    return hub != nullptr && !hub->HomeUIIsDisabled();
}

} // namespace Gulmora::App
