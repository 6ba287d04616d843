/*
 * Makes sure an item has a `SpawnSettings`, swaps one shader for another on its shared materials,
 * and works out the box those settings describe.
 */
#include "game/authoring/FallingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Quenza::Gulmora {

void FallingItem::Awake() {
    // Added just when missing, so settings authored on a template keep their values.
    if (!GetComponent<SpawnSettings>()) gameObject()->AddComponent<SpawnSettings>();
}

void FallingItem::ChangeShader(const std::shared_ptr<Engine::Shader>& shader, const std::shared_ptr<Engine::Shader>& oldShader) {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>()) {
        const std::shared_ptr<Engine::Material>& material = renderer->sharedMaterial();
        if (material && material->shader() == oldShader) material->SetShader(shader);
    }
}

Engine::Bounds SpawnSettingsBox(const SpawnSettings& settings) {
    const Engine::Vector3 base = settings.transform()->position();
    // The centre is raised by half the height: base y 1 and height 4 give y 3.
    return Engine::Bounds(base + Engine::Vector3(0.0f, settings.Dimensions.y / 2.0f, 0.0f), settings.Dimensions);
}

} // namespace Quenza::Gulmora
