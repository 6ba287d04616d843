/*
 * Runs the popup that asks for a user name, from building its objects to storing the result. Typed
 * text arrives through OnNameChanged, which keeps a trimmed copy in `m_userName`; the OK press
 * checks that copy, not the field, with `UserNameRule` and writes it to the player record before
 * going back. OnEnable reloads both from the record at each showing, while Start attaches the
 * listeners once. The builder wires the references on an inactive object, so they are set before
 * either of these runs.
 */
#include "screens/settings/PopupEditUserName.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/settings/UserNameRule.h"

namespace LiveOps::UI {

// `m_listening` is left at false and `m_userName` empty, so the clone's own Start attaches
// handlers that capture the clone. The copied references are turned to the clone's controls by
// OnRemap.
PopupEditUserName::PopupEditUserName(const PopupEditUserName& other)
    : Engine::Cloneable<PopupEditUserName, Zandu::UI::PanelController>(other), m_btnOk(other.m_btnOk),
      m_inputName(other.m_inputName), m_txtError(other.m_txtError) {}

// A reference added to the class needs a line here as well as in the copy constructor.
void PopupEditUserName::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnOk);
    remap(m_inputName);
    remap(m_txtError);
}

void PopupEditUserName::Start() {
    PanelController::Start();
    // A second pass would attach the handlers twice, and one OK press would then run BtnOk_Pressed
    // twice.
    if (m_listening) return;
    m_listening = true;
    if (m_txtError) {
        m_txtError->SetText(kError);
        m_txtError->gameObject()->SetActive(false);
    }
    if (m_btnOk) m_btnOk->onClick.Add([this] { BtnOk_Pressed(); });
    if (m_inputName) m_inputName->onValueChanged.Add([this](const std::string& text) { OnNameChanged(text); });
}

void PopupEditUserName::OnEnable() {
    PanelController::OnEnable();
    const Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    m_userName = save && save->player.data ? save->player.data->userName : std::string();
    // Setting the text silently skips OnNameChanged, so the label has to be redrawn by the
    // explicit call that follows.
    if (m_inputName) m_inputName->SetTextWithoutNotify(m_userName);
    ShowFieldText(m_inputName.Get());
}

void PopupEditUserName::OnNameChanged(const std::string& text) {
    ShowFieldText(m_inputName.Get());
    m_userName = UserNameRule::Trim(text);
    // Typing can hide the error but not raise it: someone halfway through a name is not told it is
    // too short until OK is pressed.
    if (m_txtError && UserNameRule::Accept(m_userName)) m_txtError->gameObject()->SetActive(false);
}

void PopupEditUserName::ShowError(const char* text) {
    if (Engine::TextLabel* error = m_txtError.Get()) {
        error->SetText(text);
        error->gameObject()->SetActive(true);
    }
}

void PopupEditUserName::BtnOk_Pressed() {
    // The name may still be the one OnEnable took from the record, which was not trimmed there.
    m_userName = UserNameRule::Trim(m_userName);
    const std::optional<std::string> name = UserNameRule::Accept(m_userName);
    if (!name) {
        // The length picks the message: 17 letters give the long-name text, while 2 letters give
        // the "3+ characters" one.
        ShowError(UserNameRule::Length(m_userName) > UserNameRule::MAX_LENGTH ? kErrorLong : kError);
        return;
    }
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    // Without a record the name has nowhere to go, so the popup stays open instead of closing as
    // if it had been stored.
    if (save == nullptr || !save->player.data) return;
    save->player.data->userName = *name;
    Back();
}

PopupEditUserName* BuildPopupEditUserName(Engine::Transform* parent) {
    namespace UIKit = Quenza::Gulmora::UIKit;
    namespace Palette = Quenza::Gulmora::UIKit::Palette;
    using Engine::Vector2;
    Engine::RectTransform* root = UIKit::Fill("PopupEditUserName", parent);
    // Switched off before the component is added, so the panel does not wake until `btnBack` and
    // the other references are set.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupEditUserName>();
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 40.0f),
                                           Vector2(440.0f, 380.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(440.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Your Name", 38.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(330.0f, 60.0f));
    Engine::Image* field = UIKit::MakeImage("InputName", body->transform(), UIKit::PanelSprite(),
                                            Engine::Color(0.9f, 0.92f, 0.98f, 1.0f), Vector2(0.5f, 1.0f),
                                            Vector2(0.0f, -150.0f), Vector2(360.0f, 70.0f));
    field->raycastTarget = true;
    auto* input = field->gameObject()->AddComponent<Engine::InputField>();
    input->characterLimit = UserNameRule::MAX_LENGTH;
    Engine::TextLabel* text = UIKit::MakeLabel("Text", field->transform(), "", 32.0f, Vector2(0.5f, 0.5f),
                                               Vector2(0.0f, 0.0f), Vector2(330.0f, 56.0f), Palette::Ink);
    // What the player typed is shown as it stands, never as markup.
    text->settings.richText = false;
    // ShowFieldText writes to this label; without the link the typed text would not appear.
    input->textComponent = text;
    popup->m_inputName = input;
    popup->m_txtError = UIKit::MakeLabel("Error", body->transform(), PopupEditUserName::kError, 24.0f,
                                         Vector2(0.5f, 1.0f), Vector2(0.0f, -216.0f), Vector2(380.0f, 36.0f), Palette::Red);
    Zandu::UI::JustButton* ok = Quenza::Gulmora::ItemArt::MakeButton("BtnOk", body->transform(), Palette::Green,
                                                                    Vector2(0.5f, 0.0f), Vector2(0.0f, 70.0f),
                                                                    Vector2(240.0f, 80.0f));
    UIKit::MakeLabel("Label", ok->transform(), "OK", 38.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(200.0f, 60.0f));
    popup->m_btnOk = ok;
    popup->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red,
                                                               UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                                               Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
