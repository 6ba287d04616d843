/*
 * Exercises the localization layer from choosing a language to the text on a label. The manager
 * passes a language to the notification table and then the common table; each loads its texts and
 * calls its listeners, the manager calls its own last, and bound labels are redrawn. Tables,
 * stored preferences, registered assets and the player loop are all process-wide, so the fixture
 * resets them around each test. The last test needs none of that and calls the JSON reader
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/localization/LocalizationNotif.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/localization/TextFormat.h"
#include "tests/liveops/localization/FakeLabel.h"
#include "tests/liveops/LiveOpsFixture.h"

namespace {

using namespace LiveOps;
using Engine::GameObject;
using Engine::PlayerPrefs;

// An empty behaviour that gives the start-up test something to run a coroutine on.
class Host : public Engine::Cloneable<Host, Engine::MonoBehaviour> {};

// Adds a recorder of language callbacks to the base fixture and clears the engine state these
// tests change, both before and after, so neither a leftover nor a failed test reaches the next
// one.
class LocalizationTest : public LiveOpsFixture {
protected:
    void SetUp() override {
        LiveOpsFixture::SetUp();
        Engine::PlayerLoop::Reset();
        Engine::Addressables::Reset();
        Engine::Application::ClearOverrides();
    }
    void TearDown() override {
        Engine::Addressables::Reset();
        Engine::PlayerLoop::Reset();
        Engine::Application::ClearOverrides();
        LiveOpsFixture::TearDown();
    }
    /// Registers a built-in text resource.
    static void Resource(const std::string& path, std::string text) {
        // The factory runs later, after this function has returned, so it captures copies and
        // builds a new asset on each call.
        Engine::Resources::Register(path, [path, text] { return std::make_unique<Engine::TextAsset>(path, text); });
    }
    /// Counts the callbacks of both tables and the manager, in the order they ran.
    std::string Calls() const { return m_Calls; }
    // Each listener adds one letter, so the string shows both order and number of calls: "NCM" is
    // one full change of language. Nothing clears it within a test, so later checks expect the
    // whole history.
    void Listen() {
        LocalizationNotif::OnLanguageChanged().Add([this] { m_Calls += "N"; });
        LocalizationCommon::OnLanguageChanged().Add([this] { m_Calls += "C"; });
        LocalizationsManager::OnLanguageChanged().Add([this] { m_Calls += "M"; });
    }
    std::string m_Calls;
};

TEST_F(LocalizationTest, LanguageCodesByPositionAndByDevice) {
    EXPECT_EQ(LocalizationCommon::GetLanguage(0), "en");
    EXPECT_EQ(LocalizationCommon::GetLanguage(5), "jp");
    EXPECT_EQ(LocalizationCommon::GetLanguage(13), "ar");
    // There are fourteen codes, at positions 0 to 13; a position outside them gives an empty
    // string.
    EXPECT_EQ(LocalizationCommon::GetLanguage(14), "");
    EXPECT_EQ(LocalizationCommon::GetLanguage(-1), "");

    using Engine::SystemLanguage;
    // A device language does not always select its own table: Korean and Vietnamese devices get
    // English, although "ko" and "vi" can be chosen through the setter.
    const std::pair<SystemLanguage, const char*> devices[] = {
        {SystemLanguage::Korean, "en"}, {SystemLanguage::Turkish, "en"},    {SystemLanguage::Vietnamese, "en"},
        {SystemLanguage::Dutch, "en"},  {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Japanese, "jp"},
        {SystemLanguage::Arabic, "ar"}, {SystemLanguage::Indonesian, "id"}, {SystemLanguage::Thai, "th"}};
    for (const auto& [device, code] : devices) {
        Engine::Application::SetSystemLanguage(device);
        EXPECT_EQ(LocalizationsManager::GetSystemLanguage(), code) << code;
    }
    // A stored choice wins over the device, so the German device below still answers "vi".
    PlayerPrefs::SetString("CurrentLanguage", "vi");
    Engine::Application::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(LocalizationsManager::GetSystemLanguage(), "vi");
}

TEST_F(LocalizationTest, InitLoadsBothTablesAndLooksUpByIdAndKey) {
    // Listening starts before Init, so the first load is seen to notify as well.
    Listen();
    LocalizationsManager::Init("de");
    EXPECT_EQ(Calls(), "NCM");
    EXPECT_EQ(LocalizationsManager::CurrentLanguage(), "de");
    EXPECT_EQ(LocalizationCommon::CurLangIndex(), 8);
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::ID::Buy), "Kaufen");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Settings), "Einstellungen");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::ID::Day_X, std::vector<std::string>{"3"}), "Tag 3");
    EXPECT_FALSE(LocalizationNotif::Get("notif_body_for_inactive").empty());

    int32_t index = 0;
    // Keys are matched letter for letter, case included: "Confrim" is the key in the table, so
    // "Confirm" and "confrim" both miss.
    EXPECT_EQ(LocalizationCommon::Get("Confrim", index), "Bestätigen");
    EXPECT_EQ(index, 36);
    LocalizationCommon::ID id = LocalizationCommon::ID::Buy;
    EXPECT_EQ(LocalizationCommon::Get("Confirm", id), "");
    // A miss overwrites the output argument, so the earlier Buy does not survive; the index form
    // gives -1 in the same way.
    EXPECT_EQ(id, LocalizationCommon::ID::NONE);
    EXPECT_EQ(LocalizationCommon::Get("confrim", index), "");
    EXPECT_EQ(index, -1);
    EXPECT_EQ(LocalizationCommon::GetIndex("Terms and conditions"), 34);
    EXPECT_EQ(LocalizationCommon::GetIndex("characters_set"), 41);
    EXPECT_EQ(LocalizationCommon::Get(47), "");
    EXPECT_EQ(LocalizationCommon::Get(-1), "");

    // Every look-up returns the table's one buffer: a caller holding on to it sees the next text.
    const std::string& held = LocalizationCommon::Get(LocalizationCommon::Send);
    // Called only for its effect: it overwrites the buffer that `held` refers to. A caller that
    // needs a text beyond the next look-up has to copy it.
    LocalizationCommon::Get(LocalizationCommon::Buy);
    EXPECT_EQ(held, "Kaufen");
}

TEST_F(LocalizationTest, SettersReloadOnlyForANewListedLanguage) {
    // An empty code ends up as English here.
    LocalizationsManager::Init("");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Buy), "Buy");
    Listen();
    // None of these three reloads anything: "en" is already current, and "ja" and "xx" are not
    // listed, Japanese being "jp".
    LocalizationsManager::SetCurrentLanguage("en");
    LocalizationsManager::SetCurrentLanguage("ja");
    LocalizationCommon::SetCurrentLanguage("xx");
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(LocalizationsManager::CurrentLanguage(), "en");

    LocalizationsManager::SetCurrentLanguage("fr");
    EXPECT_EQ(Calls(), "NCM");
    EXPECT_EQ(LocalizationNotif::CurLangIndex(), 11);

    // A table's own setter reloads that table alone.
    LocalizationCommon::SetCurrentLanguage("it");
    EXPECT_EQ(Calls(), "NCMC");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Buy), "Acquista");
    // The notification table is still on French, position 11, while the common table is on
    // Italian.
    EXPECT_EQ(LocalizationNotif::CurLangIndex(), 11);
    // Loading what is loaded already reads nothing and calls nobody.
    LocalizationCommon::Init();
    EXPECT_EQ(Calls(), "NCMC");
}

TEST_F(LocalizationTest, StartUpKeepsTheStoredChoiceElseFollowsTheDevice) {
    // Plays one launch: picks the language, runs the loading coroutine for three frames and then
    // destroys its host. Loading has to finish within those frames for the checks that follow.
    auto start = [] {
        GameObject* go = GameObject::Create("splash");
        go->AddComponent<Host>()->StartCoroutine(LocalizationsManager::InitAsync(LocalizationsManager::GetSystemLanguage()));
        for (int i = 0; i < 3; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
        Engine::Object::DestroyImmediate(go);
    };
    Engine::Application::SetSystemLanguage(Engine::SystemLanguage::Spanish);
    start();  // first start: the device's language
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLanguage"), "es");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Buy), "Comprar");

    LocalizationsManager::SetCurrentLanguage("ko");
    // Makes the tables load afresh, as after a restart, while the stored preference stays. The
    // device is still Spanish, so "ko" can only come from that preference.
    ResetTables();
    start();  // a later start keeps the player's choice
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLanguage"), "ko");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Buy), "구매");
    EXPECT_EQ(LocalizationNotif::CurLangIndex(), 6);
}

TEST_F(LocalizationTest, ATableThatFailsToLoadKeepsThePreviousTexts) {
    LocalizationsManager::Init("en");
    Listen();
    // One way for a load to fail; `arrange` sets it up just before French is requested.
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // The first two cases register an unusable French text, the third points the table at a folder
    // without texts, and the last switches to loading by address with nothing registered there.
    const Case cases[] = {
        {"not JSON", [] { Resource("Localizations/LocalizationCommon_fr", "not json"); }},
        {"not strings", [] { Resource("Localizations/LocalizationCommon_fr", "[1, 2]"); }},
        {"missing", [] { LocalizationCommon::Table().Folder = "Nowhere"; }},
        {"address fails", [] { LocalizationCommon::Table().Addressable = true; }},
    };
    for (const Case& c : cases) {
        // Undoes the previous case, so each load fails for its own reason alone.
        Engine::Resources::Clear();
        LocalizationCommon::Table().Folder = "Localizations";
        LocalizationCommon::Table().Addressable = false;
        PlayerPrefs::SetString("CurrentLanguage", "en");
        c.arrange();
        // Cleared per case, so the check for a logged error cannot pass on an earlier case's
        // message.
        errors.clear();
        LocalizationCommon::SetCurrentLanguage("fr");
        EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::Buy), "Buy") << c.name;
        EXPECT_EQ(LocalizationCommon::CurLangIndex(), 0) << c.name;
        // The remembered language returns to "en" too. If it stayed at "fr", the table would claim
        // a language whose texts it does not hold.
        EXPECT_EQ(LocalizationCommon::Table().m_LanguageTemp, "en") << c.name;
        EXPECT_FALSE(errors.empty()) << c.name;
    }
    // Listeners are told only of a completed change, so four failed loads leave the record empty.
    EXPECT_EQ(Calls(), "");
}

TEST_F(LocalizationTest, TextsByAddressAndShortResources) {
    std::vector<std::string> forty(40, "x");
    std::string json = "[";
    // Builds ["t0","t1",...,"t39"], with a comma before each entry but the first; only the size of
    // `forty` is used.
    for (std::size_t i = 0; i < forty.size(); ++i) json += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    json += "]";
    // The address ends in ".txt", unlike the resource paths registered in the test above.
    Engine::Addressables::RegisterAsset("Localizations/LocalizationCommon_vi.txt",
                                        [json] { return std::make_unique<Engine::TextAsset>("vi", json); });
    LocalizationsManager::UseAddressable(true);
    PlayerPrefs::SetString("CurrentLanguage", "vi");
    // Init without an argument takes the stored language, here "vi" at position 1.
    LocalizationCommon::Init();
    EXPECT_EQ(LocalizationCommon::CurLangIndex(), 1);
    EXPECT_EQ(LocalizationCommon::Get(39), "t39");
    // A list shorter than the key list is accepted, and the ids beyond its end answer an empty
    // text.
    for (int32_t id = 40; id < 47; ++id) EXPECT_EQ(LocalizationCommon::Get(id), "") << id;
}

TEST_F(LocalizationTest, PlaceholdersAreFilledOrTheTextIsKept) {
    // `ok` is the expected return value and `result` the whole output, which stays empty on
    // failure.
    struct Case {
        std::string format;
        std::vector<std::string> args;
        bool ok;
        std::string result;
    };
    const Case cases[] = {
        {"Day {0}", {"7"}, true, "Day 7"},
        {"{1} of {0}, {1}", {"a", "b"}, true, "b of a, b"},
        {"{{0}} {0}", {"x"}, true, "{0} x"},
        {"no args", {}, true, "no args"},
        {"Day {1}", {"7"}, false, ""},
        {"Day {0", {"7"}, false, ""},
        {"Day }", {}, false, ""},
        {"{x}", {"7"}, false, ""},
    };
    for (const Case& c : cases) {
        // Starts empty, so a failing format is also shown to leave nothing half written: "Day {1}"
        // with one argument does not leave "Day " behind.
        std::string out = "";
        EXPECT_EQ(TextFormat::AppendFormat(out, c.format, c.args), c.ok) << c.format;
        EXPECT_EQ(out, c.result) << c.format;
    }
    // Counts the arguments a text needs, not its placeholders: {2} is the highest, so three are
    // needed although only two appear. Malformed braces give -1.
    EXPECT_EQ(TextFormat::PlaceholderCount("a {2} {0}"), 3);
    EXPECT_EQ(TextFormat::PlaceholderCount("a {"), -1);

    // A look-up with arguments that do not fit logs the problem and shows the text as it stands.
    LocalizationsManager::Init("en");
    EXPECT_EQ(LocalizationCommon::Get(LocalizationCommon::ID::Day_X, std::vector<std::string>{}), "Day {0}");
    EXPECT_TRUE(Logged("cannot fill"));
}

TEST_F(LocalizationTest, BoundLabelsFollowTheLanguage) {
    // Must come before the first binding, since the tables find and write labels through this
    // backend.
    FakeLabel::Install();
    LocalizationsManager::Init("en");
    GameObject* title = GameObject::Create("title");
    FakeLabel* titleLabel = title->AddComponent<FakeLabel>();
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<FakeLabel>();
    GameObject* day = GameObject::Create("day");
    FakeLabel* dayLabel = day->AddComponent<FakeLabel>();
    dayLabel->distanceField = false;  // a plain label takes the text when there is no distance-field one

    // Arguments are held by shared pointer, and the checks below depend on which object it is, not
    // only on its contents.
    auto args = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"2"});
    LocalizationCommon::RegisterDynamicText(title, "Settings");
    LocalizationCommon::RegisterDynamicText(gone, LocalizationCommon::Buy);
    LocalizationCommon::RegisterDynamicText(day, LocalizationCommon::Day_X, args);
    // A null object is ignored; the count of two bindings further down confirms that no entry is
    // left for it.
    LocalizationCommon::RegisterDynamicText(nullptr, LocalizationCommon::Buy);
    EXPECT_EQ(titleLabel->text, "Settings");
    EXPECT_EQ(dayLabel->text, "Day 2");

    // The same key and the very same arguments draw nothing new; an equal copy of the arguments does.
    LocalizationCommon::RegisterDynamicText(day, LocalizationCommon::Day_X, args);
    EXPECT_EQ(dayLabel->sets, 1);
    LocalizationCommon::RegisterDynamicText(day, LocalizationCommon::Day_X, std::make_shared<const std::vector<std::string>>(*args));
    EXPECT_EQ(dayLabel->sets, 2);
    // Binding an object again replaces its key instead of adding a second entry.
    LocalizationCommon::RegisterDynamicText(title, LocalizationCommon::Leaderboard);
    EXPECT_EQ(titleLabel->text, "Leaderboard");

    // Destroyed without being unregistered. The next language change has to drop its entry,
    // leaving the title and the day.
    Engine::Object::DestroyImmediate(gone);
    LocalizationsManager::SetCurrentLanguage("es");
    EXPECT_EQ(LocalizationCommon::Table().m_DynamicTexts.size(), 2u);
    EXPECT_EQ(titleLabel->text, "Clasificación");
    EXPECT_EQ(dayLabel->text, "Día 2");

    LocalizationCommon::UnregisterDynamicText(title);
    LocalizationsManager::SetCurrentLanguage("pt");
    // Unregistering stops updates but leaves the last text on the label, so it stays Spanish while
    // the day label turns Portuguese.
    EXPECT_EQ(titleLabel->text, "Clasificación");
    EXPECT_EQ(dayLabel->text, "Dia 2");
    Engine::Object::DestroyImmediate(title);
    Engine::Object::DestroyImmediate(day);
}

// Needs no fixture, because GetJsonList works only on the text it is given.
TEST(LocalizationTableTest, TextsAreReadAsOneJsonArrayOfStrings) {
    struct Case {
        std::string json;
        // Holds the expected list, or nothing when the text must be refused; an empty list is a
        // valid result and differs from a refusal.
        std::optional<std::vector<std::string>> texts;
    };
    // A null entry becomes an empty string, which keeps the later positions in place, while a
    // number refuses the whole text. Wrapped as {"array": ...}, the text [], "array": ["x"] would
    // become a valid object, so the input has to be one complete array by itself. The deeply
    // nested case has an array where a string is required.
    const Case cases[] = {
        {R"(["a", null, "b"])", std::vector<std::string>{"a", "", "b"}},
        {"[]", std::vector<std::string>{}},
        // The next two would pass if spliced into a wrapper object's text.
        {R"([], "array": ["x"])", std::nullopt},
        {R"(["a"], "other": 1)", std::nullopt},
        {R"(["x"]})", std::nullopt},
        {R"({"array": ["x"]})", std::nullopt},
        {R"(["a", 1])", std::nullopt},
        {std::string("[\"a\"]\0[\"b\"]", 10), std::nullopt},
        {std::string(300, '[') + std::string(300, ']'), std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LocalizationTable::GetJsonList(c.json, &error), c.texts) << c.json;
        // An error message is set exactly when no list is returned, so callers can rely on either
        // one.
        EXPECT_EQ(error.empty(), c.texts.has_value()) << c.json << " -> " << error;
    }
}

} // namespace
