/*
 * Checks how a localized text component finds the label beside it, turns its key into an id and
 * redraws when the language, key or arguments change. The labels are FakeLabel components whose
 * text can be read back directly, so neither font nor mesh takes part. Most tests load a language
 * with Init, build a label through the Label helper and then follow its text across changes. The
 * objects made are kept in m_Objects and destroyed in TearDown before the player loop is reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "liveops/localization/LocalizationCommonText.h"
#include "liveops/localization/LocalizationNotifText.h"
#include "liveops/localization/LocalizationsManager.h"
#include "tests/liveops/localization/FakeLabel.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using namespace LiveOps;
using Engine::GameObject;

class LocalizedTextTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        Engine::PlayerLoop::Reset();
        FakeLabel::Install();
    }
    void TearDown() override {
        // The objects go first, while the player loop and the base fixture they were created under
        // are still set up.
        for (GameObject* go : m_Objects) Engine::Object::DestroyImmediate(go);
        Engine::PlayerLoop::Reset();
        LiveOpsFixture::TearDown();
    }
    /// A label object showing `authored`, with a Common text component bound to `key`.
    std::pair<LocalizationCommonText*, FakeLabel*> Label(const std::string& key, const std::string& authored = "authored") {
        GameObject* go = GameObject::Create("label");
        m_Objects.push_back(go);
        FakeLabel* label = go->AddComponent<FakeLabel>();
        label->text = authored;
        // The object is switched off while the component is added, so that the component is first
        // enabled with its key already in place and the authored text already on the label.
        go->SetActive(false);
        auto* text = go->AddComponent<LocalizationCommonText>();
        text->m_LocalizedIDString = key;
        go->SetActive(true);
        return {text, label};
    }
    std::vector<GameObject*> m_Objects;
};

TEST_F(LocalizedTextTest, ALabelDrawsItsKeyAndKeepsTheIdFound) {
    LocalizationsManager::Init("en");
    auto [text, label] = Label("Tap to open");
    EXPECT_EQ(label->text, "Tap to open");
    EXPECT_EQ(text->m_LocalizedID, 39);
    EXPECT_EQ(text->m_TxtPro.Get(), label);

    // A key the table does not hold leaves the authored text alone and is recorded as -1.
    auto [missing, missingLabel] = Label("Tap to close");
    EXPECT_EQ(missingLabel->text, "authored");
    EXPECT_EQ(missing->m_LocalizedID, -1);

    // Nothing is called on the component here: the language switch itself redraws the label.
    LocalizationsManager::SetCurrentLanguage("th");
    EXPECT_EQ(label->text, "แตะเพื่อเปิด");
}

TEST_F(LocalizedTextTest, LetterCases) {
    struct Case {
        CaseType type;
        std::string in;
        std::string out;
    };
    // In sentence case a dot starts a new sentence only when a blank follows, so "ONE.no blank"
    // keeps its small n, and double blanks survive. Capitalizing each word raises first letters
    // and leaves the rest, so "OPEN" stays as it is. The accented samples show that letters
    // outside ASCII change case too.
    const Case cases[] = {
        {CaseType::None, "Keep It", "Keep It"},
        {CaseType::LowerCase, "ÉTÉ Day", "été day"},
        {CaseType::UpperCase, "çà va ok", "ÇÀ VA OK"},
        {CaseType::SentenceCase, "HELLO THERE. GOOD DAY.  NEXT ONE.no blank", "Hello there. Good day.  Next one.no blank"},
        {CaseType::SentenceCase, "éCOLE. élan", "école. Élan"},
        {CaseType::CapitalizeEachWord, "tap to OPEN  the chest", "Tap To OPEN  The Chest"},
        {CaseType::CapitalizeEachWord, " día de sol", " Día De Sol"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyCase(c.in, c.type), c.out) << c.in;
}

TEST_F(LocalizedTextTest, IgnoredLanguagesKeepWhatTheLabelShows) {
    LocalizationsManager::Init("en");
    auto [text, label] = Label("Settings");
    // The label has already drawn in English, so the text kept through the ignored language is the
    // English one, not the authored one.
    text->m_IgnoredLangs = {"ar"};
    LocalizationsManager::SetCurrentLanguage("ar");
    EXPECT_EQ(label->text, "Settings");
    LocalizationsManager::SetCurrentLanguage("fr");
    EXPECT_EQ(label->text, "Paramètres");
}

TEST_F(LocalizedTextTest, LabelsWaitForTheFirstLoadAndCatchUpWhenEnabled) {
    auto [text, label] = Label("Settings");
    EXPECT_EQ(label->text, "authored");
    LocalizationsManager::Init("en");
    EXPECT_EQ(label->text, "Settings");

    // A disabled component misses the switch to German; enabling it again draws the language that
    // is current by then.
    text->SetEnabled(false);
    LocalizationsManager::SetCurrentLanguage("de");
    EXPECT_EQ(label->text, "Settings");
    text->SetEnabled(true);
    EXPECT_EQ(label->text, "Einstellungen");
}

TEST_F(LocalizedTextTest, SetShowsANewKeyOrArgumentsAtOnce) {
    LocalizationsManager::Init("en");
    auto [text, label] = Label("Claim");
    text->m_CaseType = CaseType::UpperCase;
    // The argument brings its own leading blank: " 5m" lands directly behind "REFRESH IN".
    text->Set(LocalizationCommon::Refresh_In_X, std::make_shared<const std::vector<std::string>>(std::vector<std::string>{" 5m"}));
    EXPECT_EQ(label->text, "REFRESH IN 5m");  // the case applies to the text, the arguments come after
    EXPECT_EQ(text->LocalizedIDString(), "Refresh In X");
    EXPECT_EQ(text->LocalizedEnumId(), LocalizationCommon::ID::Refresh_In_X);

    const int before = label->sets;
    text->SetArgs(text->m_Args);  // the same array: nothing to draw
    EXPECT_EQ(label->sets, before);
    // A different array is drawn again, and the case set earlier still applies to the text around
    // it.
    text->SetArgs(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{" 4m"}));
    EXPECT_EQ(label->text, "REFRESH IN 4m");
    text->Set(std::string("Buy"));
    EXPECT_EQ(label->text, "BUY");
    EXPECT_EQ(text->m_LocalizedID, 46);
}

TEST_F(LocalizedTextTest, NotificationLabelsUseTheirOwnTable) {
    LocalizationsManager::Init("id");
    GameObject* go = GameObject::Create("notif");
    m_Objects.push_back(go);
    FakeLabel* label = go->AddComponent<FakeLabel>();
    // A label that is not a distance-field one is bound through m_Txt; the labels in the tests
    // above are found through m_TxtPro.
    label->distanceField = false;
    auto* text = go->AddComponent<LocalizationNotifText>();
    text->Set(LocalizationNotif::notif_title_daily_2, std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Gulmora"}));
    EXPECT_EQ(text->m_Txt.Get(), label);
    EXPECT_EQ(label->text, "Level baru menunggumu di Gulmora!");
}

} // namespace
