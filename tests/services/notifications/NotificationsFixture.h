#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Application.h"
#include "framework/runtime/DateTime.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace Zandu::Service::Testing {

/// Keeps what the notification service shows instead of putting it on the desktop.
class RecordingSink : public Sdk::Notifications::IDeliverySink {
public:
    void Deliver(const Sdk::Notifications::Notification& n, int64_t fireUtcMs) override { shown.push_back({n, fireUtcMs}); }
    std::vector<Sdk::Notifications::NotificationCenter::Scheduled> shown;
};

/// A data folder of its own, the notification service on a hand-stepped UTC clock with a recording sink, the
/// manager's clock on the same hand, and the engine's error lines.
class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        folder = ::Gulmora::Test::UniqueTempPath("notifications");
        std::filesystem::create_directories(folder);
        Engine::Application::SetPersistentDataPath(folder.string());
        Engine::PlayerLoop::Reset();
        center().Reset();
        center().SetClock([this] { return nowMs; });
        center().SetSink(sink);
        Zandu::DateTime::SetDeviceClockForTests(&DeviceClock);
        s_now = &nowMs;
        log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        log.Stop();
        Engine::PlayerLoop::Reset();
        center().Reset();
        center().SetClock(nullptr);
        center().SetSink(nullptr);
        Zandu::DateTime::SetDeviceClockForTests(nullptr);
        s_now = nullptr;
        std::filesystem::remove_all(folder);
    }

    static Sdk::Notifications::NotificationCenter& center() { return Sdk::Notifications::NotificationCenter::Default(); }

    /// A manager on a new object, initialised (its routine runs to its end at once).
    NotificationsManager* NewManager(OperatingMode mode = OperatingMode::QueueClearAndReschedule) {
        Engine::GameObject* go = Engine::GameObject::Create("NotificationsManager");
        auto* manager = go->AddComponent<NotificationsManager>();
        manager->SetMode(mode);
        manager->SetClock([this] { return Utc(); });
        go->AddComponent<Host>()->StartCoroutine(manager->IEInit());
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        EXPECT_TRUE(manager->Initialized());
        return manager;
    }

    /// The hand clock as a UTC date-time.
    Zandu::DateTime Utc() const { return Zandu::DateTime::FromUnixMilliseconds(nowMs); }
    /// The hand clock moved by `seconds`, as UTC.
    Zandu::DateTime In(double seconds) const { return Utc().AddSeconds(seconds); }
    std::filesystem::path BinPath() const { return folder / NotificationsManager::DEFAULT_FILENAME; }

    bool Logged(const std::string& part) const {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    /// A script that only hosts routines.
    class Host : public Engine::Cloneable<Host, Engine::MonoBehaviour> {};

    std::filesystem::path folder;
    /// 2026-03-11 12:00:00 UTC, a Wednesday.
    int64_t nowMs = Zandu::DateTime(2026, 3, 11, 12, 0, 0, 0, Zandu::DateTimeKind::Utc).WallMilliseconds();
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector log{errors};

private:
    static inline int64_t* s_now = nullptr;
    static int64_t DeviceClock() { return s_now ? *s_now : 0; }
};

} // namespace Zandu::Service::Testing
