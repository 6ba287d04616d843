/*
 * Builds the settings popup and connects its switches, links and restore button to the player
 * record, the browser and the store. OnEnable copies the record into the switches without
 * notifying; from then on a switch change writes one flag to the record and raises the settings
 * event. A restore runs asynchronously: RestorePurchases marks it pending and hands the store a
 * callback, and OnRestored clears the mark, applies the ad removal if it is owned and reports by
 * toast. The player record is looked up anew at each use, since it may be absent.
 */
#include "screens/settings/PopupSettings.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/ZUtil.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/models/SaveDataCollection.h"
#include "liveops/models/SettingsChangedEvent.h"
#include "screens/art/UIKit.h"
#include "screens/boosters/ItemArt.h"
#include "screens/settings/SettingsLinks.h"
#include "screens/stage/StageScreenArt.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

namespace {
// Null when there is no save collection or it holds no player record, so callers test the result.
// Looking it up each time means no handler keeps a pointer to a record that has since been
// replaced.
Data::PlayerData* Player() {
    Data::SaveDataCollection* save = Data::SaveDataCollection::Instance();
    return save ? save->player.data.get() : nullptr;
}
// The message is dropped when no message manager exists.
void Toast(const std::string& text) {
    if (MessagesManager* messages = MessagesManager::Instance()) messages->ShowToast(text);
}
} // namespace

// The two flags keep their default of false: the clone attaches its own listeners in Start, and it
// does not count as waiting for a restore that the source asked for. The two addresses are plain
// strings, so they are copied here but have no line in OnRemap.
PopupSettings::PopupSettings(const PopupSettings& other)
    : Engine::Cloneable<PopupSettings, Zandu::UI::PanelController>(other), m_togSfx(other.m_togSfx),
      m_togMusic(other.m_togMusic), m_togVibration(other.m_togVibration), m_txtVersion(other.m_txtVersion),
      m_btnPolicy(other.m_btnPolicy), m_btnTerm(other.m_btnTerm), m_btnRestorePurchases(other.m_btnRestorePurchases),
      m_policyUri(other.m_policyUri), m_termUr(other.m_termUr) {}

void PopupSettings::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_togSfx);
    remap(m_togMusic);
    remap(m_togVibration);
    remap(m_txtVersion);
    remap(m_btnPolicy);
    remap(m_btnTerm);
    remap(m_btnRestorePurchases);
}

void PopupSettings::Start() {
    PanelController::Start();
    if (m_listening) return;
    m_listening = true;
    // The audio manager starts or stops the music on the event; sounds and vibrations read the record each time.
    const auto setting = [](const Engine::Ref<Zandu::UI::JustToggle>& toggle, bool Data::PlayerData::*field) {
        // `field` is a pointer to a member, which lets one handler body serve all three switches.
        // It is captured by value because the handler outlives this call.
        if (Zandu::UI::JustToggle* t = toggle.Get())
            t->onValueChanged.Add([field](bool on) {
                if (Data::PlayerData* data = Player()) {
                    data->*field = on;
                    // Raised after the write, so a listener that reads the record on this event
                    // finds the new value. With no record there is neither a write nor an event.
                    Zandu::EventDispatcher::Raise(Config::SettingsChangedEvent{});
                }
            });
    };
    setting(m_togSfx, &Data::PlayerData::sfxOn);
    setting(m_togMusic, &Data::PlayerData::musicOn);
    setting(m_togVibration, &Data::PlayerData::hapticOn);
    if (m_btnRestorePurchases) m_btnRestorePurchases->onClick.Add([this] { RestorePurchases(); });
    // The address is read at the press, not when the handler is attached, so the text held by
    // `m_policyUri` at that moment is the one opened.
    if (m_btnPolicy) m_btnPolicy->onClick.Add([this] { Sdk::GameServices::OpenURL(m_policyUri); });
    if (m_btnTerm) m_btnTerm->onClick.Add([this] { Sdk::GameServices::OpenURL(m_termUr); });
}

void PopupSettings::OnEnable() {
    PanelController::OnEnable();
    if (const Data::PlayerData* data = Player()) {
        const auto show = [](const Engine::Ref<Zandu::UI::JustToggle>& toggle, bool on) {
            if (Zandu::UI::JustToggle* t = toggle.Get()) {
                // A notifying set would run the handlers from Start, writing the record and
                // raising the settings event at each opening of the popup.
                t->SetIsOnWithoutNotify(on);
                t->Refresh();
            }
        };
        show(m_togSfx, data->sfxOn);
        show(m_togMusic, data->musicOn);
        show(m_togVibration, data->hapticOn);
    }
    if (m_txtVersion) {
        const std::array<std::string, 1> version{Engine::Application::version() + "." +
                                                 std::to_string(Zandu::ZUtil::GetVersionCode())};
        const std::string& text = LocalizationCommon::Get(LocalizationCommon::Version_X, version);
        // Before the texts have loaded the line still says which build this is.
        m_txtVersion->SetText(text.empty() ? "Version " + version[0] : text);
    }
}

void PopupSettings::RestorePurchases() {
    // Further presses are ignored until the store answers, so one request is open at a time and
    // gives one toast.
    if (m_restorePending) return;
    // Set before the call: if the store answered inside Restore, setting it afterwards would leave
    // it true and block later restores.
    m_restorePending = true;
    // The answer may come after the popup has been destroyed, so the callback holds a reference it
    // can test instead of `this`.
    const Engine::Ref<PopupSettings> self(this);
    Zandu::Service::IAPManager::Instance()->Restore([self](bool success, std::string error) {
        // With the popup gone a success still gets its toast, while a failure passes without one.
        if (PopupSettings* popup = self.Get()) popup->OnRestored(success, error);
        else if (success) Toast(kRestoreSuccess);
    });
}

void PopupSettings::OnRestored(bool success, const std::string& error) {
    // Cleared ahead of both outcomes, so the player can try again after a failure too.
    m_restorePending = false;
    if (!success) {
        Zandu::Debug::LogWarning("Restore purchases failed: " + error);
        Toast(kRestoreFailed);
        return;
    }
    const Zandu::Service::Product* removeAds = Zandu::Service::IAPManager::Instance()->GetProduct(kRemoveAdsProduct);
    // A missing product or one without a receipt is no failure: the restore succeeded with no ad
    // removal to apply, and the success toast still shows.
    if (removeAds && removeAds->hasReceipt) {
        // The change is made before the save is asked for, so that save includes it.
        if (Data::SaveDataCollection* save = Data::SaveDataCollection::Instance()) save->player.NoAds(true);
        Zandu::EventDispatcher::Raise(Zandu::Data::JObject::SaveGameEvent{});
    }
    Toast(kRestoreSuccess);
}

namespace {

using Engine::Vector2;
namespace UIKit = Quenza::Gulmora::UIKit;
namespace Palette = Quenza::Gulmora::UIKit::Palette;

// A switch row: the setting's icon, its name and a disc that shows a tick while on and a cross while off.
Zandu::UI::JustToggle* MakeSwitchRow(const std::string& name, Engine::Transform* parent, const std::string& label,
                                     std::shared_ptr<Engine::Sprite> icon, float y) {
    Engine::RectTransform* row = UIKit::Node(name, parent, Vector2(0.5f, 1.0f), Vector2(0.0f, y), Vector2(380.0f, 84.0f));
    UIKit::MakeImage("Icon", row, std::move(icon), Palette::Header, Vector2(0.0f, 0.5f), Vector2(40.0f, 0.0f),
                     Vector2(60.0f, 60.0f));
    Engine::TextLabel* text = UIKit::MakeLabel("Label", row, label, 34.0f, Vector2(0.0f, 0.5f), Vector2(170.0f, 0.0f),
                                               Vector2(180.0f, 60.0f), Palette::Ink);
    // Left alignment makes the names of all the rows start at the same x, whatever their length.
    text->settings.horizontalAlignment = Engine::HorizontalAlignment::Left;
    Engine::Image* disc = UIKit::MakeImage("Switch", row, UIKit::PanelSprite(), Palette::Green, Vector2(1.0f, 0.5f),
                                           Vector2(-62.0f, 0.0f), Vector2(120.0f, 64.0f));
    // The toggle sits on the disc's object, so the disc is the image that has to catch the
    // touches.
    disc->raycastTarget = true;
    Engine::Image* on = UIKit::MakeImage("On", disc->transform(), UIKit::TickSprite(), Engine::Color::white(),
                                         Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f), Vector2(44.0f, 44.0f));
    // As large as the disc, 120 by 64, so the grey covers the green while the setting is off. The
    // cross is its child and therefore appears and disappears with it.
    Engine::Image* offBack = UIKit::MakeImage("Off", disc->transform(), UIKit::PanelSprite(),
                                              Engine::Color(0.62f, 0.64f, 0.72f, 1.0f), Vector2(0.5f, 0.5f),
                                              Vector2(0.0f, 0.0f), Vector2(120.0f, 64.0f));
    UIKit::MakeImage("Cross", offBack->transform(), UIKit::CrossSprite(), Engine::Color::white(), Vector2(0.5f, 0.5f),
                     Vector2(0.0f, 0.0f), Vector2(40.0f, 40.0f));
    auto* toggle = disc->gameObject()->AddComponent<Zandu::UI::JustToggle>();
    toggle->targetGraphic = disc;
    // The tick belongs to the on state and the grey cover to the off state; swapping the two lists
    // would show each setting reversed.
    toggle->contentsActive.push_back(static_cast<Engine::RectTransform*>(on->transform()));
    toggle->contentsInactive.push_back(static_cast<Engine::RectTransform*>(offBack->transform()));
    return toggle;
}

// A wide text button.
Zandu::UI::JustButton* MakeTextButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                                      Engine::Color colour, float y) {
    // Anchored to the bottom edge, so `y` counts upwards from there, unlike the switch rows, which
    // hang from the top.
    Zandu::UI::JustButton* button = Quenza::Gulmora::ItemArt::MakeButton(name, parent, colour, Vector2(0.5f, 0.0f),
                                                                        Vector2(0.0f, y), Vector2(340.0f, 70.0f));
    UIKit::MakeLabel("Label", button->transform(), label, 30.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(320.0f, 56.0f));
    return button;
}

} // namespace

PopupSettings* BuildPopupSettings(Engine::Transform* parent) {
    namespace StageArt = Quenza::Gulmora::StageArt;
    Engine::RectTransform* root = UIKit::Fill("PopupSettings", parent);
    // Built inactive: the panel takes its back button when it first wakes.
    root->gameObject()->SetActive(false);
    auto* dimmer = root->gameObject()->AddComponent<Engine::Image>();
    dimmer->SetColor(Palette::Dimmer);
    auto* popup = root->gameObject()->AddComponent<PopupSettings>();
    // Without the asset both addresses stay empty and the popup is still built; the check below
    // then logs the error.
    if (const SettingsLinks* links = Engine::SettingsAssets::Get<SettingsLinks>(SettingsLinks::kAssetName)) {
        popup->m_policyUri = links->privacyPolicyUri;
        // The fallback is settled here, once, so the terms button needs no test of its own: its
        // address is empty only if the policy's is too.
        popup->m_termUr = links->termsUri.empty() ? links->privacyPolicyUri : links->termsUri;
    }
    if (popup->m_policyUri.empty()) Zandu::Debug::LogError("Settings: no privacy-policy address in \"SettingsLinks\"");

    Engine::Image* body = UIKit::MakePanel("Body", root, Palette::Paper, Vector2(0.5f, 0.5f), Vector2(0.0f, 10.0f),
                                           Vector2(460.0f, 700.0f));
    Engine::Image* band = UIKit::MakeImage("Title", body->transform(), UIKit::PanelSprite(), Palette::Header,
                                           Vector2(0.5f, 1.0f), Vector2(0.0f, -42.0f), Vector2(460.0f, 84.0f));
    UIKit::MakeLabel("Label", band->transform(), "Settings", 40.0f, Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                     Vector2(330.0f, 60.0f));
    // Rows 84 high at steps of 90 leave 6 units between them.
    popup->m_togSfx = MakeSwitchRow("Sound", body->transform(), "Sound", StageArt::SoundSprite(), -140.0f);
    popup->m_togMusic = MakeSwitchRow("Music", body->transform(), "Music", StageArt::MusicSprite(), -230.0f);
    popup->m_togVibration = MakeSwitchRow("Vibration", body->transform(), "Vibration", StageArt::VibrationSprite(), -320.0f);
    // Buttons 70 high at steps of 80 leave 10 units between them, with the version line below the
    // lowest.
    popup->m_btnRestorePurchases = MakeTextButton("BtnRestore", body->transform(), "Restore Purchases", Palette::Orange, 250.0f);
    popup->m_btnPolicy = MakeTextButton("BtnPolicy", body->transform(), "Privacy Policy", Palette::Blue, 170.0f);
    popup->m_btnTerm = MakeTextButton("BtnTerm", body->transform(), "Terms of Service", Palette::Blue, 90.0f);
    // Left empty because OnEnable writes the text at each showing.
    popup->m_txtVersion = UIKit::MakeLabel("Version", body->transform(), "", 22.0f, Vector2(0.5f, 0.0f),
                                           Vector2(0.0f, 30.0f), Vector2(380.0f, 36.0f), Palette::Ink);
    popup->btnBack = Quenza::Gulmora::ItemArt::MakeRoundButton("BtnClose", body->transform(), Palette::Red,
                                                               UIKit::CrossSprite(), Vector2(1.0f, 1.0f),
                                                               Vector2(-14.0f, -14.0f), 62.0f);
    return popup;
}

} // namespace LiveOps::UI
