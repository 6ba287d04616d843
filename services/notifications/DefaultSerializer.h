#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/notifications/IPendingNotificationsSerializer.h"

namespace Zandu::Service {

/// Keeps the notifications to be rescheduled in a small binary file ("notifications.bin" in the data folder),
/// rewritten whole on every save through a temporary file and a rename.
///
/// Layout, little-endian: version (int32, 1), count (int32), then per entry: has id (1 byte, 0 or 1), id
/// (int32, only with has id), title, body and data (each a UTF-8 text after its byte count as a 7-bit
/// variable-length integer, least significant group first), badge (int32), delivery time (int64: ticks of
/// 100 ns since 0001-01-01 00:00, in UTC). Version 0 files have no data text.
///
/// Reading checks every count and length against the bytes left: a file cut short, with a count or a
/// length it cannot hold, an unknown version, a flag other than 0 or 1, a text that is no UTF-8, a time
/// outside the calendar or bytes after its last entry is refused with a logged error and deleted, and the
/// reader answers none (never a partial list).
class DefaultSerializer : public IPendingNotificationsSerializer {
public:
    /// The version this writer writes.
    static constexpr int32_t kVersion = 1;
    /// Largest file read: far above any real schedule (a few dozen entries of short texts).
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    /// A serializer of the file at `filename` (a full path).
    explicit DefaultSerializer(std::string filename) : m_filename(std::move(filename)) {}

    void Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    std::optional<std::vector<std::shared_ptr<PendingNotification>>> Deserialize(NotificationsPlatform& platform) override;

    /// The file's bytes for `notifications`.
    static std::vector<std::uint8_t> Encode(const std::vector<std::shared_ptr<PendingNotification>>& notifications);
    /// The path of the file.
    const std::string& filename() const { return m_filename; }

private:
    std::string m_filename;
};

} // namespace Zandu::Service
