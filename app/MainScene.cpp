/*
 * Assembles the playing scene: a stage session, one canvas above it, and every screen on that
 * canvas, with the hooks that join them. The constructor does nearly all the work, and its order
 * matters, because later children of the canvas draw over earlier ones and later steps fill in
 * objects built before. Screens ask for things through shared event channels or through hooks
 * stored on the hub; a start request travels from the start popup through startStage to the
 * session. The remaining methods answer which stage plays first and whether the player is at home
 * with nothing open or moving.
 */
#include "app/MainScene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/boosters/BoosterBtn.h"
#include "game/play/StageManager.h"
#include "game/play/StageSounds.h"
#include "game/progress/DataManager.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/BoosterButtons.h"
#include "screens/chests/ChestButtonsBuilder.h"
#include "screens/counters/CurrencyView.h"
#include "screens/counters/PlayerAvatar.h"
#include "screens/chests/LevelChestButton.h"
#include "screens/chests/StarChestButton.h"
#include "screens/collection/CollectionItemProgressBar.h"
#include "screens/collection/CollectionScreensBuilder.h"
#include "screens/collection/PanelCollection.h"
#include "screens/collection/PanelCollectionInfo.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/flyin/TweenFXManagerBuilder.h"
#include "screens/rewards/PopupReward.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/rewards/RewardPopupsBuilder.h"
#include "screens/home/MenuUI.h"
#include "screens/home/PlayButton.h"
#include "screens/home/PlayerProjector.h"
#include "screens/home/PopupBuyItem.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/hud/GameplayUI.h"
#include "screens/dailyreward/DailyRewardButton.h"
#include "screens/dailyreward/PopupDailyReward.h"
#include "screens/lives/PopupRefillLive.h"
#include "screens/onlinerewards/AdRewardButton.h"
#include "screens/onlinerewards/PopupAdRewards.h"
#include "screens/piggybank/PiggyButton.h"
#include "screens/piggybank/PopupPiggyBank.h"
#include "screens/quests/DailyQuestBuilder.h"
#include "screens/quests/DailyQuestButton.h"
#include "screens/quests/PanelDailyQuest.h"
#include "screens/messages/PopupFeedback.h"
#include "screens/messages/PopupIntroduction.h"
#include "screens/messages/PopupMessage.h"
#include "screens/messages/PopupRating.h"
#include "screens/settings/PanelEditProfile.h"
#include "screens/settings/PopupEditUserName.h"
#include "screens/settings/PopupSettings.h"
#include "screens/skins/PageSkin.h"
#include "screens/offers/OffersBuilder.h"
#include "screens/offers/PopupSpecialOffer.h"
#include "screens/shop/PanelShop.h"
#include "screens/shop/ShopBuilder.h"
#include "screens/leaderboard/LeaderboardBuilder.h"
#include "screens/leaderboard/WeeklyContestBottomUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/race/RaceBuilder.h"
#include "screens/tournament/DailyTournamentButton.h"
#include "screens/tournament/TournamentBuilder.h"
#include "screens/stage/PauseScreens.h"
#include "screens/stage/ScreenLoading.h"
#include "screens/stage/StageLosePanel.h"
#include "screens/stage/StageScreensBuilder.h"
#include "screens/stage/StartStagePanel.h"
#include "screens/stage/WinPanel.h"
#include "screens/start/PopupStartGame.h"
#include "screens/toasts/MessagesManager.h"
#include "screens/winstreak/WinStreakBuilder.h"
#include "screens/winstreak/WinStreakRaceButton.h"
#include "liveops/models/SaveDataCollection.h"

namespace Gulmora::App {

using namespace Quenza::Gulmora;

namespace {

/// The screens' canvas sorts above anything else drawn on the screen.
constexpr int kScreensSortingOrder = 10;

/// What the hub asks of the reward popups and the fly-ins above it.
void WireRewardScreens(Home::MenuUI& hub, LiveOps::UI::TweenFXManager& fx) {
    using LiveOps::UI::LiveOpsUI;
    using LiveOps::UI::PopupReward;
    using LiveOps::UI::PopupRewardChest;
    // The hub knows its panels only by their base type, so these hooks cast to the concrete popup;
    // a null panel or one of another kind is ignored. Each hook is assigned outright, replacing
    // whatever was there, so anything that wraps a hook has to be installed after this function
    // has run.
    LiveOpsUI::RewardScreens& rewards = hub.rewards;
    rewards.initReward = [](LiveOpsUI::Panel* panel, const LiveOpsUI::Rewards& list) {
        if (auto* popup = dynamic_cast<PopupReward*>(panel)) popup->Init(list);
    };
    rewards.initRewardChest = [](LiveOpsUI::Panel* panel, const LiveOpsUI::Rewards& list, bool canX2,
                                 const std::string& placement) {
        if (auto* popup = dynamic_cast<PopupRewardChest*>(panel)) popup->Init(list, canX2, placement);
    };
    rewards.isRewardPopup = [](const LiveOpsUI::Panel* panel) {
        // A null panel casts to null both times, so it answers false.
        return dynamic_cast<const PopupReward*>(panel) != nullptr || dynamic_cast<const PopupRewardChest*>(panel) != nullptr;
    };
    // The hooks outlive this call, so they hold a Ref and look the manager up at each use. Once it
    // is gone, effectsProcessing answers false and the tween hooks do nothing.
    const Engine::Ref<LiveOps::UI::TweenFXManager> ref(&fx);
    rewards.effectsProcessing = [ref] { return ref.Get() != nullptr && ref.Get()->Processing(); };
    rewards.tweenRewards = [ref](const LiveOpsUI::Rewards& list, const std::vector<Engine::Transform*>& from) {
        if (LiveOps::UI::TweenFXManager* manager = ref.Get()) manager->TweenRewards(list, from);
    };
    // Every gain of the stage flies to its counter, in this order, from the middle of the screen.
    rewards.tweenCounters = [ref] {
        using Booster = LiveOps::IDs::Booster;
        using PowerUp = LiveOps::IDs::PowerUp;
        LiveOps::UI::TweenFXManager* manager = ref.Get();
        if (manager == nullptr) return;
        manager->TweenCoin();
        manager->TweenLive();
        manager->TweenFullLiveDuration();
        for (Booster id : {Booster::b_Size, Booster::b_Magnet, Booster::b_Freeze, Booster::b_Navigation}) manager->TweenBooster(id);
        manager->TweenPowerUp(PowerUp::p_Exp);
        manager->TweenPowerUp(PowerUp::p_Time);
        manager->TweenCollection();
        manager->TweenLevelChestPoint();
        manager->TweenStarChestPoint();
    };
    rewards.tweenLevelChest = [ref] {
        if (LiveOps::UI::TweenFXManager* manager = ref.Get()) manager->TweenLevelChest();
    };
    rewards.tweenStarChest = [ref] {
        if (LiveOps::UI::TweenFXManager* manager = ref.Get()) manager->TweenStarChest();
    };
    rewards.offerAvailable = [](LiveOpsUI::Panel* panel) {
        auto* offer = dynamic_cast<LiveOps::UI::PopupSpecialOffer*>(panel);
        // A panel that is not a special offer counts as available; only a real offer can refuse.
        return offer == nullptr || offer->Available();
    };
}

/// The campaign page's feature buttons: two columns of four under the chests, each button scaled to its row, the
/// collection bar between the columns above the play button, and the two offers in the top corners under the
/// counters. Within a column, the buttons shown from the start come first.
struct CompetitionButtons {
    // These two buttons are handed over separately, while the others are read from the page's own
    // fields. Either may be null, which leaves its place in the column empty.
    Engine::GameObject* winStreak;
    Engine::GameObject* tournament;
};

// This has the final say on position and scale, overriding what the buttons were given when built.
// It reads the page's fields as they are now, so it must run after they are set; a button added
// later keeps its own place.
void LayOutFeatureButtons(LiveOps::UI::PageCampaign& page, const CompetitionButtons& competitions) {
    constexpr float kSlot = 92.0f;
    const auto place = [](Engine::GameObject* object, Engine::Vector2 anchor, Engine::Vector2 position, float size) {
        auto* rect = object ? dynamic_cast<Engine::RectTransform*>(object->transform()) : nullptr;
        if (rect == nullptr) return;
        // Both anchors go to one point, so sizeDelta below is the button's full size. With
        // stretched anchors it would be only a difference from the parent, and the scale would
        // come out wrong.
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(position);
        const Engine::Vector2 own = rect->sizeDelta();
        // The longer side is fitted and a button is never enlarged: 184 by 120 in a slot of 92
        // gives 92 / 184 = 0.5 on both axes, while 60 by 40 stays at 1. The inner floor of 1 keeps
        // a zero size from dividing by zero.
        const float scale = std::min(1.0f, size / std::max(std::max(own.x, own.y), 1.0f));
        rect->SetLocalScale(Engine::Vector3(scale, scale, 1.0f));
    };
    const auto slot = [&](Engine::GameObject* object, bool right, int row) {
        // Rows run down from the top edge: row 0 is at -415, row 1 at -540 and row 3 at -790. The
        // right column mirrors the left one, 60 in from its edge.
        place(object, Engine::Vector2(right ? 1.0f : 0.0f, 1.0f), Engine::Vector2(right ? -60.0f : 60.0f, -415.0f - 125.0f * row), kSlot);
    };
    slot(page.m_btnDailyReward.Get(), false, 0);
    slot(page.m_dailyQuestButton.Get(), true, 0);
    slot(competitions.winStreak, false, 1);
    slot(competitions.tournament, true, 1);
    slot(page.m_btnPiggy.Get(), false, 2);
    slot(page.m_btnAdRw.Get(), true, 2);
    slot(page.m_btnRace.Get(), false, 3);
    place(page.m_btnBeginnerPack.Get(), Engine::Vector2(0.0f, 1.0f), Engine::Vector2(50.0f, -150.0f), 80.0f);
    place(page.m_btnDoublePack.Get(), Engine::Vector2(1.0f, 1.0f), Engine::Vector2(-50.0f, -150.0f), 80.0f);
    if (Engine::GameObject* bar = page.m_collectionItemBar.Get()) {
        place(bar, Engine::Vector2(0.5f, 1.0f), Engine::Vector2(0.0f, -600.0f), 1000.0f);
        // Replaces the scale place() has just worked out, so the bar is at 0.76 whatever its size;
        // place() is used here for the anchors and position.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(bar->transform())) rect->SetLocalScale(Engine::Vector3(0.76f, 0.76f, 1.0f));
    }
}

} // namespace

// The parameter has been moved from by the time m_firstStage is set, so that reads m_options
// instead. Members are initialised in the order they are declared, so m_options must stay declared
// before m_firstStage.
MainScene::MainScene(std::shared_ptr<Database> database, MainSceneOptions options)
    : m_options(std::move(options)), m_firstStage(m_options.firstStage) {
    // The database is passed on as a copy, not moved, because the start popup's context needs it
    // again further down.
    session = std::make_unique<StageSession>(database, m_options.autoplay, m_options.swaps);
    StageManager* manager = session->manager.Get();
    // The screens play the win, loss and mission sounds themselves.
    if (StageSounds* sounds = session->sounds.Get()) Engine::Object::Destroy(sounds);
    DataManager* data = DataManager::Instance();
    // Without a manager the model is null as well, and the HUD and stage screens are not built;
    // the hub and home still are.
    LiveOps::Data::PlayerModel* model = manager ? manager->playerModel : nullptr;

    // The channels are made before any screen, since the builders below take copies of these
    // pointers. Creating one later would hand a null channel to the screens already built.
    startStage = std::make_shared<ScriptableEventLoadStageParameter>("startStage");
    openSetting = std::make_shared<ScriptableEventNoParam>("openSetting");
    openInGamePause = std::make_shared<ScriptableEventLoadStageParameter>("openInGamePause");
    buyItem = std::make_shared<ScriptableEventBuyItemParameter>("buyItem");
    // The token is kept for the destructor, because the listener captures this and the channel is
    // shared with the popups.
    m_startToken = startStage->AddListener([this](const std::shared_ptr<LoadStageParameter>& request) {
        if (!session || !request) return;
        std::shared_ptr<LoadStageParameter> played = request;
        // `--level FILE.json`: the first request plays that layout as the developer level.
        if (m_options.firstLayout) {
            // The request is shared with whoever raised it, so the changes go into a copy. The
            // copy loses the definition and special spawns of the requested stage, leaving the
            // custom layout in their place.
            played = std::make_shared<LoadStageParameter>(*request);
            played->customLoadParameter = *m_options.firstLayout;
            played->levelDefinition = nullptr;
            played->specialSpawns.clear();
            // Both overrides are spent here, so the layout plays once. If m_firstStage stayed set,
            // the next request would be sent to that stage instead of its own.
            m_options.firstLayout.reset();
            m_firstStage.reset();
            session->Load(played);
            return;
        }
        // `--level` (or a damaged save) names the stage the start popup's request plays; its choice of
        // power-ups stays.
        if (const std::optional<int> first = TakeFirstStage(); first && *first != request->stageIndex) {
            played = session->MakeRequest(*first);
            played->powerUpBtnList = request->powerUpBtnList;
        }
        session->Load(played);
    });

    // An event system that already exists is kept; one is created only when there is none.
    if (Engine::EventSystem::current() == nullptr) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::RectTransform* root = Engine::CreateUIObject("Screens");
    auto* c = root->gameObject()->AddComponent<Engine::Canvas>();
    c->sortingOrder = kScreensSortingOrder;
    canvas = c;
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = UIKit::kReference;
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;

    // The stage HUD lies lowest; the hub with the home UI covers it at home; the stage screens go over both.
    if (manager) {
        GameplayUI* gameplay = BuildGameplayUI(root, *manager, openInGamePause);
        hud = gameplay;
        BoosterButtonsContext boosterContext;
        boosterContext.playerModel = model;
        boosterContext.buyItem = buyItem;
        if (data) {
            boosterContext.activateBooster = data->m_activeBoosterSE;
            // The list is positional: size, magnet, navigation, freeze. It is not the order in
            // which tweenCounters flies the boosters, so don't copy one from the other.
            boosterContext.stocks = {data->m_sizeBoosterCount, data->m_magnetBoosterCount, data->m_navigationBoosterCount,
                                     data->m_freezeBoosterCount};
        }
        BoosterButtonRow* row = BuildBoosterButtons(gameplay->boosterBox.Get(), *manager, boosterContext);
        // Each button takes its slot's place in the HUD's row, so it follows the row past the banner.
        const auto slots = gameplay->boosterSlots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Button i goes into slot i, and the loop is bounded by the slots alone, so the row
            // must hold at least as many entries as there are slots. A null on either side skips
            // that pair.
            BoosterBtn* button = row->buttons[i].Get();
            Engine::RectTransform* slot = slots[i];
            if (button == nullptr || slot == nullptr) continue;
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(button->transform())) {
                rt->SetParent(slot, false);
                // Anchors at opposite corners with no offset and no extra size make the button
                // fill its slot and follow it when the slot is resized.
                rt->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(1.0f, 1.0f));
                rt->SetAnchoredPosition(Engine::Vector2::zero());
                rt->SetSizeDelta(Engine::Vector2::zero());
            }
        }
        boosters = row;
        boosterTutorial = BuildBoosterTutorial(root, *row, *manager, model);
    }

    // The hub is the panel root over the whole canvas; the home UI lies under its panels.
    Engine::RectTransform* hubRect = UIKit::Fill("MenuUI", root);
    // The hub stays inactive while its fields and hooks are filled in, and the constructor's last
    // statement turns it on. Activating it earlier would let it run half wired.
    hubRect->gameObject()->SetActive(false);
    Home::MenuUI* hub = hubRect->gameObject()->AddComponent<Home::MenuUI>();
    hub->m_stageManager = manager;
    hub->m_enterGameplaySE = manager ? manager->enterGameplay : nullptr;
    hub->m_openSettingSE = openSetting;
    hub->m_openInGamePauseSE = openInGamePause;
    hub->m_buyItemSE = buyItem;
    // The channel is captured by value, so the projector can be built later without reading the
    // hub again. The new projector becomes the current one before its object is returned.
    hub->screens.createProjector = [enter = hub->m_enterGameplaySE]() -> Engine::GameObject* {
        Home::PlayerProjector* projector = Home::BuildPlayerProjector(enter);
        Home::PlayerProjector::SetCurrent(projector);
        return projector ? projector->gameObject() : nullptr;
    };
    // A press on play opens the start popup; when the hub has none to show and answers null, the
    // game starts directly.
    LiveOps::UI::MainMenu* screen = LiveOps::UI::BuildMainMenu(hubRect, [hub] {
        if (hub->ShowPopupStartGame() == nullptr) hub->StartGame();
    });
    LiveOps::UI::AddMenuPage(screen, LiveOps::UI::BuildPageSkin(screen->transform()));
    LiveOps::UI::AddMenuPage(screen, LiveOps::UI::BuildPageShop(screen->transform()));
    hub->m_homeUI = screen->gameObject();
    hub->mainMenu = screen;
    hub->menuBlocker = screen->menuBlocker;
    LiveOps::UI::BuildPageLeaderboard(screen);

    // The chests on the home screen, their popups on the hub, and the fly-ins over everything at home.
    LiveOps::UI::PageCampaign* campaign = screen->Campaign();
    // Without a campaign page the chests and feature buttons hang from the menu screen itself, and
    // LayOutFeatureButtons is not called, so they stay where their builders put them.
    Engine::Transform* chestParent = campaign ? campaign->transform() : screen->transform();
    const LiveOps::UI::ChestButtons chests = LiveOps::UI::BuildChestButtons(chestParent, hubRect, Engine::Vector2(78.0f, -300.0f),
                                                                            Engine::Vector2(-78.0f, -300.0f));
    levelChest = chests.level;
    starChest = chests.star;
    // This is a provisional place, and the daily reward button below is built at the same one.
    // LayOutFeatureButtons separates them: the daily reward goes to row 0 at (60, -415), this one
    // to row 1 at (60, -540).
    LiveOps::UI::WinStreakRaceButton* winStreakButton =
        LiveOps::UI::BuildWinStreakRaceButton(chestParent, Engine::Vector2(0.0f, 1.0f), Engine::Vector2(78.0f, -470.0f));
    popupReward = LiveOps::UI::BuildPopupReward(hubRect);
    popupRewardGift = LiveOps::UI::BuildPopupRewardChest(hubRect, "PopupRewardGift", "gold", 0.0f);
    LiveOps::UI::TweenFXManager* fx = LiveOps::UI::BuildTweenFXManager(hubRect);
    // The fly-in manager is given its targets here: the chest buttons, the play button, the coin
    // and life counters and the collection bar. They have to exist first, which is why it is wired
    // after them.
    fx->m_btnLevelChest = chests.level;
    fx->m_btnStarChest = chests.star;
    if (campaign && campaign->playButton) fx->m_rectBtnPlay = campaign->playButton->transform();
    fx->m_coinView = screen->m_coinView.Get();
    fx->m_liveView = screen->m_liveView.Get();
    LiveOps::UI::CollectionItemProgressBar* collectionBar =
        LiveOps::UI::BuildCollectionItemProgressBar(chestParent, Engine::Vector2(0.0f, -590.0f));
    fx->m_collectionItemProgressBar = collectionBar;
    if (campaign) campaign->m_collectionItemBar = collectionBar->gameObject();
    LiveOps::UI::DailyQuestButton* questButton = LiveOps::UI::BuildDailyQuestButton(chestParent, Engine::Vector2(-78.0f, -450.0f));
    if (campaign) campaign->m_dailyQuestButton = questButton->gameObject();
    flyIn = fx;
    hub->popupReward = popupReward.Get();
    hub->popupRewardGift = popupRewardGift.Get();
    // The refill popup, the collection's introduction and the daily reward's calendar (below) are built at once:
    // they may be taken away, or watched before they first open by themselves. The hub's other panels are built
    // the first time they are shown, under the hub.
    hub->popupRefillLive = LiveOps::UI::BuildPopupRefillLive(hubRect);
    hub->panelCollectionInfo = LiveOps::UI::BuildPanelCollectionInfo(hubRect);
    const Engine::Ref<Engine::Transform> hubParent(hubRect);
    // Pairs a panel's field with a builder to be run when the panel is first shown. The inner
    // closure takes the builder and the parent by value because it runs long after this
    // constructor; if the hub's transform is gone by then, it answers null instead of building.
    const auto onFirstShow = [hub, hubParent](Engine::Ref<LiveOps::UI::LiveOpsUI::Panel>& field, auto build) {
        hub->BuildOnFirstShow(field, [hubParent, build]() -> LiveOps::UI::LiveOpsUI::Panel* {
            Engine::Transform* parent = hubParent.Get();
            return parent ? build(parent) : nullptr;
        });
    };
    onFirstShow(hub->m_panelShop, [](Engine::Transform* parent) { return LiveOps::UI::BuildPanelShop(parent); });
    onFirstShow(hub->popupSettings, [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupSettings(parent); });
    onFirstShow(hub->popupEditUserName, [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupEditUserName(parent); });
    onFirstShow(hub->panelCollection, [](Engine::Transform* parent) { return LiveOps::UI::BuildPanelCollection(parent); });
    onFirstShow(hub->panelDailyQuest, [](Engine::Transform* parent) {
        LiveOps::UI::PanelDailyQuest* dailyQuest = LiveOps::UI::BuildPanelDailyQuest(parent);
        // The introduction is built together with the panel, as its sibling under the hub and
        // after it, so it draws over the panel.
        dailyQuest->m_popupIntroduction = LiveOps::UI::BuildDailyQuestIntroduction(parent);
        return dailyQuest;
    });
    // The ranked chests the daily quests and a won race round open: the top, the second and the third.
    onFirstShow(hub->popupRewardTop,
                [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupRewardChest(parent, "PopupRewardTop", "gold", 0.0f); });
    onFirstShow(hub->popupRewardSecond, [](Engine::Transform* parent) {
        return LiveOps::UI::BuildPopupRewardChest(parent, "PopupRewardSecond", "silver", 0.0f);
    });
    onFirstShow(hub->popupRewardThird, [](Engine::Transform* parent) {
        return LiveOps::UI::BuildPopupRewardChest(parent, "PopupRewardThird", "default", 0.0f);
    });
    // This field belongs to the avatar, not the hub, but its panel is still built under the hub
    // and through the hub's first-show mechanism.
    if (LiveOps::UI::PlayerAvatar* avatar = screen->m_avatar.Get())
        onFirstShow(avatar->m_panelEditProfile, [](Engine::Transform* parent) { return LiveOps::UI::BuildPanelEditProfile(parent); });
    // The piggy bank: its button under the star chest, its popup loaded on demand by the hub.
    if (campaign)
        campaign->m_btnPiggy = LiveOps::UI::BuildPiggyButton(chestParent, Engine::Vector2(1.0f, 1.0f), Engine::Vector2(-78.0f, -470.0f))
                                   ->gameObject();
    LiveOps::UI::RegisterPopupPiggyBank();
    // The hub gets an address and a parent here, not a finished popup, unlike the panels
    // registered with onFirstShow.
    hub->abPopupPiggyBank.reference = Zandu::Data::ComponentRef<Zandu::UI::PanelController>(LiveOps::UI::kPopupPiggyBankAddress);
    hub->abPopupPiggyBank.parent = hubRect;
    // The online rewards: the button on the left under the level chest's column, its popup on the hub.
    if (campaign) {
        LiveOps::UI::AdRewardButton* gifts =
            LiveOps::UI::BuildAdRewardButton(chestParent, Engine::Vector2(0.0f, 1.0f), Engine::Vector2(78.0f, -610.0f));
        onFirstShow(gifts->m_popupAdRewards, [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupAdRewards(parent); });
        campaign->m_btnAdRw = gifts->gameObject();
    }
    WireRewardScreens(*hub, *fx);
    LiveOps::UI::BuildSpecialOffers(*hub, hubRect, campaign);
    onFirstShow(hub->popupMessage, [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupMessage(parent); });
    hub->rewards.initMessage = [](LiveOps::UI::LiveOpsUI::Panel* panel, const LiveOps::UI::LiveOpsUI::Message& message) {
        auto* popup = dynamic_cast<LiveOps::UI::PopupMessage*>(panel);
        if (popup == nullptr) return;
        // The values are positional and must keep the order of the popup's own message type. The
        // hub's message carries no alignment, so the text is centred.
        popup->InitMessage({message.title, message.content, message.yesAction, message.noAction, message.yesText,
                            message.noText, message.popupSize, message.canIgnore, message.lockTillAction,
                            Engine::HorizontalAlignment::Center});
    };
    // The rating popup is a template, which the hub's rating check alone offers by itself.
    onFirstShow(hub->popupRating,
                [](Engine::Transform* parent) { return LiveOps::UI::BuildPopupRating(LiveOps::BuildPopupFeedback(parent)); });
    hub->rewards.initRating = [](LiveOps::UI::LiveOpsUI::Panel* panel, bool isAutoShowed) {
        if (auto* popup = dynamic_cast<LiveOps::UI::PopupRating*>(panel)) popup->Init(isAutoShowed);
    };
    // The result is kept because its bottom strip factory is needed twice below, by the start
    // popup and by the pause panel.
    const LiveOps::UI::RaceScreens race = LiveOps::UI::BuildRaceScreens(*hub, hubRect, campaign);
    // The daily reward: the calendar on the hub, filled from the model at each opening, and its button.
    LiveOps::UI::PopupDailyReward* daily = LiveOps::UI::BuildPopupDailyReward(hubRect);
    // The calendar shares the gift chest popup with the hub instead of having its own, so a change
    // to that popup affects both.
    daily->m_popupReward = popupRewardGift.Get();
    hub->popupDailyReward = daily;
    hub->rewards.initDailyReward = [](LiveOps::UI::LiveOpsUI::Panel* panel, bool isAutoShowed) {
        if (auto* popup = dynamic_cast<LiveOps::UI::PopupDailyReward*>(panel)) popup->InitFromModel(isAutoShowed);
    };
    if (campaign)
        campaign->m_btnDailyReward =
            LiveOps::UI::BuildDailyRewardButton(chestParent, Engine::Vector2(0.0f, 1.0f), Engine::Vector2(78.0f, -470.0f))->gameObject();
    LiveOps::UI::DailyTournamentButton* tournamentButton = LiveOps::UI::BuildDailyTournamentScreens(*hub, hubRect, campaign);
    if (campaign) {
        // This runs only now because the piggy bank, online reward and daily reward buttons are
        // set on the page above, and the tournament button has just been returned. A button
        // missing from the page is skipped and the other rows do not move up.
        LayOutFeatureButtons(*campaign, {winStreakButton ? winStreakButton->gameObject() : nullptr,
                                         tournamentButton ? tournamentButton->gameObject() : nullptr});
    }
    // After the reward hooks: it keeps the placement hook it finds and adds its own screen to it.
    LiveOps::UI::RegisterWinStreakRaceScreens(*hub);
    hub->onMenuReady.Add([this] { ++afterStageRuns; });

    StartPopupContext startContext;
    startContext.flow = manager;
    startContext.onLoadStage = startStage;
    startContext.database = database;
    startContext.swapMap = m_options.swaps;
    startContext.playerModel = model;
    startContext.showPopupRefillLive = [hub] { hub->ShowPopupRefillLive(); };
    startContext.buyItem = buyItem;
    // Without the data manager the power-up channel and both counts stay at their defaults in the
    // context.
    if (data) {
        startContext.activatePowerUp = data->m_activePowerUpSE;
        startContext.expPowerUpCount = data->m_expPowerUpCount;
        startContext.timePowerUpCount = data->m_timePowerUpCount;
    }
    PopupStartGame* popup = BuildPopupStartGame(hubRect, startContext);
    popup->m_weeklyContestBottomUI = [](Engine::Transform* parent) -> Engine::GameObject* {
        LiveOps::UI::WeeklyContestBottomUI* strip = LiveOps::UI::BuildWeeklyContestBottomUI(parent);
        return strip ? strip->gameObject() : nullptr;
    };
    // A plain function pointer, asked separately from the factory above, so whether the strip is
    // shown can be decided apart from building it.
    popup->weeklyContestShown = &LiveOps::UI::WeeklyContestBottomUI::ShouldShow;
    popup->m_abRaceBottomUI = race.makeBottomUI;
    startPopup = popup;
    // The hub holds the popup in two fields, and startPopup holds it as well; replacing the popup
    // means updating them all, along with the Ref inside the startGame hook.
    hub->popupStartGame = popup;
    hub->m_popupStartGame = popup;
    // The hook holds its own Ref, so a call after the popup has been destroyed does nothing.
    hub->screens.startGame = [ref = Engine::Ref<PopupStartGame>(popup)] {
        if (PopupStartGame* p = ref.Get()) p->StartGame();
    };

    Home::PopupBuyItemContext buyContext;
    buyContext.playerModel = model;
    // The panel that asks for the shop is passed through to the hub, while the stage screens below
    // open the shop with no such panel.
    buyContext.openShop = [hub](Zandu::UI::PanelController* pusher) { return hub->ShowShop(pusher); };
    Home::PopupBuyItem* buy = Home::BuildPopupBuyItem(hubRect, buyContext);
    buyItemPopup = buy;
    hub->m_popupBuyItem = buy;
    hub->screens.initBuyItem = [ref = Engine::Ref<Home::PopupBuyItem>(buy)](const BuyItemParameter& parameter) {
        if (Home::PopupBuyItem* p = ref.Get()) p->Init(parameter);
    };
    menu = hub;
    home = screen;

    if (manager) {
        // The services are shared with the stage screens, whose callbacks go back to the hub for
        // the shop and the lives refill. They hold the hub as a plain pointer, so it must exist
        // before this point and outlive the screens.
        auto services = std::make_shared<StageScreenServices>();
        services->player = model;
        services->openShop = [hub] { hub->ShowShop(nullptr); };
        services->openLivesRefill = [hub] { hub->ShowPopupRefillLive(); };
        stageScreens = std::make_unique<StageScreenSet>(BuildStageScreens(root, *manager, services));
        // The intro, win and lose screens are all given the same HUD panel to hide. Any of the
        // three may be missing.
        if (GameplayUI* gameplay = hud.Get()) {
            if (stageScreens->intro) stageScreens->intro->hidablePanel = gameplay->hidablePanel;
            if (stageScreens->complete) stageScreens->complete->hidablePanel = gameplay->hidablePanel;
            if (stageScreens->lose) stageScreens->lose->hidablePanel = gameplay->hidablePanel;
        }
        hub->m_panelInGamePause = stageScreens->pause;
        if (stageScreens->pause) stageScreens->pause->raceBottomUIFactory = race.makeBottomUI;
        // The pause panel may be null, as the check above allows; the Ref is then empty and the
        // hook does nothing.
        hub->screens.openPauseMenu = [ref = Engine::Ref<PanelInGamePause>(stageScreens->pause)](Player* hole) {
            if (PanelInGamePause* pause = ref.Get()) pause->OpenPauseMenu(hole);
        };
    }
    hub->screens.loadingActive = [] {
        // The loading screen is looked up at each call, not captured, so one created later is
        // still found. No instance counts as not loading.
        const ScreenLoading* loading = ScreenLoading::Instance();
        return loading != nullptr && loading->Activated();
    };
    // Toasts and the processing screen lie over every screen; the console's trigger areas only over home.
    messages = LiveOps::UI::BuildMessagesManager(root);
    master = LiveOps::UI::BuildCanvasMaster(root, screen->transform());
    // This must stay last: from here the hub is live and may call any hook or open any panel set
    // above.
    hubRect->gameObject()->SetActive(true);
}

MainScene::~MainScene() {
    // Other holders of the channel can outlive the scene, and an event raised then would call into
    // a destroyed object if the listener were still attached.
    if (startStage) startStage->RemoveListener(m_startToken);
}

// Answers an index counted from 0, which is why the log speaks of stage 1 when 0 is returned. A
// saved 7 gives 7, a saved -3 is logged and gives 0, and a missing save gives 0 silently.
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

// Gives the stage that should replace the requested one, or nothing when the request stands. The
// stage from the options comes first and is given once. After that a negative saved stage answers
// 0 at every call until the record is rewritten, while a valid save gives nothing.
std::optional<int> MainScene::TakeFirstStage() {
    if (m_firstStage) {
        const int stage = *m_firstStage;
        m_firstStage.reset();
        return stage;
    }
    const auto* saves = LiveOps::Data::SaveDataCollection::Instance();
    if (saves && saves->player.data && saves->player.data->stage < 0) return SavedStage();
    return std::nullopt;
}

// False when the hub is gone as well as when its home UI is disabled, so callers can use the hub
// after a true answer.
bool MainScene::AtHome() const {
    const Home::MenuUI* hub = menu.Get();
    return hub != nullptr && !hub->HomeUIIsDisabled();
}

bool MainScene::BackKeyQuits() const {
    const StageManager* flow = session ? session->manager.Get() : nullptr;
    // AtHome must be tested first, since it establishes that menu is not null. Back quits only
    // with no panel open and no level playing; without a session or manager, nothing counts as
    // playing.
    return AtHome() && menu->TopPanel() == nullptr && !(flow && flow->levelPlaying);
}

bool MainScene::HomeSettled() const {
    const Home::MenuUI* hub = menu.Get();
    const LiveOps::UI::TweenFXManager* fx = flyIn.Get();
    // Stricter than AtHome: the hub has settled, no panel is open and no fly-in is still moving. A
    // missing fly-in manager counts as idle. Here too AtHome guards the use of hub that follows.
    return AtHome() && hub->Settled() && hub->TopPanel() == nullptr && !(fx && fx->Processing());
}

} // namespace Gulmora::App
