#pragma once

#include <initializer_list>
#include <vector>

namespace Engine {

/// One key of an animation curve: a value at a time and the slopes on either side of it.
struct Keyframe {
    float time = 0.0f;       ///< position on the curve's time axis
    float value = 0.0f;      ///< value at that time
    float inTangent = 0.0f;  ///< slope arriving at the key (value per time unit); infinite makes the segment stepped
    float outTangent = 0.0f; ///< slope leaving the key (value per time unit); infinite makes the segment stepped

    constexpr Keyframe() = default;
    /// A key with flat tangents.
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    /// A key with the given tangents.
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

/// A curve through keys, evaluated with cubic Hermite segments. Before the first key it holds the first
/// key's value and after the last the last one's; a curve without keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through `keys` (sorted by time).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    /// A curve through `keys` (sorted by time).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An ease-in-out from (t0, v0) to (t1, v1) (flat tangents at both ends).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// A flat line at `value` between t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// The curve's value at `time`.
    float Evaluate(float time) const;
    /// Adds a key with flat tangents at its sorted place; answers its index, or -1 when a key already sits at `time`.
    int AddKey(float time, float value);
    /// Adds `key` at its sorted place; answers its index, or -1 when a key already sits at its time.
    int AddKey(const Keyframe& key);
    /// Replaces key `index` with `key` and re-sorts; answers its new index (-1 when out of range).
    int MoveKey(int index, const Keyframe& key);
    /// Removes key `index` (ignored when out of range).
    void RemoveKey(int index);
    /// The keys in time order.
    const std::vector<Keyframe>& keys() const { return m_keys; }
    /// Replaces every key (sorted by time).
    void SetKeys(std::vector<Keyframe> keys);
    /// Number of keys.
    int length() const { return static_cast<int>(m_keys.size()); }

private:
    void Sort();
    std::vector<Keyframe> m_keys;
};

} // namespace Engine
