#pragma once

#include <functional>
#include <memory>

#include "framework/data/ValueData.h"
#include "framework/numerics/BigNumberF.h"
#include "framework/runtime/TimerEvents.h"

namespace Zandu::Data::KeyValue {

/// A countdown that survives restarts: the seconds since boot (0), the start date (1) and the duration (2)
/// are stored; the running countdown lives on the global timer object.
class TimedTaskData : public DataGroup {
public:
    /// A timed task with id `pId`.
    explicit TimedTaskData(int pId);
    ~TimedTaskData() override;

    /// Whether a countdown is stored.
    bool IsRunning() const { return m_duration->Value() > 0.0f; }
    /// Seconds left of the running countdown; 0 without one.
    float RemainSeconds() const { return m_countdownEvent ? m_countdownEvent->RemainSeconds() : 0.0f; }
    /// Starts a countdown of `duration` seconds (nothing for 0 or less).
    void Start(float duration);
    /// Clears the stored countdown and stops the running one.
    void Stop();
    /// Calls the finish callback with `passSeconds`, then stops.
    void Finish(float passSeconds);
    /// Lengthens (or, negative, shortens) the running countdown by `seconds`.
    void AddSeconds(float seconds);
    /// Refreshes the stored fields from the running countdown, then stages them.
    bool Stage() override;
    /// Restarts the countdown for the time left, or finishes it when it ended while the game was closed.
    void PostLoad() override;
    /// Sets the callback called with the overshoot (or, after a restart, how far the end lies in the past).
    void SetOnFinished(std::function<void(float)> callback) { m_onFinished = std::move(callback); }

private:
    static std::int32_t NowUnix();
    LongData* m_secondSinceBoot = nullptr;
    DateTimeData* m_dateTime = nullptr;
    FloatData* m_duration = nullptr;
    std::shared_ptr<CountdownEvent> m_countdownEvent;
    std::function<void(float)> m_onFinished;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// A big number stored as its readable value (0) and its power (1).
class BigNumberData : public DataGroup {
public:
    /// A big number field with id `pId` and the default `pDefault` (0 without one).
    explicit BigNumberData(int pId, const BigNumberF* pDefault = nullptr);
    /// The number built from the two fields.
    BigNumberF Value() const { return BigNumberF(m_readable->Value(), m_pow->Value()); }
    /// Writes the number's two parts, each marked changed only when it differs.
    void SetValue(const BigNumberF& value) {
        m_readable->SetValue(value.readableValue);
        m_pow->SetValue(value.pow);
    }

private:
    FloatData* m_readable = nullptr;
    IntegerData* m_pow = nullptr;
};

} // namespace Zandu::Data::KeyValue
