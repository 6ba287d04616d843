/*
 * Assembles the start popup's object tree in code and fills in the fields that PopupStartGame,
 * PowerUpBtn and BoxWinStreak work with. Small helpers paint sprites or make one sub-tree, and
 * BuildPopupStartGame calls them from back to front, because later siblings draw over earlier
 * ones. Two channels lead out of the tree: the stage request, which reaches
 * StageManager::LoadStage when the builder makes that channel itself and has a flow, and the
 * power-up index shared by both toggles, which reaches the flow's hole. The popup, the toggles and
 * the streak box are switched off before their components are added, so that they are first
 * enabled with their fields set.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/Player.h"
#include "game/play/StageManager.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/start/PopupStartGame.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/IDs.h"

namespace Quenza::Gulmora {

namespace Palette = UIKit::Palette;
using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;

namespace {

/// An outlined rounded panel filled with `colour`, sliced like UIKit's panel.
std::shared_ptr<Engine::Sprite> ColouredPanel(const char* name, Color colour) {
    ShapePainter painter(48);
    // The box runs from 3 to 45 on the 48-pixel canvas and its rounding ends at 18, inside the
    // 20-pixel slice borders. Stretching therefore affects only the plain 8-pixel middle and never
    // bends the corners.
    painter.Outlined(Shapes::Box(Vector2(24, 24), Vector2(21, 21), 15.0f), colour, Palette::Ink, 2.5f);
    return painter.ToSprite(name, Engine::Vector4(20, 20, 20, 20));
}

/// A win-streak tier: a flame on a disc, bigger and hotter with the tier.
std::shared_ptr<Engine::Sprite> TierSprite(int tier) {
    // One disc colour per tier, indexed directly, so `tier` must stay within 0 to 3.
    static const Color discs[] = {Color(0.75f, 0.78f, 0.86f, 1.0f), Color(0.86f, 0.55f, 0.3f, 1.0f),
                                  Color(0.8f, 0.84f, 0.92f, 1.0f), Palette::Gold};
    ShapePainter painter(96);
    painter.Outlined(Shapes::Circle(Vector2(48, 48), 42.0f), discs[tier], Palette::Ink, 3.5f);
    // A larger `h` pulls the flame's tip away from its base: the tip lies at y = 44 - h, which is
    // 24 for tier 0 (h = 20) and 6 for tier 3 (h = 38).
    const float h = 20.0f + 6.0f * static_cast<float>(tier);
    const auto flame = Shapes::Union(Shapes::Circle(Vector2(48, 58), 15.0f),
                                     Shapes::Triangle(Vector2(34, 54), Vector2(62, 54), Vector2(48, 58 - h - 14.0f)));
    // Tier 0 gets a grey flame and a grey core, so a streak not yet begun looks unlit; the other
    // tiers share the same orange and gold and differ in flame length and disc.
    painter.Outlined(flame, tier == 0 ? Color(0.6f, 0.62f, 0.7f, 1.0f) : Palette::Orange, Palette::Ink, 3.0f);
    painter.Fill(Shapes::Circle(Vector2(48, 62), 7.0f), tier == 0 ? Color(0.85f, 0.86f, 0.9f, 1.0f) : Palette::Gold);
    return painter.ToSprite("winstreak_tier" + std::to_string(tier));
}

// A narrow upright mark for the progress track. BoxWinStreak is given one in ink and one in green,
// painted to the same shape, so swapping them changes the colour alone.
std::shared_ptr<Engine::Sprite> DashSprite(const char* name, Color colour) {
    ShapePainter painter(16, 32);
    painter.Outlined(Shapes::Box(Vector2(8, 16), Vector2(4, 13), 3.0f), colour, Palette::Ink, 1.5f);
    return painter.ToSprite(name);
}

// A hardness tag hung on the bottom edge of its parent. It returns the tag's object, not the
// label, so that switching it hides background and text together.
Engine::GameObject* Caption(const std::string& name, Engine::Transform* parent, const std::string& text, Color colour) {
    Engine::Image* tag = UIKit::MakeImage(name, parent, UIKit::PanelSprite(), colour, Vector2(0.5f, 0.0f),
                                          Vector2(0.0f, -6.0f), Vector2(170.0f, 40.0f));
    UIKit::MakeLabel("Text", tag->transform(), text, 24.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(160.0f, 34.0f));
    return tag->gameObject();
}

// Makes one complete power-up toggle at offset `x` in the row. `stock` and `fired` are passed in
// resolved, because the caller replaces absent ones with new objects, while `buyItem` and
// `playerModel` are handed on as the context has them, null included.
PowerUpBtn* MakePowerUpToggle(Engine::Transform* parent, LiveOps::IDs::PowerUp id, float x, const StartPopupContext& context,
                              const std::shared_ptr<Sdk::Channels::IntVariable>& stock,
                              const std::shared_ptr<Sdk::Channels::ScriptableEventInt>& fired) {
    // The three backgrounds are function statics: painted on the first call, then shared by each
    // toggle made later, in this popup or another.
    static const auto selected = ColouredPanel("powerup_selected", Color(0.62f, 0.93f, 0.6f, 1.0f));
    static const auto unselected = ColouredPanel("powerup_unselected", Color(0.86f, 0.93f, 1.0f, 1.0f));
    static const auto locked = ColouredPanel("powerup_locked", Color(0.72f, 0.74f, 0.8f, 1.0f));
    // Any id other than `p_Exp` takes the time name, so a third kind of power-up would need its
    // own case here. The name serves both the object and its FixedItem.
    const std::string name = id == LiveOps::IDs::PowerUp::p_Exp ? "PowerUpExp" : "PowerUpTime";
    Zandu::UI::JustButton* button =
        ItemArt::MakeButton(name, parent, Color::white(), Vector2(0.5f, 0.5f), Vector2(x, 0.0f), Vector2(130.0f, 130.0f));
    Engine::Transform* t = button->transform();
    // Switched off until the fields below are filled; otherwise PowerUpBtn could be enabled while
    // its images, channels and item are still null.
    button->gameObject()->SetActive(false);
    auto* toggle = button->gameObject()->AddComponent<PowerUpBtn>();
    toggle->m_powerUp = static_cast<int32_t>(id);
    toggle->m_btnSelect = button;
    toggle->m_imgButton = button->m_img;
    toggle->m_sptSelected = selected;
    toggle->m_sptUnselected = unselected;
    toggle->m_sptBtnLocked = locked;
    toggle->m_imgButton->SetSprite(unselected);
    toggle->m_imgIcon = UIKit::MakeImage("Icon", t, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0.0f, 4.0f),
                                         Vector2(84.0f, 84.0f));
    toggle->m_lockTick = UIKit::MakeImage("Lock", t, ItemArt::LockSprite(), Color::white(), Vector2(0.5f, 0.0f),
                                          Vector2(0.0f, 8.0f), Vector2(46.0f, 46.0f))
                             ->gameObject();
    // The quantity badge, the plus and the selected tick share one spot in the top right corner,
    // so when several are on, the one made last covers the others.
    Engine::Image* badge = UIKit::MakeImage("Quantity", t, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f),
                                            Vector2(-6.0f, -6.0f), Vector2(44.0f, 44.0f));
    toggle->m_txtQuantity = UIKit::MakeLabel("Count", badge->transform(), "0", 26.0f, Vector2(0.5f, 0.5f),
                                             Vector2(0.0f, 0.0f), Vector2(40.0f, 34.0f));
    toggle->m_addTick = UIKit::MakeImage("Add", t, ItemArt::PlusSprite(), Color::white(), Vector2(1.0f, 1.0f),
                                         Vector2(-6.0f, -6.0f), Vector2(46.0f, 46.0f))
                            ->gameObject();
    toggle->m_selectedTick = UIKit::MakeImage("Selected", t, UIKit::TickSprite(), Color::white(), Vector2(1.0f, 1.0f),
                                              Vector2(-6.0f, -6.0f), Vector2(46.0f, 46.0f))
                                 ->gameObject();
    toggle->activatePowerUp = fired;
    toggle->buyItem = context.buyItem;
    toggle->playerModel = context.playerModel;
    // The item wraps the same stock variable the caller passed, so a count changed through the
    // data manager's variable is the one this toggle's item refers to.
    toggle->itemData = std::make_shared<FixedItem>(false, static_cast<int32_t>(id), stock, name);
    button->gameObject()->SetActive(true);
    return toggle;
}

} // namespace

PopupStartGame* BuildPopupStartGame(Engine::Transform* parent, const StartPopupContext& context) {
    Engine::RectTransform* root = UIKit::Fill("PopupStartGame", parent);
    // Off before any component is added. Activating children further down does not show them,
    // since a child stays hidden while this root is off.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupStartGame>();
    popup->database = context.database;
    popup->playerModel = context.playerModel;
    popup->showPopupRefillLive = context.showPopupRefillLive;
    popup->swapMap = context.swapMap;
    // An empty map in the context counts as "not given". If there is no configuration instance
    // either, the map simply stays empty.
    if (popup->swapMap.empty())
        if (const auto* configs = LiveOps::Config::DataConfigCollection::Instance()) popup->swapMap = configs->m_swapEdibleDictionary;

    popup->onLoadStage = context.onLoadStage;
    // The flow is connected only to a channel made here. A channel handed in is left as it is, so
    // its owner must already have something listening that loads the stage.
    if (!popup->onLoadStage) {
        popup->onLoadStage = std::make_shared<ScriptableEventLoadStageParameter>("onLoadStage");
        if (context.flow) {
            // The listener holds a Ref and looks the manager up at each request, so a request
            // raised after the manager is gone is dropped instead of reaching a dead object.
            Engine::Ref<StageManager> flow(context.flow);
            popup->onLoadStage->AddListener([flow](const std::shared_ptr<LoadStageParameter>& request) {
                if (StageManager* manager = flow.Get()) manager->LoadStage(request);
            });
        }
    }
    // A fired toggle starts the power-up on the flow's hole; the data manager hears the same channel.
    auto fired = context.activatePowerUp ? context.activatePowerUp
                                         : std::make_shared<Sdk::Channels::ScriptableEventInt>("activatePowerUp");
    // Unlike the stage channel, this one gets the listener even when it was handed in. The hole is
    // looked up when the event fires, not now, because the player may not exist yet or may change
    // between stages.
    if (context.flow) {
        Engine::Ref<StageManager> flow(context.flow);
        fired->AddListener([flow](const int& index) {
            if (StageManager* manager = flow.Get())
                if (Player* hole = manager->player.Get()) hole->ActivatePowerUp(index);
        });
    }

    // Hardness decorations glow behind the body.
    popup->m_bgPopupHard = UIKit::MakeImage("HardGlow", root, UIKit::FlatSprite(), Palette::Orange, Vector2(0.5f, 0.5f),
                                            Vector2(0.0f, 20.0f), Vector2(484.0f, 664.0f))
                               ->gameObject();
    popup->m_bgPopupSuperHard = UIKit::MakeImage("SuperHardGlow", root, UIKit::FlatSprite(), Palette::Red,
                                                 Vector2(0.5f, 0.5f), Vector2(0.0f, 20.0f), Vector2(492.0f, 672.0f))
                                    ->gameObject();
    // Made after both glows so that it covers their middles. All three share a centre, and against
    // the body's 460 by 640 the hard glow sticks out 12 units on each side (484 by 664) and the
    // super hard one 16 (492 by 672).
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 20.0f),
                                           Vector2(460.0f, 640.0f));
    Engine::Transform* b = body->transform();

    // Three title backgrounds of one shape, kept on the popup so a change of hardness only swaps
    // the sprite. The title image is tinted white to leave their colours unaltered.
    popup->m_sptNormalMode = ColouredPanel("start_normal", Palette::Blue);
    popup->m_sptHardMode = ColouredPanel("start_hard", Palette::Orange);
    popup->m_sptSuperHardMode = ColouredPanel("start_superhard", Palette::Red);
    popup->m_imgPopup = UIKit::MakeImage("Title", b, popup->m_sptNormalMode, Color::white(), Vector2(0.5f, 1.0f),
                                         Vector2(0.0f, -52.0f), Vector2(460.0f, 104.0f));
    Engine::Transform* band = popup->m_imgPopup->transform();
    popup->m_txtStage = UIKit::MakeLabel("Stage", band, "Level 1", 48.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 4.0f),
                                         Vector2(320.0f, 70.0f));
    // The three tags lie exactly on top of each other, so only the one for the current hardness
    // should be active at a time.
    popup->m_lblNormalMode = Caption("Normal", band, "Normal", Palette::Blue);
    popup->m_lblHardMode = Caption("Hard", band, "Hard", Palette::Orange);
    popup->m_lblSuperHardMode = Caption("SuperHard", band, "Super Hard", Palette::Red);

    // The developer's hidden button sits in the band's left corner.
    Engine::RectTransform* secret = UIKit::Node("BtnCustomLevel", band, Vector2(0.0f, 0.5f), Vector2(40.0f, 0.0f),
                                                Vector2(70.0f, 90.0f));
    // Fully transparent, yet still needed: the button has to have a graphic under the pointer to
    // receive clicks.
    secret->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* tap = secret->gameObject()->AddComponent<MultiTapBtn>();
    // The handler keeps a plain pointer, which is enough here because the button and `tap` sit on
    // the same object and go away together.
    secret->gameObject()->AddComponent<Engine::Button>()->onClick.Add([tap] { tap->OnClick(); });
    popup->m_btnCustomLevel = tap;
    Engine::Image* inputBack = UIKit::MakeImage("InputCustomLevel", b, UIKit::PanelSprite(), Color::white(),
                                                Vector2(0.5f, 1.0f), Vector2(0.0f, -150.0f), Vector2(300.0f, 50.0f));
    // The field can only be clicked for typing if its background takes part in raycasts.
    inputBack->raycastTarget = true;
    auto* input = inputBack->gameObject()->AddComponent<Engine::InputField>();
    input->textComponent = UIKit::MakeLabel("Text", inputBack->transform(), "", 24.0f, Vector2(0.5f, 0.5f),
                                            Vector2(0.0f, 0.0f), Vector2(280.0f, 40.0f), Palette::Ink);
    inputBack->gameObject()->SetActive(false);
    popup->m_inputCustomLevel = input;

    // The power-up toggles: experience and time.
    Engine::RectTransform* row = UIKit::Node("PowerUps", b, Vector2(0.5f, 1.0f), Vector2(0.0f, -250.0f), Vector2(420.0f, 140.0f));
    // Experience comes first in the list and on the left. With centres at -80 and 80 and a width
    // of 130, the two toggles leave a gap of 30. A missing stock variable is replaced by a private
    // new one, so the toggle never gets a null stock.
    popup->powerUpBtnList.emplace_back(MakePowerUpToggle(row, LiveOps::IDs::PowerUp::p_Exp, -80.0f, context,
                                                         context.expPowerUpCount ? context.expPowerUpCount
                                                                                 : std::make_shared<Sdk::Channels::IntVariable>("expPowerUpCount"),
                                                         fired));
    popup->powerUpBtnList.emplace_back(MakePowerUpToggle(row, LiveOps::IDs::PowerUp::p_Time, 80.0f, context,
                                                         context.timePowerUpCount ? context.timePowerUpCount
                                                                                  : std::make_shared<Sdk::Channels::IntVariable>("timePowerUpCount"),
                                                         fired));

    // The win-streak box: tier picture, progress with two dashes, three ticks and the count.
    Engine::Image* streak = UIKit::MakePanel("WinStreak", b, Color(0.9f, 0.94f, 1.0f, 1.0f), Vector2(0.5f, 1.0f),
                                             Vector2(0.0f, -420.0f), Vector2(420.0f, 130.0f));
    Engine::Transform* s = streak->transform();
    // Same order as for the toggles: off, add the component, fill it, and on again only once the
    // count label exists.
    streak->gameObject()->SetActive(false);
    auto* box = streak->gameObject()->AddComponent<BoxWinStreak>();
    box->winStreakTier0Sprite = TierSprite(0);
    box->winStreakTier1Sprite = TierSprite(1);
    box->winStreakTier2Sprite = TierSprite(2);
    box->winStreakTier3Sprite = TierSprite(3);
    box->dashBlackSprite = DashSprite("winstreak_dash_black", Palette::Ink);
    box->dashGreenSprite = DashSprite("winstreak_dash_green", Palette::Green);
    box->winStreakImage = UIKit::MakeImage("Tier", s, box->winStreakTier0Sprite, Color::white(), Vector2(0.0f, 0.5f),
                                           Vector2(62.0f, 0.0f), Vector2(96.0f, 96.0f));
    UIKit::MakeImage("Track", s, UIKit::FlatSprite(), Color(0.75f, 0.78f, 0.86f, 1.0f), Vector2(0.0f, 0.5f),
                     Vector2(235.0f, 14.0f), Vector2(210.0f, 24.0f));
    // Lies exactly over the grey track and is drawn after it. As a horizontally filled image it is
    // cut to its fill amount, so progress changes need no resizing and the track shows through in
    // the rest.
    Engine::Image* fill = UIKit::MakeImage("Progress", s, UIKit::FlatSprite(), Palette::Green, Vector2(0.0f, 0.5f),
                                           Vector2(235.0f, 14.0f), Vector2(210.0f, 24.0f));
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    box->progressFill = fill;
    // The track is 210 wide around x = 235, so it begins at 130. The dashes stand at 32% and 68%
    // of it: 130 + 67.2 = 197.2 and 130 + 142.8 = 272.8. Moving or resizing the track means
    // changing these sums too.
    box->dash0 = UIKit::MakeImage("Dash0", s, box->dashBlackSprite, Color::white(), Vector2(0.0f, 0.5f),
                                  Vector2(130.0f + 210.0f * 0.32f, 14.0f), Vector2(10.0f, 30.0f));
    box->dash1 = UIKit::MakeImage("Dash1", s, box->dashBlackSprite, Color::white(), Vector2(0.0f, 0.5f),
                                  Vector2(130.0f + 210.0f * 0.68f, 14.0f), Vector2(10.0f, 30.0f));
    // Slots sit at x = 150, 186 and 222. Each tick shares its slot's place and is slightly larger
    // (32 against 30). Only the ticks go into `doneChecks`, in order from the left, so the empty
    // slots remain visible when a tick is switched off.
    for (int i = 0; i < 3; ++i) {
        const Vector2 at(130.0f + 20.0f + 36.0f * static_cast<float>(i), -30.0f);
        UIKit::MakeImage("Slot" + std::to_string(i), s, UIKit::DiscSprite(), Color(0.75f, 0.78f, 0.86f, 1.0f),
                         Vector2(0.0f, 0.5f), at, Vector2(30.0f, 30.0f));
        popup->doneChecks.emplace_back(
            UIKit::MakeImage("Check" + std::to_string(i), s, UIKit::TickSprite(), Color::white(), Vector2(0.0f, 0.5f), at,
                             Vector2(32.0f, 32.0f))
                ->gameObject());
    }
    // The count (or the unlock hint) keeps to the right of the three slots, a gap away from the last.
    popup->m_winStreakCount = UIKit::MakeLabel("Count", s, "0/3", 26.0f, Vector2(0.0f, 0.5f), Vector2(334.0f, -30.0f),
                                               Vector2(152.0f, 34.0f), Palette::Ink);
    // The label spans 258 to 410 in a box 420 wide, while the last tick ends at 238. Right
    // alignment keeps the text's end at 410, so a long unlock hint grows towards the ticks and has
    // 20 units to spare.
    popup->m_winStreakCount->settings.horizontalAlignment = Engine::HorizontalAlignment::Right;
    streak->gameObject()->SetActive(true);
    popup->winStreakBox = box;
    popup->m_btnWinStreakInfo = ItemArt::MakeRoundButton("BtnWinStreakInfo", s, Palette::Blue, nullptr,
                                                         Vector2(1.0f, 1.0f), Vector2(-6.0f, -6.0f), 36.0f);
    UIKit::MakeLabel("i", popup->m_btnWinStreakInfo->transform(), "i", 24.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(30.0f, 30.0f));
    // The bubble and its shadow hide together.
    Engine::RectTransform* info = UIKit::Node("WinStreakInfo", b, Vector2(0.5f, 1.0f), Vector2(0.0f, -300.0f),
                                              Vector2(400.0f, 110.0f));
    // Built after the toggles and the streak box, so the bubble draws above them. Centred 300
    // below the body's top and 110 high, it ends at 355, just where the streak box (centre 420,
    // height 130) begins.
    Engine::Image* infoBody = UIKit::MakePanel("Bubble", info, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                               Vector2(400.0f, 110.0f));
    UIKit::MakeLabel("Text", infoBody->transform(), "Win stages in a row to start the next ones with bonus power-ups!",
                     24.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(370.0f, 90.0f), Palette::Ink);
    info->gameObject()->SetActive(false);
    popup->m_winStreakInfo = info;

    Zandu::UI::JustButton* play = ItemArt::MakeButton("BtnPlay", b, Palette::Green, Vector2(0.5f, 0.0f),
                                                      Vector2(0.0f, 80.0f), Vector2(300.0f, 104.0f));
    UIKit::MakeLabel("Text", play->transform(), "Play", 52.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 2.0f), Vector2(260.0f, 80.0f));
    popup->m_btnPlay = play;
    // `btnBack` is not one of the popup's own fields but comes from its PanelController base.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", b, Palette::Red, UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                              Vector2(-10.0f, -10.0f), 62.0f);
    return popup;
}

} // namespace Quenza::Gulmora
