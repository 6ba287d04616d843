#include "services/notifications/NotificationsManager.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

#include "services/notifications/DefaultSerializer.h"
#include "tests/services/notifications/NotificationsFixture.h"

namespace Zandu::Service::Testing {
namespace {

using Sdk::Notifications::NotificationCenter;

class NotificationsManagerTest : public NotificationsTest {
protected:
    /// The platform's schedule as (title, badge) in due order.
    std::vector<std::pair<std::string, int32_t>> Scheduled() const {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& s : center().ScheduledNotifications()) out.emplace_back(s.notification.title, s.notification.badgeNumber);
        return out;
    }
    std::vector<std::uint8_t> SavedBytes() const {
        std::ifstream in(BinPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(NotificationsManagerTest, OperationsBeforeInitialisationFail) {
    auto* manager = Engine::GameObject::Create("m")->AddComponent<NotificationsManager>();
    try {
        manager->SendNotification("t", "b", In(60));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
    EXPECT_THROW(manager->CancelAllNotifications(), std::logic_error);
    // Focus changes before the initialisation do nothing.
    manager->EnterBackground();
    EXPECT_FALSE(std::filesystem::exists(BinPath()));
}

TEST_F(NotificationsManagerTest, InitialisationSetsTheChannelAndRunsOnce) {
    NotificationsManager* manager = NewManager();
    EXPECT_EQ(center().channel().id, "notifications");
    EXPECT_EQ(center().channel().name, "Notifications");
    EXPECT_EQ(center().channel().description, "Game notifications");
    manager->SendNotification("kept", "b", In(3600));
    // A second run ends at once: the foregrounding steps (which empty the list) do not run again.
    auto* host = manager->gameObject()->GetComponent<Host>();
    host->StartCoroutine(manager->IEInit());
    EXPECT_EQ(manager->PendingNotifications().size(), 1u);
}

// In Queue mode nothing reaches the platform while the app is in the foreground; at the hand-over the
// badges follow delivery order and what is due within 2 s is dropped.
TEST_F(NotificationsManagerTest, QueueHandsOverAtBackgroundWithBadgesInDeliveryOrder) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("10:00", "b", In(22 * 3600));
    manager->SendNotification("08:00", "b", In(20 * 3600));
    manager->SendNotification("soon", "b", In(1.5));
    manager->SendNotification("09:00", "b", In(21 * 3600));
    EXPECT_TRUE(center().ScheduledNotifications().empty());
    manager->EnterBackground();
    using Row = std::pair<std::string, int32_t>;
    EXPECT_EQ(Scheduled(), (std::vector<Row>{{"08:00", 1}, {"09:00", 2}, {"10:00", 3}}));
    for (const auto& e : manager->PendingNotifications()) {
        EXPECT_TRUE(e->Scheduled());
        EXPECT_EQ(e->Notification->BadgeNumber(), 0); // the kept copies carry no number
    }
    // The game's notifications are not rescheduled: the file lists none, and the return cancels them all.
    EXPECT_EQ(SavedBytes(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    manager->EnterForeground();
    EXPECT_TRUE(center().ScheduledNotifications().empty());
    EXPECT_TRUE(manager->PendingNotifications().empty());
}

TEST_F(NotificationsManagerTest, ABadgeAlreadySetKeepsEveryNumberAsItIs) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("late", "b", In(7200));
    manager->SendNotification("early", "b", In(3600), 5);
    manager->EnterBackground();
    using Row = std::pair<std::string, int32_t>;
    EXPECT_EQ(Scheduled(), (std::vector<Row>{{"early", 5}, {"late", 0}}));
}

// Marked for rescheduling: saved at the hand-over, cancelled at the return and queued again, marked.
TEST_F(NotificationsManagerTest, RescheduledNotificationsComeBackAfterTheReturn) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("again", "b", In(7200), std::nullopt, true, "payload");
    manager->SendNotification("once", "b", In(3600));
    manager->EnterBackground();
    ASSERT_EQ(center().ScheduledNotifications().size(), 2u);
    manager->EnterForeground();
    EXPECT_TRUE(center().ScheduledNotifications().empty());
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    const auto& back = manager->PendingNotifications().front();
    EXPECT_EQ(back->Notification->Title(), "again");
    EXPECT_EQ(back->Notification->Data(), "payload");
    EXPECT_TRUE(back->Reschedule);
    EXPECT_FALSE(back->Scheduled());
    EXPECT_EQ(back->DeliveryTime, In(7200));
}

// Without clearing, the return keeps following what the platform still holds (only the future ones).
TEST_F(NotificationsManagerTest, WithoutClearingTheReturnFollowsTheScheduledOnes) {
    NotificationsManager* manager = NewManager(OperatingMode::Queue);
    manager->SendNotification("past by then", "b", In(60));
    manager->SendNotification("future", "b", In(7200));
    manager->EnterBackground();
    nowMs += 120 * 1000;
    manager->EnterForeground();
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    EXPECT_EQ(manager->PendingNotifications().front()->Notification->Title(), "future");
    EXPECT_EQ(center().ScheduledNotifications().size(), 2u); // nothing cancelled
}

TEST_F(NotificationsManagerTest, WithoutQueueEveryNotificationIsScheduledAtOnce) {
    NotificationsManager* manager = NewManager(OperatingMode::NoQueue);
    auto entry = manager->SendNotification("now", "b", In(3600));
    EXPECT_TRUE(entry->Scheduled());
    EXPECT_EQ(center().ScheduledNotifications().size(), 1u);
}

TEST_F(NotificationsManagerTest, APassedTimeInTheForegroundExpiresOnTheNextFrame) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("short", "b", In(30));
    manager->SendNotification("long", "b", In(3600));
    std::vector<std::string> expired;
    manager->LocalNotificationExpired.Add([&](std::shared_ptr<PendingNotification> e) { expired.push_back(e->Notification->Title()); });
    nowMs += 31 * 1000;
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(expired, std::vector<std::string>{"short"});
    EXPECT_EQ(manager->PendingNotifications().size(), 1u);
}

// Ids are positive and distinct even for notifications made in the same clock tick.
TEST_F(NotificationsManagerTest, IdsMadeInOneTickAreDistinctAndPositive) {
    NotificationsManager* manager = NewManager();
    std::set<int32_t> ids;
    for (int i = 0; i < 20; ++i) {
        auto entry = manager->SendNotification("n" + std::to_string(i), "b", In(3600 + i));
        ASSERT_TRUE(entry->Notification->Id().has_value());
        EXPECT_GT(*entry->Notification->Id(), 0);
        ids.insert(*entry->Notification->Id());
    }
    EXPECT_EQ(ids.size(), 20u);
    manager->CancelNotification(*ids.begin());
    EXPECT_EQ(manager->PendingNotifications().size(), 19u);
}

TEST_F(NotificationsManagerTest, CancellingASharedIdDropsTheFirstEntryOnly) {
    NotificationsManager* manager = NewManager();
    for (const char* title : {"first", "second"}) {
        auto n = manager->CreateNotification();
        n->SetId(42);
        n->SetTitle(title);
        manager->ScheduleNotification(n, In(3600));
    }
    manager->CancelNotification(42);
    ASSERT_EQ(manager->PendingNotifications().size(), 1u);
    EXPECT_EQ(manager->PendingNotifications().front()->Notification->Title(), "second");
}

// The owners' rebuild runs before the hand-over, so what it queues is scheduled; pause and focus loss
// together are one step (nothing handed over twice), and so are resume and focus gain.
TEST_F(NotificationsManagerTest, TheRebuildBeforeBackgroundIsWhatGetsScheduled) {
    NotificationsManager* manager = NewManager();
    int rebuilds = 0, returns = 0;
    manager->BeforeBackground.Add([&] {
        ++rebuilds;
        manager->SendNotification("fresh " + std::to_string(rebuilds), "b", In(3600));
    });
    manager->AfterForeground.Add([&] { ++returns; });
    Engine::PlayerLoop::SetFocus(false);
    Engine::PlayerLoop::SetPaused(true);
    EXPECT_EQ(rebuilds, 1);
    ASSERT_EQ(center().ScheduledNotifications().size(), 1u);
    EXPECT_EQ(center().ScheduledNotifications().front().notification.title, "fresh 1");
    Engine::PlayerLoop::SetPaused(false);
    Engine::PlayerLoop::SetFocus(true);
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(center().ScheduledNotifications().empty());
    Engine::PlayerLoop::Quit();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(center().ScheduledNotifications().front().notification.title, "fresh 2");
}

TEST_F(NotificationsManagerTest, ANotificationReceivedInTheForegroundIsDelivered) {
    NotificationsManager* manager = NewManager(OperatingMode::NoQueue);
    manager->SendNotification("due", "b", In(5));
    std::vector<std::string> delivered;
    manager->LocalNotificationDelivered.Add([&](std::shared_ptr<PendingNotification> e) { delivered.push_back(e->Notification->Title()); });
    nowMs += 6000;
    center().Poll();
    EXPECT_EQ(delivered, std::vector<std::string>{"due"});
    EXPECT_TRUE(manager->PendingNotifications().empty());
    ASSERT_EQ(sink->shown.size(), 1u);
    EXPECT_EQ(sink->shown.front().notification.channel, "notifications");
}

// The game quits with a notification handed over; it falls due while the game is closed. The next start
// shows it (as a phone did meanwhile) before its return cancels what the last run scheduled, and keeps no copy.
TEST_F(NotificationsManagerTest, ANotificationDueWhileClosedIsDeliveredAtTheNextStart) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("while closed", "b", In(600));
    manager->SendNotification("tomorrow", "b", In(86400));
    manager->EnterBackground(); // the quit's hand-over
    ASSERT_EQ(center().ScheduledNotifications().size(), 2u);
    Engine::PlayerLoop::Reset();
    center().Reset();
    center().SetClock([this] { return nowMs; });
    center().SetSink(sink);
    nowMs += 3600 * 1000;
    NewManager();
    ASSERT_EQ(sink->shown.size(), 1u);
    EXPECT_EQ(sink->shown.front().notification.title, "while closed");
    EXPECT_TRUE(center().ScheduledNotifications().empty()) << "the start cancels the rest, as before";
}

// A hand-over cancels and schedules several notifications, and a return cancels them again: each reaches
// the stored schedule in a single replace.
TEST_F(NotificationsManagerTest, AHandOverAndAReturnEachWriteTheStoredScheduleOnce) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("one", "b", In(3600));
    manager->SendNotification("two", "b", In(7200), std::nullopt, true);
    manager->SendNotification("three", "b", In(10800));
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The creations between the renames keep the kernel from folding equal rename events into one.
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    auto replaces = [&] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && std::string(event->name) == "notification_schedule.json")
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        return count;
    };
    manager->EnterBackground();
    ASSERT_EQ(center().ScheduledNotifications().size(), 3u);
    EXPECT_EQ(replaces(), 1) << "the hand-over";
    manager->EnterForeground();
    EXPECT_TRUE(center().ScheduledNotifications().empty());
    EXPECT_EQ(replaces(), 1) << "the return";
    close(watch);
}

// A damaged file at the return is refused and deleted; the return goes on with nothing loaded.
TEST_F(NotificationsManagerTest, ADamagedFileAtTheReturnIsDeletedAndTheReturnGoesOn) {
    NotificationsManager* manager = NewManager();
    manager->SendNotification("x", "b", In(3600));
    manager->EnterBackground();
    std::ofstream(BinPath(), std::ios::binary | std::ios::trunc) << std::string("\x01\x00\x00\x00\x05", 5);
    manager->EnterForeground();
    EXPECT_TRUE(Logged("is damaged"));
    EXPECT_FALSE(std::filesystem::exists(BinPath()));
    EXPECT_TRUE(manager->PendingNotifications().empty());
    EXPECT_TRUE(center().ScheduledNotifications().empty());
}

} // namespace
} // namespace Zandu::Service::Testing
