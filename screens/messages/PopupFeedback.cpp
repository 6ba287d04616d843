/*
 * Runs a feedback popup with two boxes in one panel: a form with a text field, and a thank-you
 * that replaces it after sending. BuildPopupFeedback makes the tree and fills the references while
 * the root is inactive, Start hooks up the buttons and the field, and each enable brings the form
 * back. Send passes the text to the analytics log, empties the field and swaps the boxes. A copied
 * popup first holds the source's references, which OnRemap then passes through the remap.
 */
#include "screens/messages/PopupFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/widgets/HorizontalLoopScroll.h"
#include "services/analytics/Tracker.h"

namespace LiveOps {

// A new reference field has to be added both here and in OnRemap. m_listening is left out on
// purpose of this list, so a copy does not inherit the source's value and can add its own handlers
// in Start.
PopupFeedback::PopupFeedback(const PopupFeedback& other)
    : Engine::Cloneable<PopupFeedback, Zandu::UI::PanelController>(other), m_feedbackBox(other.m_feedbackBox),
      m_btnSend(other.m_btnSend), m_inputFeedback(other.m_inputFeedback), m_thankBox(other.m_thankBox),
      m_btnOk(other.m_btnOk), rating(other.rating) {}

// Covers the five references the constructor copies; rating is a plain number and needs no
// remapping.
void PopupFeedback::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_feedbackBox);
    remap(m_btnSend);
    remap(m_inputFeedback);
    remap(m_thankBox);
    remap(m_btnOk);
}

void PopupFeedback::Start() {
    PanelController::Start();
    // Keeps the handlers from being added twice; with two on OK, one press would run
    // BtnBack_Pressed twice.
    if (m_listening) return;
    m_listening = true;
    if (m_btnSend) m_btnSend->onClick.Add([this] { Send(); });
    if (m_btnOk) m_btnOk->onClick.Add([this] { BtnBack_Pressed(); });
    // The field draws nothing itself: its label shows what is typed, as plain text.
    if (m_inputFeedback) m_inputFeedback->onValueChanged.Add([this](const std::string&) { ShowTyped(); });
    // Brings the label in line with whatever the field held before the handler was added.
    ShowTyped();
}

// Copies the field's display text to its label. Without a field, or when its text component is not
// a TextLabel, nothing happens.
void PopupFeedback::ShowTyped() {
    Engine::InputField* field = m_inputFeedback.Get();
    if (field == nullptr) return;
    if (auto* label = dynamic_cast<Engine::TextLabel*>(field->textComponent.Get())) label->SetText(field->displayText());
}

// Resets only the two boxes; text typed but not sent, and the rating, are left as they were.
void PopupFeedback::OnEnable() {
    PanelController::OnEnable();
    if (m_feedbackBox) m_feedbackBox->SetActive(true);
    if (m_thankBox) m_thankBox->SetActive(false);
}

void PopupFeedback::Send() {
    // A copy, so the message outlives the clearing of the field below. A missing field counts as
    // empty text, and empty text ends the call with the form still open.
    const std::string text = m_inputFeedback ? m_inputFeedback->text() : std::string();
    if (text.empty()) return;
    // Nothing else receives the feedback, so the analytics log keeps it rather than letting it drop.
    Analytics::Feature_FEEDBACK record;
    // Zero or less means no rating, and the record's field keeps its default; a rating of 4 is
    // logged as "4".
    if (rating > 0) record.rating = std::to_string(rating);
    record.message = text;
    Analytics::Tracker::LogEvent(record);
    // Clearing without notice raises no change event, so ShowTyped must be called by hand or the
    // label would keep the sent text. With the field empty, another Send does nothing.
    if (m_inputFeedback) m_inputFeedback->SetTextWithoutNotify("");
    ShowTyped();
    if (m_feedbackBox) m_feedbackBox->SetActive(false);
    if (m_thankBox) m_thankBox->SetActive(true);
}

// Returns the popup with its root still inactive, so the caller has to activate it to show it.
PopupFeedback* BuildPopupFeedback(Engine::Transform* parent) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    namespace ItemArt = Quenza::Gulmora::ItemArt;
    using Engine::Vector2;
    Engine::RectTransform* root = UIKit::Fill("PopupFeedback", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupFeedback>();

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 40.0f),
                                           Vector2(460.0f, 520.0f));
    // The offset of -42 is half the height of 84, which sets the band flush with the body's top
    // edge.
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(460.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Feedback", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(340.0f, 60.0f));

    // The form: a question, the field and Send.
    Engine::RectTransform* form = UIKit::Fill("FeedbackBox", body->transform());
    UIKit::MakeLabel("Question", form, "What can we do better? Tell us, we read every word!", 27.0f,
                     Vector2(0.5f, 1.0f), Vector2(0.0f, -140.0f), Vector2(400.0f, 80.0f), Palette::Ink);
    Engine::Image* field = UIKit::MakeImage("InputFeedback", form, UIKit::PanelSprite(), Engine::Color(0.9f, 0.92f, 0.98f, 1.0f),
                                            Vector2(0.5f, 1.0f), Vector2(0.0f, -270.0f), Vector2(400.0f, 160.0f));
    // The field's picture has to take raycasts, or a tap would not reach the input field on it.
    field->raycastTarget = true;
    auto* input = field->gameObject()->AddComponent<Engine::InputField>();
    // Limits typing, and with it the length of the message Send logs.
    input->characterLimit = PopupFeedback::kMaxCharacters;
    // Enter starts a new line instead of submitting, so the text leaves only through the Send
    // button.
    input->lineType = Engine::InputField::LineType::MultiLineNewline;
    Engine::TextLabel* text = UIKit::MakeLabel("Text", field->transform(), "", 26.0f, Vector2(0.5f, 0.5f),
                                               Vector2::zero(), Vector2(370.0f, 140.0f), Palette::Ink);
    // What the player writes is shown as it stands, never as markup.
    text->settings.richText = false;
    text->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    // Lines that do not fit the label are cut from view only; Send reads the field's text, not the
    // label's.
    text->settings.overflow = Engine::TextOverflowMode::Truncate;
    input->textComponent = text;
    popup->m_inputFeedback = input;
    Zandu::UI::JustButton* send = ItemArt::MakeButton("BtnSend", form, Palette::Green, Vector2(0.5f, 0.0f),
                                                      Vector2(0.0f, 70.0f), Vector2(240.0f, 80.0f));
    UIKit::MakeLabel("Label", send->transform(), "Send", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200.0f, 60.0f));
    popup->m_btnSend = send;
    popup->m_feedbackBox = form->gameObject();

    // The thanks: a heart, a line and OK.
    Engine::RectTransform* thanks = UIKit::Fill("ThankBox", body->transform());
    // Hearts, stars and coins roll by on an endless belt, clipped to the box.
    Engine::RectTransform* belt = UIKit::Node("Belt", thanks, Vector2(0.5f, 1.0f), Vector2(0.0f, -200.0f), Vector2(420.0f, 120.0f));
    belt->gameObject()->AddComponent<Engine::RectMask2D>();
    Engine::RectTransform* row = UIKit::Node("Items", belt, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(420.0f, 120.0f));
    const std::shared_ptr<Engine::Sprite> pictures[] = {UIKit::HeartSprite(), UIKit::StarSprite(true), UIKit::CoinSprite()};
    constexpr int kItems = 6;
    for (int i = 0; i < kItems; ++i) {
        // Hearts come at every third place and are larger. At steps of 84, a heart of 92 beside a
        // picture of 72 needs 46 + 36 = 82, so they still do not touch.
        const float size = i % 3 == 0 ? 92.0f : 72.0f;
        UIKit::MakeImage("Item" + std::to_string(i + 1), row, pictures[i % 3], Engine::Color::white(), Vector2(0.5f, 0.5f),
                         Vector2::zero(), Vector2(size, size));
    }
    auto* conveyor = row->gameObject()->AddComponent<LiveOps::UI::HorizontalLoopScroll>();
    // Width and spacing make a step of 72 + 12 = 84. Six items come to 504, one step more than the
    // belt's 420.
    conveyor->m_itemWidth = 72.0f;
    conveyor->m_spacing = 12.0f;
    conveyor->m_scrollSpeed = 60.0f;
    // Comes after the three values above, so that it works on these and not on the defaults.
    conveyor->ValidateSettings();
    UIKit::MakeLabel("Thanks", thanks, "Thank you! Your feedback helps us make the game better.", 28.0f,
                     Vector2(0.5f, 1.0f), Vector2(0.0f, -330.0f), Vector2(400.0f, 90.0f), Palette::Ink);
    Zandu::UI::JustButton* ok = ItemArt::MakeButton("BtnOk", thanks, Palette::Green, Vector2(0.5f, 0.0f),
                                                    Vector2(0.0f, 70.0f), Vector2(240.0f, 80.0f));
    UIKit::MakeLabel("Label", ok->transform(), "OK", 38.0f, Vector2(0.5f, 0.5f), Vector2::zero(), Vector2(200.0f, 60.0f));
    popup->m_btnOk = ok;
    popup->m_thankBox = thanks->gameObject();
    thanks->gameObject()->SetActive(false);

    // A child of the body rather than of either box, so it stays available on both the form and
    // the thanks, and added last so that it draws over them. It must be set before the root is
    // first activated.
    popup->btnBack = ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red, UIKit::CrossSprite(),
                                              Vector2(1.0f, 1.0f), Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps
