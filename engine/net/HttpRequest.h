#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// HTTP verbs the client sends.
enum class HttpMethod { Get, Post, Delete };

/// One HTTP request: what to send, and how long to wait for the whole exchange.
struct HttpRequest {
    /// Verb.
    HttpMethod method = HttpMethod::Get;
    /// Absolute address, "https://host/path?query".
    std::string url;
    /// Extra request headers, sent in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Body sent with POST and DELETE; empty sends none.
    std::string body;
    /// Time-out of the whole exchange (connect, send, receive), in real seconds; 0 or less uses the client's default.
    float timeoutSeconds = 0.0f;
    /// PEM file of certificate authorities to trust instead of the system's; empty uses the system store.
    std::string caFile;
    /// Largest answer body read, in bytes: the transfer stops at the limit and fails; 0 reads any size.
    std::size_t maxResponseBytes = 0;

    /// A GET of `url`.
    static HttpRequest Get(std::string url);
    /// A POST of the JSON text `json` to `url` (Content-Type application/json).
    static HttpRequest PostJson(std::string url, std::string json);
    /// A DELETE of `url`.
    static HttpRequest Delete(std::string url);

    /// Adds a header; returns this request for chaining.
    HttpRequest& Header(std::string name, std::string value);
    /// Sets the body to `json` and the Content-Type to application/json; returns this request.
    HttpRequest& Json(std::string json);
    /// Sets the time-out in real seconds; returns this request.
    HttpRequest& Timeout(float seconds);
};

/// How an exchange ended, as a game engine's web request reports it.
enum class HttpResult {
    /// An answer arrived with a status below 400.
    Success,
    /// No answer: address, connection, TLS or transfer failure.
    ConnectionError,
    /// An answer arrived with a status of 400 or more.
    ProtocolError,
    /// The time-out ran out before the answer was complete.
    TimedOut,
};

/// The outcome of one request, handed to its completion on the main thread.
struct HttpResponse {
    /// How the exchange ended.
    HttpResult result = HttpResult::ConnectionError;
    /// HTTP status code; 0 when no answer arrived.
    long statusCode = 0;
    /// Body of the answer as received (also for error statuses).
    std::string text;
    /// Why the request failed; empty on success.
    std::string error;

    /// True when an answer with a status below 400 arrived.
    bool Succeeded() const { return result == HttpResult::Success; }
};

/// Text of a verb: "GET", "POST", "DELETE".
const char* ToString(HttpMethod method);

}  // namespace Engine
