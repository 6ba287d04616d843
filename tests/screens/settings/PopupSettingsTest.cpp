/*
 * Drives the settings popup with scripted clicks at the centres of its controls, then checks the
 * player record, the toasts, the log and the number of events raised. The base fixture supplies
 * the record, the store and the stepping; BuildScreen adds the canvas, the event system, the popup
 * and the toasts, and runs again after a restart. Event counts and log lines add up over a whole
 * test, so the checks compare a count with one taken just before the action. The restore tests
 * cover a store that was not started and one that answers later.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/JObjectDBManager.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/models/SettingsChangedEvent.h"
#include "screens/settings/PopupSettings.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/services/purchases/PurchaseFixture.h"

namespace Gulmora::Test {
namespace {

using LiveOps::UI::PopupSettings;

/// The settings popup over the purchases' run: a canvas with an event system, the toasts, and counts of the
/// settings and save events raised.
class PopupSettingsTest : public PurchaseFixture {
protected:
    void SetUp() override {
        PurchaseFixture::SetUp();
        Engine::Screen::SetResolution(540, 960);
        // Collecting starts before the screen is built; the address test later searches these
        // lines for the opened URLs.
        all.Start(Engine::LogLevel::Info);
        BuildScreen();
    }
    void TearDown() override {
        // The handlers capture this fixture, so the subscriptions are let go before the rest is
        // torn down.
        settingsEvents = {};
        saveEvents = {};
        Engine::UICamera::Uninstall();
        Engine::Input::Reset();
        PurchaseFixture::TearDown();
    }
    // Called again after a restart, it replaces the popup, the toasts and both subscriptions. The
    // counters keep their values.
    void BuildScreen() {
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        popup = LiveOps::UI::BuildPopupSettings(canvas);
        messages = LiveOps::UI::BuildMessagesManager(canvas);
        settingsEvents = Zandu::EventDispatcher::Subscribe<LiveOps::Config::SettingsChangedEvent>(
            [this](const LiveOps::Config::SettingsChangedEvent&) { ++settingsRaised; });
        saveEvents = Zandu::EventDispatcher::Subscribe<Zandu::Data::JObject::SaveGameEvent>(
            [this](const Zandu::Data::JObject::SaveGameEvent&) { ++savesRaised; });
    }
    void Open() {
        popup->gameObject()->SetActive(true);
        Step(3);
    }
    // The target must sit on a RectTransform, as the cast is unchecked. The press lands in the
    // middle of its screen rectangle: x 100 with width 80 gives 140.
    static void Click(const Engine::Transform* target) {
        const auto* rect = static_cast<const Engine::RectTransform*>(target);
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Step(3);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    // Searches every line collected so far, so a false result means the text has not been logged
    // at any time in the test.
    bool Logged(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    PopupSettings* popup = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;
    Zandu::EventSubscription settingsEvents, saveEvents;
    int settingsRaised = 0, savesRaised = 0;
    // Declared before the collector that is built on it, so it is constructed first and destroyed
    // last.
    std::vector<std::string> lines;
    LogCollector all{lines};
};

TEST_F(PopupSettingsTest, EachSwitchShowsAndWritesItsOwnSettingAndRaisesTheSettingsEvent) {
    struct Case {
        const char* name;
        // Member pointers pair each toggle with its record field, letting one loop check every
        // switch against every field.
        Engine::Ref<Zandu::UI::JustToggle> PopupSettings::*toggle;
        bool LiveOps::Data::PlayerData::*field;
    };
    const Case cases[] = {{"sound", &PopupSettings::m_togSfx, &LiveOps::Data::PlayerData::sfxOn},
                          {"music", &PopupSettings::m_togMusic, &LiveOps::Data::PlayerData::musicOn},
                          {"vibration", &PopupSettings::m_togVibration, &LiveOps::Data::PlayerData::hapticOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden first, so that Open() activates it anew and it shows the values written straight
        // to the record.
        popup->gameObject()->SetActive(false);
        Player().sfxOn = Player().musicOn = Player().hapticOn = true;
        Player().*c.field = false;
        Open();
        // Only the case's own field is off. For music, the sound and vibration toggles must be on
        // and the music toggle off, which would catch a toggle wired to another field.
        for (const Case& other : cases) EXPECT_EQ((popup->*other.toggle)->IsOn(), other.field != c.field);
        const int raised = settingsRaised;
        Click((popup->*c.toggle)->transform());
        EXPECT_TRUE(Player().*c.field);
        EXPECT_EQ(settingsRaised, raised + 1);
        // The second click turns the setting off again, proving that the toggle writes both
        // values.
        Click((popup->*c.toggle)->transform());
        EXPECT_FALSE(Player().*c.field);
        for (const Case& other : cases) {
            if (other.field != c.field) {
                EXPECT_TRUE(Player().*other.field) << other.name << " left alone";
            }
        }
    }
    EXPECT_EQ(savesRaised, 0) << "the switches wait for the record's next save";
    // The label must hold the application version followed by .0, so version 1.2 needs 1.2.0 in
    // the text.
    EXPECT_NE(popup->m_txtVersion->text().find(Engine::Application::version() + ".0"), std::string::npos)
        << popup->m_txtVersion->text();
}

TEST_F(PopupSettingsTest, ThePolicyAndTermsButtonsOpenTheirOwnAddresses) {
    // An empty address would be found in any log line and make the checks below meaningless.
    ASSERT_FALSE(popup->m_policyUri.empty());
    ASSERT_FALSE(popup->m_termUr.empty());
    EXPECT_NE(popup->m_policyUri, popup->m_termUr);
    Open();
    Click(popup->m_btnPolicy->transform());
    EXPECT_TRUE(Logged("Open URL (no screen to open it on): " + popup->m_policyUri));
    // Checked before the terms button is pressed, while its address must not yet be in the log.
    EXPECT_FALSE(Logged(popup->m_termUr));
    Click(popup->m_btnTerm->transform());
    EXPECT_TRUE(Logged("Open URL (no screen to open it on): " + popup->m_termUr));
}

// StartStore() is not called here, so the restore has no running store to ask.
TEST_F(PopupSettingsTest, ARestoreBeforeTheStoreHasStartedSaysItFailed) {
    Open();
    Click(popup->m_btnRestorePurchases->transform());
    Step(3);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Restore failed!"});
    EXPECT_FALSE(popup->RestorePending()) << "a second try is possible";
    EXPECT_FALSE(Player().noAds);
    EXPECT_EQ(savesRaised, 0);
}

TEST_F(PopupSettingsTest, ARestoreSaysSuccessOnlyOnceTheStoreAnsweredAndBringsBackAdRemoval) {
    ASSERT_TRUE(StartStore());
    // The answer is queued before the purchase that uses it.
    Store::QueueAnswer(Answer::Buy);
    Manager().Purchase("removeads", {});
    Step(3);
    // A new install of the same account: the record knows nothing of the purchase.
    Restart();
    // Cleared so that only the restore can set it again.
    Player().noAds = false;
    BuildScreen();
    ASSERT_TRUE(StartStore());
    Open();
    // The count already includes saves from the earlier purchase, so the check at the end is
    // relative.
    const int saves = savesRaised;
    // Called directly, since Click() also steps and the store could answer before the pending
    // state is checked.
    popup->RestorePurchases();
    EXPECT_TRUE(popup->RestorePending());
    EXPECT_TRUE(Toasts().empty()) << "nothing is said before the store answers";
    popup->RestorePurchases(); // a second press while the store works
    Step(3);
    EXPECT_FALSE(popup->RestorePending());
    // One toast and one more save, although restore was asked for twice.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Restore success!"});
    EXPECT_TRUE(Player().noAds);
    EXPECT_EQ(savesRaised, saves + 1);
}

} // namespace
} // namespace Gulmora::Test
