/*
 * Fixes the binary format of the saved notification schedule byte by byte and checks what reading
 * does with good, old, absent and damaged files. Tests either serialize entries and compare the
 * raw file, or write handmade bytes and deserialize them. A read has three outcomes that must stay
 * apart: a list, which may be empty; no list and no error when the file is absent; and no list, a
 * logged error and a deleted file when the content is broken. Because files from earlier runs must
 * stay readable, a change to the expected bytes is a change of format and needs a new version
 * number.
 */
#include "services/notifications/DefaultSerializer.h"

#include <fstream>
#include <iterator>

#include "services/notifications/NotificationsPlatform.h"
#include "tests/services/notifications/NotificationsFixture.h"

namespace Zandu::Service::Testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DefaultSerializerTest : public NotificationsTest {
protected:
    // The base fixture is set up before the platform is built and torn down after it is released,
    // so the platform lives wholly inside the fixture's own state.
    void SetUp() override {
        NotificationsTest::SetUp();
        platform = std::make_unique<NotificationsPlatform>(Sdk::Notifications::DefaultArgs());
    }
    void TearDown() override {
        platform.reset();
        NotificationsTest::TearDown();
    }

    std::shared_ptr<PendingNotification> Entry(std::optional<int32_t> id, std::string title, const Zandu::DateTime& when,
                                                std::string body = {}, std::string data = {}, int32_t badge = 0) {
        auto n = std::make_shared<GameNotification>();
        n->SetId(id);
        n->SetTitle(std::move(title));
        n->SetBody(std::move(body));
        n->SetData(std::move(data));
        n->SetBadgeNumber(badge);
        return std::make_shared<PendingNotification>(n, when, true);
    }
    // Replaces the whole file, so no bytes of a longer earlier one remain at the end.
    void Write(const Bytes& bytes) {
        std::ofstream out(BinPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // An absent file reads as no bytes, which differs from an empty schedule, whose file has
    // eight.
    Bytes Read() const {
        std::ifstream in(BinPath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Append(Bytes& to, std::initializer_list<int> bytes) {
        for (int b : bytes) to.push_back(static_cast<std::uint8_t>(b));
    }
    // Writes the lowest byte first whatever the machine's own byte order: 0x0102 becomes 02 01 and
    // six zeros. The cast to unsigned makes the shift bring in zeros for a negative value as well.
    static void AppendTicks(Bytes& to, int64_t ticks) {
        for (int i = 0; i < 8; ++i) to.push_back(static_cast<std::uint8_t>(static_cast<uint64_t>(ticks) >> (8 * i)));
    }

    std::unique_ptr<NotificationsPlatform> platform;
};

/// Ticks of 100 ns since 0001-01-01 of a UTC date-time.
int64_t TicksOf(const Zandu::DateTime& utc) { return utc.WallMilliseconds() * 10000 + 621355968000000000LL; }

TEST_F(DefaultSerializerTest, WritesTheDocumentedBytesAndReadsThemBack) {
    DefaultSerializer serializer(BinPath().string());
    serializer.Serialize({});
    // Four bytes of version 1, then four bytes of count 0, both lowest byte first.
    EXPECT_EQ(Read(), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    auto empty = serializer.Deserialize(*platform);
    // An empty schedule comes back as a list with no entries, not as the absent value that stands
    // for no file.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    const Zandu::DateTime when(2026, 3, 12, 19, 0, 0, 0, Zandu::DateTimeKind::Utc);
    serializer.Serialize({Entry(7, "A", when)});
    // In order: version 1, count 1, has-id flag 1, id 7 in four bytes, title length 1 and the
    // letter A, body length 0, data length 0 and the badge in four bytes. That makes 21 bytes, and
    // the eight of the delivery time bring the file to 29.
    Bytes expected = {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 0, 0, 0, 1, 0x41, 0, 0, 0, 0, 0, 0};
    AppendTicks(expected, TicksOf(when));
    EXPECT_EQ(Read(), expected);

    auto back = serializer.Deserialize(*platform);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 1u);
    const PendingNotification& entry = *back->front();
    EXPECT_EQ(entry.Notification->Id(), 7);
    EXPECT_EQ(entry.Notification->Title(), "A");
    EXPECT_EQ(entry.Notification->Body(), "");
    EXPECT_EQ(entry.Notification->Data(), "");
    EXPECT_EQ(entry.Notification->BadgeNumber(), 0);
    EXPECT_EQ(entry.DeliveryTime, when);
    // The entry was written from a notification that had not been scheduled, and reading only
    // restores data: it schedules nothing.
    EXPECT_FALSE(entry.Scheduled());
    EXPECT_FALSE(entry.Reschedule);
    EXPECT_TRUE(errors.empty());
}

// A text of 200 bytes needs two length bytes; a missing id writes only its flag; the order stays.
TEST_F(DefaultSerializerTest, RoundTripKeepsEveryFieldAndTheOrder) {
    DefaultSerializer serializer(BinPath().string());
    const Zandu::DateTime t1(2026, 4, 1, 8, 30, 0, 0, Zandu::DateTimeKind::Utc);
    const Zandu::DateTime t2(2026, 4, 2, 9, 0, 0, 0, Zandu::DateTimeKind::Utc);
    const std::string longBody(200, 'x');
    // The length 200 is stored seven bits at a time, low part first: 200 = 128 + 72 gives 0xC8
    // 0x01. The later time t2 stands first so that sorting by time would be noticed, and the
    // negative id and non-ASCII texts check sign and encoding.
    serializer.Serialize({Entry(std::nullopt, "Zweite Chance", t2, longBody, "{\"k\":1}", 3), Entry(-5, "日本語", t1, "ü")});
    auto back = serializer.Deserialize(*platform);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    EXPECT_FALSE((*back)[0]->Notification->Id().has_value());
    EXPECT_EQ((*back)[0]->Notification->Body(), longBody);
    EXPECT_EQ((*back)[0]->Notification->Data(), "{\"k\":1}");
    EXPECT_EQ((*back)[0]->Notification->BadgeNumber(), 3);
    EXPECT_EQ((*back)[0]->DeliveryTime, t2);
    EXPECT_EQ((*back)[1]->Notification->Id(), -5);
    EXPECT_EQ((*back)[1]->Notification->Title(), "日本語");
    EXPECT_EQ((*back)[1]->DeliveryTime, t1);
}

// Delivery times are kept as instants: a move to another zone, or across a daylight-saving change, does not
// shift them, and a local time handed in is stored as the same instant in UTC.
TEST_F(DefaultSerializerTest, DeliveryTimesSurviveATimeZoneChange) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    DefaultSerializer serializer(BinPath().string());
    const Zandu::DateTime local(2026, 3, 28, 20, 0, 0, 0, Zandu::DateTimeKind::Local); // CET, the eve of summer time
    serializer.Serialize({Entry(1, "A", local)});
    // The zone changes between writing and reading, and tzset makes the C library take up the new
    // value.
    setenv("TZ", "America/New_York", 1);
    tzset();
    auto back = serializer.Deserialize(*platform);
    ASSERT_TRUE(back.has_value() && back->size() == 1u);
    EXPECT_EQ((*back)[0]->DeliveryTime, Zandu::DateTime(2026, 3, 28, 19, 0, 0, 0, Zandu::DateTimeKind::Utc));
    // 20:00 in Berlin is 19:00 UTC in winter time. New York has been on summer time since earlier
    // in March, four hours behind UTC, so the same instant reads 15:00 there.
    EXPECT_EQ((*back)[0]->DeliveryTime.ToLocalTime().Hour(), 15);
}

TEST_F(DefaultSerializerTest, NoFileGivesNoneAndLogsNothing) {
    DefaultSerializer serializer(BinPath().string());
    EXPECT_FALSE(serializer.Deserialize(*platform).has_value());
    // A first start has no file yet, so this must not look like the damaged files below, which do
    // log.
    EXPECT_TRUE(errors.empty());
}

TEST_F(DefaultSerializerTest, VersionZeroFilesHaveNoDataText) {
    // Version 0, count 1, no id, title "T", body "B", then the badge 2 directly. A reader that
    // expected a data length here would take the badge's first byte for it and misread the rest.
    Bytes file = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 'T', 1, 'B', 2, 0, 0, 0};
    AppendTicks(file, TicksOf(Zandu::DateTime(2026, 5, 1, 0, 0, 0, 0, Zandu::DateTimeKind::Utc)));
    Write(file);
    auto back = DefaultSerializer(BinPath().string()).Deserialize(*platform);
    ASSERT_TRUE(back.has_value() && back->size() == 1u);
    EXPECT_EQ((*back)[0]->Notification->Title(), "T");
    EXPECT_EQ((*back)[0]->Notification->Body(), "B");
    EXPECT_EQ((*back)[0]->Notification->BadgeNumber(), 2);
}

// Every broken file is refused whole (never a partial list), with a logged error, and deleted.
TEST_F(DefaultSerializerTest, BrokenFilesAreRefusedLoggedAndDeleted) {
    // Offsets used by the cases: version at 0, count at 4, has-id flag at 8, id at 9, title length
    // at 13, title at 14, body and data lengths at 15 and 16, badge at 17, time from 21 to 28.
    Bytes good = {1, 0, 0, 0, 1, 0, 0, 0, 1, 7, 0, 0, 0, 1, 'A', 0, 0, 0, 0, 0, 0};
    AppendTicks(good, TicksOf(Zandu::DateTime(2026, 5, 1, 0, 0, 0, 0, Zandu::DateTimeKind::Utc)));
    // Overwrites bytes in a copy and never lengthens it, so each case differs from a good file in
    // one place only. The offset plus the number of bytes must stay within the 29 there are.
    auto with = [&](std::size_t at, std::initializer_list<int> bytes) {
        Bytes b = good;
        std::size_t i = at;
        for (int v : bytes) b[i++] = static_cast<std::uint8_t>(v);
        return b;
    };
    Bytes trailing = good;
    Append(trailing, {0});
    Bytes hugeText = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    Append(hugeText, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}); // a 4 GiB title
    // The padding leaves room for a smallest entry, which takes 16 bytes, so the refusal comes
    // from the text length and not from the entry count.
    for (int i = 0; i < 16; ++i) hugeText.push_back(0);
    Bytes longVarint = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    // Five bytes in a row have the top bit set, meaning that more follows, so the length would
    // need a sixth.
    Append(longVarint, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01});
    for (int i = 0; i < 16; ++i) longVarint.push_back(0);
    // One byte above the limit, the smallest size that must be refused.
    Bytes oversized(DefaultSerializer::kMaxFileBytes + 1, 0);

    // Some cases in numbers: cutting 3 bytes leaves 5 of the 8 time bytes; the count bytes 00 00
    // 00 10 mean 268435456 entries; 0xC3 opens a two-byte UTF-8 character, but the title is one
    // byte long; 0x80 in the last byte sets the sign bit, so the time is negative.
    const struct {
        const char* name;
        Bytes bytes;
        // Part of the expected message, distinct for nearly all rows, so a file refused for the
        // wrong reason still fails the test.
        const char* logged;
    } cases[] = {
        {"shorter than the header", {1, 0, 0}, "ends inside a number"},
        {"cut inside an entry", Bytes(good.begin(), good.end() - 3), "ends inside a time"},
        {"count above what the rest can hold", with(4, {0x00, 0x00, 0x00, 0x10}), "does not fit"},
        {"negative count", with(4, {0xFF, 0xFF, 0xFF, 0xFF}), "does not fit"},
        {"unknown version", with(0, {2}), "unknown version 2"},
        {"has-id flag other than 0 or 1", with(8, {2}), "has-id flag of 2"},
        {"text longer than the file", hugeText, "longer than the rest"},
        {"text length over five bytes", longVarint, "runs over five bytes"},
        {"title that is no UTF-8", with(14, {0xC3}), "not UTF-8"},
        {"delivery time before year 1", with(good.size() - 1, {0x80}), "outside the calendar"},
        {"bytes after the last entry", trailing, "follow the last entry"},
        {"larger than any schedule", oversized, "notifications.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left from an earlier row could satisfy the check.
        errors.clear();
        // Written anew for each row, since the read before it must have deleted the file.
        Write(c.bytes);
        EXPECT_FALSE(DefaultSerializer(BinPath().string()).Deserialize(*platform).has_value());
        EXPECT_TRUE(Logged(c.logged)) << (errors.empty() ? "nothing logged" : errors.front());
        EXPECT_FALSE(std::filesystem::exists(BinPath()));
    }
}

// Written through a temporary file: what a reader finds is the old file or the new one, never a mix.
TEST_F(DefaultSerializerTest, WritingLeavesNoTemporaryFileBehind) {
    DefaultSerializer serializer(BinPath().string());
    serializer.Serialize({Entry(1, "A", In(60))});
    // The second write lands on an existing file, so replacing is tested as well as creating.
    serializer.Serialize({});
    EXPECT_EQ(Read(), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    for (const auto& file : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(file.path().filename().string().find(".tmp"), std::string::npos) << file.path();
}

} // namespace
} // namespace Zandu::Service::Testing
