#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RawImage;
class Transform;
} // namespace Engine

namespace Quenza::Gulmora::Home {

class PlayerProjector;

/// Shows the home slime: 0.1 s (game time) after its first frame, its raw image takes a fresh texture of the
/// current projector (`PlayerProjector::Current()`); with none set by then it logs an error and shows nothing.
class PlayerRenderer : public Engine::Cloneable<PlayerRenderer, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::RawImage> m_rawImage; ///< where the slime is shown

protected:
    void OnRemap(const Engine::RefRemap& remap) override { remap(m_rawImage); }
    void Start() override;

private:
    Engine::IEnumerator IE_SetTexture();
};

/// A raw image stretched over `parent` (the home UI; the whole screen, as the texture is screen-sized) that
/// lets touches through, with its `PlayerRenderer`.
PlayerRenderer* BuildPlayerRenderer(Engine::Transform* parent);

} // namespace Quenza::Gulmora::Home
