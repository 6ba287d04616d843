/*
 * Drives the shared remote-config service through defaults, fetch and activation, and checks which
 * layer answers for a key: activated server values come first, then the defaults, then an empty
 * static value. The "server" is a JSON file in the persistent data folder, so a test serves values
 * by writing that file and an empty server by deleting it. Results arrive through callbacks on
 * later frames, so the tests step PlayerLoop before they look at them. Resetting the service
 * stands for a new run: what it held in memory is forgotten, while the file of activated values
 * stays on disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PlayerLoop.h"
#include "tests/support/LogCollector.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace {

using namespace Sdk::RemoteConfig;
namespace fs = std::filesystem;

/// The shared service as at the start of a run, its "server" file in the data folder, and the errors logged.
class RemoteConfigTest : public ::testing::Test {
protected:
    // Both files outlive a test, so they are removed first; activated values left on disk would
    // otherwise win over the defaults of the next test. The log collector starts last, so that
    // only errors logged by the test body are counted.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::SettingsAssets::Clear();
        fs::remove(Data("remote_config_active.json"));
        fs::remove(Data("server.json"));
        auto settings = std::make_unique<RemoteConfigSettings>();
        settings->valuesFile = "server.json";
        // A fetch stays pending for two steps and calls back on the third. FetchAndActivate steps
        // exactly three frames, so the two numbers must change together.
        settings->fetchFrames = 3;
        Engine::SettingsAssets::Put("RemoteConfigService", std::move(settings));
        Service().Reset();
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        Service().Reset();
        Engine::SettingsAssets::Clear();
        Engine::PlayerLoop::Reset();
    }
    static RemoteConfig& Service() { return RemoteConfig::DefaultInstance(); }
    static fs::path Data(const std::string& name) { return fs::path(Engine::Application::persistentDataPath()) / name; }
    // The temporary stream is closed at the end of the statement, so a fetch started right
    // afterwards reads the whole text. Opening it also truncates what an earlier call served.
    static void Serve(const std::string& text) { std::ofstream(Data("server.json"), std::ios::binary) << text; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    /// Runs a fetch and, when it brought values, the activation; answers the fetch's result.
    static TaskResult FetchAndActivate() {
        // Empty means that the callback has not run. An empty optional compares unequal to
        // Completed, so a fetch that never ends is not activated and comes back as Canceled, which
        // no caller here expects.
        std::optional<TaskResult> fetched;
        Service().FetchAsync(0.0, [&](TaskResult r) { fetched = r; });
        Frames(3);
        EXPECT_TRUE(fetched.has_value()) << "the fetch ends after its frames";
        if (fetched == TaskResult::Completed) {
            bool done = false;
            Service().ActivateAsync([&](TaskResult, bool) { done = true; });
            Frames(1);
            EXPECT_TRUE(done);
        }
        return fetched.value_or(TaskResult::Canceled);
    }

    // m_log is initialised from this vector and members are built in declaration order, so it has
    // to stay above m_log.
    std::vector<std::string> errors;

private:
    ::Gulmora::Test::LogCollector m_log{errors};
};

TEST_F(RemoteConfigTest, FetchedValuesAreServedOnlyOnceActivatedAndEachValueNamesItsSource) {
    bool defaultsSet = false;
    Service().SetDefaultsAsync({{"ads_interval", 90}, {"ID", "a|b"}, {"rate", 0.5}}, [&](TaskResult) { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet) << "completes on a later frame";
    Frames(1);
    EXPECT_TRUE(defaultsSet);
    Serve(R"({"ads_interval": 45, "feature": {"enabled": true}})");

    std::optional<TaskResult> fetched;
    Service().FetchAsync(0.0, [&](TaskResult r) { fetched = r; });
    Frames(2);
    EXPECT_FALSE(fetched.has_value()) << "the fetch takes the frames its setting names";
    Frames(1);
    ASSERT_EQ(fetched, TaskResult::Completed);
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(Service().Info().fetchTime, 0);
    EXPECT_EQ(Service().GetValue("ads_interval").text, "90") << "fetched, not yet activated";

    bool activated = false;
    Service().ActivateAsync([&](TaskResult, bool any) { activated = any; });
    Frames(1);
    EXPECT_TRUE(activated);
    const ConfigValue interval = Service().GetValue("ads_interval");
    EXPECT_EQ(interval.text, "45");
    EXPECT_EQ(interval.source, ValueSource::RemoteValue);
    EXPECT_EQ(interval.Double(), 45.0);
    // The file has a space after the colon and the served text has none: the object is parsed and
    // written out again, not cut from the file.
    EXPECT_EQ(Service().GetValue("feature").text, R"({"enabled":true})") << "objects are served as their JSON text";
    EXPECT_EQ(Service().GetValue("ID").source, ValueSource::DefaultValue);
    EXPECT_EQ(Service().GetValue("rate").Double(), 0.5);
    const ConfigValue unknown = Service().GetValue("nothing");
    EXPECT_EQ(unknown.source, ValueSource::StaticValue);
    EXPECT_EQ(unknown.text, "");
    // The keys are the union of defaults and activated values, sorted, with "ads_interval" listed
    // once although both layers have it. "ID" comes first because capitals sort before small
    // letters.
    EXPECT_EQ(Service().Keys(), (std::vector<std::string>{"ID", "ads_interval", "feature", "rate"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteConfigTest, DefaultsRegisteredInALaterRunAreServedAsThatRunGaveThem) {
    struct Case {
        const char* what;
        Engine::OrderedJson later;
        const char* key;
        const char* text; // "" for no value
    };
    const Engine::OrderedJson first{{"ads_interval", 90}, {"ID", "a|b"}, {"rate", 0.5}, {"feature", {{"level", 6}}}};
    // Each row differs from `first` in one respect. 90 and 90.0 are equal as numbers but not as
    // text, so a service that compared the two sets by numeric value would still serve "90" and
    // fail that row.
    const Case cases[] = {
        {"the same defaults", first, "ID", "a|b"},
        {"a changed text", {{"ads_interval", 90}, {"ID", "c"}, {"rate", 0.5}, {"feature", {{"level", 6}}}}, "ID", "c"},
        {"a whole number as a float", {{"ads_interval", 90.0}, {"ID", "a|b"}, {"rate", 0.5}, {"feature", {{"level", 6}}}},
         "ads_interval", "90.0"},
        {"a change deep inside", {{"ads_interval", 90}, {"ID", "a|b"}, {"rate", 0.5}, {"feature", {{"level", 7}}}},
         "feature", R"({"level":7})"},
        {"a key gone", {{"ads_interval", 90}, {"ID", "a|b"}, {"feature", {{"level", 6}}}}, "rate", ""},
        {"no defaults", Engine::OrderedJson::object(), "ID", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The values can be read straight after the call, before any frame is stepped; only the
        // completion callback, left empty here, waits for a frame.
        Service().SetDefaultsAsync(first, {});
        ASSERT_EQ(Service().GetValue("ads_interval").text, "90");
        Service().Reset();
        Service().SetDefaultsAsync(c.later, {});
        const ConfigValue value = Service().GetValue(c.key);
        EXPECT_EQ(value.text, c.text);
        // The first character of an empty text is the terminator, so the rows with "" expect
        // StaticValue and the others DefaultValue.
        EXPECT_EQ(value.source, *c.text ? ValueSource::DefaultValue : ValueSource::StaticValue);
        // An exact count shows that no key of `first` lingers: three keys remain when "rate" is
        // gone, none when there are no defaults.
        EXPECT_EQ(Service().Keys().size(), c.later.size());
        Service().Reset();
        EXPECT_EQ(Service().GetValue("ID").source, ValueSource::StaticValue) << "a reset forgets the defaults";
    }
    Frames(1);
}

TEST_F(RemoteConfigTest, ActivatedValuesOutliveTheRunAndABadServerFileFailsTheFetchWithoutLosingThem) {
    Service().SetDefaultsAsync({{"ads_interval", 90}}, {});
    Serve(R"({"ads_interval": 30})");
    ASSERT_EQ(FetchAndActivate(), TaskResult::Completed);

    Service().Reset(); // a new run
    Service().SetDefaultsAsync({{"ads_interval", 90}}, {});
    EXPECT_EQ(Service().GetValue("ads_interval").text, "30") << "the last activated values are served from the start";

    Serve("{ads_interval: 10");
    EXPECT_EQ(FetchAndActivate(), TaskResult::Faulted);
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(errors.size(), 1u);
    // The faulted fetch makes FetchAndActivate skip the activation, so the 30 activated earlier is
    // still served.
    EXPECT_EQ(Service().GetValue("ads_interval").text, "30");

    fs::remove(Data("server.json")); // a server without values: the fetch succeeds and clears them
    // A missing file counts as an empty set of values, unlike a malformed one, which is a failure.
    // Activating the empty set takes the 30 away and the default 90 shows again.
    EXPECT_EQ(FetchAndActivate(), TaskResult::Completed);
    EXPECT_EQ(Service().GetValue("ads_interval").text, "90");
    EXPECT_EQ(Service().GetValue("ads_interval").source, ValueSource::DefaultValue);
}

TEST_F(RemoteConfigTest, AnUnreadableStoreOfActivatedValuesIsDroppedWithOneError) {
    std::ofstream(Data("remote_config_active.json"), std::ios::binary) << "[1,";
    Service().SetDefaultsAsync({{"banner_enable", 1}}, {});
    EXPECT_EQ(Service().GetValue("banner_enable").text, "1");
    // Registering the defaults and reading a value together report the broken store once, not once
    // per call.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RemoteConfigTest, AFifoInPlaceOfEitherFileIsRefusedWithoutBlocking) {
    // Nobody writes into these FIFOs: a reader that opened them would wait for ever.
    ASSERT_EQ(::mkfifo(Data("remote_config_active.json").c_str(), 0600), 0);
    Service().SetDefaultsAsync({{"banner_enable", 1}}, {});
    EXPECT_EQ(Service().GetValue("banner_enable").text, "1") << "the stored values are dropped, the defaults served";
    EXPECT_FALSE(errors.empty());
    fs::remove(Data("remote_config_active.json"));

    ASSERT_EQ(::mkfifo(Data("server.json").c_str(), 0600), 0);
    EXPECT_EQ(FetchAndActivate(), TaskResult::Faulted);
    EXPECT_EQ(Service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Service().GetValue("banner_enable").text, "1");
}

TEST_F(RemoteConfigTest, ValuesReadAsFlagsAndNumbers) {
    // An empty optional marks text that is no flag at all: "maybe" has no answer, while an empty
    // text reads as false.
    const std::pair<const char*, std::optional<bool>> flags[] = {
        {"true", true}, {"TRUE", true}, {"1", true}, {"false", false}, {"0", false}, {"", false}, {"maybe", std::nullopt}};
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping;
    // without them the comma inside ConfigValue{...} would split the macro's arguments.
    for (const auto& [text, flag] : flags) EXPECT_EQ((ConfigValue{text, ValueSource::RemoteValue}.Boolean()), flag) << text;
    EXPECT_EQ((ConfigValue{"2.9", ValueSource::RemoteValue}.Double()), 2.9);
    // An empty text is no number, although Boolean reads it as false. Below, "12abc" gives nothing
    // rather than 12, because the whole text has to parse.
    EXPECT_FALSE((ConfigValue{"", ValueSource::StaticValue}.Double()).has_value());
    EXPECT_FALSE((ConfigValue{"12abc", ValueSource::RemoteValue}.Double()).has_value());
}

} // namespace
