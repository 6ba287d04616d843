/*
 * Runs the static cloud wrappers against services that work on local files, and checks what they
 * write, log and return. Checks and fetches finish over player loop frames, so a test starts the
 * work, steps a few frames and then looks at the result. A fetched remote value wins over the
 * defaults, into which the backup of an earlier run has been merged. Keys read during a run form
 * the next backup. The wrappers keep static state, so the fixture resets them before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "tests/support/LogCollector.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "sdk/cloudapp/CloudApp.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "services/cloud/ZFirebase.h"
#include "services/cloud/ZFirebaseAnalytics.h"
#include "services/cloud/ZFirebaseCrashlytics.h"
#include "services/cloud/ZFirebaseRemote.h"
#include "tests/support/TempPath.h"

namespace {

using namespace Zandu::Service;
namespace fs = std::filesystem;

/// A new run of the cloud wrappers: a scratch preference store, the stand-ins' files in the data folder, the
/// "server" file of the remote values, and the warnings and errors logged.
class CloudServicesTest : public ::testing::Test {
protected:
    // The data files outlive a test, so they are deleted here; otherwise lines from an earlier
    // test would be counted. Log collection starts last, so messages from this preparation don't
    // end up in errors.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        m_prefs = ::Gulmora::Test::UniqueTempPath("cloud.db");
        fs::remove(m_prefs);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(m_prefs.string()));
        Engine::SettingsAssets::Clear();
        for (const char* file : {"analytics.jsonl", "crashreports.jsonl", "remote_config_active.json", "server.json"})
            fs::remove(Data(file));
        auto settings = std::make_unique<Sdk::RemoteConfig::RemoteConfigSettings>();
        settings->valuesFile = "server.json";
        Engine::SettingsAssets::Put("RemoteConfigService", std::move(settings));
        // The platform status is process-wide and one test sets it to unavailable, so it is put
        // back here and in TearDown.
        Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
        ZFirebase::Reset();
        ZFirebaseRemote::Reset();
        m_log.Start(Engine::LogLevel::Warning);
    }
    void TearDown() override {
        m_log.Stop();
        ZFirebaseRemote::Reset();
        ZFirebase::Reset();
        Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
        Engine::PlayerLoop::Reset();
        Engine::SettingsAssets::Clear();
        Engine::PlayerPrefs::Close();
        fs::remove(m_prefs);
    }

    static fs::path Data(const std::string& name) { return fs::path(Engine::Application::persistentDataPath()) / name; }
    // Replaces the whole file, since the stream truncates it. The temporary stream closes at the
    // end of the statement, so the text is written out before a fetch starts.
    static void Serve(const std::string& text) { std::ofstream(Data("server.json"), std::ios::binary) << text; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    /// The JSON lines of a stand-in's file, without their time stamps.
    static std::vector<Engine::Json> Lines(const std::string& file) {
        // A missing file gives an empty list, which is how tests see that nothing was sent. A line
        // that doesn't parse fails the test and is skipped, so later entries move up by one.
        std::vector<Engine::Json> lines;
        std::ifstream in(Data(file));
        for (std::string line; std::getline(in, line);) {
            auto json = Engine::ParseJson(line);
            EXPECT_TRUE(json && json->contains("time")) << line;
            if (!json) continue;
            json->erase("time");
            lines.push_back(*json);
        }
        return lines;
    }
    /// Starts the cloud services and waits for their check.
    static bool StartCloud() {
        // The optional tells a check that never answered from one that answered false. The
        // callback writes to this local, so it has to run within the two frames stepped below.
        std::optional<bool> available;
        ZFirebase::Init([&](bool ok) { available = ok; });
        Frames(2);
        EXPECT_TRUE(available.has_value());
        return available.value_or(false);
    }
    /// The stored backup as JSON (null when none is stored).
    static Engine::Json StoredBackUp() {
        const std::string text = Engine::PlayerPrefs::GetString(ZFirebaseRemote::BACK_UP_KEY, "");
        // Text that doesn't parse turns into the JSON string unreadable, so it can't be taken for
        // the null of an empty store.
        return text.empty() ? Engine::Json() : Engine::ParseJson(text).value_or(Engine::Json("unreadable"));
    }

    // Declared ahead of m_log, which is built on it: members are constructed in declaration order
    // and destroyed in reverse, so the list outlives its collector.
    std::vector<std::string> errors;

private:
    fs::path m_prefs;
    ::Gulmora::Test::LogCollector m_log{errors};
};

// --- start-up and analytics -------------------------------------------------------------------------------

TEST_F(CloudServicesTest, AnalyticsSendNothingBeforeAStartAndTheLoginOnceAfterIt) {
    // Sent before the start, so both are dropped and not queued: the six lines checked at the end
    // begin with the login.
    ZFirebaseAnalytics::LogEvent("level_start", "level", 3);
    ZFirebaseAnalytics::SetUserId("device");
    EXPECT_TRUE(Lines("analytics.jsonl").empty());

    EXPECT_TRUE(StartCloud());
    EXPECT_TRUE(ZFirebase::Initialized);
    EXPECT_TRUE(ZFirebaseAnalytics::initialized());
    ZFirebaseAnalytics::Init(); // a second start sends no second login
    ZFirebaseAnalytics::SetUserId("device");
    ZFirebaseAnalytics::LogEvent("counts", {"a", "b"}, std::vector<int32_t>{1, 2});
    ZFirebaseAnalytics::LogEvent("rates", {"a"}, std::vector<float>{0.5f});
    ZFirebaseAnalytics::LogEvent("short", {"a", "b"}, std::vector<std::string>{"x"});
    ZFirebaseAnalytics::SetUserProperty("segment", "ads");
    const std::vector<Engine::Json> lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], Engine::Json::parse(R"({"event":"login","params":{}})"));
    EXPECT_EQ(lines[1], Engine::Json::parse(R"({"userId":"device"})"));
    EXPECT_TRUE(lines[2]["params"]["a"].is_number_integer()) << "integer arrays go as 64-bit integers";
    EXPECT_EQ(lines[2]["params"]["b"], 2);
    EXPECT_TRUE(lines[3]["params"]["a"].is_number_float()) << "float arrays go as doubles";
    EXPECT_EQ(lines[4]["params"], Engine::Json::parse(R"({"a":"x"})")) << "a name without a value is dropped";
    EXPECT_EQ(lines[5], Engine::Json::parse(R"({"userProperty":"segment","value":"ads"})"));
    EXPECT_EQ(errors.size(), 1u) << "the short value array is reported";
}

TEST_F(CloudServicesTest, AnUnavailablePlatformAnswersFalseAndLeavesAnalyticsSilentUntilACheckSucceeds) {
    Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(StartCloud());
    EXPECT_FALSE(ZFirebase::Initialized);
    ZFirebaseAnalytics::LogEvent("level_start");
    ZFirebaseAnalytics::SetUserId("device");
    EXPECT_TRUE(Lines("analytics.jsonl").empty());

    Sdk::CloudApp::CloudApp::SetStatus(Sdk::CloudApp::DependencyStatus::Available);
    EXPECT_TRUE(StartCloud()) << "a failed check may be run again";
    bool calledAgain = false;
    ZFirebase::Init([&](bool) { calledAgain = true; });
    Frames(2);
    EXPECT_FALSE(calledAgain) << "a start after a successful one does nothing";
    // The one line is the login of the successful start; the calls made while unavailable are not
    // sent later.
    EXPECT_EQ(Lines("analytics.jsonl").size(), 1u);
}

// The cloud services are not started here, so crash reports don't wait for that check as analytics
// do.
TEST_F(CloudServicesTest, CrashReportsPassThroughAsReadableLines) {
    ZFirebaseCrashlytics::SetUserId("device");
    ZFirebaseCrashlytics::SetCustomKey("stage", "12");
    ZFirebaseCrashlytics::Log("entered stage");
    ZFirebaseCrashlytics::LogException(std::runtime_error("layout broken"));
    const std::vector<Engine::Json> lines = Lines("crashreports.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], Engine::Json::parse(R"({"userId":"device"})"));
    EXPECT_EQ(lines[1], Engine::Json::parse(R"({"customKey":"stage","value":"12"})"));
    EXPECT_EQ(lines[2], Engine::Json::parse(R"({"log":"entered stage"})"));
    EXPECT_EQ(lines[3], Engine::Json::parse(R"({"exception":"std::runtime_error","message":"layout broken"})"));
}

// --- remote configuration ---------------------------------------------------------------------------------

TEST_F(CloudServicesTest, FreshValuesReachTheTableInTheRunThatFetchedThem) {
    // feature_race is a JSON object held as text inside the outer JSON, so it has to be parsed a
    // second time to reach level 40.
    Serve(R"({"ads_interval": 45, "feature_race": "{\"enabled\":false,\"level\":40}"})");
    LiveOps::Config::RemoteConfigCollection* table = LiveOps::Config::RemoteConfigCollection::Instance();
    // Reads the race record before the fetch. If the table held on to this parsed copy, the level
    // check further down would still see the shipped value.
    const auto before = table->GetRaceFeature();
    ASSERT_NE(before, nullptr);
    int raised = 0;
    ZFirebaseRemote::OnFetched.Add([&] { ++raised; });
    ASSERT_TRUE(StartCloud());
    ZFirebaseRemote::Init(*table);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 90.0) << "before the fetch: the shipped value";
    Frames(6);
    EXPECT_TRUE(ZFirebaseRemote::Fetched);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(table->ads_interval, 45);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 45.0) << "a value read before the activation is read anew";
    ASSERT_NE(table->GetRaceFeature(), nullptr);
    EXPECT_EQ(table->GetRaceFeature()->level, 40) << "a record parsed before the fetch follows the fresh text";
    EXPECT_EQ(table->banner_enable, 1) << "keys the server lacks keep the shipped value";
    Engine::PlayerLoop::SetFocus(false); // the wrapper's start attached the backup store
    EXPECT_EQ(StoredBackUp()["ads_interval"], 45.0);
    EXPECT_EQ(StoredBackUp().size(), 18u) << "every key of the table was read";
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CloudServicesTest, AFaultedFetchCallsBackFalseAndServesTheDefaultsWithTheBackUp) {
    // The backup has to be stored before Init, which merges it into the defaults: 60 replaces the
    // shipped 90, and the failed fetch leaves it in place.
    Engine::PlayerPrefs::SetString(ZFirebaseRemote::BACK_UP_KEY, R"({"ads_interval": 60})");
    Serve("not json");
    std::optional<bool> result;
    ZFirebaseRemote::Init(Engine::OrderedJson{{"ads_interval", 90}}, [&](bool ok) { result = ok; });
    Frames(6);
    // An empty optional isn't equal to false, so this also proves that the callback ran.
    EXPECT_EQ(result, false);
    EXPECT_FALSE(ZFirebaseRemote::Fetched);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 60.0);
}

// ads_interval and ID take the stored values because the defaults have them with the same kind.
// banner_enable is text where the default is a number and stays 1, removed_key has no default and
// is dropped, and fullads_enable isn't stored and keeps 0.
TEST_F(CloudServicesTest, TheBackUpOnlyFillsInKnownKeysOfItsOwnKind) {
    Engine::PlayerPrefs::SetString(ZFirebaseRemote::BACK_UP_KEY,
                                   R"({"ads_interval": 60, "banner_enable": "x", "removed_key": 1, "ID": "b"})");
    ZFirebaseRemote::SetDefaultData({{"ads_interval", 90}, {"banner_enable", 1}, {"ID", "a"}, {"fullads_enable", 0}});
    EXPECT_EQ(ZFirebaseRemote::DefaultData(),
              (Engine::OrderedJson{{"ads_interval", 60}, {"banner_enable", 1}, {"ID", "b"}, {"fullads_enable", 0}}));

    // An activated value beats the backed-up default.
    Serve(R"({"ads_interval": 45})");
    ZFirebaseRemote::FetchDataAsync({});
    Frames(4);
    ASSERT_TRUE(ZFirebaseRemote::Fetched);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 45.0);
    EXPECT_EQ(ZFirebaseRemote::GetStringValue("ID"), "b");
}

// The first text is no JSON at all; the second is valid JSON but an array, not an object of keys.
// Clearing errors for each case keeps the count of one meaningful.
TEST_F(CloudServicesTest, AnUnreadableBackUpIsReportedOnceAndTheShippedDefaultsGoUnchanged) {
    for (const char* stored : {"{broken", "[1, 2]"}) {
        SCOPED_TRACE(stored);
        errors.clear();
        Engine::PlayerPrefs::SetString(ZFirebaseRemote::BACK_UP_KEY, stored);
        ZFirebaseRemote::SetDefaultData({{"ads_interval", 90}});
        EXPECT_EQ(ZFirebaseRemote::DefaultData(), (Engine::OrderedJson{{"ads_interval", 90}}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Failed to deserialize or merge data: "), std::string::npos);
    }
}

TEST_F(CloudServicesTest, TheBackUpHoldsTheKeysReadThisRunAndIsStoredOnFocusChangesAndQuitOnlyWhenChanged) {
    ZFirebaseRemote::Initialize();
    ZFirebaseRemote::SetDefaultData({{"ads_interval", 90}, {"ID", "a"}, {"fullads_enable", 0}});
    Frames(1);
    Engine::PlayerLoop::SetFocus(false);
    EXPECT_TRUE(StoredBackUp().is_null()) << "nothing read, nothing stored";

    ZFirebaseRemote::GetNumberValue("ads_interval");
    ZFirebaseRemote::GetStringValue("ID");
    ZFirebaseRemote::GetStringValue("ID");
    Engine::PlayerLoop::SetFocus(true);
    // fullads_enable has not been read yet and so is absent, and ID appears once although it was
    // read twice.
    EXPECT_EQ(StoredBackUp(), Engine::Json::parse(R"({"ads_interval": 90.0, "ID": "a"})"));

    // Deleting the key makes a store visible. It stays missing because nothing new was read, so a
    // change is judged against the last store and not against what the preferences hold.
    Engine::PlayerPrefs::DeleteKey(ZFirebaseRemote::BACK_UP_KEY);
    Engine::PlayerLoop::SetFocus(false);
    EXPECT_TRUE(StoredBackUp().is_null()) << "unchanged since the last store";
    ZFirebaseRemote::GetBoolValue("fullads_enable");
    Engine::PlayerLoop::Quit();
    // JSON false is not equal to 0, so a value read as bool must be backed up as a bool, though
    // the default is 0.
    EXPECT_EQ(StoredBackUp()["fullads_enable"], false);
}

TEST_F(CloudServicesTest, EachRunStoresTheBackUpOfWhatThatRunRead) {
    struct Run {
        const char* what;
        std::function<void()> read;
        const char* stored;
    };
    auto readDefaults = [](int interval) {
        // Captured by value, as the parameter is gone by the time a run calls this function.
        return [interval] {
            ZFirebaseRemote::SetDefaultData({{"ads_interval", interval}, {"ID", "a"}});
            ZFirebaseRemote::GetNumberValue("ads_interval");
            ZFirebaseRemote::GetStringValue("ID");
        };
    };
    // In order: each run after the first stores what an earlier one stored, or differs from it in one value.
    const Run runs[] = {
        {"a first run", readDefaults(90), R"({"ID":"a","ads_interval":90.0})"},
        {"the same reads", readDefaults(90), R"({"ID":"a","ads_interval":90.0})"},
        {"a changed default", readDefaults(45), R"({"ID":"a","ads_interval":45.0})"},
        {"a changed text", [] { ZFirebaseRemote::BackUp("ID", "b"); ZFirebaseRemote::BackUp("ads_interval", 45.0); },
         R"({"ID":"b","ads_interval":45.0})"},
        {"a whole number in place of a float", [] { ZFirebaseRemote::BackUp("ID", "b"); ZFirebaseRemote::BackUp("ads_interval", 45); },
         R"({"ID":"b","ads_interval":45})"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        // Reset must also forget what was last stored, or the second run, with the same values,
        // would store nothing. The key is deleted before read() because a backup left over would
        // be merged into the defaults: in the third run 90 would replace 45.
        ZFirebaseRemote::Reset();
        Engine::PlayerPrefs::DeleteKey(ZFirebaseRemote::BACK_UP_KEY);
        run.read();
        ZFirebaseRemote::OnQuit();
        // Compared as text, because as JSON 45 and 45.0 are equal and the last run would prove
        // nothing. ID stands ahead of ads_interval although it is read after it, since keys are
        // sorted and capitals sort first.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(ZFirebaseRemote::BACK_UP_KEY, ""), run.stored);
    }
}

// Four failed reads give three errors: ads_interval is reported once for its two reads, then
// fullads_enable and missing once each. The key missing has no default either and gives 0.
TEST_F(CloudServicesTest, AValueOfTheWrongKindGivesTheDefaultWithOneError) {
    Serve(R"({"ads_interval": "soon", "fullads_enable": "perhaps"})");
    ZFirebaseRemote::SetDefaultData({{"ads_interval", 90}, {"fullads_enable", true}});
    ZFirebaseRemote::FetchDataAsync({});
    Frames(4);
    ASSERT_TRUE(ZFirebaseRemote::Fetched);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 90.0);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 90.0);
    EXPECT_TRUE(ZFirebaseRemote::GetBoolValue("fullads_enable"));
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("missing"), 0.0);
    EXPECT_EQ(errors.size(), 3u) << "once per key";
}

struct Pair {
    int32_t a = 0;
    std::string b;
    GULMORA_RECORD(a, b)
};

// The whole text must fit the type: 1.5 is not cut to 1 for an int32_t but gives 0 and an error.
// For bool, TRUE in capitals is accepted and yes counts as false. TryGetReturnValue keeps a
// failure apart from a real default by returning an empty optional.
TEST_F(CloudServicesTest, TextsConvertToTheAskedTypeOrItsDefaultWithALoggedError) {
    EXPECT_EQ(ZFirebaseRemote::GetReturnValue<int32_t>("12"), 12);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ZFirebaseRemote::GetReturnValue<int32_t>("1.5"), 0);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(ZFirebaseRemote::GetReturnValue<bool>("TRUE"));
    EXPECT_FALSE(ZFirebaseRemote::GetReturnValue<bool>("yes"));
    EXPECT_FLOAT_EQ(ZFirebaseRemote::GetReturnValue<float>("0.25"), 0.25f);
    EXPECT_EQ(ZFirebaseRemote::GetReturnValue<std::string>("as is"), "as is");
    const Pair pair = ZFirebaseRemote::GetReturnValue<Pair>(R"({"a": 3, "b": "x"})");
    EXPECT_EQ(pair.a, 3);
    EXPECT_EQ(pair.b, "x");
    EXPECT_FALSE(ZFirebaseRemote::TryGetReturnValue<Pair>("{").has_value());
    EXPECT_EQ(ZFirebaseRemote::GetReturnValue<int32_t>(""), 0);
}

TEST_F(CloudServicesTest, RemoteTextsReachTheLogEscaped) {
    std::vector<std::string> lines;
    const int token = Engine::Log::AddListener([&](Engine::LogLevel, const std::string& message) { lines.push_back(message); });
    // The escape in the JSON becomes a real line break in the value, so a message logged unescaped
    // would go on with a line that looks like an error entry of its own.
    Serve(R"({"Banner": "x\n[error] forged", "ads_interval": "y\n[error] forged"})");
    ZFirebaseRemote::SetDefaultData({{"ads_interval", 90}});
    ZFirebaseRemote::FetchDataAsync({});
    Frames(4);
    ASSERT_TRUE(ZFirebaseRemote::Fetched);
    EXPECT_EQ(ZFirebaseRemote::GetGenericValue<int32_t>("Banner"), 0);
    EXPECT_EQ(ZFirebaseRemote::GetNumberValue("ads_interval"), 90.0);
    ZFirebaseRemote::LogFetchedData();
    // The listener refers to the local lines, so it is removed before that list goes out of scope.
    Engine::Log::RemoveListener(token);
    EXPECT_EQ(errors.size(), 2u) << "one for the text that is no number, one for the number";
    bool named = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("\n[error]"), std::string::npos) << line;
        named = named || line.find("GetGenericValue: Banner - x\\n[error] forged") != std::string::npos;
    }
    EXPECT_TRUE(named) << "the read is logged with the value escaped";
}

// The default is the text 2. Reading it as int32_t converts the result, but the backup keeps the
// text, so a later merge finds the same kind as the default.
TEST_F(CloudServicesTest, GenericReadsShareTheTextCacheAndTheBackUp) {
    ZFirebaseRemote::SetDefaultData({{"Banner", "2"}});
    EXPECT_EQ(ZFirebaseRemote::GetGenericValue<int32_t>("Banner"), 2);
    EXPECT_EQ(ZFirebaseRemote::BackUpValues()["Banner"], "2");
    EXPECT_EQ(ZFirebaseRemote::GetObjectValue<int32_t>("Banner"), 2);
}

} // namespace
