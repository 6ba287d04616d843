#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

/// The directional light: shines along its object's +Z axis. The first enabled one lights the scene.
class Light : public Cloneable<Light, Behaviour> {
public:
    Light() = default;
    ~Light() override;
    /// Copies the settings.
    Light(const Light& other) = default;

    /// Light colour.
    Color color = Color::white();
    /// Brightness multiplier (default 1).
    float intensity = 1.0f;

    /// The light that shines on the scene, or null.
    static Light* sun();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

/// Scene-wide drawing settings.
struct RenderSettings {
    /// Light that reaches every surface regardless of direction.
    static Color ambientLight;
    /// Height of the plane the blob shadows lie on, in world units (default 0).
    static float shadowPlaneHeight;
    /// Darkness of a blob shadow right under its object, 0..1 (default 0.45).
    static float shadowStrength;
    /// Restores the defaults.
    static void Reset();
};

} // namespace Engine
