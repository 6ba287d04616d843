#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "tests/support/LogCollector.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/runtime/Configuration.h"
#include "startup/DBManager.h"
#include "startup/GameServer.h"
#include "tests/liveops/models/ModelsFixture.h"
#include "tests/startup/FakeGameServer.h"

namespace LiveOps::Testing {

/// The save models over a real store, the game server on 127.0.0.1 configured as the client's base
/// address, an HTTP client on a hand-set clock, and the engine log's error lines.
class StartupTest : public Data::Testing::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        Engine::PlayerLoop::Reset();
        m_shipped = Zandu::Configuration::Instance();
        Zandu::Configuration configuration = m_shipped;
        configuration.keyValues["GameServerUrl"] = server.https.Base() + "/";
        Zandu::Configuration::SetInstance(configuration);
        client.SetClock([this] { return clock; });
        GameServer::SetHttpClient(&client);
        GameServer::SetCaFile(server.https.CaFile());
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        Engine::PlayerLoop::Reset();
        GameServer::SetHttpClient(nullptr);
        GameServer::SetCaFile("");
        Zandu::Configuration::SetInstance(m_shipped);
        server.https.Stop();
        ModelsTest::TearDown();
    }

    /// Polls the client (waiting on its sockets) until `task` has ended.
    template <class T>
    T Await(Engine::Task<T> task) {
        for (int i = 0; i < 1000 && !task.IsDone(); ++i) {
            client.Wait(10);
            client.Poll();
        }
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    /// Whether some error line contains `part`.
    bool Logged(const std::string& part) const {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    /// Error lines that start with `prefix` (the HTTP client logs its own line besides).
    int CountLogged(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : errors) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    FakeGameServer server;
    Engine::HttpClient client;
    double clock = 100.0;
    std::vector<std::string> errors;

private:
    Zandu::Configuration m_shipped;
    ::Gulmora::Test::LogCollector m_log{errors};
};

} // namespace LiveOps::Testing
