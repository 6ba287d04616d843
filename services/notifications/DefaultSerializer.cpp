/*
 * Turns the list of pending notifications into the bytes of one file and back. Encode() builds the
 * whole image in memory with the Put helpers, and Serialize() hands it to DataFiles in one piece.
 * Deserialize() loads the file whole and walks it with a Reader, which takes the fields in the
 * order Encode() wrote them and remembers its first fault. A change of layout therefore has to be
 * made on both sides together, under a version number that tells the layouts apart.
 */
#include "services/notifications/DefaultSerializer.h"

#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/format/Utf8.h"
#include "engine/log/Log.h"
#include "engine/platform/FileReader.h"
#include "framework/data/DataFiles.h"
#include "services/notifications/NotificationsPlatform.h"

namespace Zandu::Service {

namespace {

/// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerMs = 10000;
/// Ticks of 9999-12-31 23:59:59.9999999, the calendar's last moment.
constexpr int64_t kMaxTicks = 3155378975999999999LL;
/// Bytes of the smallest entry: no id, three empty texts, badge, time.
constexpr std::size_t kMinEntryBytes = 1 + 3 + 4 + 8;

// Works on the unsigned value, so negative numbers shift as plain bits, and puts the lowest byte
// first whatever the machine's own byte order: 258 becomes 02 01 00 00.
void PutInt32(std::vector<std::uint8_t>& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void PutInt64(std::vector<std::uint8_t>& out, int64_t value) {
    const auto u = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Writes the length seven bits at a time and sets the top bit while more bytes follow. A length of
// 300 gives AC 02: its low seven bits are 44, which with the top bit is AC, and 300 >> 7 leaves 2.
// An empty text is the single byte 00.
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    auto n = static_cast<uint32_t>(text.size());
    while (n >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), text.begin(), text.end());
}

/// Reads the file's fields in order; the first fault stops it with a sentence saying what and where.
class Reader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    // Cannot wrap below zero, because each read checks this count before it moves m_pos.
    std::size_t Left() const { return m_bytes.size() - m_pos; }
    const std::string& error() const { return m_error; }
    bool ok() const { return m_error.empty(); }

    // Keeps the first fault and ignores later ones. The result is false each time, so a reading
    // method can return it directly and a condition can end on it.
    bool Fail(std::string what) {
        if (m_error.empty()) m_error = what + " at byte " + std::to_string(m_pos);
        return false;
    }
    bool Byte(std::uint8_t& out) {
        if (Left() < 1) return Fail("the file ends inside an entry");
        out = m_bytes[m_pos++];
        return true;
    }
    bool Int32(int32_t& out) {
        if (Left() < 4) return Fail("the file ends inside a number");
        uint32_t u = 0;
        // The byte is widened before the shift: as a plain int, a byte of 80 hex or more moved up
        // by 24 bits would not fit.
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(m_bytes[m_pos++]) << (8 * i);
        out = static_cast<int32_t>(u);
        return true;
    }
    bool Int64(int64_t& out) {
        if (Left() < 8) return Fail("the file ends inside a time");
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(m_bytes[m_pos++]) << (8 * i);
        out = static_cast<int64_t>(u);
        return true;
    }
    bool Text(std::string& out) {
        // A 32-bit count takes at most five groups of seven bits.
        uint64_t n = 0;
        // AC 02 reads as 44 + (2 << 7) = 300. A sixth round would have shift 35 and is refused
        // before its byte is taken. Five groups can carry 35 bits, so n is 64 bits wide and the
        // comparison with Left() sees the full number.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) return Fail("a text length runs over five bytes");
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            n |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (n > Left()) return Fail("a text of " + std::to_string(n) + " bytes is longer than the rest of the file");
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < out.size();) {
            const auto seq = Engine::Utf8::Decode(out, i);
            if (!seq.valid) return Fail("a text is not UTF-8");
            i += seq.length;
        }
        m_pos += static_cast<std::size_t>(n);
        return true;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

} // namespace

std::vector<std::uint8_t> DefaultSerializer::Encode(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    std::vector<std::uint8_t> out;
    PutInt32(out, kVersion);
    // Filtered before the count is written, since the count must match the entries that follow;
    // null entries and entries without a notification are left out. The pointers borrow from the
    // caller's list.
    std::vector<const PendingNotification*> entries;
    for (const auto& entry : notifications)
        if (entry && entry->Notification) entries.push_back(entry.get());
    PutInt32(out, static_cast<int32_t>(entries.size()));
    for (const PendingNotification* entry : entries) {
        const GameNotification& n = *entry->Notification;
        out.push_back(n.Id() ? 1 : 0);
        if (n.Id()) PutInt32(out, *n.Id());
        PutText(out, n.Title());
        PutText(out, n.Body());
        PutText(out, n.Data());
        PutInt32(out, n.BadgeNumber());
        // Kept as UTC, so the moment stays when the device's zone or daylight saving changes.
        const DateTime utc = PendingNotification::ToUtc(entry->DeliveryTime);
        // A WallMilliseconds() of 1000 is stored as 621355968010000000. Deserialize() subtracts
        // the same offset and divides by the same factor.
        PutInt64(out, utc.WallMilliseconds() * kTicksPerMs + kUnixEpochTicks);
    }
    return out;
}

void DefaultSerializer::Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    const std::vector<std::uint8_t> bytes = Encode(notifications);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(m_filename).parent_path(), ignored);
    // The string serves as a byte container: built from a range, it keeps the zero bytes that the
    // integers contain.
    if (!Zandu::Data::DataFiles::WriteText(m_filename, std::string(bytes.begin(), bytes.end())))
        Engine::Log::Error("Notifications: the pending notifications could not be saved to " + Engine::Log::Escape(m_filename));
}

std::optional<std::vector<std::shared_ptr<PendingNotification>>> DefaultSerializer::Deserialize(NotificationsPlatform& platform) {
    std::string readError;
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    auto bytes = Engine::FileReader::ReadBytes(m_filename, &readError, &failure, kMaxFileBytes);
    if (!bytes) {
        if (failure == Engine::FileReader::Failure::Missing) return std::nullopt;
        Engine::Log::Error("Notifications: " + readError);
        // A FIFO, a folder or a device at the name is not ours to delete: it is left alone.
        if (failure == Engine::FileReader::Failure::NotRegular) return std::nullopt;
    }

    std::vector<std::shared_ptr<PendingNotification>> list;
    // Gives the Reader something to refer to after a failed read. The flag below then skips the
    // parse, and control falls through to the delete.
    if (!bytes) bytes.emplace();
    const bool readable = failure == Engine::FileReader::Failure::None;
    Reader in(*bytes);
    int32_t version = 0;
    int32_t count = 0;
    if (readable && in.Int32(version) && (version == 0 || version == kVersion || in.Fail("unknown version " + std::to_string(version))) &&
        in.Int32(count)) {
        const std::size_t minEntry = version == 0 ? kMinEntryBytes - 1 : kMinEntryBytes;
        // Refuses an impossible count before an entry is built. With 40 bytes left, version 1
        // allows 40 / 16 = 2 entries, so a count of 3 fails. Dividing the bytes left avoids a
        // product that could overflow.
        if (count < 0 || static_cast<std::size_t>(count) > in.Left() / minEntry)
            in.Fail("a count of " + std::to_string(count) + " entries does not fit the rest of the file");
        for (int32_t i = 0; in.ok() && i < count; ++i) {
            auto notification = platform.CreateNotification();
            std::uint8_t hasId = 0;
            int32_t id = 0;
            std::string title, body, data;
            int32_t badge = 0;
            int64_t ticks = 0;
            if (!in.Byte(hasId)) break;
            if (hasId > 1 && !in.Fail("a has-id flag of " + std::to_string(hasId))) break;
            if (hasId && !in.Int32(id)) break;
            // Fields go into locals first, so a notification is filled in once its whole entry has
            // passed. For version 0 the data stays empty.
            if (!in.Text(title) || !in.Text(body) || (version != 0 && !in.Text(data)) || !in.Int32(badge) || !in.Int64(ticks)) break;
            // The bound also keeps the subtraction of the epoch below within int64.
            if ((ticks < 0 || ticks > kMaxTicks) && !in.Fail("a delivery time outside the calendar")) break;
            if (hasId) notification->SetId(id);
            notification->SetTitle(std::move(title));
            notification->SetBody(std::move(body));
            notification->SetData(std::move(data));
            notification->SetBadgeNumber(badge);
            const DateTime delivery = DateTime::FromUnixMilliseconds((ticks - kUnixEpochTicks) / kTicksPerMs, DateTimeKind::Utc);
            list.push_back(std::make_shared<PendingNotification>(std::move(notification), delivery, false));
        }
        if (in.ok() && in.Left() != 0) in.Fail(std::to_string(in.Left()) + " bytes follow the last entry");
    }
    // A count of 0 gives an empty list, which is a valid answer and differs from nullopt.
    if (readable && in.ok()) return list;

    // A damaged file would be refused again at every return to the app: it goes, and the schedule is rebuilt.
    if (readable) Engine::Log::Error("Notifications: " + Engine::Log::Escape(m_filename) + " is damaged (" + in.error() + "); it is deleted");
    std::error_code ignored;
    std::filesystem::remove(m_filename, ignored);
    return std::nullopt;
}

} // namespace Zandu::Service
