/*
 * Holds small helpers that tolerate missing parts, so a screen built without a clip, HUD group or
 * scene part can call them without checks of its own.
 */
#include "screens/stage/StageScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/play/AudioLibrary.h"

namespace Quenza::Gulmora {

void PlayScreenSound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip) return;
    const Engine::Camera* camera = Engine::Camera::main();
    // Without a main camera the clip plays at the zero position.
    AudioLibrary::PlayClipAtPoint(clip, camera ? camera->transform()->position() : Engine::Vector3::zero());
}

void SetHudAlpha(const Engine::Ref<Engine::CanvasGroup>& hidablePanel, float alpha) {
    if (Engine::CanvasGroup* group = hidablePanel.Get()) group->alpha = alpha;
}

void SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (Engine::GameObject* go = part.Get()) go->SetActive(shown);
}

bool IsShown(const Engine::Ref<Engine::GameObject>& part) { return part && part->activeSelf(); }

} // namespace Quenza::Gulmora
