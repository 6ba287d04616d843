/*
 * Eases a value toward a target, the caller keeping the velocity between calls, and rounds
 * integers to powers of two.
 */
#include "engine/math/Mathf.h"

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x with a polynomial; exactly 1 when deltaTime is 0.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept for the overshoot test, since the speed clamp can pull target closer to current.
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
    if (value <= 1) return 1;
    // Subtracting one keeps exact powers: 8 becomes 7 and returns 8, while 9 becomes 8, fills to
    // 15 and returns 16.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int32_t>(v + 1u);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
    if (value <= 1) return 1;
    int32_t next = NextPowerOfTwo(value);
    int32_t prev = next / 2;
    // Ties go up: 6 is 2 away from both 4 and 8, giving 8.
    return (next - value) <= (value - prev) ? next : prev;
}

} // namespace Engine
