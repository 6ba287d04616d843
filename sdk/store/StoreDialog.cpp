/*
 * Builds a modal purchase confirmation from UI objects and passes the player's choice to a
 * callback. Showing a card stores its root and callback in two file-level slots, so there is one
 * dialog at a time. Pressing a button empties the callback slot, closes the card and then calls
 * the callback, which may therefore show the next card at once. Closing from code removes the card
 * without answering.
 */
#include "sdk/store/StoreDialog.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"

namespace Sdk::Store {

namespace {

using Engine::Color;
using Engine::Vector2;

/// Above every canvas of the game.
constexpr int kSortingOrder = 30000;

Engine::Ref<Engine::GameObject> g_root;
// Waits here from Show until a button takes it; Close leaves it alone.
std::function<void(PurchaseAnswer)> g_answer;

// Built on the first call and shared by the card and its buttons. It is painted white so that each
// image's own colour tints it, and the 12-unit slice borders keep the rounded corners from
// stretching with the size.
const std::shared_ptr<Engine::Sprite>& CardSprite() {
    static const std::shared_ptr<Engine::Sprite> sprite = [] {
        Engine::ShapePainter painter(32);
        painter.Fill(Engine::Shapes::Box(Vector2(16, 16), Vector2(15.5f, 15.5f), 10.0f), Color::white());
        return painter.ToSprite("store_card", Engine::Vector4(12, 12, 12, 12));
    }();
    return sprite;
}

Engine::Image* Card(Engine::RectTransform* rt, Color color) {
    auto* image = rt->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(CardSprite());
    image->type = Engine::Image::Type::Sliced;
    image->SetColor(color);
    return image;
}

// Text starts at `size` and may shrink to half of it to fit, so a long product title set at 28 can
// go down to 14. Rich text is off, so markup in a title shows as plain characters, and the label
// takes no touches itself.
Engine::TextLabel* Label(Engine::RectTransform* rt, const std::string& text, float size, Color color) {
    auto* label = rt->gameObject()->AddComponent<Engine::TextLabel>();
    label->settings.fontSize = size;
    label->settings.autoSize = true;
    label->settings.fontSizeMax = size;
    label->settings.fontSizeMin = size * 0.5f;
    label->settings.horizontalAlignment = Engine::HorizontalAlignment::Center;
    label->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    label->settings.wordWrap = true;
    label->settings.richText = false;
    label->SetColor(color);
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

void AddButton(Engine::Transform* parent, const char* name, const char* text, Vector2 position, Color color, PurchaseAnswer answer) {
    Engine::RectTransform* rt = Engine::CreateUIObject(name, parent, Vector2(0.5f, 0.5f), position, Vector2(190, 64));
    Engine::Image* back = Card(rt, color);
    auto* button = rt->gameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = back;
    button->onClick.Add([answer] {
        // Taken first: the answer may open the next card.
        std::function<void(PurchaseAnswer)> told = std::move(g_answer);
        // A moved-from std::function has no guaranteed value, so it is emptied explicitly. This
        // must come before the call below, which may store a new callback through Show.
        g_answer = nullptr;
        StoreDialog::Close();
        // Empty when Show was given no callback, or when a press has already taken it.
        if (told) told(answer);
    });
    Label(Engine::CreateUIObject("Text", rt), text, 26, Color::white())->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
}

} // namespace

void StoreDialog::Show(const std::string& title, const std::string& price, std::function<void(PurchaseAnswer)> answer) {
    // Removes any card still up; its callback is then overwritten without being called.
    Close();
    g_answer = std::move(answer);
    Engine::RectTransform* root = Engine::CreateUIObject("Store confirmation");
    // Keeps the card up through a scene change while the answer is awaited.
    Engine::Object::DontDestroyOnLoad(root->gameObject());
    auto* canvas = root->gameObject()->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->gameObject()->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(540, 960);
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    // Buttons need an event system to be pressed. One is added only when none exists, and it goes
    // away with the card's root.
    if (Engine::EventSystem::current() == nullptr) root->gameObject()->AddComponent<Engine::EventSystem>();
    g_root = root->gameObject();

    // The dimmed screen takes every touch, so nothing of the game is pressed behind the card.
    Engine::RectTransform* dim = Engine::CreateUIObject("Dim", root);
    // Anchors at opposite corners with no extra size make it cover the whole canvas. It is created
    // before the card so that it lies behind it.
    dim->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    dim->SetSizeDelta(Vector2(0, 0));
    dim->gameObject()->AddComponent<Engine::Image>()->SetColor(Color(0, 0, 0, 0.6f));

    Engine::RectTransform* card = Engine::CreateUIObject("Card", root, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(460, 420));
    Card(card, Color(0.96f, 0.97f, 1.0f, 1.0f));
    const Color ink(0.12f, 0.14f, 0.2f, 1.0f);
    Label(Engine::CreateUIObject("Heading", card, Vector2(0.5f, 1), Vector2(0, -40), Vector2(420, 44)), "Confirm purchase", 30, ink);
    Label(Engine::CreateUIObject("Product", card, Vector2(0.5f, 1), Vector2(0, -98), Vector2(420, 56)), title, 28, ink);
    Label(Engine::CreateUIObject("Price", card, Vector2(0.5f, 1), Vector2(0, -150), Vector2(420, 44)), price, 34, Color(0.1f, 0.45f, 0.2f, 1.0f));
    Label(Engine::CreateUIObject("Note", card, Vector2(0.5f, 1), Vector2(0, -192), Vector2(420, 30)), "Test store: no money is charged", 18,
          Color(0.4f, 0.42f, 0.5f, 1.0f));
    // Offsets are from the card's centre: 190-wide buttons at -100 and 100 leave a gap of 10, and
    // 64-high rows at -50 and -130 leave 16.
    AddButton(card, "Buy", "Buy", Vector2(-100, -50), Color(0.2f, 0.62f, 0.3f, 1.0f), PurchaseAnswer::Buy);
    AddButton(card, "Pay later", "Pay later", Vector2(100, -50), Color(0.25f, 0.45f, 0.8f, 1.0f), PurchaseAnswer::Defer);
    AddButton(card, "Decline", "Decline", Vector2(-100, -130), Color(0.8f, 0.45f, 0.2f, 1.0f), PurchaseAnswer::Decline);
    AddButton(card, "Cancel", "Cancel", Vector2(100, -130), Color(0.5f, 0.52f, 0.58f, 1.0f), PurchaseAnswer::Cancel);
}

// Does nothing when no card is up. Dropping the reference makes IsOpen false immediately, whenever
// the object itself goes.
void StoreDialog::Close() {
    if (Engine::GameObject* root = g_root.Get()) Engine::Object::Destroy(root);
    g_root.Reset();
}

bool StoreDialog::IsOpen() { return g_root.Get() != nullptr; }

Engine::GameObject* StoreDialog::Root() { return g_root.Get(); }

} // namespace Sdk::Store
