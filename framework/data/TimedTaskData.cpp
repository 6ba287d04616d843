/*
 * Keeps a countdown going across restarts by pairing a stored duration with two time stamps, one
 * from the boot clock and one from the calendar. Start writes the three fields and registers an
 * event on the global timer, whose time-out leads to Finish. Stage renews the fields from the
 * running event, and PostLoad subtracts the time passed since then and either starts again or
 * finishes.
 */
#include "framework/data/TimedTaskData.h"

#include <cmath>

#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/ZNative.h"

namespace Zandu::Data::KeyValue {

TimedTaskData::TimedTaskData(int pId) : DataGroup(pId) {
    m_secondSinceBoot = AddData(std::make_unique<LongData>(0, 0));
    m_dateTime = AddData(std::make_unique<DateTimeData>(1));
    m_duration = AddData(std::make_unique<FloatData>(2, 0.0f));
}

TimedTaskData::~TimedTaskData() {
    *m_alive = false;
    if (m_countdownEvent) {
        m_countdownEvent->onTimeOut = nullptr;
        m_countdownEvent->Stop();
    }
}

std::int32_t TimedTaskData::NowUnix() {
    if (auto server = TimeHelper::GetServerTimeUtc()) return TimeExtension::ToUnixTimestampInt(*server);
    return TimeExtension::ToUnixTimestampInt(DateTime::UtcNow());
}

void TimedTaskData::Start(float duration) {
    // Zero or less leaves a countdown that already runs as it is.
    if (duration <= 0.0f) return;
    m_duration->SetValue(duration);
    m_secondSinceBoot->SetValue(ZNative::getSecondsSinceBoot());
    m_dateTime->Set(NowUnix());
    // The old event loses its callback before it is stopped, so it cannot finish the new
    // countdown.
    if (m_countdownEvent) {
        m_countdownEvent->onTimeOut = nullptr;
        m_countdownEvent->Stop();
    }
    auto countdown = std::make_shared<CountdownEvent>(0);
    countdown->unscaledTime = true;
    countdown->waitTime = duration;
    // The timer shares the event and may outlive this task. The weak pointer expires with m_alive,
    // so a late time-out never touches a destroyed task.
    std::weak_ptr<bool> alive = m_alive;
    countdown->onTimeOut = [this, alive](float overshoot) {
        if (alive.lock()) Finish(overshoot);
    };
    m_countdownEvent = TimerEventsGlobal::Instance()->WaitForSeconds(countdown);
}

void TimedTaskData::Finish(float passSeconds) {
    if (m_onFinished) m_onFinished(passSeconds);
    Stop();
}

void TimedTaskData::Stop() {
    m_duration->SetValue(0.0f);
    m_secondSinceBoot->SetValue(0);
    m_dateTime->Set(0);
    if (m_countdownEvent) {
        // A countdown still registered reaches its time-out at the timer's next pass and finishes once more.
        auto countdown = std::move(m_countdownEvent);
        m_countdownEvent = nullptr;
        countdown->Stop();
    }
}

void TimedTaskData::AddSeconds(float seconds) {
    if (m_duration->Value() <= 0.0f || !m_countdownEvent) return;
    m_countdownEvent->waitTime += seconds;
    // The two stamps keep their old values here; Stage renews them together with the duration.
    m_duration->SetValue(m_countdownEvent->RemainSeconds());
}

bool TimedTaskData::Stage() {
    // Duration and stamps must move together, or elapsed time is subtracted twice. A 100 s task
    // staged after 30 s stores 70 with fresh stamps; loaded 20 s later it has 50 left, while the
    // old stamps would give 20.
    if (m_countdownEvent) {
        m_secondSinceBoot->SetValue(ZNative::getSecondsSinceBoot());
        m_dateTime->Set(NowUnix());
        m_duration->SetValue(m_countdownEvent->RemainSeconds());
    }
    return DataGroup::Stage();
}

void TimedTaskData::PostLoad() {
    DataGroup::PostLoad();
    const float stored = m_duration->Value();
    if (stored <= 0.0f) return;
    std::int64_t passed;
    if (auto server = TimeHelper::GetServerTimeUtc()) {
        passed = TimeExtension::ToUnixTimestamp(*server) - m_dateTime->Value();
    } else {
        passed = ZNative::getSecondsSinceBoot() - m_secondSinceBoot->Value();
        // After a reboot the boot clock can be below its stored value, so the calendar stamp
        // decides instead.
        if (passed <= 0) passed = TimeExtension::ToUnixTimestamp(DateTime::UtcNow()) - m_dateTime->Value();
    }
    const float remaining = stored - static_cast<float>(passed);
    if (remaining > 0.0f) {
        Start(remaining);
    } else {
        // With 60 stored and 100 passed the callback gets -40. It must be set before loading to be
        // told.
        if (m_onFinished) m_onFinished(remaining);
        Stop();
    }
}

// pDefault is read during construction and not kept.
BigNumberData::BigNumberData(int pId, const BigNumberF* pDefault) : DataGroup(pId) {
    m_readable = AddData(std::make_unique<FloatData>(0, pDefault ? pDefault->readableValue : 0.0f));
    m_pow = AddData(std::make_unique<IntegerData>(1, pDefault ? pDefault->pow : 0));
}

} // namespace Zandu::Data::KeyValue
