/*
 * Runs HttpClient against a local HTTPS server and checks how a request ends: with an answer, an
 * HTTP error, a failed connection, a timeout, a size limit or a cancel. Send only starts a
 * request; later Poll calls move it along and deliver the response on the polling thread, whether
 * to a callback or to a coroutine waiting in co_await. The server's handlers run on other threads,
 * so the tests learn of a request's arrival through an atomic flag. The shared client is polled by
 * the frame loop instead of by the test.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "tests/engine/net/TestHttpsServer.h"

namespace {

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpResult;

class HttpClientTest : public ::testing::Test {
protected:
    // All routes are registered before Start, so no request can meet a half-filled table.
    void SetUp() override {
        auto& server = *https.server;
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" +
                                req.body,
                            "text/plain");
        });
        server.Delete("/item", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("deleted " + req.method, "text/plain");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Raised before stalling, so a test that sees the flag knows its request has reached
            // the server and is still unanswered.
            stalled = true;
            https.Stall();
            res.set_content("late", "text/plain");
        });
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // Chunked replies announce no length, so the client cannot refuse this one from its
            // headers and has to count bytes as they arrive. The provider returns false once the
            // client is gone, which ends the reply.
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string block(16 * 1024, 'x');
                return sink.is_writable() && sink.write(block.data(), block.size());
            });
        });
        https.Start();
    }

    std::string Url(const std::string& path) const { return https.Base() + path; }

    HttpRequest Trusting(HttpRequest request) const {
        // Makes the client accept the test server's own certificate, which the system store does
        // not know.
        request.caFile = https.CaFile();
        return request;
    }

    // Drives the client until `done` holds; waits on the sockets, never on a timer.
    template <typename Pred>
    void PumpUntil(Pred done) {
        // The bound turns a request that never completes into a failed assertion instead of a hung
        // test run.
        for (int i = 0; i < 1000 && !done(); ++i) {
            client.Poll();
            // Asked again after Poll: once the answer is in, waiting on the sockets would only
            // lose time.
            if (!done()) client.Wait(10);
        }
        // A fatal assertion leaves only this helper, not the test that called it, so callers check
        // their result again with ASSERT_TRUE.
        ASSERT_TRUE(done());
    }

    std::optional<HttpResponse> SendAndWait(HttpRequest request) {
        std::optional<HttpResponse> response;
        client.Send(std::move(request), [&](const HttpResponse& r) { response = r; });
        PumpUntil([&] { return response.has_value(); });
        return response;
    }

    TestNet::TestHttpsServer https;
    // Written on a server thread and read by the test thread, hence atomic.
    std::atomic<bool> stalled{false};
    // Declared last and so destroyed first, while the server member still exists.
    HttpClient client;
};

TEST_F(HttpClientTest, GetPostAndDeleteReachTheServerWithHeadersAndBody) {
    auto get = SendAndWait(Trusting(HttpRequest::Get(Url("/hello"))));
    ASSERT_TRUE(get);
    EXPECT_EQ(get->result, HttpResult::Success);
    EXPECT_EQ(get->statusCode, 200);
    EXPECT_EQ(get->text, "hello");
    EXPECT_EQ(get->error, "");

    auto post = SendAndWait(Trusting(HttpRequest::PostJson(Url("/echo"), R"({"a":1})").Header("X-Token", "t1")));
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->Succeeded());
    // The echo joins content type, token and body with bars; the content type was filled in by
    // PostJson, not by the test.
    EXPECT_EQ(post->text, R"(application/json|t1|{"a":1})");

    auto del = SendAndWait(Trusting(HttpRequest::Delete(Url("/item"))));
    ASSERT_TRUE(del);
    EXPECT_EQ(del->text, "deleted DELETE");
}

TEST_F(HttpClientTest, NotFoundIsAProtocolErrorWithItsStatus) {
    auto response = SendAndWait(Trusting(HttpRequest::Get(Url("/missing"))));
    ASSERT_TRUE(response);
    // A complete answer with an error status is a ProtocolError and keeps its code. A request that
    // never got an answer is a ConnectionError with status 0, as further down.
    EXPECT_EQ(response->result, HttpResult::ProtocolError);
    EXPECT_EQ(response->statusCode, 404);
    EXPECT_FALSE(response->Succeeded());
    EXPECT_NE(response->error, "");
}

TEST_F(HttpClientTest, StalledServerEndsInTimeOutOnTheClientClock) {
    double now = 100.0;
    // The clock reads a local variable, so the test moves time by assigning to it and never has to
    // sleep.
    client.SetClock([&] { return now; });
    std::optional<HttpResponse> response;
    client.Send(Trusting(HttpRequest::Get(Url("/stall")).Timeout(2.0f)), [&](const HttpResponse& r) { response = r; });
    // Makes sure the timeout strikes a request in flight, not one still connecting.
    PumpUntil([&] { return stalled.load(); });

    now = 101.9;
    client.Poll();
    EXPECT_FALSE(response.has_value());
    // The limit is inclusive: sent at 100 with a timeout of 2, the request is still open at 101.9
    // and over at exactly 102.
    now = 102.0;
    client.Poll();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->result, HttpResult::TimedOut);
    EXPECT_EQ(client.PendingCount(), 0u);
}

// A body past the request's limit stops the transfer there: an answer that never ends still fails at once,
// with the limit named and nothing of the body kept.
TEST_F(HttpClientTest, ABodyPastTheLimitStopsTheTransferAtTheLimit) {
    HttpRequest request = Trusting(HttpRequest::Get(Url("/endless")));
    // 64 * 1024 is the 65536 named in the error. The server sends blocks of 16 KiB, so four fill
    // the limit and the fifth passes it.
    request.maxResponseBytes = 64 * 1024;
    auto response = SendAndWait(std::move(request));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->Succeeded());
    EXPECT_EQ(response->error, "the answer is larger than the limit of 65536 bytes");
    EXPECT_EQ(response->text, "");
    // Under the limit an answer reads whole.
    HttpRequest small = Trusting(HttpRequest::Get(Url("/hello")));
    // Exactly the length of "hello": a body equal to the limit is still accepted.
    small.maxResponseBytes = 5;
    auto hello = SendAndWait(std::move(small));
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text, "hello");
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    TestNet::SelfSigned other;
    // A well-formed certificate, but not the one the server presents, so the refusal comes from
    // the mismatch and not from an unreadable file.
    other.WritePem(https.dir / "other.pem");
    HttpRequest request = HttpRequest::Get(Url("/hello"));
    request.caFile = (https.dir / "other.pem").string();
    auto response = SendAndWait(request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result, HttpResult::ConnectionError);
    // The TLS handshake fails before any HTTP is exchanged, so there is neither a status nor a
    // body.
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_EQ(response->text, "");

    // The system store does not know the self-signed server either.
    auto system = SendAndWait(HttpRequest::Get(Url("/hello")));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->result, HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, FailuresCompleteOnALaterPollAndAreLogged) {
    Engine::LogCapture capture;
    std::optional<HttpResponse> refused;
    std::optional<HttpResponse> empty;
    // Port 1 on the loopback address is closed: the connection is refused at once.
    client.Send(HttpRequest::Get("https://127.0.0.1:1/time"), [&](const HttpResponse& r) { refused = r; });
    client.Send(HttpRequest::Get(""), [&](const HttpResponse& r) { empty = r; });
    // Even the empty URL, which can never connect, does not call back from inside Send. Callers
    // can finish their own set-up after Send returns.
    EXPECT_FALSE(refused.has_value());
    EXPECT_FALSE(empty.has_value());
    PumpUntil([&] { return refused.has_value() && empty.has_value(); });
    EXPECT_EQ(refused->result, HttpResult::ConnectionError);
    EXPECT_EQ(empty->result, HttpResult::ConnectionError);
    const auto errors = capture.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Counted rather than read by index, as the two failures may be logged in either order. Only
    // the prefix is compared because the reason after it can vary.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.starts_with("HttpClient: GET https://127.0.0.1:1/time failed: ");
                            }),
              1);
}

TEST_F(HttpClientTest, CancelledRequestNeverCompletes) {
    bool called = false;
    const auto id = client.Send(Trusting(HttpRequest::Get(Url("/stall"))), [&](const HttpResponse&) { called = true; });
    PumpUntil([&] { return stalled.load(); });
    EXPECT_TRUE(client.Cancel(id));
    // The first Cancel has already dropped the request, so its id is no longer known.
    EXPECT_FALSE(client.Cancel(id));
    // Gives a completion left over from the cancelled request the chance to show up before the
    // flag is checked.
    client.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, SharedClientCompletesThroughTheFrameLoopAlsoAfterTheLoopIsReset) {
    // The second round is the real check: Reset has dropped the poll used in the first, so Send on
    // the shared client must hook it into the loop again or no answer arrives.
    for (int round = 0; round < 2; ++round) {
        Engine::PlayerLoop::Reset();  // forgets the loop's systems, the client's poll among them
        std::optional<HttpResponse> response;
        HttpClient::Shared().Send(Trusting(HttpRequest::Get(Url("/hello"))),
                                  [&](const HttpResponse& r) { response = r; });
        for (int i = 0; i < 1000 && !response; ++i) {
            // PumpUntil would not do here, since it polls the fixture's client. The completion has
            // to come out of Step itself.
            Engine::PlayerLoop::Step(0.016f);
            if (!response) HttpClient::Shared().Wait(10);
        }
        ASSERT_TRUE(response) << "round " << round;
        EXPECT_EQ(response->text, "hello");
    }
    // Leaves the loop empty for the tests that run later.
    Engine::PlayerLoop::Reset();
}

// A minimal coroutine that starts at once and is never resumed by anything but the awaited request.
struct Detached {
    struct promise_type {
        Detached get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs up to its first co_await within the call, so the request is already sent
        // when the call returns.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after the body ends, so that the test can still ask done() and
        // call destroy(). Otherwise the frame would free itself and both would use a dead handle.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    // Nothing here releases the frame; whoever holds the handle calls destroy() exactly once.
    std::coroutine_handle<promise_type> handle;
};

TEST_F(HttpClientTest, AwaitedRequestResumesInsidePollAndDestroyedWaiterCancels) {
    std::optional<HttpResponse> got;
    // The request is a by-value parameter and so lives in the coroutine frame. The captures live
    // in the lambda object, which therefore has to outlast each coroutine started from it.
    auto routine = [&](HttpRequest request) -> Detached { got = co_await client.SendAsync(std::move(request)); };
    Detached first = routine(Trusting(HttpRequest::Get(Url("/hello"))));
    EXPECT_FALSE(got.has_value());
    PumpUntil([&] { return got.has_value(); });
    EXPECT_EQ(got->text, "hello");
    EXPECT_TRUE(first.handle.done());
    first.handle.destroy();

    got.reset();
    Detached second = routine(Trusting(HttpRequest::Get(Url("/stall"))));
    EXPECT_EQ(client.PendingCount(), 1u);
    // Destroying the suspended frame also destroys the object it awaits, and that withdraws the
    // request: the count falls from 1 to 0 without a Poll.
    second.handle.destroy();
    EXPECT_EQ(client.PendingCount(), 0u);
}

}  // namespace
