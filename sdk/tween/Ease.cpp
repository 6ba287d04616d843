/*
 * Turns a tween's linear progress into eased progress with closed-form curves, one switch case per
 * ease or group of equal eases. The polynomial, sine, exponential, circular and back curves are
 * worked out in place, while bounce and elastic go through helpers. The in-out forms play the in
 * curve at double speed and half height, then its mirror image. Nothing is stored between calls,
 * so the result depends on the arguments alone.
 */
#include "sdk/tween/Ease.h"

#include <cmath>

namespace Sdk::Tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;

// Four parabolas of equal steepness, shifted sideways and up so that they meet. Since 7.5625 is
// 2.75 squared, the first reaches 1 at t = 1/2.75. At t = 0.5 the second applies: t becomes about
// -0.045 and the result is about 0.766.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float ElasticIn(float t, float amplitude, float period) {
    // The ends are returned exactly, because the decaying power does not reach 0 by itself: at t =
    // 0 it is still 2^-10, about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s;
    // asin(1 / amplitude) needs an amplitude of at least 1. The phase s makes the curve meet 1 at
    // the end: at t = 1 the formula reduces to amplitude * sin(asin(1 / amplitude)).
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        s = period / 4.0f;
    } else {
        s = period / (2.0f * kPi) * std::asin(1.0f / amplitude);
    }
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float ElasticOut(float t, float amplitude, float period) { return 1.0f - ElasticIn(1.0f - t, amplitude, period); }

} // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The period is a divisor in the elastic formula, so zero and negative values are replaced
    // first.
    if (period <= 0.0f) period = 0.3f;
    switch (ease) {
    // Unset counts as linear here; TweenCore::Eased swaps in the library's default ease before it
    // calls.
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -2.0f * t * t + 4.0f * t - 1.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f) return 0.0f;
        if (t >= 1.0f) return 1.0f;
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic: return ElasticIn(t, overshoot, period);
    case Ease::OutElastic: return ElasticOut(t, overshoot, period);
    case Ease::InOutElastic:
        if (t < 0.5f) return 0.5f * ElasticIn(2.0f * t, overshoot, period);
        return 0.5f + 0.5f * ElasticOut(2.0f * t - 1.0f, overshoot, period);
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: { float u = t - 1.0f; return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f; }
    case Ease::InOutBack: {
        float s = overshoot * 1.525f;
        if (t < 0.5f) { float u = 2.0f * t; return 0.5f * (u * u * ((s + 1.0f) * u - s)); }
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

} // namespace Sdk::Tween
