/*
 * Tests fetching of the server time and the look-up of address and country against a local HTTPS
 * server, with no outside service involved. The fixture points the configuration at that server
 * and gives the HTTP client and the helper one hand-driven clock, so timeouts and elapsed time are
 * set by the test. Requests start from Initialize's check loop or a direct call; their answers are
 * taken in when the client is polled, through Frame or Settle. Tests then look at the request
 * counters, the online flag and the time that TimeHelper derives from the last accepted answer.
 * Debug output is enabled where logged errors are counted.
 */
#include "framework/runtime/WebRequestHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <string>

#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "framework/runtime/Configuration.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/utilities/Debug.h"
#include "tests/engine/net/TestHttpsServer.h"

namespace {

using Zandu::Configuration;
using Zandu::DateTime;
using Zandu::TimeHelper;
using Zandu::WebRequestHelper;

constexpr std::int64_t kServerTime = 1767225600;  // 2026-01-01 00:00:00 UTC

class WebRequestHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        auto& server = *https.server;
        // Handlers are registered before the server starts. They run on the server's threads, not
        // on the test's. The counter goes up before a stall, so a test can tell that the request
        // has arrived.
        server.Get("/gettime.php", [this](const httplib::Request&, httplib::Response& res) {
            ++timeRequests;
            if (stallTime) https.Stall();
            res.set_content(timeBody, "text/plain");
        });
        server.Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++lookUps;
            if (!lookUpWorks) {
                res.status = 503;
                return;
            }
            // Has an unknown field and lacks the timezone, to show that the first is ignored and
            // the second reads as empty.
            res.set_content(R"({"ip":"203.0.113.7","city":"Hanoi","region":"HN","country":"VN","extra":1})",
                            "application/json");
        });
        server.Get("/api/timezone/Etc/UTC", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(worldBody, "application/json");
        });
        https.Start();

        // The configuration in use is kept so that TearDown can put it back; SetInstance replaces
        // it for the whole process.
        shipped = Configuration::Instance();
        Configuration configuration;
        configuration.keyValues["TimeServiceUrl"] = https.Base();
        // This base ends in a slash and the others do not. Joined with their paths, both forms
        // have to reach the handlers above.
        configuration.keyValues["WorldTimeServiceUrl"] = https.Base() + "/";
        configuration.keyValues["IpInfoServiceUrl"] = https.Base();
        Configuration::SetInstance(configuration);

        client.SetClock([this] { return clock; });
        WebRequestHelper::Reset();
        WebRequestHelper::SetHttpClient(&client);
        WebRequestHelper::SetClock([this] { return clock; });
        WebRequestHelper::SetCaFile(https.CaFile());
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void TearDown() override {
        // The helper's state is static and points at this fixture's client and clock, so those
        // links are cut before the fixture is destroyed.
        WebRequestHelper::Reset();
        WebRequestHelper::SetHttpClient(nullptr);
        WebRequestHelper::SetClock(nullptr);
        WebRequestHelper::SetCaFile("");
        Engine::Application::ClearOverrides();
        Configuration::SetInstance(shipped);
        Engine::PlayerLoop::Reset();
        Zandu::Debug::SetEnabled(false);
        https.Stop();
    }

    // One frame of `delta` seconds on both clocks, then the answers that have arrived.
    void Frame(float delta) {
        clock += delta;
        Engine::PlayerLoop::Step(delta);
        client.Poll();
    }
    // Waits (on the sockets) until every request in flight has been answered.
    void Settle() {
        // Gives up after about 10 s of real waiting, so a lost answer fails the test instead of
        // hanging it. The fake clock stands still here, so no request times out meanwhile.
        for (int i = 0; i < 1000 && client.PendingCount() > 0; ++i) {
            client.Wait(10);
            client.Poll();
        }
        ASSERT_EQ(client.PendingCount(), 0u);
    }

    TestNet::TestHttpsServer https;
    Configuration shipped;
    Engine::HttpClient client;
    double clock = 100.0;
    // Atomic because server threads write these while the test thread reads them. The two body
    // strings are plain, so change them only while no request is in flight.
    std::atomic<int> timeRequests{0};
    std::atomic<int> lookUps{0};
    std::atomic<bool> lookUpWorks{true};
    std::atomic<bool> stallTime{false};
    std::string timeBody = " " + std::to_string(kServerTime) + "\n";
    std::string worldBody = R"({"unixtime":1767225600,"timezone":"Etc/UTC"})";
};

TEST_F(WebRequestHelperTest, OfflineChecksOnlyLowerTheFlagAndTheLoopEndsOnceBothAnswered) {
    int changes = 0;
    const int token = WebRequestHelper::OnlineStatusChanged().Add([&](bool) { ++changes; });
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    WebRequestHelper::Initialize();
    for (int i = 0; i < 100; ++i) Frame(0.1f);  // 10 s offline
    EXPECT_EQ(timeRequests + lookUps, 0);
    EXPECT_FALSE(WebRequestHelper::IsOnline());
    EXPECT_FALSE(TimeHelper::GetServerTimeUtc().has_value());

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Three seconds of frames are enough for the next check to fall due.
    for (int i = 0; i < 30; ++i) Frame(0.1f);  // the next check goes out
    Settle();
    EXPECT_EQ(timeRequests, 1);
    EXPECT_EQ(lookUps, 1);
    // The count starts at 2, one for the time and one for the look-up, and each accepted answer
    // takes one off; at 0 the loop ends.
    EXPECT_EQ(WebRequestHelper::ConnectionChecks(), 0);
    EXPECT_TRUE(WebRequestHelper::IsOnline());
    // The checks made while offline raised nothing, since the flag was already false. The one
    // change is the step to online.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(WebRequestHelper::ipInfo().country, "VN");
    EXPECT_EQ(WebRequestHelper::ipInfo().timezone, "");  // missing fields read empty

    for (int i = 0; i < 100; ++i) Frame(0.1f);
    Settle();
    EXPECT_EQ(timeRequests + lookUps, 2);  // the loop has ended
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // IsOnline needs both the flag and reachability, so it drops at once with no check running any
    // more.
    EXPECT_FALSE(WebRequestHelper::IsOnline());  // reachability still counts
    // The handler refers to a local variable and must be gone before the test returns.
    WebRequestHelper::OnlineStatusChanged().Remove(token);
}

TEST_F(WebRequestHelperTest, ServerTimeAdvancesWithTheBackgroundClockWhateverTheDeviceSays) {
    clock = 12.5;
    WebRequestHelper::RequestTorvelTime(false);
    Settle();
    ASSERT_TRUE(TimeHelper::GetServerTimeUtc().has_value());
    // The answer is stored together with the clock reading at which it came, 12.5. At 72.5 the
    // difference of 60 s is added to it.
    clock = 72.5;  // a minute later, time in the background included
    EXPECT_EQ(TimeHelper::GetNowTimestamp(true), kServerTime + 60);
    EXPECT_EQ(TimeHelper::GetNow(true).Kind(), Zandu::DateTimeKind::Utc);
    EXPECT_EQ(TimeHelper::GetServerTimeUtc()->Second(), 0);
    EXPECT_EQ(TimeHelper::GetServerTimeUtc()->Minute(), 1);

    // A fetch in flight is not repeated; a renewal after a success fetches again and counts again.
    WebRequestHelper::RequestTorvelTime(true);
    WebRequestHelper::RequestTorvelTime(true);
    Settle();
    EXPECT_EQ(timeRequests, 2);
    EXPECT_EQ(WebRequestHelper::ConnectionChecks(), 0);
    // Passing false sends nothing once a time is known.
    WebRequestHelper::RequestTorvelTime(false);
    Settle();
    EXPECT_EQ(timeRequests, 2);
}

TEST_F(WebRequestHelperTest, ServerTimeRunsOnTheBootClockNotTheFrameClock) {
    // A frame of an hour that took no real time: the server time moves by the real seconds elapsed (a
    // suspend of the machine included), not by frames.
    const auto bootSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    // Without a replacement clock the helper goes back to its own, the one under test here.
    WebRequestHelper::SetClock(nullptr);
    const double before = bootSeconds();
    WebRequestHelper::RequestTorvelTime(false);
    Settle();
    // If server time followed frames, it would now be an hour ahead and break the upper limit
    // below.
    Engine::PlayerLoop::Step(3600.0f);
    ASSERT_TRUE(TimeHelper::GetServerTimeUtc().has_value());
    // The cast picks the 32-bit integer overload, which is exact; the float one could be off by up
    // to 64 s.
    const DateTime fetched = TimeHelper::UnixTimestampToDateTime(static_cast<std::int32_t>(kServerTime));
    const double advanced = (*TimeHelper::GetServerTimeUtc() - fetched).TotalSeconds();
    EXPECT_GE(advanced, 0.0);
    // The first reading was taken before the request, so the real time since then is an upper
    // limit. The 0.01 s allows for rounding.
    EXPECT_LE(advanced, bootSeconds() - before + 0.01);
}

TEST_F(WebRequestHelperTest, ImplausibleTimesAreRefusedAndFetchedAgain) {
    Zandu::Debug::SetEnabled(true);
    Engine::LogCapture capture;
    // A zero, no number, a number beyond 32 bits and a negative one. Each gets an answer from the
    // server, so the helper counts as online even though the time is refused. As no time is known,
    // passing false sends a new request every round.
    for (const char* body : {"0", "garbage", "99999999999", "-5"}) {
        timeBody = body;
        WebRequestHelper::RequestTorvelTime(false);
        Settle();
        EXPECT_FALSE(TimeHelper::GetServerTimeUtc().has_value()) << body;
        EXPECT_TRUE(WebRequestHelper::IsOnline()) << body;
    }
    EXPECT_EQ(timeRequests, 4);
    // Refused answers take nothing off the count.
    EXPECT_EQ(WebRequestHelper::ConnectionChecks(), 2);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Error).size(), 4u);

    worldBody = R"({"timezone":"Etc/UTC"})";  // no "unixtime": refused too
    WebRequestHelper::RequestUtcTime(false);
    Settle();
    EXPECT_FALSE(TimeHelper::GetServerTimeUtc().has_value());
    worldBody = R"({"unixtime":1767225600})";
    WebRequestHelper::RequestUtcTime(false);
    Settle();
    ASSERT_TRUE(TimeHelper::GetServerTimeUtc().has_value());
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(*TimeHelper::GetServerTimeUtc()), kServerTime);
    EXPECT_EQ(WebRequestHelper::ConnectionChecks(), 2);  // the world-time service is not counted
}

TEST_F(WebRequestHelperTest, FailingLookUpsRepeatEveryCheckAndAreLogged) {
    Zandu::Debug::SetEnabled(true);
    Engine::LogCapture capture;
    lookUpWorks = false;
    WebRequestHelper::Initialize();
    Settle();
    for (int round = 0; round < 3; ++round) {
        // 31 steps of 0.1 s bring on one more check. With the request from Initialize, three
        // rounds make four look-ups.
        for (int i = 0; i < 31; ++i) Frame(0.1f);
        Settle();
    }
    EXPECT_EQ(timeRequests, 1);  // the time is known: only the look-up goes out again
    EXPECT_EQ(lookUps, 4);
    // The time has been answered, the look-up has not, so one check stays open and the loop goes
    // on.
    EXPECT_EQ(WebRequestHelper::ConnectionChecks(), 1);
    int logged = 0;
    // The comparison gives 0 or 1, so the sum is the number of lines that name the look-up.
    for (const auto& line : capture.Messages(Engine::LogLevel::Error)) logged += line.find("RequestIpInfo: ") != std::string::npos;
    EXPECT_EQ(logged, 4);
}

TEST_F(WebRequestHelperTest, AChecksMissingAddressIsLoggedOnceAndTheLoopStillEnds) {
    struct Case {
        bool timeAddress;
        bool lookUpAddress;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.timeAddress ? "time" : "-") + "/" + (c.lookUpAddress ? "look-up" : "-"));
        // The loop state and the counters start afresh for each case; otherwise the requests of
        // earlier cases would be counted again.
        WebRequestHelper::Reset();
        timeRequests = 0;
        lookUps = 0;
        Configuration configuration;
        configuration.keyValues["TimeServiceUrl"] = c.timeAddress ? https.Base() : "";
        configuration.keyValues["IpInfoServiceUrl"] = c.lookUpAddress ? https.Base() : "";
        Configuration::SetInstance(configuration);
        Zandu::Debug::SetEnabled(true);
        Engine::LogCapture capture;
        WebRequestHelper::Initialize();
        // About 31 s of checks, long enough for an error logged on every check to show up as more
        // than one.
        for (int round = 0; round < 10; ++round) {
            for (int i = 0; i < 31; ++i) Frame(0.1f);
            Settle();
        }
        // One error is expected for each absent address, from none present (2) to one present (1).
        const std::size_t missing = (c.timeAddress ? 0u : 1u) + (c.lookUpAddress ? 0u : 1u);
        EXPECT_EQ(capture.Messages(Engine::LogLevel::Error).size(), missing);
        EXPECT_EQ(timeRequests, c.timeAddress ? 1 : 0);
        EXPECT_EQ(lookUps, c.lookUpAddress ? 1 : 0);
    }
}

TEST_F(WebRequestHelperTest, AStalledFetchTimesOutAndNeverBlocksTheNextTry) {
    stallTime = true;
    WebRequestHelper::RequestTorvelTime(false);
    // Waits until the request has reached the handler, so that the timeout below hits a fetch the
    // server has accepted and not one still connecting.
    for (int i = 0; i < 1000 && timeRequests == 0; ++i) {
        client.Wait(10);
        client.Poll();
    }
    ASSERT_EQ(timeRequests, 1);
    WebRequestHelper::RequestTorvelTime(false);  // in flight: nothing new
    // Moving the clock by the full limit is enough: the next Poll drops the request without any
    // real waiting.
    clock += WebRequestHelper::RequestTimeoutSeconds;
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 0u);
    WebRequestHelper::RequestTorvelTime(false);
    EXPECT_EQ(client.PendingCount(), 1u);  // the next try goes out
    // Lets the second try time out as well, so that no request is left for TearDown.
    clock += WebRequestHelper::RequestTimeoutSeconds;
    client.Poll();
}

TEST_F(WebRequestHelperTest, UnconfiguredServiceFailsFastWithALoggedError) {
    Zandu::Debug::SetEnabled(true);
    Engine::LogCapture capture;
    Configuration::SetInstance(Configuration{});
    WebRequestHelper::RequestTorvelTime(false);
    WebRequestHelper::RequestIpInfo();
    // Both calls fail before anything is handed to the client.
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Error).size(), 2u);
    EXPECT_FALSE(TimeHelper::GetServerTimeUtc().has_value());
}

}  // namespace

namespace {

// Passes answer texts straight to the parsing functions, with no request sent, so many malformed
// bodies can be tried quickly. A refused one must leave the stored values as they were.
TEST_F(WebRequestHelperTest, RefusedAnswersKeepTheKnownTimeAndCountry) {
    Zandu::Debug::SetEnabled(true);
    // Spaces and line breaks around the number are accepted.
    ASSERT_TRUE(WebRequestHelper::TakeTorvelTimeAnswer(" 1767225600\n"));
    ASSERT_TRUE(WebRequestHelper::TakeIpInfoAnswer(R"({"ip":"192.0.2.1","country":"DE"})"));
    const std::optional<DateTime> known = WebRequestHelper::GetServerTimeUtc();
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(*known), 1767225600);

    Engine::LogCapture capture;
    // 1577836799 is one second before 2020 in UTC, and 2147483648 is one past the largest signed
    // 32-bit number. The literal with the zero byte is split because \025 would read as one octal
    // escape, and its length of 11 is given because the text would otherwise end at that byte. The
    // last number is 2^64 - 1, which turns into -1 if forced into a signed 64-bit integer.
    const std::string bad[] = {"", "garbage", "1577836799", "2147483648", "{\"unixtime\":1767225600.5}",
                               "{\"unixtime\":\"1767225600\"}", "[1767225600]", std::string("17672\0" "25600", 11),
                               "{\"ip\":5}", "{\"country\":[\"DE\"]}", "{\"unixtime\":18446744073709551615}"};
    for (const std::string& body : bad) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(WebRequestHelper::TakeTorvelTimeAnswer(body));
        EXPECT_FALSE(WebRequestHelper::TakeUtcTimeAnswer(body));
        // The fake clock does not move in this test, so the time has to be exactly equal and not
        // just close.
        EXPECT_EQ(WebRequestHelper::GetServerTimeUtc(), known);
    }
    // The last text has a valid ip but a trailing comma, which is not valid JSON. Nothing of it
    // may be taken over, so ip keeps its earlier value.
    for (const char* body : {"", "garbage", "{\"ip\":5}", "{\"country\":[\"DE\"]}", "[]", "{\"ip\":\"1\",}"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(WebRequestHelper::TakeIpInfoAnswer(body));
        EXPECT_EQ(WebRequestHelper::ipInfo().country, "DE");
        EXPECT_EQ(WebRequestHelper::ipInfo().ip, "192.0.2.1");
    }
    EXPECT_FALSE(capture.Messages(Engine::LogLevel::Error).empty());

    // A good answer still replaces the known time after all the refusals; this one is exactly one
    // day, 86400 s, later.
    EXPECT_TRUE(WebRequestHelper::TakeUtcTimeAnswer(R"({"unixtime":1767312000})"));
    EXPECT_EQ(TimeHelper::DateTimeToUnixTimestamp(*WebRequestHelper::GetServerTimeUtc()), 1767312000);
}

}  // namespace
