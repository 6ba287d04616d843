/*
 * Checks how notifications are scheduled, delivered and stored, with a clock the tests set by hand
 * and a sink that only records. Nothing is shown until Poll is called after the clock has moved
 * past a due time. The schedule and the delivered lines are files in a temporary folder made for
 * each test, so initialising the center again on the same folder stands for a restart of the app.
 * The desktop sink is tested apart from this, without the fixture.
 */
#include "sdk/notifications/NotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Application.h"
#include "tests/support/LogCollector.h"
#include "tests/support/TempPath.h"

namespace Sdk::Notifications {
namespace {

// Keeps the title and fire time of each delivery in the order they came, in place of showing
// anything.
class Recorder : public IDeliverySink {
public:
    void Deliver(const Notification& n, int64_t fire) override { shown.emplace_back(n.title, fire); }
    std::vector<std::pair<std::string, int64_t>> shown;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = ::Gulmora::Test::UniqueTempPath("notification-center");
        std::filesystem::create_directories(folder);
        // Must come before NewRun, because Initialize reads the stored schedule from this path.
        Engine::Application::SetPersistentDataPath(folder.string());
        NewRun();
        log.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        log.Stop();
        center.Reset();
        std::filesystem::remove_all(folder);
    }
    /// A new run of the app: memory forgotten, the stored schedule read again.
    void NewRun() {
        center.Reset();
        // The clock reads the member at each call, so a test moves time just by changing now.
        // Clock and sink are set again after every Reset and before Initialize.
        center.SetClock([this] { return now; });
        center.SetSink(recorder);
        InitializationArgs args;
        args.channel = {"notifications", "Notifications", "Game notifications"};
        center.Initialize(args);
    }
    static Notification Titled(std::string title) {
        Notification n;
        n.title = std::move(title);
        return n;
    }
    std::string Recorded() const {
        // If nothing was delivered and the file does not exist, the stream fails to open and the
        // result is an empty string.
        std::ifstream in(folder / "notifications.jsonl");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    NotificationCenter center;
    // Shared with the center and kept by the fixture, so its list survives NewRun and covers
    // deliveries of all runs in a test.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // Milliseconds, as the offsets show: 86'400'000 is one day.
    int64_t now = 1'000'000;
    std::filesystem::path folder;
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector log{errors};
};

// Due notifications leave the schedule earliest first, are recorded as JSON lines on their channel, shown
// through the sink and raised; the others wait.
TEST_F(NotificationCenterTest, DeliversWhatIsDueEarliestFirst) {
    std::vector<std::string> received;
    center.NotificationReceived.Add([&](const Notification& n) { received.push_back(n.title); });
    center.Schedule(Titled("later"), now + 2000);
    center.Schedule(Titled("first"), now + 1000);
    center.Schedule(Titled("tomorrow"), now + 86'400'000);
    center.Poll();
    EXPECT_TRUE(received.empty());
    // Past the due times at 1000 and 2000 but far short of a day, so one Poll has two to deliver.
    // They were scheduled in the opposite order, which makes the sorting visible.
    now += 2500;
    center.Poll();
    EXPECT_EQ(received, (std::vector<std::string>{"first", "later"}));
    ASSERT_EQ(recorder->shown.size(), 2u);
    // The sink gets the time the notification was scheduled for, 1'000'000 + 1000, and not the
    // time of the poll, 1'002'500.
    EXPECT_EQ(recorder->shown[0].second, 1'001'000);
    ASSERT_EQ(center.ScheduledNotifications().size(), 1u);
    const std::string lines = Recorded();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
    EXPECT_NE(lines.find("\"title\":\"first\""), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"channel\":\"notifications\""), std::string::npos) << lines;
}

TEST_F(NotificationCenterTest, NewIdsArePositiveAndNeverShareAScheduledOne) {
    Notification own = Titled("own");
    // An id chosen by the caller is kept; the ids handed out afterwards have to step around it.
    own.id = 1;
    EXPECT_EQ(center.Schedule(own, now + 10), 1);
    const int32_t a = center.Schedule(Titled("a"), now + 10);
    const int32_t b = center.Schedule(Titled("b"), now + 10);
    EXPECT_GT(a, 1);
    EXPECT_NE(a, b);
    // Scheduling an id again replaces it.
    own.title = "own again";
    center.Schedule(own, now + 20);
    // Own, a and b: scheduling id 1 again added no fourth entry.
    EXPECT_EQ(center.ScheduledNotifications().size(), 3u);
    center.CancelScheduled(a);
    EXPECT_EQ(center.ScheduledNotifications().size(), 2u);
}

// The schedule outlives the run: what fell due while the game was closed is shown at the next start.
TEST_F(NotificationCenterTest, TheScheduleIsKeptAcrossRuns) {
    center.Schedule(Titled("while closed"), now + 60'000);
    center.Schedule(Titled("next week"), now + 7 * 86'400'000LL);
    // One hour later, the notification due after a minute is overdue and the one for next week
    // still waits.
    now += 3'600'000;
    NewRun();
    center.Poll();
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(recorder->shown[0].first, "while closed");
    EXPECT_EQ(center.ScheduledNotifications().size(), 1u);
    const int32_t fresh = center.Schedule(Titled("new"), now + 10);
    // The last entry is the one restored from the file, due far later than the new one. Handing
    // out ids must take stored entries into account, or the new one would replace it.
    EXPECT_NE(fresh, center.ScheduledNotifications().back().notification.id);
}

TEST_F(NotificationCenterTest, ADamagedStoredScheduleIsDroppedWithAnError) {
    // The list is never closed and its entries have wrong values. The temporary stream closes at
    // the end of this statement, so the text is on disk before the new run reads it.
    std::ofstream(folder / "notification_schedule.json") << "[{\"id\":-3,\"title\":1}, 7";
    NewRun();
    EXPECT_TRUE(center.ScheduledNotifications().empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("damaged"), std::string::npos) << errors.front();
}

TEST(DesktopSinkTest, WithoutADesktopSessionNothingIsStarted) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may not stay valid once the variable is removed.
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    DesktopSink sink;
    EXPECT_TRUE(sink.program().empty());
    // With no program found, the call has to return without doing anything.
    sink.Deliver(Notification{}, 0);
    // The environment belongs to the whole process, so the value is put back for later tests, and
    // only if there was one: unset and empty are different states.
    if (bus) setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

} // namespace
} // namespace Sdk::Notifications
