#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace Engine {

class HttpClient;

/// Awaitable form of a request: `HttpResponse r = co_await client.SendAsync(request);`.
/// The coroutine resumes on the main thread inside the client's `Poll`. Destroying a suspended
/// coroutine cancels its request, so nothing resumes a dead frame.
class HttpAwaiter {
public:
    /// Prepares the request; nothing is sent until the awaiter is awaited.
    HttpAwaiter(HttpClient& client, HttpRequest request);
    HttpAwaiter(HttpAwaiter&& other) noexcept;
    HttpAwaiter(const HttpAwaiter&) = delete;
    HttpAwaiter& operator=(const HttpAwaiter&) = delete;
    HttpAwaiter& operator=(HttpAwaiter&&) = delete;
    /// Cancels the request when it is still in flight.
    ~HttpAwaiter();

    /// Always suspends: answers arrive on a later poll.
    bool await_ready() const noexcept { return false; }
    /// Sends the request; `handle` is resumed by the poll that completes it.
    void await_suspend(std::coroutine_handle<> handle);
    /// The response.
    HttpResponse await_resume() { return std::move(m_response); }

private:
    HttpClient* m_client;
    HttpRequest m_request;
    HttpResponse m_response;
    std::uint64_t m_id = 0;
};

/// Non-blocking HTTP(S) client over libcurl's multi interface.
///
/// `Send` only queues the transfer. `Poll`, which the frame loop calls once per frame on the main
/// thread, moves every transfer on without waiting, ends those past their time-out, and calls the
/// completions of the finished ones. A completion is never called inside `Send`, also not for a
/// request that fails at once (a bad address, no network): it comes with the next poll.
/// TLS peers and host names are always verified. libcurl is loaded by the first request; when it cannot be
/// loaded, every request fails with a connection error (logged).
class HttpClient {
public:
    /// Completion of one request, called on the main thread from `Poll`.
    using Completion = std::function<void(const HttpResponse&)>;
    /// Source of time for the time-outs, in seconds from any fixed point.
    using Clock = std::function<double()>;
    /// Identifier of a request in flight; 0 is never used.
    using RequestId = std::uint64_t;

    /// Time-out for requests that give none, in real seconds.
    static constexpr float kDefaultTimeoutSeconds = 30.0f;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The process-wide client; its first request registers its `Poll` with the frame loop (PreUpdate).
    static HttpClient& Shared();

    // --- requests ---
    /// Queues `request`; `onCompleted` (may be empty) is called from a later `Poll`. Returns its id.
    RequestId Send(HttpRequest request, Completion onCompleted);
    /// Awaitable form of `Send`.
    HttpAwaiter SendAsync(HttpRequest request) { return HttpAwaiter(*this, std::move(request)); }
    /// Stops a request in flight without calling its completion; false when `id` is not in flight.
    bool Cancel(RequestId id);
    /// Stops every request in flight without calling their completions.
    void CancelAll();

    // --- driving ---
    /// Moves every transfer on without blocking and calls the completions of the finished ones.
    void Poll();
    /// Blocks up to `maxMilliseconds` for socket activity. For tools and tests that drive the
    /// client themselves; the frame loop never calls it.
    void Wait(int maxMilliseconds);

    // --- queries and settings ---
    /// Number of requests in flight.
    std::size_t PendingCount() const;
    /// Replaces the clock of the time-outs (tests); an empty clock restores the steady clock.
    void SetClock(Clock clock);
    /// Time-out for requests that give none, in real seconds.
    void SetDefaultTimeout(float seconds) { m_defaultTimeoutSeconds = seconds; }

private:
    struct Transfer;
    friend class HttpAwaiter;

    void Finish(Transfer& transfer, HttpResult result, long status, std::string error);
    double Now() const;

    void* m_multi = nullptr;
    Clock m_clock;
    float m_defaultTimeoutSeconds = kDefaultTimeoutSeconds;
    RequestId m_nextId = 1;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::unique_ptr<Transfer>>* m_delivering = nullptr;
};

}  // namespace Engine
