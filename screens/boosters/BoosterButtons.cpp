/*
 * Builds the row of four booster buttons and the booster tutorial's overlay, and ties the buttons
 * to the boosters of the current hole. A button and its booster share the same timer, duration and
 * stock variables, so what one sets the other sees. A press with stock left raises a shared event
 * with the button's index; the row hears it and passes the index to the hole. The hole is looked
 * up again at each completed stage load, when the variables are handed over anew. Objects are
 * built inactive and switched on once their fields are set.
 */
#include "screens/boosters/BoosterButtons.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/play/Booster.h"
#include "game/play/Player.h"
#include "game/play/StageManager.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/IDs.h"

namespace Quenza::Gulmora {

namespace Palette = UIKit::Palette;
using Engine::Color;
using Engine::Vector2;

namespace {

/// The booster of each button, in the hole's booster order.
constexpr LiveOps::IDs::Booster kBoosters[] = {LiveOps::IDs::Booster::b_Size, LiveOps::IDs::Booster::b_Magnet,
                                               LiveOps::IDs::Booster::b_Navigation, LiveOps::IDs::Booster::b_Freeze};
// Goes by the same index as kBoosters, which is also the index in the hole's booster list and the
// one the event carries; the tutorial picks its four buttons by it too. Reorder them together.
constexpr const char* kNames[] = {"BtnBoosterSize", "BtnBoosterMagnet", "BtnBoosterNavigation", "BtnBoosterFreeze"};
constexpr float kButtonSize = 88.0f;
// Buttons 88 wide at steps of 100 leave gaps of 12; four span 3 x 100 + 88 = 388 of the 540-unit
// canvas.
constexpr float kSpacing = 100.0f;

/// The speech bubble's tail: a paper triangle pointing down, outlined on its two lower sides.
const std::shared_ptr<Engine::Sprite>& TailSprite() {
    static const auto sprite = [] {
        Engine::ShapePainter painter(40, 28);
        painter.Outlined(Engine::Shapes::Triangle(Vector2(4, 0), Vector2(36, 0), Vector2(20, 25)), Palette::Paper,
                         Palette::Ink, 2.5f);
        // Painted last to cover the outline along the top side, from x = 3 to 37 and down to y =
        // 3, so that the tail runs into the bubble without a line.
        painter.Fill(Engine::Shapes::Box(Vector2(20, 0), Vector2(17, 3)), Palette::Paper);
        return painter.ToSprite("tutorial_tail");
    }();
    return sprite;
}

/// The stage index from which a booster is usable: its required player level less one.
int StageLock(LiveOps::IDs::Booster booster) {
    // A required level of 5 gives index 4. Levels 0 and 1 both give 0, and so does a booster
    // without an entry, which leaves it unlocked.
    for (const auto& config : LiveOps::Config::DataConfigCollection::Instance()->boosterItems)
        if (config.id == booster) return std::max(0, config.requiredLevel - 1);
    return 0;
}

BoosterBtn* MakeBoosterButton(Engine::Transform* row, int index, const BoosterButtonsContext& context,
                              const std::shared_ptr<Sdk::Channels::ScriptableEventInt>& fired) {
    const float x = (static_cast<float>(index) - 1.5f) * kSpacing;
    Zandu::UI::JustButton* button =
        ItemArt::MakeRoundButton(kNames[index], row, Palette::Paper, nullptr, Vector2(0.5f, 0.5f), Vector2(x, 0.0f), kButtonSize);
    Engine::Transform* t = button->transform();
    Engine::GameObject* object = button->gameObject();
    // Switched off before the component is added, since its OnEnable reads the item, the timer and
    // the lock set below; switching on at the end runs it with them in place.
    object->SetActive(false);
    auto* b = object->AddComponent<BoosterBtn>();
    b->playerModel = context.playerModel;
    b->boosterIndex = index;
    auto stock = context.stocks[static_cast<std::size_t>(index)];
    // A missing stock gets a variable of its own, so Count() has one to give to the listener and
    // to the hole's booster.
    if (!stock) stock = std::make_shared<Sdk::Channels::IntVariable>(std::string(kNames[index]) + "Count");
    b->itemData = std::make_shared<FixedItem>(true, static_cast<int32_t>(kBoosters[index]), stock, kNames[index]);
    b->btn = button;
    b->boosterStageLock = StageLock(kBoosters[index]);
    // Below 0 means idle; starting at 0 would show the running look at once.
    b->boosterTimer = std::make_shared<Sdk::Channels::FloatVariable>("boosterTimer", -1.0f);
    b->boosterDuration = std::make_shared<Sdk::Channels::FloatVariable>("boosterDuration", 10.0f);
    b->activateBooster = fired;
    b->buyItem = context.buyItem;
    b->audioLibrary = context.audioLibrary;

    Engine::Image* fill = UIKit::MakeImage("Fill", t, ItemArt::RingSprite(), Palette::Green, Vector2(0.5f, 0.5f),
                                           Vector2(0.0f, 0.0f), Vector2(kButtonSize - 4.0f, kButtonSize - 4.0f));
    // The fill amount needs a Filled image, a type MakeImage doesn't set. The ring is made before
    // the icon, so the icon is drawn over it.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2; // top
    fill->gameObject()->SetActive(false);
    b->boosterFill = fill;
    b->boosterIcon = UIKit::MakeImage("Icon", t, nullptr, Color::white(), Vector2(0.5f, 0.5f), Vector2(0.0f, 2.0f),
                                      Vector2(58.0f, 58.0f));

    Engine::Image* lock = UIKit::MakeImage("Lock", t, UIKit::DiscSprite(), Color(0.62f, 0.65f, 0.74f, 1.0f),
                                           Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(kButtonSize, kButtonSize));
    b->lockedBoosterIcon = UIKit::MakeImage("IconLocked", lock->transform(), nullptr, Color(1.0f, 1.0f, 1.0f, 0.6f),
                                            Vector2(0.5f, 0.5f), Vector2(0.0f, 8.0f), Vector2(50.0f, 50.0f));
    UIKit::MakeImage("Padlock", lock->transform(), ItemArt::LockSprite(), Color::white(), Vector2(1.0f, 1.0f),
                     Vector2(-10.0f, -10.0f), Vector2(34.0f, 34.0f));
    // The button's OnEnable finds this label by searching the lock's children and overwrites its
    // text when locked, so a second label under the lock could be picked instead.
    UIKit::MakeLabel("Level", lock->transform(), "Lv.1", 22.0f, Vector2(0.5f, 0.0f), Vector2(0.0f, 16.0f),
                     Vector2(80.0f, 28.0f));
    lock->gameObject()->SetActive(false);
    b->lockLayer = lock->gameObject();

    // The button shows and hides the count label's parent, so the label has to be a direct child
    // of this badge.
    Engine::Image* badge = UIKit::MakeImage("Stock", t, UIKit::DiscSprite(), Palette::Red, Vector2(1.0f, 1.0f),
                                            Vector2(-8.0f, -8.0f), Vector2(36.0f, 36.0f));
    b->count = UIKit::MakeLabel("Count", badge->transform(), "0", 22.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                Vector2(32.0f, 30.0f));
    b->btnAdd = UIKit::MakeImage("Add", t, ItemArt::PlusSprite(), Color::white(), Vector2(1.0f, 1.0f),
                                 Vector2(-8.0f, -8.0f), Vector2(38.0f, 38.0f))
                    ->gameObject();
    // The component sits on the same object as the button, so the raw pointer lasts as long as the
    // click handler.
    button->onClick.Add([b] { b->ActivateBooster(); });
    object->SetActive(true);
    return b;
}

} // namespace

// Points the hole's boosters at the buttons' variables, pair by pair up to the end of the shorter
// list. Without a manager or a hole it does nothing, and the next stage load tries again.
void BoosterButtonRow::BindHole() {
    StageManager* manager = flow.Get();
    Player* hole = manager ? manager->player.Get() : nullptr;
    if (!hole) return;
    for (std::size_t i = 0; i < buttons.size() && i < hole->boosters.size(); ++i) {
        BoosterBtn* button = buttons[i].Get();
        Booster* booster = hole->boosters[i].Get();
        if (!button || !booster) continue;
        // The value is copied before the pointer is replaced, or the booster's own duration would
        // be lost: 15 s there turns the button's 10 into 15. On a later call for the same booster
        // both are one variable, and the copy changes nothing.
        if (booster->duration) button->boosterDuration->SetValue(booster->duration->Value());
        booster->duration = button->boosterDuration;
        // A booster still running when the stage was loaded has its button go back to idle.
        button->boosterTimer->SetValue(-1.0f);
        booster->boosterTimer = button->boosterTimer;
        booster->boosterCount = button->Count();
    }
}

void BoosterButtonRow::FireBooster(int index) {
    if (StageManager* manager = flow.Get())
        if (Player* hole = manager->player.Get()) hole->ActivateBooster(index);
}

void BoosterButtonRow::OnDestroy() {
    // The listeners hold a raw pointer to this row and the channels can outlive it, so they must
    // be removed before the row is gone.
    if (m_loaded) m_loaded->RemoveListener(m_loadedToken);
    if (m_fired) m_fired->RemoveListener(m_firedToken);
    m_loaded.reset();
    m_fired.reset();
}

BoosterButtonRow* BuildBoosterButtons(Engine::Transform* row, StageManager& flow, const BoosterButtonsContext& context) {
    auto* component = row->gameObject()->AddComponent<BoosterButtonRow>();
    component->flow = &flow;
    auto fired = context.activateBooster ? context.activateBooster
                                         : std::make_shared<Sdk::Channels::ScriptableEventInt>("activateBooster");
    for (int i = 0; i < 4; ++i) component->buttons[static_cast<std::size_t>(i)] = MakeBoosterButton(row, i, context, fired);
    component->m_fired = fired;
    component->m_firedToken = fired->AddListener([component](const int& index) { component->FireBooster(index); });
    component->m_loaded = flow.completeloadStage;
    component->m_loadedToken = flow.completeloadStage->AddListener(
        [component](const std::shared_ptr<LoadStageParameter>&) { component->BindHole(); });
    // A stage may have finished loading before the row was built; its event has passed, so the
    // hole is bound here.
    component->BindHole();
    return component;
}

BoosterTutorial* BuildBoosterTutorial(Engine::Transform* canvas, BoosterButtonRow& buttons, StageManager& flow,
                                      LiveOps::Data::PlayerModel* playerModel) {
    Engine::RectTransform* root = UIKit::Fill("BoosterTutorial", canvas);
    root->gameObject()->SetActive(false);
    auto* tutorial = root->gameObject()->AddComponent<BoosterTutorial>();
    tutorial->m_playerModel = playerModel;
    tutorial->triggerTutorial = flow.triggerTutorial;
    tutorial->sizeBooster = buttons.buttons[0];
    tutorial->magnetBooster = buttons.buttons[1];
    tutorial->navBooster = buttons.buttons[2];
    tutorial->freezeBooster = buttons.buttons[3];

    Engine::RectTransform* black = UIKit::Fill("BlackPanel", root);
    // Added directly and not through MakeImage, which would switch raycastTarget off.
    auto* shade = black->gameObject()->AddComponent<Engine::Image>();
    shade->SetColor(Color(0.02f, 0.03f, 0.08f, 0.78f));
    tutorial->blackPanel = black->gameObject();

    // The bubble stands over the booster row; the tutorial moves it sideways over the button it presents.
    // The bubble is narrow enough to stay on a 540-wide screen over the outer buttons.
    Engine::RectTransform* bubbleSlot = UIKit::Node("ChatBox", black, Vector2(0.5f, 0.0f), Vector2(0.0f, 330.0f),
                                                    Vector2(230.0f, 230.0f));
    // Over an outer button, 150 from the middle, half the width of 230 ends at 265, within the
    // canvas's 270.
    tutorial->chatBox = bubbleSlot;
    Engine::Image* bubble = UIKit::MakePanel("Bubble", bubbleSlot, Palette::Paper, Vector2(0.5f, 0.5f),
                                             Vector2(0.0f, 10.0f), Vector2(230.0f, 210.0f));
    UIKit::MakeImage("Tail", bubbleSlot, TailSprite(), Color::white(), Vector2(0.5f, 0.0f), Vector2(0.0f, -4.0f),
                     Vector2(40.0f, 28.0f));
    Engine::Image* band = UIKit::MakeImage("Name", bubble->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -24.0f), Vector2(230.0f, 48.0f));
    tutorial->boosterNameText = UIKit::MakeLabel("NameText", band->transform(), "", 24.0f, Vector2(0.5f, 0.5f),
                                                 Vector2(0.0f, 0.0f), Vector2(210.0f, 40.0f));
    Engine::Image* disc = UIKit::MakeImage("IconBack", bubble->transform(), UIKit::DiscSprite(),
                                           Color(0.84f, 0.92f, 1.0f, 1.0f), Vector2(0.0f, 1.0f), Vector2(52.0f, -94.0f),
                                           Vector2(66.0f, 66.0f));
    tutorial->boosterIcon = UIKit::MakeImage("Icon", disc->transform(), nullptr, Color::white(), Vector2(0.5f, 0.5f),
                                             Vector2(0.0f, 0.0f), Vector2(48.0f, 48.0f));
    UIKit::MakeLabel("Times", bubble->transform(), "x", 26.0f, Vector2(0.0f, 1.0f), Vector2(102.0f, -100.0f),
                     Vector2(24.0f, 34.0f), Palette::Gold);
    tutorial->boosterCountText = UIKit::MakeLabel("Count", bubble->transform(), "4", 36.0f, Vector2(0.0f, 1.0f),
                                                  Vector2(130.0f, -96.0f), Vector2(50.0f, 44.0f), Palette::Gold);
    tutorial->tutorialText = UIKit::MakeLabel("Text", bubble->transform(), "", 19.0f, Vector2(0.5f, 0.0f),
                                              Vector2(0.0f, 44.0f), Vector2(210.0f, 72.0f), Palette::Ink);
    // This panel holds the visible parts and is hidden before the root is switched on, so the
    // tutorial component becomes active without showing anything.
    black->gameObject()->SetActive(false);
    root->gameObject()->SetActive(true);
    return tutorial;
}

} // namespace Quenza::Gulmora
