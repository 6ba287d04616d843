/*
 * Keeps keyframes in a vector sorted by time and interpolates between neighbours. The constructors
 * and SetKeys sort, while AddKey and MoveKey insert at the place a binary search finds, so
 * Evaluate can search the same vector as it stands. Key indices are positions in that vector and
 * shift when a key is inserted or removed before them.
 */
#include "engine/ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Used as both leaving and arriving tangent, this slope reduces the cubic to a line: from (0,
    // 0) to (2, 10) it is 5, and at time 1 the tangent terms 1.25 and -1.25 cancel, leaving 5.
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::Sort() {
    // Stable, so keys that share a time keep the order they were given in.
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    m_keys = std::move(keys);
    Sort();
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // Finds the first key later than `time`; the two end checks above ensure that it exists and
    // has a predecessor.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // Must come before the blend, where zero times an infinite tangent would give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    // Tangents are per time unit but t runs from 0 to 1, hence the factor dt below. With flat
    // tangents from 0 to 10, t = 0.25 gives h01 = 0.15625 and so 1.5625.
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    for (const Keyframe& k : m_keys)
        if (k.time == key.time) return -1;
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Erased first so the search sees only the other keys: with keys at 0, 1 and 2, moving key 0
    // to 1.5 answers 1.
    m_keys.erase(m_keys.begin() + index);
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<int>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) m_keys.erase(m_keys.begin() + index);
}

} // namespace Engine
