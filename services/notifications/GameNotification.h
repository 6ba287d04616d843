#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/notifications/NotificationCenter.h"

namespace Zandu::Service {

/// The framework's wrapper of one notification record of the local-notification package.
class GameNotification {
public:
    /// A new empty notification: no id, empty texts, no badge, shown also in the foreground.
    GameNotification() { m_record.showInForeground = true; }
    /// Wraps a record of the package.
    explicit GameNotification(Sdk::Notifications::Notification record) : m_record(std::move(record)) {}

    /// The identifier; absent until one is given (by the manager or the platform).
    std::optional<int32_t> Id() const { return m_record.id; }
    /// Sets or clears the identifier.
    void SetId(std::optional<int32_t> id) { m_record.id = id; }
    /// The title.
    const std::string& Title() const { return m_record.title; }
    /// Sets the title.
    void SetTitle(std::string title) { m_record.title = std::move(title); }
    /// The text under the title.
    const std::string& Body() const { return m_record.text; }
    /// Sets the text.
    void SetBody(std::string body) { m_record.text = std::move(body); }
    /// Free text handed back when the player opens it.
    const std::string& Data() const { return m_record.data; }
    /// Sets the data.
    void SetData(std::string data) { m_record.data = std::move(data); }
    /// The badge shown with it; 0 = none.
    int32_t BadgeNumber() const { return m_record.badgeNumber; }
    /// Sets the badge.
    void SetBadgeNumber(int32_t badge) { m_record.badgeNumber = badge; }

    /// The package's record.
    const Sdk::Notifications::Notification& Record() const { return m_record; }

private:
    Sdk::Notifications::Notification m_record;
};

} // namespace Zandu::Service
