/*
 * Runs a reusable message box whose buttons carry out actions handed over with each message.
 * InitMessage stores the record, fills the texts and wires the buttons; a press goes through
 * Answer, which only notes the choice and closes the box. AfterHiding then matches the noted
 * choice with the stored record and runs the action. Enabling the box clears m_currentChoice and
 * hiding it empties m_message, so neither reaches the next showing. BuildPopupMessage makes the
 * box, hidden, with its built size as the minimum.
 */
#include "screens/messages/PopupMessage.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"

namespace LiveOps::UI {

namespace {
constexpr float kButtonSpread = 100.0f; // canvas units from the middle of each of two answer buttons
} // namespace

// The choice and the record stay behind: a copy begins with no message, and so with none of the
// source's actions.
PopupMessage::PopupMessage(const PopupMessage& other)
    : Engine::Cloneable<PopupMessage, Zandu::UI::PanelController>(other), m_mainRect(other.m_mainRect),
      m_txtTitle(other.m_txtTitle), m_txtContent(other.m_txtContent), m_btnYes(other.m_btnYes), m_btnNo(other.m_btnNo),
      m_minSize(other.m_minSize) {}

void PopupMessage::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_mainRect);
    remap(m_txtTitle);
    remap(m_txtContent);
    remap(m_btnYes);
    remap(m_btnNo);
}

void PopupMessage::OnEnable() {
    PanelController::OnEnable();
    // Without this a choice of Yes from the last showing would run the new message's yes action if
    // the box were hidden by other means than Answer or Back.
    m_currentChoice = Choice::Ignore;
}

void PopupMessage::ValidateSettings() {
    if (m_minSize.y == 0.0f && m_mainRect) m_minSize = m_mainRect->sizeDelta();
}

void PopupMessage::InitMessage(Message message) {
    m_message = std::move(message);
    Message& record = *m_message;
    // An empty text leaves what the box showed before.
    if (m_txtTitle && !record.title.empty()) m_txtTitle->SetText(record.title);
    if (m_txtContent) {
        if (!record.content.empty()) m_txtContent->SetText(record.content);
        m_txtContent->settings.horizontalAlignment = record.contentAlignment;
    }

    const auto bind = [this](Zandu::UI::SimpleTMPButton* button, bool present, const std::string& text,
                             const char* fallback, Choice choice) {
        if (button == nullptr) return;
        // The box is reused: a handler left from the message before would run next to the new one.
        // The handler keeps the choice, not the action, which stays in the record until
        // AfterHiding.
        button->onClick.Clear();
        button->gameObject()->SetActive(present);
        if (!present) return;
        button->onClick.Add([this, choice] { Answer(choice); });
        if (Engine::TextLabel* label = button->Label()) label->SetText(text.empty() ? fallback : text);
    };
    bind(m_btnYes.Get(), static_cast<bool>(record.yesAction), record.yesText, kYes, Choice::Yes);
    bind(m_btnNo.Get(), static_cast<bool>(record.noAction), record.noText, kNo, Choice::No);
    // One answer sits in the middle; two sit side by side, no on the left.
    const bool both = record.yesAction && record.noAction;
    for (auto* button : {m_btnNo.Get(), m_btnYes.Get()}) {
        auto* rect = button ? dynamic_cast<Engine::RectTransform*>(button->transform()) : nullptr;
        if (rect == nullptr) continue;
        const float x = !both ? 0.0f : button == m_btnNo.Get() ? -kButtonSpread : kButtonSpread;
        rect->SetAnchoredPosition(Engine::Vector2(x, rect->anchoredPosition().y));
    }

    // Each side is raised to the minimum on its own; the raised size is what the record keeps.
    if (record.popupSize != Engine::Vector2::zero()) {
        record.popupSize.x = std::max(record.popupSize.x, m_minSize.x);
        record.popupSize.y = std::max(record.popupSize.y, m_minSize.y);
        if (m_mainRect) m_mainRect->SetSizeDelta(record.popupSize);
    }
    if (btnBack) btnBack->gameObject()->SetActive(record.canIgnore);
    // Set from each message, so false also frees a lock that the one before asked for.
    Lock(record.lockTillAction);
}

// The lock goes first, and the choice is set before the closing call, since AfterHiding reads it.
// The base Back is called by name because this class's own would refuse a box that must be
// answered.
void PopupMessage::Answer(Choice choice) {
    Lock(false);
    m_currentChoice = choice;
    PanelController::Back();
}

void PopupMessage::Back() {
    // A box with no action at all can be closed here even when canIgnore is false, as no answer
    // could ever close it. With a yes action and canIgnore false the call ends early, leaving lock
    // and choice untouched.
    const bool ignorable = !m_message || (!m_message->yesAction && !m_message->noAction) || m_message->canIgnore;
    if (!ignorable) return;
    Lock(false);
    m_currentChoice = Choice::Ignore;
    PanelController::Back();
}

void PopupMessage::AfterHiding() {
    PanelController::AfterHiding();
    // The record goes first, so an action that opens the box again fills it afresh.
    Message record = m_message ? std::move(*m_message) : Message{};
    // Moving from a record leaves its contents unspecified, so an empty one is put in its place.
    // The optional stays filled: after the first message, CurrentMessage gives an empty record,
    // not none.
    m_message = Message{};
    if (m_currentChoice == Choice::Yes && record.yesAction) record.yesAction();
    else if (m_currentChoice == Choice::No && record.noAction) record.noAction();
}

namespace {

Zandu::UI::SimpleTMPButton* MakeAnswerButton(const char* name, Engine::Transform* parent, Engine::Color colour,
                                             float x, const char* text) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    using Engine::Vector2;
    Engine::RectTransform* area = UIKit::Node(name, parent, Vector2(0.5f, 0.0f), Vector2(x, 66.0f), Vector2(170.0f, 78.0f));
    auto* hit = area->gameObject()->AddComponent<Engine::Image>();
    hit->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    Engine::Image* body = UIKit::MakePanel("Body", area, colour, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(170.0f, 78.0f));
    auto* button = area->gameObject()->AddComponent<Zandu::UI::SimpleTMPButton>();
    button->targetGraphic = body;
    button->m_img = body;
    button->label = UIKit::MakeLabel("Label", area, text, 34.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(150.0f, 60.0f));
    return button;
}

} // namespace

PopupMessage* BuildPopupMessage(Engine::Transform* parent) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    using Engine::Vector2;
    Engine::RectTransform* root = UIKit::Fill("PopupMessage", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupMessage>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 20.0f),
                                           Vector2(440.0f, 360.0f));
    popup->m_mainRect = dynamic_cast<Engine::RectTransform*>(body->transform());
    // The title band and the buttons hold to the box's edges, so they follow its size.
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(440.0f, 84.0f));
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(band->transform())) {
        rect->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
        rect->SetSizeDelta(Vector2(0.0f, 84.0f));
    }
    popup->m_txtTitle = UIKit::MakeLabel("Label", band->transform(), "Message", 36.0f, Vector2(0.5f, 0.5f),
                                         Vector2::zero(), Vector2(340.0f, 60.0f));
    Engine::TextLabel* content = UIKit::MakeLabel("Content", body->transform(), "", 28.0f, Vector2(0.5f, 0.5f),
                                                  Vector2::zero(), Vector2(380.0f, 140.0f), Palette::Ink);
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(content->transform())) {
        rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
        // The insets keep the text off its neighbours: the buttons reach 105 up from the bottom
        // edge (66 + 39) and the band 84 down from the top. In the built box 380 by 140 remains.
        rect->SetOffsetMin(Vector2(30.0f, 120.0f));
        rect->SetOffsetMax(Vector2(-30.0f, -100.0f));
    }
    content->settings.verticalAlignment = Engine::VerticalAlignment::Middle;
    popup->m_txtContent = content;
    popup->m_btnNo = MakeAnswerButton("BtnNo", body->transform(), Palette::Red, -kButtonSpread, PopupMessage::kNo);
    popup->m_btnYes = MakeAnswerButton("BtnYes", body->transform(), Palette::Green, kButtonSpread, PopupMessage::kYes);
    popup->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red,
                                                               UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                                               Vector2(-14.0f, -14.0f), 62.0f);
    // Has to follow the setting of m_mainRect, or there is no size to take and the minimum stays
    // zero.
    popup->ValidateSettings();
    return popup;
}

} // namespace LiveOps::UI
