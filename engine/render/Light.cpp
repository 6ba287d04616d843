/*
 * Keeps enabled lights in the render world's shared list, in the order they were enabled, and
 * defines the scene-wide drawing settings with their defaults.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"

namespace Engine {

Color RenderSettings::ambientLight{0.45f, 0.45f, 0.5f, 1.0f};
float RenderSettings::shadowPlaneHeight = 0.0f;
float RenderSettings::shadowStrength = 0.45f;

void RenderSettings::Reset() {
    ambientLight = Color(0.45f, 0.45f, 0.5f, 1.0f);
    shadowPlaneHeight = 0.0f;
    shadowStrength = 0.45f;
}

Light::~Light() { OnEngineDisable(); }

void Light::OnEngineEnable() {
    auto& lights = detail::RenderWorld::Get().lights;
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::OnEngineDisable() {
    auto& lights = detail::RenderWorld::Get().lights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

Light* Light::sun() {
    auto& lights = detail::RenderWorld::Get().lights;
    // The light enabled longest wins; disabling it passes the role to the next in the list, and
    // enabling it again puts it at the back.
    return lights.empty() ? nullptr : lights.front();
}

} // namespace Engine
