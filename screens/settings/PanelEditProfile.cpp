/*
 * Builds the profile editor and runs it on the player's record. Names and pictures are stored by
 * different routes: an accepted name goes into the record on each edit, while a picture or frame
 * waits in the entries' toggles until BtnSave_Pressed. OnEntryChanged lets go of the other entries
 * when one is chosen, and ValidateSaveButton compares the toggles with the record to set
 * m_changed, without which a save does nothing. Start hooks up the callbacks and fills the avatar
 * chooser; OnEnable redraws the name and previews from the record.
 */
#include "screens/settings/PanelEditProfile.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/settings/AvatarSelection.h"
#include "screens/settings/UserNameRule.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

namespace {
// Gives the player model only when its data is there, so a caller that gets a non-null model can
// use model->data without another check.
Data::PlayerModel* Model() {
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save && save->player.data ? &save->player : nullptr;
}
// Returns the first selected entry in list order, or null when none is on. Entries of the hidden
// chooser count too, which lets a choice made under the other tab take part in a save.
template <class Entry>
Entry* FirstOn(const std::vector<Engine::Ref<Entry>>& entries) {
    for (const auto& ref : entries)
        if (Entry* entry = ref.Get(); entry && entry->IsSelected()) return entry;
    return nullptr;
}
} // namespace

// m_listening is left out of the copy because it belongs to one instance: a clone that took over
// true would leave Start before adding callbacks bound to itself.
PanelEditProfile::PanelEditProfile(const PanelEditProfile& other)
    : Engine::Cloneable<PanelEditProfile, Zandu::UI::PanelController>(other), m_tabAvatar(other.m_tabAvatar),
      m_tabFrame(other.m_tabFrame), m_imgFrame(other.m_imgFrame), m_imgAvatar(other.m_imgAvatar),
      m_avatarSelections(other.m_avatarSelections), m_frameSelections(other.m_frameSelections),
      m_btnSave(other.m_btnSave), m_inputUserName(other.m_inputUserName), m_txtUserNameError(other.m_txtUserNameError) {}

void PanelEditProfile::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_tabAvatar);
    remap(m_tabFrame);
    remap(m_imgFrame);
    remap(m_imgAvatar);
    // The loops take the refs by reference, so the stored ones are remapped and not copies of
    // them.
    for (auto& entry : m_avatarSelections) remap(entry);
    for (auto& entry : m_frameSelections) remap(entry);
    remap(m_btnSave);
    remap(m_inputUserName);
    remap(m_txtUserNameError);
}

void PanelEditProfile::Start() {
    PanelController::Start();
    // Callbacks are added and not replaced, so a second pass would make each event run them twice.
    if (m_listening) return;
    m_listening = true;
    // The tabs are exclusive: turning one on turns the other off and shows its chooser.
    const auto tab = [this](const Engine::Ref<Zandu::UI::JustToggle>& self, const Engine::Ref<Zandu::UI::JustToggle>& other,
                            bool avatars) {
        if (Zandu::UI::JustToggle* t = self.Get())
            t->onValueChanged.Add([this, other, avatars](bool on) {
                if (!on) return;
                if (Zandu::UI::JustToggle* o = other.Get()) {
                    // The other tab is turned off silently, so its own callback doesn't run. An
                    // off event would do nothing there anyway, as the callback returns unless the
                    // tab was turned on.
                    o->SetIsOnWithoutNotify(false);
                    o->Refresh();
                }
                RebuildChooser(avatars);
            });
    };
    tab(m_tabAvatar, m_tabFrame, true);
    tab(m_tabFrame, m_tabAvatar, false);
    // The opening state, avatars on and frames off, is set without notifying. Neither tab callback
    // runs, so the avatar chooser has to be filled by the direct RebuildChooser call below.
    if (Zandu::UI::JustToggle* frames = m_tabFrame.Get()) {
        frames->SetIsOnWithoutNotify(false);
        frames->Refresh();
    }
    if (Zandu::UI::JustToggle* avatars = m_tabAvatar.Get()) {
        avatars->SetIsOnWithoutNotify(true);
        avatars->Refresh();
    }
    RebuildChooser(true);
    if (m_inputUserName) m_inputUserName->onValueChanged.Add([this](const std::string& text) { OnNameChanged(text); });
    if (m_txtUserNameError) {
        // fmt::runtime moves the check of the pattern from compile time to this call, so a pattern
        // that doesn't fit its argument throws here. The text is set once; OnNameChanged only
        // shows or hides it.
        m_txtUserNameError->SetText(fmt::format(fmt::runtime(kNameError), UserNameRule::MIN_LENGTH));
        m_txtUserNameError->gameObject()->SetActive(false);
    }
    if (m_btnSave) m_btnSave->onClick.Add([this] { BtnSave_Pressed(); });
}

void PanelEditProfile::OnEnable() {
    PanelController::OnEnable();
    // The previews are read again on each enabling, before the toggles are compared with the same
    // record.
    RefreshFromRecord();
    ValidateSaveButton();
}

void PanelEditProfile::RefreshFromRecord() {
    const Data::PlayerModel* model = Model();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (model == nullptr) return;
    // Set without notifying, as OnNameChanged would otherwise run and write the name back to the
    // record. That also skips its ShowFieldText call, so the next line makes it.
    if (m_inputUserName) m_inputUserName->SetTextWithoutNotify(model->data->userName);
    ShowFieldText(m_inputUserName.Get());
    // The name needs no assets and is already in place here; only the two previews depend on them.
    if (assets == nullptr) return;
    // The previews show the saved numbers, not the entry being chosen, so they change only after a
    // save.
    if (Engine::Image* image = m_imgAvatar.Get()) image->SetSprite(Config::Avatar::At(assets->avatar.avatars, model->data->avatar));
    if (Engine::Image* image = m_imgFrame.Get())
        image->SetSprite(Config::Avatar::At(assets->avatar.bigFrames, model->data->avatarFrame));
}

void PanelEditProfile::OnNameChanged(const std::string& text) {
    ShowFieldText(m_inputUserName.Get());
    Data::PlayerModel* model = Model();
    const std::optional<std::string> name = UserNameRule::Accept(text);
    // The error shows exactly while the rule refuses the text, whether or not there is a record to
    // write to.
    if (m_txtUserNameError) m_txtUserNameError->gameObject()->SetActive(!name);
    // A name the rule refuses leaves the saved one as it was.
    if (name && model) model->data->userName = *name;
}

void PanelEditProfile::RebuildChooser(bool avatars) {
    const Data::PlayerModel* model = Model();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Only one chooser shows; the hidden one's entries keep their toggles.
    for (auto& entry : m_avatarSelections)
        if (entry) entry->gameObject()->SetActive(false);
    for (auto& entry : m_frameSelections)
        if (entry) entry->gameObject()->SetActive(false);
    if (model == nullptr || assets == nullptr) return;
    // The frame chooser draws frameIcons, while the preview draws bigFrames with the same number.
    // The two lists must therefore keep the same order, or the player gets another frame than the
    // one tapped.
    const auto& pictures = avatars ? assets->avatar.avatars : assets->avatar.frameIcons;
    const auto count = static_cast<int32_t>(pictures.size());
    int32_t saved = avatars ? model->data->avatar : model->data->avatarFrame;
    // A saved number outside the list (an old save, a removed picture) stands for the first picture.
    if (saved < 0 || saved >= count) saved = 0;
    // A generic lambda, because the two lists hold refs of different entry types.
    const auto build = [&](auto& entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            AvatarSelection* entry = entries[i].Get();
            if (entry == nullptr) continue;
            const auto index = static_cast<int32_t>(i);
            // Entries without a picture stay hidden by the loops above: with 8 entries and 6
            // pictures, entries 6 and 7 are skipped.
            if (index >= count) continue;
            // Init puts the marker and the toggle back to the saved choice. Opening a tab again
            // thus drops an unsaved choice in its own chooser, while one in the other chooser
            // stays.
            entry->Init(pictures[i].Sprite(), index == saved, index,
                        [this, avatars](AvatarSelection& changed) { OnEntryChanged(changed, avatars); });
            entry->gameObject()->SetActive(true);
        }
    };
    if (avatars) build(m_avatarSelections);
    else build(m_frameSelections);
    // Init moves the toggles without notifying, so m_changed has to be worked out again here.
    ValidateSaveButton();
}

void PanelEditProfile::OnEntryChanged(AvatarSelection& entry, bool avatars) {
    // One entry is chosen per chooser: choosing one lets go of the others.
    if (entry.IsSelected()) {
        // Runs only for an entry that was turned on. The others are turned off silently, so this
        // method isn't called again for them. Turning the chosen entry off by hand skips this and
        // can leave its chooser with none on.
        const auto release = [&entry](auto& entries) {
            for (auto& ref : entries)
                if (ref && ref.Get() != &entry && ref->IsSelected()) ref->IsSelected(false);
        };
        if (avatars) release(m_avatarSelections);
        else release(m_frameSelections);
    }
    ValidateSaveButton();
}

// Sets m_changed when either chooser's selected entry differs from the record; a chooser with none
// on counts as unchanged. With avatar 2 and frame 1 saved and entries 2 and 3 on, the avatar
// matches, then frame 3 against 1 gives true.
void PanelEditProfile::ValidateSaveButton() {
    const Data::PlayerModel* model = Model();
    m_changed = false;
    if (model == nullptr) return;
    if (const AvatarSelection* avatar = FirstOn(m_avatarSelections); avatar && avatar->Index != model->data->avatar) {
        m_changed = true;
        return;
    }
    if (const FrameSelection* frame = FirstOn(m_frameSelections)) m_changed = frame->Index != model->data->avatarFrame;
}

void PanelEditProfile::BtnSave_Pressed() {
    Data::PlayerModel* model = Model();
    if (!m_changed || model == nullptr) return;
    // Both choosers are stored, whichever tab is showing. One with no entry on leaves its saved
    // number alone.
    if (const AvatarSelection* avatar = FirstOn(m_avatarSelections)) {
        model->SetAvatar(avatar->Index);
        // Moves the tick to the new choice without a rebuild, which leaves the toggles untouched.
        // Hidden entries are passed over, since RebuildChooser sets their markers when their tab
        // opens.
        for (auto& ref : m_avatarSelections)
            if (ref && ref->gameObject()->activeSelf()) ref->Select(ref->Index == avatar->Index);
    }
    if (const FrameSelection* frame = FirstOn(m_frameSelections)) {
        model->SetAvatarFrame(frame->Index);
        for (auto& ref : m_frameSelections)
            if (ref && ref->gameObject()->activeSelf()) ref->Select(ref->Index == frame->Index);
    }
    // Comes after both setters, so that the previews pick up the new numbers.
    RefreshFromRecord();
    if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast(kSaved);
}

namespace {

using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

// A chooser entry: a pale disc with the picture, a gold ring while chosen and a tick on the saved one.
template <class Entry>
Entry* MakeEntry(const std::string& name, Engine::Transform* parent, Vector2 position) {
    Engine::Image* ring = UIKit::MakeImage(name, parent, UIKit::DiscSprite(), Engine::Color(0.86f, 0.88f, 0.96f, 1.0f),
                                           Vector2(0.5f, 1.0f), position, Vector2(92.0f, 92.0f));
    // The tap has to land on this object, as it is the one that holds the toggle.
    ring->raycastTarget = true;
    // The gold disc is as large as the pale one, 92, and the picture measures 78, so a rim of 7 is
    // left around the picture.
    Engine::Image* chosen = UIKit::MakeImage("Chosen", ring->transform(), UIKit::DiscSprite(), Palette::Gold,
                                             Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(92.0f, 92.0f));
    auto* entry = ring->gameObject()->AddComponent<Entry>();
    entry->m_img = UIKit::MakeImage("Picture", ring->transform(), nullptr, Engine::Color::white(), Vector2(0.5f, 0.5f),
                                    Vector2(0.0f, 0.0f), Vector2(78.0f, 78.0f));
    entry->m_imgActivated = UIKit::MakeImage("Saved", ring->transform(), UIKit::TickSprite(), Palette::Green,
                                             Vector2(1.0f, 0.0f), Vector2(-12.0f, 12.0f), Vector2(34.0f, 34.0f));
    auto* toggle = ring->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = ring;
    // The cast is unchecked: it relies on MakeImage giving its objects a RectTransform.
    toggle->contentsActive.push_back(static_cast<Engine::RectTransform*>(chosen->transform()));
    entry->m_togSelect = toggle;
    return entry;
}

Zandu::UI::JustToggle* MakeTab(const std::string& name, Engine::Transform* parent, const std::string& label, float x) {
    Engine::Image* back = UIKit::MakeImage(name, parent, UIKit::PanelSprite(), Engine::Color(0.62f, 0.64f, 0.78f, 1.0f),
                                           Vector2(0.5f, 1.0f), Vector2(x, -390.0f), Vector2(200.0f, 62.0f));
    back->raycastTarget = true;
    Engine::Image* on = UIKit::MakeImage("On", back->transform(), UIKit::PanelSprite(), Palette::Header,
                                         Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(200.0f, 62.0f));
    UIKit::MakeLabel("Label", back->transform(), label, 30.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(180.0f, 50.0f));
    auto* toggle = back->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = back;
    toggle->contentsActive.push_back(static_cast<Engine::RectTransform*>(on->transform()));
    return toggle;
}

} // namespace

PanelEditProfile* BuildPanelEditProfile(Engine::Transform* parent) {
    Engine::RectTransform* root = UIKit::Fill("PanelEditProfile", parent);
    // Start and OnEnable use the fields assigned below, so the panel stays inactive while it is
    // being built.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* panel = root->gameObject()->AddComponent<PanelEditProfile>();
    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                           Vector2(480.0f, 820.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(480.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Profile", 40.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(330.0f, 60.0f));
    panel->m_imgAvatar = UIKit::MakeImage("Avatar", body->transform(), nullptr, Engine::Color::white(), Vector2(0.5f, 1.0f),
                                          Vector2(0.0f, -178.0f), Vector2(140.0f, 140.0f));
    panel->m_imgFrame = UIKit::MakeImage("Frame", body->transform(), nullptr, Engine::Color::white(), Vector2(0.5f, 1.0f),
                                         Vector2(0.0f, -178.0f), Vector2(170.0f, 170.0f));

    Engine::Image* field = UIKit::MakeImage("InputUserName", body->transform(), UIKit::PanelSprite(),
                                            Engine::Color(0.9f, 0.92f, 0.98f, 1.0f), Vector2(0.5f, 1.0f),
                                            Vector2(0.0f, -300.0f), Vector2(360.0f, 64.0f));
    field->raycastTarget = true;
    auto* input = field->gameObject()->AddComponent<Engine::InputField>();
    // Caps the length while typing; OnNameChanged still passes each text through
    // UserNameRule::Accept.
    input->characterLimit = UserNameRule::MAX_LENGTH;
    Engine::TextLabel* text = UIKit::MakeLabel("Text", field->transform(), "", 30.0f, Vector2(0.5f, 0.5f),
                                               Vector2(0.0f, 0.0f), Vector2(330.0f, 52.0f), Palette::Ink);
    // What the player typed is shown as it stands, never as markup.
    text->settings.richText = false;
    input->textComponent = text;
    panel->m_inputUserName = input;
    panel->m_txtUserNameError = UIKit::MakeLabel("Error", body->transform(), "", 22.0f, Vector2(0.5f, 1.0f),
                                                 Vector2(0.0f, -346.0f), Vector2(380.0f, 30.0f), Palette::Red);

    // The tabs are 200 wide and centred at -105 and 105, which leaves a gap of 10 between them.
    // Start decides which one is on.
    panel->m_tabAvatar = MakeTab("TabAvatar", body->transform(), "Avatar", -105.0f);
    panel->m_tabFrame = MakeTab("TabFrame", body->transform(), "Frame", 105.0f);
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Entries are made only here, one for each picture present now. RebuildChooser reuses them and
    // makes no more, so a picture added to a list later gets no entry. Without assets both
    // choosers stay empty.
    const std::size_t avatars = assets ? assets->avatar.avatars.size() : 0;
    const std::size_t frames = assets ? assets->avatar.frameIcons.size() : 0;
    // Both choosers share one grid of four columns under the tabs.
    const auto cell = [](std::size_t i) {
        // Entry 5 falls in column 1 of row 1, at x = -165 + 110 = -55 and y = -480 - 110 = -590.
        // The row needs the integer division, so i / 4 comes before the cast. Sharing cells works
        // because RebuildChooser hides both lists before showing one.
        return Vector2(-165.0f + 110.0f * static_cast<float>(i % 4), -480.0f - 110.0f * static_cast<float>(i / 4));
    };
    // Entries are added in picture order, since RebuildChooser matches entry i with picture i and
    // stores i as its Index.
    for (std::size_t i = 0; i < avatars; ++i)
        panel->m_avatarSelections.emplace_back(MakeEntry<AvatarSelection>("Avatar" + std::to_string(i), body->transform(), cell(i)));
    for (std::size_t i = 0; i < frames; ++i)
        panel->m_frameSelections.emplace_back(MakeEntry<FrameSelection>("Frame" + std::to_string(i), body->transform(), cell(i)));

    Zandu::UI::JustButton* save = Quenza::Gulmora::ItemArt::MakeButton("BtnSave", body->transform(), Palette::Green,
                                                                      Vector2(0.5f, 0.0f), Vector2(0.0f, 60.0f),
                                                                      Vector2(260.0f, 80.0f));
    UIKit::MakeLabel("Label", save->transform(), "Save", 38.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(220.0f, 60.0f));
    panel->m_btnSave = save;
    panel->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red,
                                                               UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                                               Vector2(-14.0f, -14.0f), 62.0f);
    // The panel is returned still inactive, and the caller has to activate it.
    return panel;
}

} // namespace LiveOps::UI
