#include "startup/GameNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "liveops/localization/LocalizationsManager.h"
#include "sdk/notifications/NotificationCenter.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/liveops/models/ModelsFixture.h"
#include "tests/support/LogCollector.h"

namespace LiveOps::Testing {
namespace {

using Config::NotificationConfig;
using Sdk::Notifications::NotificationCenter;
using Zandu::DateTime;
using Zandu::DateTimeKind;
using Data::Testing::SetLocal;

NotificationConfig Row(int32_t id, const char* type, int32_t time, int32_t dayOfWeek = 0, int32_t delay = 0, const char* title = "notif_title_daily_1") {
    NotificationConfig row;
    row.id = id;
    row.type = type;
    row.time = time;
    row.dayOfWeek = dayOfWeek;
    row.delay = delay;
    row.title = title;
    return row;
}

DateTime Local(int y, int mo, int d, int h, int mi = 0) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local); }

class GameNotificationTest : public Data::Testing::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        Engine::PlayerLoop::Reset();
        NotificationCenter::Default().Reset();
        NotificationCenter::Default().SetSink(nullptr);
        NotificationCenter::Default().SetClock([] { return Data::Testing::g_utcMs; });
        LocalizationsManager::Init("en");
        m_log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        m_log.Stop();
        Engine::PlayerLoop::Reset();
        NotificationCenter::Default().Reset();
        NotificationCenter::Default().SetClock(nullptr);
        ModelsTest::TearDown();
    }

    /// The schedule on a services object, started (the manager's initialisation ends in the first frame).
    GameNotification* Start() {
        Engine::GameObject* go = Engine::GameObject::Create("Services");
        auto* schedule = go->AddComponent<GameNotification>();
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        return schedule;
    }
    /// The platform's schedule as local wall-clock times with titles.
    std::vector<std::pair<std::string, std::string>> Platform() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& s : NotificationCenter::Default().ScheduledNotifications())
            out.emplace_back(DateTime::FromUnixMilliseconds(s.fireUtcMs).ToLocalTime().ToString("ddd dd HH:mm"), s.notification.title);
        return out;
    }

    std::vector<std::string> errors;

private:
    ::Gulmora::Test::LogCollector m_log{errors};
};

// The schedule's dates, as a table: exactly on the hour counts as passed; an inactivity reminder is the
// first such hour after now, `delay` days on; an event on its own weekday goes a week ahead.
TEST_F(GameNotificationTest, DeliveryTimesFollowTheRowsRules) {
    const struct {
        const char* name;
        NotificationConfig row;
        DateTime now;
        DateTime expected;
    } cases[] = {
        {"daily after its hour", Row(1, "daily", 19), Local(2026, 3, 11, 20, 30), Local(2026, 3, 12, 19)},
        {"daily before its hour", Row(1, "daily", 19), Local(2026, 3, 11, 18, 59), Local(2026, 3, 11, 19)},
        {"daily on its hour", Row(1, "daily", 19), Local(2026, 3, 11, 19, 0), Local(2026, 3, 12, 19)},
        {"inactive before its hour", Row(2, "no_active", 12, 0, 3), Local(2026, 3, 9, 10), Local(2026, 3, 12, 12)},
        {"inactive after its hour", Row(2, "no_active", 12, 0, 3), Local(2026, 3, 9, 13), Local(2026, 3, 13, 12)},
        {"event on its weekday", Row(3, "event", 10, 6), Local(2026, 3, 14, 9), Local(2026, 3, 21, 10)},
        {"event later in the week", Row(3, "event", 10, 6), Local(2026, 3, 11, 9), Local(2026, 3, 14, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = GameNotification::DeliveryOf(c.row, c.now);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->ToString("yyyy-MM-dd HH:mm"), c.expected.ToString("yyyy-MM-dd HH:mm"));
    }
}

// One bad row costs itself only: the rows after it are still scheduled, and it is named in the log.
TEST_F(GameNotificationTest, ABadHourSkipsItsRowOnly) {
    m_Config->notifications = {Row(1, "daily", 19), Row(2, "no_active", 24, 0, 1), Row(3, "no_active", 12, 0, 2),
                               Row(4, "event", 10, 9), Row(5, "weekly", 8)};
    SetLocal(2026, 3, 11, 10);
    GameNotification* schedule = Start();
    schedule->SendNotifications("Race");
    auto* manager = Zandu::Service::NotificationsManager::Instance();
    ASSERT_EQ(manager->PendingNotifications().size(), 2u);
    EXPECT_EQ(manager->PendingNotifications()[1]->DeliveryTime.ToLocalTime().ToString("dd HH:mm"), "13 12:00");
    // The table's own check names the rows too; the schedule says which it skipped.
    std::vector<std::string> skipped;
    for (const std::string& e : errors)
        if (e.rfind("GameNotification:", 0) == 0) skipped.push_back(e);
    ASSERT_EQ(skipped.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(skipped[0].find("row 2"), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[0].find("Hour must be between 0 and 23."), std::string::npos) << skipped[0];
    EXPECT_NE(skipped[1].find("row 4"), std::string::npos) << skipped[1];
}

// Titles and bodies are the title key's text with the product name (the event name for events).
TEST_F(GameNotificationTest, TextsComeFromTheTitleKey) {
    m_Config->notifications = {Row(1, "daily", 19), Row(3, "event", 10, 6, 0, "notif_title_for_event_1")};
    GameNotification* schedule = Start();
    schedule->SendNotifications("Race");
    const auto& pending = Zandu::Service::NotificationsManager::Instance()->PendingNotifications();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->Notification->Title(), "Your hole is hungry! Come back to Gulmora and eat up the town.");
    EXPECT_EQ(pending[0]->Notification->Body(), pending[0]->Notification->Title());
    EXPECT_EQ(pending[1]->Notification->Title(), "Race has started! Join now.");
}

// Across pause and resume: the fresh set is what the platform holds in the background; the return cancels
// it and queues a new one; the next pause hands over one set, not two.
TEST_F(GameNotificationTest, EachPauseHandsOverOneFreshSetAndEachReturnCancelsIt) {
    m_Config->notifications = {Row(1, "daily", 19), Row(2, "no_active", 12, 0, 1), Row(3, "no_active", 12, 0, 3)};
    SetLocal(2026, 3, 11, 10);
    Start();
    EXPECT_TRUE(Platform().empty());
    Engine::PlayerLoop::SetPaused(true);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const Rows firstSet = Platform();
    ASSERT_EQ(firstSet.size(), 3u);
    EXPECT_EQ(firstSet[0].first, "Wed 11 19:00");
    EXPECT_EQ(firstSet[1].first, "Thu 12 12:00");
    EXPECT_EQ(firstSet[2].first, "Sat 14 12:00");

    SetLocal(2026, 3, 11, 20);
    Engine::PlayerLoop::SetPaused(false);
    EXPECT_TRUE(Platform().empty());
    EXPECT_EQ(Zandu::Service::NotificationsManager::Instance()->PendingNotifications().size(), 3u);
    Engine::PlayerLoop::SetPaused(true);
    const Rows second = Platform();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].first, "Thu 12 19:00");
    EXPECT_EQ(second[1].first, "Fri 13 12:00");
}

TEST_F(GameNotificationTest, APauseBeforeTheManagerIsReadyQueuesNothing) {
    m_Config->notifications = {Row(1, "daily", 19)};
    Engine::GameObject* go = Engine::GameObject::Create("Services");
    auto* schedule = go->AddComponent<GameNotification>();
    // Start has not run yet: the manager is not initialised.
    Engine::PlayerLoop::SetPaused(true);
    EXPECT_FALSE(schedule->m_initialized);
    EXPECT_TRUE(Platform().empty());
}

} // namespace
} // namespace LiveOps::Testing
