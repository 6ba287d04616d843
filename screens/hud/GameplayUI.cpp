/*
 * Drives the in-stage HUD and builds its whole widget tree in code. BuildGameplayUI creates the
 * tree inactive, hands each widget the StageManager's channels and state, and only then activates
 * the root, so that Awake finds everything it subscribes to. From there the stage events steer it:
 * a load configures the countdown and the booster row, entering gameplay shows the HUD, and a
 * completion record hides it. Collection and bonus changes in the flow are relayed to their
 * widgets as they happen. The ad banner moves the booster row between two anchors, and the pause
 * button and Escape both raise one pause channel with the latest load request.
 */
#include "screens/hud/GameplayUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIParticles.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/effects/UIAppearFromSide.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "game/level/Database.h"
#include "game/level/LevelDefinition.h"
#include "game/play/Booster.h"
#include "game/play/MissionManager.h"
#include "game/play/Player.h"
#include "game/play/PlayerEffects.h"
#include "game/play/PowerUp.h"
#include "game/play/StageManager.h"
#include "screens/art/EdibleIcons.h"
#include "screens/art/UIKit.h"
#include "screens/hud/HudCommon.h"
#include "screens/hud/HudWidgets.h"
#include "screens/hud/InStageBoxes.h"
#include "screens/hud/MissionIndicators.h"
#include "screens/hud/MissionList.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora {

using Engine::Color;
using Engine::Vector2;
namespace Palette = UIKit::Palette;

// --- GameplayUI ---------------------------------------------------------------------------------------------

void GameplayUI::OnRemap(const Engine::RefRemap& remap) {
    // Scene references held by this class pass through the remap so that a copied HUD can point at
    // its own parts; FollowRect does the same for its target. The event channels and the database
    // are not passed, so the remap leaves them as they are.
    remap(hidablePanel);
    remap(timerBox);
    remap(missionBox);
    remap(stageManager);
    remap(boxCollectionGameplayUI);
    remap(coinCollectionGameplayUI);
    remap(winStreakBonusVisual);
    remap(btnBoosterSize);
    remap(btnBoosterMagnet);
    remap(btnBoosterNavigation);
    remap(btnBoosterFreeze);
    remap(boosterBox);
    remap(boosterBoxPosNoBanner);
    remap(boosterBoxPosBanner);
    remap(pauseButton);
    remap(missionList);
    remap(expBar);
    remap(playerWords);
    remap(missionIndicators);
}

// The order is size, magnet, navigation, freeze, the same as the names and slots arrays in
// BuildGameplayUI, which is the left-to-right order on screen. Callers that index the result
// depend on it.
std::array<Engine::RectTransform*, 4> GameplayUI::boosterSlots() const {
    return {btnBoosterSize.Get(), btnBoosterMagnet.Get(), btnBoosterNavigation.Get(), btnBoosterFreeze.Get()};
}

// Channels are read once here, and a null one is skipped, so a channel assigned after the first
// activation is not heard. The tokens are kept because OnDestroy needs them to unsubscribe.
void GameplayUI::Awake() {
    if (enterGameplay)
        m_enterToken = enterGameplay->AddListener([this](const std::shared_ptr<CompleteStageParameter>& r) { OnEnterGameplay(r); });
    if (completeLoadStageEvent)
        m_loadToken = completeLoadStageEvent->AddListener([this](const std::shared_ptr<LoadStageParameter>& r) { OnStageLoad(r); });
    if (StageManager* flow = stageManager.Get()) {
        // Remembers the flow whose state was subscribed to, so that OnDestroy removes the tokens
        // from that same flow even if stageManager has been pointed elsewhere since.
        m_hookedFlow = flow;
        GameplayHudState& state = flow->gameplayUI;
        // The target box is looked up when the change arrives, not captured now, so a box replaced
        // or gone by then is handled by Relay's null check.
        m_coinToken = state.coinCollectionGameplayUI.changed.AddListener(
            [this](const CollectionProgress& p) { Relay(coinCollectionGameplayUI.Get(), p); });
        m_boxToken = state.boxCollectionGameplayUI.changed.AddListener(
            [this](const CollectionProgress& p) { Relay(boxCollectionGameplayUI.Get(), p); });
        // A nonzero number of pairs shows the bonus and zero puts it away. If the object carries a
        // UIEffect, that effect is asked to close it; without one the object is switched off at
        // once.
        m_bonusToken = state.winStreakBonusChanged.AddListener([this](const int& pairs) {
            BlindBoxAnimation* bonus = winStreakBonusVisual.Get();
            if (bonus == nullptr) return;
            if (pairs != 0) {
                // BuildBlindBox leaves the object inactive, so it is switched on before Init
                // starts working on it.
                bonus->gameObject()->SetActive(true);
                bonus->Init(pairs);
            } else if (auto* effect = bonus->GetComponent<Fendrel::Runtime::UI::UIEffect>()) {
                effect->Close();
            } else {
                bonus->gameObject()->SetActive(false);
            }
        });
    }
}

void GameplayUI::Start() {
    // Hidden until a stage starts, unless one already started before this first frame.
    if (!m_started) gameObject()->SetActive(false);
    // The subscription lasts from the first frame to OnDestroy, not just while the HUD is active,
    // so the booster row is also moved while the HUD is hidden.
    m_bannerToken = Zandu::Service::AdsProvider::Instance().onBannerDisplayed.Add([this](bool shown) { OnBannerDisplayed(shown); });
}

// Pulls the current banner state, because a banner that appeared before Start subscribed sent its
// notice to nobody here. It also places the row correctly on each later activation.
void GameplayUI::OnEnable() { OnBannerDisplayed(Zandu::Service::AdsProvider::Instance().IsBannerDisplayed()); }

// Undoes the subscriptions of Awake and Start. Zero stands for "no banner subscription": a HUD
// destroyed before its first frame has never run Start.
void GameplayUI::OnDestroy() {
    if (enterGameplay) enterGameplay->RemoveListener(m_enterToken);
    if (completeLoadStageEvent) completeLoadStageEvent->RemoveListener(m_loadToken);
    if (m_bannerToken != 0) Zandu::Service::AdsProvider::Instance().onBannerDisplayed.Remove(m_bannerToken);
    if (StageManager* flow = m_hookedFlow.Get()) {
        flow->gameplayUI.coinCollectionGameplayUI.changed.RemoveListener(m_coinToken);
        flow->gameplayUI.boxCollectionGameplayUI.changed.RemoveListener(m_boxToken);
        flow->gameplayUI.winStreakBonusChanged.RemoveListener(m_bonusToken);
    }
}

// Turns a progress record from the flow, which names its icon by string, into the sprite the box
// needs. The HUD's own database is used for the lookup, or the shared one when none is set.
void GameplayUI::Relay(BoxCollectionGameplayUI* box, const CollectionProgress& progress) {
    if (box == nullptr) return;
    std::shared_ptr<Engine::Sprite> sprite;
    // With a count of zero or no icon name the lookup is skipped and the box receives a null
    // sprite. It is still called, so it learns about the zero.
    if (progress.count != 0 && !progress.icon.empty()) {
        const std::shared_ptr<Database> db = database ? database : Database::Shared();
        sprite = FindIcon(progress.icon, db.get());
    }
    box->UpdateCollectionProgress(std::move(sprite), progress.count, progress.mouth.Get());
}

// One channel carries both ends of a stage: a null record means a stage begins, and a real record
// means it has been completed. The first shows the HUD, the second hides it.
void GameplayUI::OnEnterGameplay(const std::shared_ptr<CompleteStageParameter>& record) {
    const bool starting = record == nullptr;
    // Set before the activation below, so that a Start still to come sees a running stage and does
    // not hide the HUD again.
    if (starting) m_started = true;
    gameObject()->SetActive(starting);
    if (starting) {
        // Each load starts the countdown afresh: its first value is never "time added".
        if (TimerBox* timer = timerBox.Get()) timer->currentTime = TimerBox::kNoTime;
        // Pairs each booster key with its slot for the length of a stage; the table is emptied
        // when the completion record arrives.
        m_tempBoosterButtons = {{kFreeze, btnBoosterFreeze},
                                {kMagnet, btnBoosterMagnet},
                                {kNavigation, btnBoosterNavigation},
                                {kSize, btnBoosterSize}};
    } else {
        m_tempBoosterButtons.clear();
    }
}

// Copies the world position of the chosen anchor, so the row's own offset need not be known here.
// If the row or that anchor is missing, the row stays where it is.
void GameplayUI::OnBannerDisplayed(bool displayed) {
    Engine::Transform* row = boosterBox.Get();
    Engine::Transform* anchor = displayed ? boosterBoxPosBanner.Get() : boosterBoxPosNoBanner.Get();
    if (row && anchor) row->SetPosition(anchor->position());
}

// Keeps the request because OpenPauseMenu passes it on. A null request, or one without a level,
// counts as an ordinary level with a limit of 0 seconds, so the booster row is shown.
void GameplayUI::OnStageLoad(const std::shared_ptr<LoadStageParameter>& request) {
    loadStageParameter = request;
    const auto level = request ? request->levelDefinition : nullptr;
    const bool coin = level && level->isCoinLevel;
    const StageManager* flow = stageManager.Get();
    if (TimerBox* timer = timerBox.Get()) {
        // The limit depends on the flow's IsIAA answer as well as on the level; without a flow,
        // false is passed.
        timer->InitTimer(level ? level->GetDurationInSeconds(flow && flow->IsIAA()) : 0, coin);
        // The countdown was set before the level's limit was known: draw it again against the new one (a
        // redraw, never "time added").
        if (timer->timer) {
            timer->currentTime = TimerBox::kNoTime;
            timer->UpdateTimer(timer->timer->Value());
        }
    }
    // Coin levels are played without the booster row. The call is made on every load, so the row
    // comes back when an ordinary level follows a coin level.
    Hud::SetActive(boosterBox ? boosterBox->gameObject() : nullptr, !coin);
}

// Opens nothing itself: it raises the channel with the latest load request, which is null until a
// stage has loaded. The pause button and the Escape key both end here.
void GameplayUI::OpenPauseMenu() {
    if (openPanelInGamePauseEvent) openPanelInGamePauseEvent->Raise(loadStageParameter);
}

// Changes only the opacity, so the widgets under the panel stay active and keep counting. The
// pause button, booster row, floating words and navigation markers are built outside this panel
// and stay visible.
void GameplayUI::HideIngameUI(bool isHidden) {
    if (Engine::CanvasGroup* group = hidablePanel.Get()) group->alpha = isHidden ? 0.0f : 1.0f;
}

// H fades the whole HUD, F only the hidable panel, and M switches the mission row on or off. Each
// fade is 1 minus the current alpha, so 1 becomes 0 and then 1 again. F writes the same alpha as
// HideIngameUI, so whichever acts last wins.
void GameplayUI::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OpenPauseMenu();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::H))
        if (auto* own = GetComponent<Engine::CanvasGroup>()) own->alpha = 1.0f - own->alpha;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F))
        if (Engine::CanvasGroup* group = hidablePanel.Get()) group->alpha = 1.0f - group->alpha;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::M))
        if (Engine::GameObject* list = missionBox.Get()) list->SetActive(!list->activeSelf());
}

// --- the builder --------------------------------------------------------------------------------------------

namespace {

using UIKit::MakeImage;
using UIKit::MakeLabel;
using UIKit::MakePanel;
using UIKit::Node;

// Anchors are fractions of the parent's size with y pointing up, so (0.5, 1) is the middle of the
// upper edge and offsets down from it are negative.
const Vector2 kTop(0.5f, 1.0f), kBottom(0.5f, 0.0f), kCentre(0.5f, 0.5f);
/// Canvas units the booster row rises by while a banner shows.
constexpr float kBannerRise = 96.0f;

/// A filled bar: its track and a horizontal fill in `fill` (answers the fill image).
Engine::Image* FilledBar(const std::string& name, Engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         std::shared_ptr<Engine::Sprite> fill) {
    Engine::Image* track = MakeImage(name, parent, UIKit::PanelSprite(), Color(0.16f, 0.18f, 0.32f, 1.0f), anchor, position, size);
    // The fill is 8 units smaller each way and centred, which leaves a rim of 4 units of track: a
    // 164 by 20 bar gets a 156 by 12 fill.
    Engine::Image* bar = MakeImage("Fill", track->transform(), std::move(fill), Color::white(), kCentre, {0, 0}, size - Vector2(8, 8));
    // A filled image reveals part of its sprite according to an amount, so the owner moves the bar
    // without resizing it and the rounded sprite is not stretched.
    bar->type = Engine::Image::Type::Filled;
    bar->fillMethod = Engine::Image::FillMethod::Horizontal;
    return bar;
}

/// A burst of sparks on a canvas object, played by the box it belongs to.
Engine::ParticleSystem* Sparks(Engine::Transform* parent, Color colour) {
    Engine::RectTransform* rt = Node("CollectParticle", parent, kCentre, {0, 0}, {10, 10});
    auto* system = rt->gameObject()->AddComponent<Engine::ParticleSystem>();
    auto& main = system->main();
    // With no loop and no play on awake the system stays silent until it is played for a collected
    // item.
    main.loop = false;
    main.playOnAwake = false;
    main.duration = 0.3f;
    main.startLifetime = 0.35f;
    // At 120 to 220 units a second for 0.35 seconds, a spark travels about 42 to 77 units from the
    // icon.
    main.startSpeed = 120.0f;
    main.startSpeedMax = 220.0f;
    main.randomSpeed = true;
    main.startSize = 8.0f;
    main.startSizeMax = 16.0f;
    main.randomSize = true;
    main.startColor = colour;
    main.maxParticles = 48;
    system->emission().rateOverTime = 0.0f;
    // All the sparks come from one burst of 12 at time zero, since the steady rate is 0. The limit
    // of 48 particles leaves room for four bursts alive at once when items are collected in quick
    // succession.
    system->emission().bursts = {{0.0f, 12}};
    system->shape().shape = Engine::ParticleSystem::ShapeModule::Shape::Circle;
    system->shape().radius = 6.0f;
    system->colorOverLifetime = [](float age) { return Color(1, 1, 1, 1.0f - age); };
    auto* drawn = rt->gameObject()->AddComponent<Engine::UIParticles>();
    drawn->texture = Hud::SparkSprite()->texture();
    // Sparks are decoration over a touch screen, so they must not take touches meant for what lies
    // beneath.
    drawn->raycastTarget = false;
    return system;
}

/// An inactive template of a flying icon under `holder`.
Engine::Image* FlyingIconTemplate(Engine::Transform* holder, Vector2 size) {
    Engine::Image* image = MakeImage("EdibleCollectedEffect", holder, nullptr, Color::white(), kCentre, {0, 0}, size);
    image->preserveAspect = true;
    image->gameObject()->SetActive(false);
    return image;
}

// Builds one hidden counter and its landing point. The landing point sits on the flight layer
// instead of inside the counter, so that incoming icons draw over the rest of the HUD;
// BuildGameplayUI then ties it to the icon with a FollowRect, reached through effectParent.
BoxCollectionGameplayUI* BuildCounter(const std::string& name, Engine::Transform* parent, Vector2 position,
                                      std::shared_ptr<Engine::Sprite> defaultIcon, Engine::Transform* templates,
                                      Engine::Transform* flightLayer) {
    Engine::RectTransform* root = Node(name, parent, {0, 1}, position, {132, 46});
    // With the pivot at the upper left, the given position is the counter's top-left corner, which
    // makes stacking counters simple arithmetic.
    root->SetPivot({0, 1});
    auto* box = root->gameObject()->AddComponent<BoxCollectionGameplayUI>();
    Engine::Image* bg = MakePanel("Bg", root, Palette::Paper, kCentre, {0, 0}, {132, 46});
    box->bg = bg;
    Engine::Image* icon = MakeImage("Icon", root, std::move(defaultIcon), Color::white(), {0, 0.5f}, {26, 0}, {40, 40});
    icon->preserveAspect = true;
    box->icon = icon;
    box->collectedText = MakeLabel("Count", root, "0", 26, {0, 0.5f}, {86, 0}, {80, 40}, Palette::Ink);
    box->collectParticle = Sparks(icon->transform(), Palette::Gold);
    // Flying icons travel over the whole HUD and land on the box's icon.
    Engine::RectTransform* landing = Node(name + "Landing", flightLayer, kCentre, {0, 0}, {40, 40});
    box->effectParent = landing;
    box->edibleCollectedEffect = FlyingIconTemplate(templates, {72, 72});
    root->gameObject()->SetActive(false);
    return box;
}

/// Where a counter's flying icons land: over its icon, kept there as the layout moves.
class FollowRect : public Engine::Cloneable<FollowRect, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> target;
    void OnRemap(const Engine::RefRemap& remap) override { remap(target); }

protected:
    // Runs after the Update calls of the frame, so movement made there is followed without a frame
    // of lag. World position is copied because the landing point and the icon have different
    // parents.
    void LateUpdate() override {
        if (Engine::Transform* t = target.Get()) transform()->SetPosition(t->position());
    }
};

// Siblings draw in the order they are made, and the layout relies on it: the tab comes first so
// the body covers it, and the frost comes last so it covers the body and its time.
TimerBox* BuildTimer(Engine::Transform* parent, StageManager& flow) {
    Engine::RectTransform* root = Node("TimerBox", parent, kTop, {0, -10}, {188, 78});
    root->SetPivot({0.5f, 1});
    auto* timer = root->gameObject()->AddComponent<TimerBox>();
    // The "+N" tab hides behind the box and slides out to its right.
    Engine::RectTransform* tabRoot = Node("AddTimeEffectBox", root, kCentre, {0, 0}, {92, 46});
    Engine::Image* tab = MakePanel("AddTime", tabRoot, Palette::Green, kCentre, {0, 8}, {92, 46});
    timer->addTimeEffectBox = tabRoot;
    timer->addTimeEffectText = MakeLabel("Text", tab->transform(), "+0", 28, {0.62f, 0.5f}, {0, 0}, {60, 40});
    Engine::Image* body = MakePanel("Body", root, Palette::Paper, kCentre, {0, 0}, {188, 78});
    MakeImage("Clock", body->transform(), Hud::ClockSprite(), Color::white(), {0, 0.5f}, {30, 10}, {44, 44});
    timer->timerText = MakeLabel("Time", body->transform(), "00:00", 36, {0.5f, 0.5f}, {20, 10}, {130, 44});
    timer->fillBlue = Hud::BarFillSprite(Palette::Blue, "hud_fill_blue");
    timer->fillYellow = Hud::BarFillSprite(Palette::Gold, "hud_fill_yellow");
    timer->fillRed = Hud::BarFillSprite(Palette::Red, "hud_fill_red");
    // The bar starts with the blue fill; all three sprites are handed to the timer so that it can
    // change the colour.
    timer->progressFill = FilledBar("Bar", body->transform(), {0.5f, 0}, {0, 16}, {164, 20}, timer->fillBlue);
    // Frost over the box while a freeze holds the time.
    Engine::RectTransform* frostRoot = Node("FreezeGroup", root, kCentre, {0, 0}, {188, 78});
    Engine::Image* frost = MakePanel("Freeze", frostRoot, Color(0.62f, 0.86f, 1.0f, 1.0f), kCentre, {0, 0}, {188, 78});
    MakeImage("Snowflake", frost->transform(), Hud::SnowflakeSprite(), Color::white(), {0, 0.5f}, {30, 0}, {46, 46});
    timer->_freezeTimerText = MakeLabel("Time", frost->transform(), "00:00", 36, kCentre, {20, 0}, {130, 44});
    timer->_freezeGroup = frostRoot->gameObject();
    frostRoot->gameObject()->SetActive(false);
    // The countdown and the freeze event are taken from the flow once, here, so the flow must
    // already have them when the HUD is built.
    timer->timer = flow.stageTimer;
    timer->showFreezeEffectEvent = flow.showFreezeEffect;
    return timer;
}

PlayerExpBar* BuildExpBar(Engine::Transform* parent, Engine::Transform* templates) {
    Engine::RectTransform* root = Node("PlayerExpBar", parent, kBottom, {0, 236}, {250, 72});
    auto* bar = root->gameObject()->AddComponent<PlayerExpBar>();
    bar->levelText = MakeLabel("Size", root, "Size 1", 28, {0.5f, 1}, {0, -14}, {200, 32});
    bar->progress = FilledBar("Exp", root, {0.5f, 0}, {0, 22}, {230, 30}, Hud::BarFillSprite(Palette::Purple, "hud_fill_exp"));
    bar->expText = MakeLabel("ExpText", bar->progress->transform(), "0 / 0", 18, kCentre, {0, 0}, {200, 26});
    // The hearts stand in a row over the bar's left end, clear of the booster buttons' padlocks below the bar
    // (also while the row stands raised over a banner).
    for (int i = 0; i < 3; ++i) {
        // Hearts are 24 wide and set 26 apart, so their x offsets are 14, 40 and 66 with a gap of
        // 2 between them.
        Engine::Image* heart = MakeImage("Heart" + std::to_string(i), root, UIKit::HeartSprite(), Color::white(), {0, 0.5f},
                                         {14.0f + 26.0f * static_cast<float>(i), 50.0f}, {24, 22});
        heart->preserveAspect = true;
        bar->heart.emplace_back(heart);
    }
    // The floating number: an inactive template, copied under the bar for every shown gain.
    Engine::RectTransform* number = Node("ExpNumber", templates, kCentre, {0, 0}, {220, 60});
    // The template is inactive itself, not just through its holder, so a copy placed under the
    // active bar also starts inactive and can be set up before it is switched on.
    number->gameObject()->SetActive(false);
    number->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* effect = number->gameObject()->AddComponent<ExpAddEffect>();
    effect->canvasGroup = number->gameObject()->GetComponent<Engine::CanvasGroup>();
    effect->expText = MakeLabel("Text", number, "+0", 26, kCentre, {0, 0}, {220, 60}, Palette::Gold);
    bar->expNumber = effect;
    return bar;
}

/// A floating word: its dark face under the gold one, which takes the word as given (tags included).
Engine::GameObject* WordTemplate(const std::string& name, Engine::Transform* templates, float size, float width) {
    Engine::TextLabel* shade = MakeLabel(name, templates, "", size, kCentre, {0, 0}, {width, size * 1.4f}, Palette::Ink);
    shade->style.outlineColor = Palette::Ink;
    // Outline and box height scale with the font size: a size of 62 gives an outline of about 9.9
    // and a height of 86.8, a size of 50 gives 8 and 70.
    shade->style.outlineWidth = size * 0.16f;
    // The gold face sits 4 units above the dark label, so the dark one shows beneath it as a lower
    // edge.
    MakeLabel("Face", shade->transform(), "", size, kCentre, {0, 4}, {width, size * 1.4f}, Palette::Gold);
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

/// The words of the boosters and power-ups, over the hole at the screen's middle: two anchors taken in turn.
PlayerWordEffectSpawner* BuildPlayerWords(Engine::Transform* parent, Engine::Transform* templates, StageManager& flow) {
    Engine::RectTransform* root = Node("PlayerWords", parent, kCentre, {0, 0}, {0, 0});
    auto* spawner = root->gameObject()->AddComponent<PlayerWordEffectSpawner>();
    spawner->wordTemplates.emplace_back(WordTemplate("Word", templates, 62.0f, 420.0f));
    spawner->wordTemplates.emplace_back(WordTemplate("Words", templates, 50.0f, 480.0f));
    for (float y : {150.0f, 230.0f}) spawner->spawnPoses.emplace_back(Node("WordAnchor", root, kCentre, {0, y}, {0, 0}));
    // No HUD field holds this channel. The load listener below captures the shared pointer and so
    // keeps it alive, as do the boosters and power-ups that receive it.
    auto words = std::make_shared<Sdk::Channels::ScriptableEventString>("playerWordEffect");
    const Engine::Ref<PlayerWordEffectSpawner> ref(spawner);
    words->AddListener([ref](const std::string& word) {
        // The channel can outlive the spawner, so a checked reference is used instead of a raw
        // pointer. Words raised while the HUD is hidden are dropped, not saved for later.
        if (PlayerWordEffectSpawner* s = ref.Get(); s && s->isActiveAndEnabled()) s->SpawnWord(word);
    });
    // Each hole the flow builds speaks through the HUD's channel.
    const Engine::Ref<StageManager> flowRef(&flow);
    // The assignment is repeated on every completed load, because a new hole brings boosters and
    // power-ups that do not know the channel yet. Empty entries in either list are skipped.
    flow.completeloadStage->AddListener([flowRef, words](const std::shared_ptr<LoadStageParameter>&) {
        const StageManager* f = flowRef.Get();
        Player* hole = f ? f->player.Get() : nullptr;
        if (hole == nullptr) return;
        for (auto& booster : hole->boosters)
            if (booster) booster->playerWordEffectEvent = words;
        for (auto& powerUp : hole->powerUps)
            if (powerUp) powerUp->playerWordEffectEvent = words;
    });
    return spawner;
}

// Makes the card that the mission list copies for its missions. It is switched off before its
// components are added, so none of them wakes with unset fields.
MissionUIElement* BuildMissionTemplate(Engine::Transform* templates, StageManager& flow) {
    Engine::RectTransform* root = Node("MissionUIElement", templates, kCentre, {0, 0}, {84, 100});
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* element = root->gameObject()->AddComponent<MissionUIElement>();
    element->database = flow.database;
    Engine::RectTransform* content = UIKit::Fill("Content", root);
    // The slide-in sits on an inner Content object because the card's root is positioned by the
    // row's layout group; animating the root would compete with the layout.
    auto* appear = content->gameObject()->AddComponent<Fendrel::Runtime::UI::UIAppearFromSide>();
    appear->deltaX = 600.0f;
    appear->duration = 0.45f;
    Engine::Image* bg = MakePanel("Bg", content, Palette::Paper, kCentre, {0, 0}, {84, 100});
    element->bg = bg;
    Engine::Image* icon = MakeImage("Icon", bg->transform(), nullptr, Color::white(), kCentre, {0, 12}, {62, 62});
    icon->preserveAspect = true;
    element->icon = icon;
    element->missionDes = MakeLabel("Count", bg->transform(), "0", 28, {0.5f, 0}, {0, 16}, {80, 32});
    // The tick has the same anchor and offset as the count, so it starts hidden; otherwise it
    // would cover the number.
    Engine::Image* tick = MakeImage("Checkmark", bg->transform(), UIKit::TickSprite(), Color::white(), {0.5f, 0}, {0, 16}, {30, 30});
    element->checkmark = tick->gameObject();
    tick->gameObject()->SetActive(false);
    // The done face covers the whole card once the flip shows it.
    Engine::Image* done = MakeImage("Done", bg->transform(), UIKit::PanelSprite(), Palette::Green, kCentre, {0, 0}, {84, 100});
    MakeImage("Tick", done->transform(), UIKit::TickSprite(), Color::white(), kCentre, {0, 0}, {58, 58});
    element->doneVisual = done->gameObject();
    done->gameObject()->SetActive(false);
    element->collectParticle = Sparks(icon->transform(), Palette::Gold);
    Engine::RectTransform* landing = Node("EffectParent", bg->transform(), kCentre, {0, 12}, {62, 62});
    element->effectParent = landing;
    // Unlike the counters, the card keeps its flying-icon template inside itself, so each copied
    // card brings its own. The landing point matches the icon's place and size and comes after the
    // done face, so flights draw above both.
    element->edibleCollectedEffect = FlyingIconTemplate(landing, {72, 72});
    return element;
}

BlindBoxAnimation* BuildBlindBox(Engine::Transform* parent) {
    Engine::RectTransform* root = Node("WinStreakBonus", parent, kCentre, {0, 150}, {140, 140});
    auto* box = root->gameObject()->AddComponent<BlindBoxAnimation>();
    // The sign is the reverse of the mission cards' 600, so the box slides in from the opposite
    // side.
    root->gameObject()->AddComponent<Fendrel::Runtime::UI::UIAppearFromSide>()->deltaX = -600.0f;
    // The first argument is the tier and the second the part of the box: 0 for the lid, 1 for the
    // lower part, 2 for the middle. The images below start with tier 1.
    box->upperTier1 = Hud::BlindBoxSprite(1, 0);
    box->upperTier2 = Hud::BlindBoxSprite(2, 0);
    box->upperTier3 = Hud::BlindBoxSprite(3, 0);
    box->underTier1 = Hud::BlindBoxSprite(1, 1);
    box->underTier2 = Hud::BlindBoxSprite(2, 1);
    box->underTier3 = Hud::BlindBoxSprite(3, 1);
    box->middleTier1 = Hud::BlindBoxSprite(1, 2);
    box->middleTier2 = Hud::BlindBoxSprite(2, 2);
    box->middleTier3 = Hud::BlindBoxSprite(3, 2);
    box->under = MakeImage("Under", root, box->underTier1, Color::white(), kCentre, {0, -16}, {112, 88});
    box->middle = MakeImage("Middle", root, box->middleTier1, Color::white(), kCentre, {0, -16}, {24, 88});
    // The lid turns about its left end.
    Engine::RectTransform* hinge = Node("UpperPivot", root, kCentre, {-64, 34}, {1, 1});
    box->upperPivot = hinge;
    // The hinge stands at x -64 and the lid, 128 wide, is centred 64 to its right. The lid is
    // therefore centred over the box with its left edge exactly on the hinge, and turning the
    // hinge swings it open from there.
    box->upper = MakeImage("Upper", hinge, box->upperTier1, Color::white(), kCentre, {64, 0}, {128, 48});
    root->gameObject()->SetActive(false);
    return box;
}

} // namespace

// Returns null when there is no canvas, so callers must check the result. The flow must already
// have its channels, because they are copied into the widgets here and BuildPlayerWords adds a
// listener to completeloadStage directly.
GameplayUI* BuildGameplayUI(Engine::Transform* canvas, StageManager& flow,
                            std::shared_ptr<ScriptableEventLoadStageParameter> pauseRequest) {
    if (canvas == nullptr) {
        Engine::Log::Error("BuildGameplayUI: no canvas to build the stage HUD on");
        return nullptr;
    }
    Engine::RectTransform* rootRect = UIKit::Fill("GameplayUI", canvas);
    // Built inactive: every part is wired before the first Awake runs.
    rootRect->gameObject()->SetActive(false);
    rootRect->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* hud = rootRect->gameObject()->AddComponent<GameplayUI>();
    hud->stageManager = &flow;
    hud->database = flow.database;
    hud->enterGameplay = flow.enterGameplay;
    hud->completeLoadStageEvent = flow.completeloadStage;
    // Without a channel from the caller the HUD makes its own, so a pause request can still be
    // raised; listeners then have to attach through this field.
    hud->openPanelInGamePauseEvent =
        pauseRequest ? std::move(pauseRequest) : std::make_shared<ScriptableEventLoadStageParameter>("openPanelInGamePause");

    Engine::RectTransform* templates = Node("Templates", rootRect, kCentre, {0, 0}, {0, 0});
    // An inactive holder keeps everything under it from drawing or waking; the templates exist
    // only to be copied.
    templates->gameObject()->SetActive(false);

    Engine::RectTransform* safe = UIKit::Fill("SafeArea", rootRect);
    // The component sits on the root but fits only the SafeArea child. Whatever is parented to the
    // root itself, such as the flight layer, still spans the whole canvas.
    auto* fit = rootRect->gameObject()->AddComponent<Zandu::UI::ScreenSafeArea>();
    fit->canvas = canvas->GetComponentInParent<Engine::Canvas>();
    fit->safeRects.emplace_back(safe);

    // The navigation booster's markers lie under the rest of the HUD.
    hud->missionIndicators = BuildMissionIndicators(safe, templates, flow);

    Engine::RectTransform* hidable = UIKit::Fill("Hidable", safe);
    auto* hidableGroup = hidable->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Touches pass through the timer, counters and mission row to the game beneath. Anything that
    // must be tapped therefore has to be built outside this group, as the pause button and booster
    // slots are.
    hidableGroup->blocksRaycasts = false;
    hud->hidablePanel = hidableGroup;

    hud->timerBox = BuildTimer(hidable, flow);

    // Pause at the top left.
    Engine::Image* pause = MakeImage("Pause", safe, Hud::PauseSprite(), Color::white(), {0, 1}, {42, -42}, {60, 60});
    pause->raycastTarget = true;
    auto* pauseButton = pause->gameObject()->AddComponent<Zandu::UI::JustButton>();
    pause->gameObject()->AddComponent<UIButtonEffect>();
    // The click handler holds a checked reference, so a click that arrives when the HUD is gone
    // does nothing.
    const Engine::Ref<GameplayUI> self(hud);
    pauseButton->onClick.Add([self] {
        if (GameplayUI* h = self.Get()) h->OpenPauseMenu();
    });
    hud->pauseButton = pause->rectTransform();

    // Counters down the left under the pause button, clear of the "+N" tab that slides out right of the
    // countdown; flying icons travel on a layer over everything else.
    Engine::RectTransform* flights = UIKit::Fill("Flights", rootRect);
    // The first counter spans 84 to 130 units below the top edge, as it is 46 high, and the second
    // starts at 138, leaving a gap of 8. Only the coin counter has a fixed icon from the start;
    // the other waits for a progress update.
    hud->coinCollectionGameplayUI = BuildCounter("CoinCollection", hidable, {10, -84}, UIKit::CoinSprite(), templates, flights);
    hud->boxCollectionGameplayUI = BuildCounter("BoxCollection", hidable, {10, -138}, nullptr, templates, flights);
    for (BoxCollectionGameplayUI* box : {hud->coinCollectionGameplayUI.Get(), hud->boxCollectionGameplayUI.Get()})
        box->effectParent->gameObject()->AddComponent<FollowRect>()->target = box->icon->transform();

    // The mission row under the countdown.
    Engine::RectTransform* missionRow = Node("MissionBox", hidable, kTop, {0, -104}, {520, 104});
    missionRow->SetPivot({0.5f, 1});
    auto* row = missionRow->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 10.0f;
    row->childAlignment = Engine::TextAnchor::MiddleCenter;
    // The layout group only positions the cards; with size control and expansion off, each keeps
    // its own 84 by 100.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    auto* missions = missionRow->gameObject()->AddComponent<MissionBox>();
    missions->missionUIElementParent = missionRow;
    missions->missionUIElementPrefab = BuildMissionTemplate(templates, flow);
    // The mission channel is taken once, so the flow needs its mission manager before the HUD is
    // built; one added later is not picked up.
    if (MissionManager* manager = flow.missionManager.Get()) missions->missionSetEvent = manager->loadMissionEvent;
    else Engine::Log::Warning("BuildGameplayUI: the flow has no mission manager; the mission list stays empty");
    missions->onMissionSetComplete = flow.onMissionSetComplete;
    hud->missionBox = missionRow->gameObject();
    hud->missionList = missions;

    hud->winStreakBonusVisual = BuildBlindBox(hidable);
    hud->expBar = BuildExpBar(hidable, templates);
    hud->playerWords = BuildPlayerWords(safe, templates, flow);

    // The booster row with its two anchors; the slots stay empty for the booster buttons.
    Engine::RectTransform* noBanner = Node("BoosterBoxPosNoBanner", safe, kBottom, {0, 70}, {0, 0});
    // With the rise of 96, this anchor stands 166 units above the bottom edge, against 70 for the
    // other. OnBannerDisplayed chooses between them.
    Engine::RectTransform* banner = Node("BoosterBoxPosBanner", safe, kBottom, {0, 70 + kBannerRise}, {0, 0});
    hud->boosterBoxPosNoBanner = noBanner;
    hud->boosterBoxPosBanner = banner;
    Engine::RectTransform* boosters = Node("BoosterBox", safe, kBottom, {0, 70}, {440, 104});
    hud->boosterBox = boosters;
    const char* names[] = {"Size", "Magnet", "Navigation", "Freeze"};
    // Addresses of the HUD's fields, in step with the names above, so that one loop can fill all
    // four. Reordering one array without the other would put a booster in the wrong slot.
    Engine::Ref<Engine::RectTransform>* slots[] = {&hud->btnBoosterSize, &hud->btnBoosterMagnet, &hud->btnBoosterNavigation,
                                                   &hud->btnBoosterFreeze};
    for (int i = 0; i < 4; ++i) {
        // Gives x offsets of -165, -55, 55 and 165, symmetric about the middle, with 18 units
        // between slots 92 wide.
        const float x = -165.0f + 110.0f * static_cast<float>(i);
        MakeImage(std::string("SlotShadow") + names[i], boosters, UIKit::FlatSprite(), Palette::Shadow, kCentre, {x, -6}, {92, 92});
        *slots[i] = Node(std::string("BoosterSlot") + names[i], boosters, kCentre, {x, 0}, {92, 92});
    }

    // Awake and OnEnable run on this activation, so every field they read must be set above this
    // line. Start follows on the first frame and hides the HUD again unless a stage has begun by
    // then.
    rootRect->gameObject()->SetActive(true);
    return hud;
}

} // namespace Quenza::Gulmora
