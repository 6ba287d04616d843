#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class CanvasGroup;
class GameObject;
} // namespace Engine

namespace Quenza::Gulmora {

/// Plays `clip` once at the main camera (volume 1).
void PlayScreenSound(const std::shared_ptr<Engine::AudioClip>& clip);
/// Sets the alpha of the HUD's fadeable part, when there is one.
void SetHudAlpha(const Engine::Ref<Engine::CanvasGroup>& hidablePanel, float alpha);
/// Shows or hides a scene part, when there is one.
void SetShown(const Engine::Ref<Engine::GameObject>& part, bool shown);
/// Whether a scene part is there and active itself.
bool IsShown(const Engine::Ref<Engine::GameObject>& part);

} // namespace Quenza::Gulmora
