/*
 * Carries notifications between the game's types and the notification package: GameNotification
 * objects go out as package records, and the records it reports come back wrapped in new
 * GameNotification objects. The constructor subscribes to the package's received event and keeps
 * the token, which Dispose needs to end the subscription.
 */
#include "services/notifications/NotificationsPlatform.h"

#include <stdexcept>

#include "services/notifications/PendingNotification.h"

namespace Zandu::Service {

NotificationsPlatform::NotificationsPlatform(const Sdk::Notifications::InitializationArgs& args,
                                             Sdk::Notifications::NotificationCenter& center)
    : m_center(center) {
    m_center.Initialize(args);
    m_receivedToken = m_center.NotificationReceived.Add([this](const Sdk::Notifications::Notification& record) {
        if (NotificationReceived.count() == 0) return;
        NotificationReceived.Invoke(std::make_shared<GameNotification>(record));
    });
}

NotificationsPlatform::~NotificationsPlatform() { Dispose(); }

void NotificationsPlatform::ScheduleNotification(const std::shared_ptr<GameNotification>& gameNotification,
                                                 const DateTime& deliveryTime) {
    if (!gameNotification) throw std::invalid_argument("gameNotification");
    const DateTime utc = PendingNotification::ToUtc(deliveryTime);
    // Rescheduling the same object overwrites its id, so cancelling needs the id from the latest
    // call.
    gameNotification->SetId(m_center.Schedule(gameNotification->Record(), utc.WallMilliseconds()));
}

std::shared_ptr<GameNotification> NotificationsPlatform::GetLastNotification() const {
    auto last = m_center.LastRespondedNotification();
    return last ? std::make_shared<GameNotification>(*last) : nullptr;
}

void NotificationsPlatform::Dispose() {
    // Zero means not subscribed, so the destructor's call after an explicit Dispose does nothing.
    if (m_receivedToken == 0) return;
    m_center.NotificationReceived.Remove(m_receivedToken);
    m_receivedToken = 0;
}

} // namespace Zandu::Service
