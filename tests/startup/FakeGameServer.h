#pragma once

// The maker's game server on 127.0.0.1 for the client's tests: every endpoint, with switches for slow
// answers, errors, unreadable and oversized bodies.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "tests/engine/net/TestHttpsServer.h"

namespace LiveOps::Testing {

/// How the profile endpoint answers.
enum class ProfileAnswer { Profile, NotFound, ServerError, BadJson, Truncated, Oversized, Stall };

/// One request as the server saw it.
struct SeenRequest {
    std::string method;      ///< "GET", "POST", "DELETE"
    std::string path;        ///< the decoded path
    std::string param;       ///< the decoded device id or country
    std::string contentType; ///< the Content-Type header, empty when none
    std::string body;        ///< the body
};

class FakeGameServer {
public:
    FakeGameServer() {
        auto& s = *https.server;
        const std::string data = "/data/com\\.qz\\.gulpex";
        s.Post(data + "/update", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req, "");
            if (failUploads) res.status = 500;
            else res.set_content(R"({"status":"ok"})", "application/json");
        });
        s.Get(data + "/user-profile/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req, req.matches[1]);
            switch (answer.load()) {
            case ProfileAnswer::Profile: res.set_content(Profile(), "application/json"); break;
            case ProfileAnswer::NotFound: res.status = 404; break;
            case ProfileAnswer::ServerError: res.status = 500; break;
            case ProfileAnswer::BadJson: res.set_content(R"({"DeviceId":"x","level":"twelve"})", "application/json"); break;
            case ProfileAnswer::Truncated: res.set_content(Profile().substr(0, Profile().size() / 2), "application/json"); break;
            case ProfileAnswer::Oversized: res.set_content(std::string(1024 * 1024 + 1, ' ') + "{}", "application/json"); break;
            case ProfileAnswer::Stall: https.Stall(); break;
            }
        });
        s.Delete(data + "/user-profile/(.+)", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req, req.matches[1]);
            res.set_content("deleted", "text/plain");
        });
        s.Get("/leaderboard/com\\.qz\\.gulpex/leaderboards", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req, req.get_param_value("country"));
            res.set_content(R"({"leaderboards":[]})", "application/json");
        });
        s.Post(data + "/win-level", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req, "");
            res.set_content("scored", "text/plain");
        });
        https.Start();
    }

    /// The requests seen so far, in order.
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    /// The number of requests seen.
    std::size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_seen.size();
    }
    /// The profile the server hands out.
    std::string Profile() {
        std::lock_guard lock(m_mutex);
        return m_profile;
    }
    /// Sets the profile the server hands out.
    void SetProfile(std::string json) {
        std::lock_guard lock(m_mutex);
        m_profile = std::move(json);
    }

    TestNet::TestHttpsServer https;
    std::atomic<ProfileAnswer> answer{ProfileAnswer::Profile};
    std::atomic<bool> failUploads{false};
    std::atomic<bool> stallAll{false}; ///< every endpoint holds its answer until the server stops

private:
    void Record(const httplib::Request& req, std::string param) {
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back({req.method, req.path, std::move(param), req.get_header_value("Content-Type"), req.body});
        }
        if (stallAll) https.Stall();
    }
    std::mutex m_mutex;
    std::vector<SeenRequest> m_seen;
    std::string m_profile = "{}";
};

} // namespace LiveOps::Testing
