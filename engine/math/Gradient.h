#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

/// A colour key of a gradient.
struct GradientColorKey {
    Color color;       ///< the colour (its alpha is not used; alpha comes from the alpha keys)
    float time = 0.0f; ///< position along the gradient, 0..1
};

/// An alpha key of a gradient.
struct GradientAlphaKey {
    float alpha = 1.0f; ///< opacity, 0..1
    float time = 0.0f;  ///< position along the gradient, 0..1
};

/// Colours along 0..1, blended linearly between keys: the colour from the colour keys, the alpha from the alpha
/// keys. Before the first key and after the last the end keys hold. No keys: white, opaque.
class Gradient {
public:
    /// The colour keys, in time order.
    const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    /// The alpha keys, in time order.
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
    /// Replaces both key lists (each sorted by time).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        m_colorKeys = std::move(colorKeys);
        m_alphaKeys = std::move(alphaKeys);
        std::stable_sort(m_colorKeys.begin(), m_colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
        std::stable_sort(m_alphaKeys.begin(), m_alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    /// The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const {
        time = std::clamp(time, 0.0f, 1.0f);
        Color c = Color::white();
        if (!m_colorKeys.empty()) c = Blend(m_colorKeys, time, [](const GradientColorKey& k) { return k.color; });
        c.a = m_alphaKeys.empty() ? 1.0f : Blend(m_alphaKeys, time, [](const GradientAlphaKey& k) { return k.alpha; });
        return c;
    }

private:
    template <class Key, class Get>
    static auto Blend(const std::vector<Key>& keys, float time, Get get) -> decltype(get(keys.front())) {
        if (time <= keys.front().time) return get(keys.front());
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time > keys[i].time) continue;
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
        return get(keys.back());
    }
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace Engine
