/*
 * Sends HTTP requests through libcurl without blocking the caller, and reports results through a
 * callback or by resuming a coroutine. Send turns a request into a heap-held transfer with a
 * deadline and adds it to curl's multi handle. Poll then moves the bytes, marks transfers
 * finished, takes them off the list and runs their completions, so nothing progresses or is
 * reported until Poll is called. A request that cannot start takes the same route and is reported
 * by a later Poll. No lock guards the transfer list, so a client must be used from one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/LoopHook.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"

namespace Engine {

// --- HttpRequest -------------------------------------------------------------------------------------

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value outside the enumerators. The text serves the error log in Finish;
    // Send picks curl's method options by its own switch.
    return "GET";
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.Json(std::move(json));
    return request;
}

HttpRequest HttpRequest::Delete(std::string url) {
    HttpRequest request;
    request.method = HttpMethod::Delete;
    request.url = std::move(url);
    return request;
}

// Appends without looking for the name, so adding one name twice sends two header lines. Json is
// the call that replaces an existing entry.
HttpRequest& HttpRequest::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

namespace {

// Compares names ignoring ASCII case, as HTTP header names require. The four-iterator std::equal
// also rejects names of different length, and the hand-written lower keeps the result independent
// of the locale.
bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

// Sets the body and makes sure a JSON content type goes with it. A "content-type" header added
// earlier, in whatever case, has its value overwritten in place, so calling this twice leaves one
// such header.
HttpRequest& HttpRequest::Json(std::string json) {
    body = std::move(json);
    for (auto& [name, value] : headers) {
        if (SameHeaderName(name, "Content-Type")) {
            value = "application/json";
            return *this;
        }
    }
    return Header("Content-Type", "application/json");
}

// Zero or a negative value does not mean "no limit": Send then uses the client's default time-out.
HttpRequest& HttpRequest::Timeout(float seconds) {
    timeoutSeconds = seconds;
    return *this;
}

namespace {

/// The body of one answer as it arrives, held to a limit (0: none).
struct BodySink {
    // Points at the response text of the Transfer that owns this sink, so both live equally long.
    std::string* text = nullptr;
    std::size_t limit = 0;
    // Lets Poll tell a body cut off at the limit from other write errors, which curl reports with
    // the same code.
    bool overLimit = false;
};

} // namespace

// --- libcurl, loaded on the first request ------------------------------------------------------------

namespace {

/// libcurl's functions the client calls. The library (with its chain of TLS, Kerberos and LDAP libraries,
/// several megabytes resident) is loaded by the first request, so a run that sends none never maps it.
struct Curl {
    // The pointer types come from curl's header through decltype, which does not evaluate its
    // operand, so these lines create no link-time need for the library.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    // True only when every function above was found; LoadCurl hands out the table on no other
    // condition.
    bool loaded = false;
};

template <typename F>
bool Bind(void* library, const char* name, F& slot) {
    // F is deduced from the slot, so the cast follows the signature declared in curl's header.
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (slot == nullptr) Log::Error(std::string("HttpClient: libcurl has no ") + name);
    return slot != nullptr;
}

/// The loaded library, or null when it cannot be loaded (every request then fails with a connection error).
const Curl* LoadCurl() {
    // The static initializer runs once, at the first call. A failed load is remembered too: later
    // requests fail at once without another dlopen.
    static const Curl curl = [] {
        Curl c;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            Log::Error(std::string("HttpClient: cannot load libcurl: ") + (why ? why : "unknown reason"));
            return c;
        }
        // The chain stops at the first missing function, so the log names just that one.
        c.loaded = Bind(library, "curl_global_init", c.global_init) && Bind(library, "curl_easy_init", c.easy_init) &&
                   Bind(library, "curl_easy_setopt", c.easy_setopt) &&
                   Bind(library, "curl_easy_getinfo", c.easy_getinfo) &&
                   Bind(library, "curl_easy_cleanup", c.easy_cleanup) &&
                   Bind(library, "curl_easy_strerror", c.easy_strerror) &&
                   Bind(library, "curl_slist_append", c.slist_append) &&
                   Bind(library, "curl_slist_free_all", c.slist_free_all) &&
                   Bind(library, "curl_multi_init", c.multi_init) &&
                   Bind(library, "curl_multi_cleanup", c.multi_cleanup) &&
                   Bind(library, "curl_multi_add_handle", c.multi_add_handle) &&
                   Bind(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
                   Bind(library, "curl_multi_perform", c.multi_perform) &&
                   Bind(library, "curl_multi_info_read", c.multi_info_read) &&
                   Bind(library, "curl_multi_poll", c.multi_poll);
        // Must come before any other curl call; running inside the static initializer makes it
        // happen exactly once.
        if (c.loaded) c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return curl.loaded ? &curl : nullptr;
}

} // namespace

// --- HttpAwaiter -------------------------------------------------------------------------------------

HttpAwaiter::HttpAwaiter(HttpClient& client, HttpRequest request)
    : m_client(&client), m_request(std::move(request)) {}

// Takes over the id and leaves 0 behind, so only one of the two objects cancels the request when
// destroyed.
HttpAwaiter::HttpAwaiter(HttpAwaiter&& other) noexcept
    : m_client(other.m_client),
      m_request(std::move(other.m_request)),
      m_response(std::move(other.m_response)),
      m_id(std::exchange(other.m_id, 0)) {}

// The completion holds this awaiter's address and the coroutine handle. Cancelling a request still
// in flight keeps Poll from resuming a coroutine that is gone.
HttpAwaiter::~HttpAwaiter() {
    if (m_id != 0) m_client->Cancel(m_id);
}

void HttpAwaiter::await_suspend(std::coroutine_handle<> handle) {
    // Send never runs the completion itself, even when the request fails at once, so m_id is
    // stored before the lambda can clear it.
    m_id = m_client->Send(std::move(m_request), [this, handle](const HttpResponse& response) {
        // Cleared before resuming, because the coroutine may run on and destroy this awaiter; its
        // destructor must then find nothing to cancel. For the same reason no member is touched
        // after resume.
        m_id = 0;
        m_response = response;
        handle.resume();
    });
}

// --- HttpClient --------------------------------------------------------------------------------------

struct HttpClient::Transfer {
    RequestId id = 0;
    HttpRequest request;
    Completion onCompleted;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // True while the easy handle is in the multi handle. It must be removed from there before the
    // destructor frees it.
    bool attached = false;
    // In seconds on the client's clock, the same time base as Now.
    double deadline = 0.0;
    // Set once by Finish; Poll delivers the transfers that have it set.
    bool finished = false;
    BodySink body; // where the answer's body goes, up to the request's limit
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // A transfer holds curl's handles only once the library is loaded.
        if (easy != nullptr) LoadCurl()->easy_cleanup(easy);
        if (headerList != nullptr) LoadCurl()->slist_free_all(headerList);
    }
};

namespace {

// Stops the transfer (a write error) before the body grows past the request's limit.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    // Returning a count other than the one received makes curl abort the transfer. With a limit of
    // 100 and 90 bytes stored, a block of 20 exceeds the 10 left and is refused whole. The
    // std::min keeps the unsigned subtraction from wrapping.
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    if (sink->limit > 0 && bytes > sink->limit - std::min(sink->limit, sink->text->size())) {
        sink->overLimit = true;
        return 0;
    }
    sink->text->append(data, bytes);
    return bytes;
}

// The shared client's poll in the loop's PreUpdate phase, registered again after a loop reset.
LoopHook g_sharedPoll;

void HookSharedPoll() {
    g_sharedPoll.Ensure(PlayerLoopSlot::HttpPoll, [] { HttpClient::Shared().Poll(); });
}

}  // namespace

HttpClient::HttpClient() = default;

// The easy handles have to leave the multi handle before it is cleaned up, hence CancelAll first.
// Completions of the dropped requests are not run.
HttpClient::~HttpClient() {
    CancelAll();
    if (m_multi != nullptr) LoadCurl()->multi_cleanup(static_cast<CURLM*>(m_multi));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// The clock set by SetClock wins when there is one. Otherwise the steady clock is used, so a
// change of the system time does not move deadlines.
double HttpClient::Now() const {
    if (m_clock) return m_clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void HttpClient::SetClock(Clock clock) { m_clock = std::move(clock); }

std::size_t HttpClient::PendingCount() const { return m_transfers.size(); }

HttpClient::RequestId HttpClient::Send(HttpRequest request, Completion onCompleted) {
    // Only the shared client is polled by the player loop; for another client, its user has to
    // call Poll.
    if (this == &Shared()) HookSharedPoll();
    auto transfer = std::make_unique<Transfer>();
    transfer->id = m_nextId++;
    transfer->request = std::move(request);
    transfer->onCompleted = std::move(onCompleted);
    const HttpRequest& r = transfer->request;
    const float timeout = r.timeoutSeconds > 0.0f ? r.timeoutSeconds : m_defaultTimeoutSeconds;
    transfer->deadline = Now() + timeout;

    // An empty address is refused before curl is touched, so it does not cause the library to be
    // loaded.
    const Curl* curl = r.url.empty() ? nullptr : LoadCurl();
    if (curl != nullptr && m_multi == nullptr) m_multi = curl->multi_init();
    CURL* easy = curl != nullptr && m_multi != nullptr ? curl->easy_init() : nullptr;
    transfer->easy = easy;
    // The transfer is queued already finished and never attached. Its completion runs in Poll,
    // after the caller has received the id.
    if (easy == nullptr) {
        Finish(*transfer, HttpResult::ConnectionError, 0,
               r.url.empty() ? "No address" : curl == nullptr ? "No HTTP library" : "Cannot create a transfer");
        const RequestId id = transfer->id;
        m_transfers.push_back(std::move(transfer));
        return id;
    }

    curl->easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Lets Poll get from curl's message back to the transfer. The pointer stays valid because the
    // object is on the heap and only its unique_ptr moves between vectors.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, r.caFile.c_str());
    // curl's own limit is a safety net; the poll enforces the time-out on the client's clock.
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000.0f) + 1000L);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    transfer->body = {&transfer->response.text, r.maxResponseBytes, false};
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);

    switch (r.method) {
        case HttpMethod::Get: curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
            curl->easy_setopt(easy, CURLOPT_POST, 1L);
            // The size goes first because COPYPOSTFIELDS uses it to decide how much to copy;
            // without it the body would end at its first zero byte.
            curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
            curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            break;
        case HttpMethod::Delete:
            // Only the method word is replaced, so a body, when there is one, is still sent
            // through the post fields.
            curl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            if (!r.body.empty()) {
                curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
                curl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
            break;
    }
    for (const auto& [name, value] : r.headers) {
        const std::string line = name + ": " + value;
        transfer->headerList = curl->slist_append(transfer->headerList, line.c_str());
    }
    // Curl keeps the pointer and does not copy the list, so the list is freed only in the
    // destructor, after the easy handle.
    if (transfer->headerList != nullptr) curl->easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    // Adding the handle sends nothing yet; the work starts when Poll calls multi_perform.
    if (curl->multi_add_handle(static_cast<CURLM*>(m_multi), easy) == CURLM_OK) {
        transfer->attached = true;
    } else {
        Finish(*transfer, HttpResult::ConnectionError, 0, "Cannot start the transfer");
    }
    const RequestId id = transfer->id;
    m_transfers.push_back(std::move(transfer));
    return id;
}

// Records the outcome and takes the transfer off curl, but leaves the completion to Poll. The
// first outcome stands: later calls for the same transfer return at once.
void HttpClient::Finish(Transfer& transfer, HttpResult result, long status, std::string error) {
    if (transfer.finished) return;
    transfer.finished = true;
    transfer.response.result = result;
    transfer.response.statusCode = status;
    transfer.response.error = std::move(error);
    if (transfer.attached) {
        LoadCurl()->multi_remove_handle(static_cast<CURLM*>(m_multi), transfer.easy);
        transfer.attached = false;
    }
    if (result != HttpResult::Success) {
        Log::Error(std::string("HttpClient: ") + ToString(transfer.request.method) + " " + transfer.request.url +
                   " failed: " + transfer.response.error);
    }
}

void HttpClient::Poll() {
    // No transfer was ever attached without the library, so none can finish inside curl.
    CURLM* multi = static_cast<CURLM*>(m_multi);
    const Curl* curl = multi != nullptr ? LoadCurl() : nullptr;
    if (curl != nullptr) {
        int running = 0;
        // Does what can be done now on all attached transfers and returns without waiting for the
        // network.
        curl->multi_perform(multi, &running);
    }

    int queued = 0;
    while (CURLMsg* message = curl != nullptr ? curl->multi_info_read(multi, &queued) : nullptr) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer == nullptr) continue;
        // Read before Finish, since removing the handle from the multi handle invalidates the
        // message.
        const CURLcode code = message->data.result;
        long status = 0;
        curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK) {
            // Curl counts any complete answer as success, so error statuses are sorted out here. A
            // 404 becomes ProtocolError with the text "HTTP/1.1 404", and its body stays in the
            // response.
            if (status >= 400) {
                Finish(*transfer, HttpResult::ProtocolError, status, "HTTP/1.1 " + std::to_string(status));
            } else {
                Finish(*transfer, HttpResult::Success, status, {});
            }
        } else {
            // The buffer holds the more specific text but may be empty; the general text for the
            // code is the fallback.
            std::string error = transfer->errorBuffer[0] != '\0' ? transfer->errorBuffer : curl->easy_strerror(code);
            if (transfer->body.overLimit) {
                error = "the answer is larger than the limit of " + std::to_string(transfer->request.maxResponseBytes) + " bytes";
                // Drops the partial body so that the completion does not take it for a whole
                // answer.
                transfer->response.text.clear();
            }
            Finish(*transfer, code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::ConnectionError,
                   status, std::move(error));
        }
    }

    // Checked after curl's messages, so an answer completed in this same poll wins over a deadline
    // that has just passed.
    const double now = Now();
    for (auto& transfer : m_transfers) {
        if (!transfer->finished && now >= transfer->deadline) {
            Finish(*transfer, HttpResult::TimedOut, 0, "Request timeout");
        }
    }

    // Detach the finished transfers before calling out: a completion may send or cancel requests.
    // A completion may also cancel another finished request, which then stays silent.
    auto firstDone = std::stable_partition(m_transfers.begin(), m_transfers.end(),
                                           [](const auto& transfer) { return !transfer->finished; });
    std::vector<std::unique_ptr<Transfer>> done;
    std::move(firstDone, m_transfers.end(), std::back_inserter(done));
    m_transfers.erase(firstDone, m_transfers.end());
    // Lets Cancel reach requests of this batch, which are no longer in m_transfers.
    m_delivering = &done;
    for (auto& transfer : done) {
        // Moved to a local and cleared first, so a completion that cancels its own id gets false,
        // and the callable stays alive while it runs.
        Completion onCompleted = std::move(transfer->onCompleted);
        transfer->onCompleted = nullptr;
        if (onCompleted) onCompleted(transfer->response);
    }
    m_delivering = nullptr;
}

// Sleeps until there is network activity or the time is up, but delivers nothing; Poll must
// follow. Before the first transfer has created the multi handle it returns immediately.
void HttpClient::Wait(int maxMilliseconds) {
    if (m_multi == nullptr) return;
    int events = 0;
    LoadCurl()->multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, maxMilliseconds, &events);
}

// Returns true when the request was still to be reported and now will not be. Besides the pending
// list it searches the batch Poll is delivering, where clearing the completion is enough because
// Poll skips empty ones.
bool HttpClient::Cancel(RequestId id) {
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                           [id](const auto& transfer) { return transfer->id == id; });
    if (it == m_transfers.end()) {
        if (m_delivering == nullptr) return false;
        for (auto& transfer : *m_delivering) {
            if (transfer->id == id && transfer->onCompleted) {
                transfer->onCompleted = nullptr;
                return true;
            }
        }
        return false;
    }
    // Detached before the erase, because erasing destroys the transfer and frees its easy handle.
    if ((*it)->attached) LoadCurl()->multi_remove_handle(static_cast<CURLM*>(m_multi), (*it)->easy);
    m_transfers.erase(it);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& transfer : m_transfers) {
        if (transfer->attached) LoadCurl()->multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    }
    m_transfers.clear();
}

}  // namespace Engine
