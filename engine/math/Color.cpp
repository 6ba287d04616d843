/*
 * Converts colours between sRGB and linear light, and between RGB and hue, saturation and value.
 * The transfer curves work per channel and leave alpha alone, while the hue conversions divide the
 * colour circle into six sectors.
 */
#include "engine/math/Color.h"

namespace Engine {

namespace {

float ToLinear(float c) {
    // Near black the curve is a straight line; the power form takes over above the threshold.
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float ToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

} // namespace

Color Color::linear() const { return {ToLinear(r), ToLinear(g), ToLinear(b), a}; }

Color Color::gamma() const { return {ToGamma(r), ToGamma(g), ToGamma(b), a}; }

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = rgb.maxColorComponent();
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    // Black and greys have no hue; returning here also avoids dividing by zero below.
    if (max <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / max;
    float hue;
    if (rgb.r == max) hue = (rgb.g - rgb.b) / delta;
    else if (rgb.g == max) hue = 2.0f + (rgb.b - rgb.r) / delta;
    else hue = 4.0f + (rgb.r - rgb.g) / delta;
    hue /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
    // 0.917.
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (s != 0.0f) {
        float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        int sector = static_cast<int>(std::floor(h6));
        if (sector >= 6) sector = 0;
        float f = h6 - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        // Hue 0.5 at full s and v gives h6 = 3, f = 0 and q = 1, so sector 3 yields (0, 1, 1).
        switch (sector) {
            case 0: result = {v, t, p, 1.0f}; break;
            case 1: result = {q, v, p, 1.0f}; break;
            case 2: result = {p, v, t, 1.0f}; break;
            case 3: result = {p, q, v, 1.0f}; break;
            case 4: result = {t, p, v, 1.0f}; break;
            default: result = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

} // namespace Engine
