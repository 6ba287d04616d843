/*
 * Calls the GameServer endpoints against a local HTTPS server and checks both ends: the request
 * that arrived, and the result or error line that the caller gets. A call hands back a task, which
 * Await or ExpectTimesOut carries to its end by polling the client. The client reads its time from
 * the fixture's clock, so a time-out passes without real waiting. Error lines pile up over a whole
 * test, so tests that count them clear the vector before each case.
 */
#include "startup/GameServer.h"

#include <gtest/gtest.h>

#include "startup/CloudData.h"
#include "tests/startup/StartupFixture.h"

namespace LiveOps::Testing {
namespace {

class GameServerTest : public StartupTest {
protected:
    /// Waits until the server holds the request of `task`, then checks that it ends with nothing after
    /// 8 s and not before, with `logged` in the error log (no line when null).
    template <class T>
    void ExpectTimesOut(Engine::Task<T> task, const char* logged) {
        // The clock stands still during this loop, so however long the connection takes, none of
        // the eight seconds are used up before the server has the request.
        const std::size_t seen = server.Count();
        for (int i = 0; i < 1000 && server.Count() == seen; ++i) {
            client.Wait(10);
            client.Poll();
        }
        ASSERT_EQ(server.Count(), seen + 1) << logged;
        errors.clear();
        // From a clock of 100 this polls at 107.5, when the task must still be pending, and then
        // at 108.1, just past the limit.
        clock += 7.5;
        client.Poll();
        EXPECT_FALSE(task.IsDone()) << logged;
        clock += 0.6;
        client.Poll();
        ASSERT_TRUE(task.IsDone()) << logged;
        // A bool has no has_value(), so the branch must be chosen at compile time; a plain if
        // would not compile for the delete.
        if constexpr (std::is_same_v<T, bool>) EXPECT_FALSE(task.Result());
        else EXPECT_FALSE(task.Result().has_value()) << logged;
        if (logged) EXPECT_EQ(CountLogged(logged), 1) << ::testing::PrintToString(errors);
        else EXPECT_EQ(CountLogged("DeleteProfileAsync"), 0) << ::testing::PrintToString(errors); // false, no line
    }
};

TEST_F(GameServerTest, EveryEndpointGetsItsMethodPathAndBody) {
    EXPECT_EQ(Await(GameServer::UploadProfileAsync(std::string(R"({"level":3})"))), R"({"status":"ok"})");
    const std::string odd = "dev 1/\xC3\xA4?&";
    EXPECT_TRUE(Await(GameServer::DeleteProfileAsync(odd)));
    EXPECT_EQ(Await(GameServer::RequestLeaderboardAsync("V N&x=1")), R"({"leaderboards":[]})");
    PlayerInfo info;
    info.Name = "Mai";
    info.Country = "VN";
    info.Avatar = 2;
    info.Frame = 1;
    EXPECT_EQ(Await(GameServer::AddScoreAsync(info)), "scored");

    // Each call above was awaited before the next began, so the indices below follow the order of
    // the calls.
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, R"({"level":3})");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[1].method, "DELETE");
    EXPECT_EQ(seen[1].param, odd); // escaped on the way, whole on arrival
    EXPECT_EQ(seen[1].contentType, "");
    EXPECT_EQ(seen[2].param, "V N&x=1");
    EXPECT_EQ(seen[3].body, R"({"DeviceId":")" + GameServer::DeviceId() +
                                R"(","PlayerInfo":{"Name":"Mai","Country":"VN","Avatar":2,"Frame":1}})");
    EXPECT_EQ(seen[3].contentType, "application/json");
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameServerTest, EscapesEveryByteOutsideTheUnreservedSet) {
    EXPECT_EQ(GameServer::EscapeUrl("aZ09-._~"), "aZ09-._~");
    // An escaped byte becomes a percent sign and two upper-case hex digits: the space, 0x20, gives
    // %20. A plus is escaped too, as query parsers commonly read a bare one as a space.
    EXPECT_EQ(GameServer::EscapeUrl("a b/c?d&e=f+"), "a%20b%2Fc%3Fd%26e%3Df%2B");
    // One two-byte UTF-8 character gives two escapes, since the work is done byte by byte.
    EXPECT_EQ(GameServer::EscapeUrl("\xC3\xA4"), "%C3%A4");
}

TEST_F(GameServerTest, DownloadsAndReadsTheProfile) {
    CloudData profile;
    profile.DeviceId = "d1";
    profile.level = 12;
    profile.data.player.stage = 11;
    profile.data.player.coin = 345;
    server.SetProfile(Engine::JsonUtility::ToJson(profile));
    const std::optional<CloudData> got = Await(GameServer::DownloadProfileAsync<CloudData>());
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->level, 12);
    EXPECT_EQ(got->data.player.coin, 345);
    EXPECT_EQ(server.Seen().at(0).param, GameServer::DeviceId());
}

TEST_F(GameServerTest, BadAnswersGiveNoneWithTheirLoggedError) {
    struct Case {
        ProfileAnswer answer;
        const char* logged;
    };
    const Case cases[] = {
        {ProfileAnswer::NotFound, "DownloadProfileAsync: "},
        {ProfileAnswer::ServerError, "DownloadProfileAsync: "},
        {ProfileAnswer::BadJson, "DownloadProfileAsync: "},
        {ProfileAnswer::Truncated, "DownloadProfileAsync: "},
        {ProfileAnswer::Oversized, "the answer is larger than the limit of 1048576 bytes"},
    };
    CloudData whole;
    whole.level = 30;
    whole.data.player.coin = 12345;
    server.SetProfile(Engine::JsonUtility::ToJson(whole));
    for (const Case& c : cases) {
        errors.clear();
        server.answer = c.answer;
        EXPECT_FALSE(Await(GameServer::DownloadProfileAsync<CloudData>("d")).has_value());
        // Exactly one line per failed call, whatever the cause; the oversized case must also name
        // the limit, 1024 * 1024 bytes.
        EXPECT_EQ(CountLogged("DownloadProfileAsync: "), 1) << ::testing::PrintToString(errors);
        EXPECT_TRUE(Logged(c.logged)) << static_cast<int>(c.answer);
    }
    server.failUploads = true;
    EXPECT_FALSE(Await(GameServer::UploadProfileAsync(std::string("{}"))).has_value());
    // The download line still in the vector cannot match here, because the search is
    // case-sensitive and DownloadProfileAsync does not contain this text.
    EXPECT_TRUE(Logged("UploadProfileAsync: "));
}

TEST_F(GameServerTest, ASlowAnswerEndsAtTheEightSecondTimeOutOnEveryEndpoint) {
    server.stallAll = true;
    ExpectTimesOut(GameServer::UploadProfileAsync(std::string("{}")), "UploadProfileAsync: ");
    ExpectTimesOut(GameServer::DownloadProfileAsync<CloudData>("d"), "DownloadProfileAsync: ");
    ExpectTimesOut(GameServer::DeleteProfileAsync("d"), nullptr);
    ExpectTimesOut(GameServer::RequestLeaderboardAsync("VN"), "RequestLeaderboardAsync: ");
    ExpectTimesOut(GameServer::AddScoreAsync(PlayerInfo{}), "AddScoreAsync: ");
}

TEST_F(GameServerTest, SwitchedOffSendsNothingButTheDelete) {
    // The 2 shows that a non-zero value is not enough to switch the server on; SetActive(true)
    // stores 1.
    for (const int stored : {0, 2}) {
        Engine::PlayerPrefs::SetInt("ActiveGameServer", stored);
        EXPECT_FALSE(GameServer::Active());
        EXPECT_FALSE(Await(GameServer::UploadProfileAsync(CloudData{})).has_value());
        EXPECT_FALSE(Await(GameServer::UploadProfileAsync(std::string("{}"))).has_value());
        EXPECT_FALSE(Await(GameServer::DownloadProfileAsync<CloudData>()).has_value());
        EXPECT_FALSE(Await(GameServer::RequestLeaderboardAsync("VN")).has_value());
        EXPECT_FALSE(Await(GameServer::AddScoreAsync(PlayerInfo{})).has_value());
        EXPECT_EQ(server.Count(), 0u);
    }
    // The stored value is still 2 here, so this one request gets through while the switch is off.
    EXPECT_TRUE(Await(GameServer::DeleteProfileAsync()));
    EXPECT_EQ(server.Count(), 1u);
    GameServer::SetActive(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ActiveGameServer"), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameServerTest, WithoutAnHttpsAddressEveryCallFailsFast) {
    // No address is a fresh install's normal state: told once as information. A plain-HTTP one is an error.
    struct Case {
        const char* base;
        size_t errorLines;
        size_t noticeLines;
    };
    // Two uploads are made per address: the plain HTTP one logs an error for each, while the empty
    // one gives a single notice across both.
    for (const Case c : {Case{"", 0, 1}, Case{"http://127.0.0.1:1", 2, 0}}) {
        errors.clear();
        GameServer::SetHttpClient(&client);
        // Needed besides the errors vector, which holds error lines only; the notice is logged at
        // Info.
        Engine::LogCapture log;
        Zandu::Configuration configuration = Zandu::Configuration::Instance();
        configuration.keyValues["GameServerUrl"] = c.base;
        Zandu::Configuration::SetInstance(configuration);
        for (int call = 0; call < 2; ++call) {
            Engine::Task<std::optional<std::string>> upload = GameServer::UploadProfileAsync(std::string("{}"));
            ASSERT_TRUE(upload.IsDone()); // no request, no wait
            EXPECT_FALSE(upload.Result().has_value());
        }
        EXPECT_FALSE(Await(GameServer::DeleteProfileAsync("d")));
        EXPECT_EQ(errors.size(), c.errorLines) << c.base; // the delete fails without a line
        size_t notices = 0;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            notices += line.find("no server address configured") != std::string::npos ? 1 : 0;
        EXPECT_EQ(notices, c.noticeLines) << c.base;
    }
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(GameServerTest, AnUntrustedCertificateFails) {
    // Set-up named the server's own CA file; without it the certificate cannot be verified, and
    // the handshake ends before a request reaches the server.
    GameServer::SetCaFile("");
    EXPECT_FALSE(Await(GameServer::UploadProfileAsync(std::string("{}"))).has_value());
    EXPECT_TRUE(Logged("UploadProfileAsync: "));
    EXPECT_EQ(server.Count(), 0u);
}

} // namespace
} // namespace LiveOps::Testing
