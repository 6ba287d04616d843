/*
 * Puts the home slime's picture on a raw image. The image stays off at first, and a delayed
 * coroutine then asks the current projector for a texture and shows it. The builder only joins
 * image and component; the projector is looked up after the wait, so it may be set later than this
 * object is built.
 */
#include "screens/home/PlayerRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/art/UIKit.h"
#include "screens/home/PlayerProjector.h"

namespace Quenza::Gulmora::Home {

void PlayerRenderer::Start() {
    // A raw image without a texture shows white: it stays off until the slime's texture arrives.
    if (m_rawImage && !m_rawImage->texture) m_rawImage->SetEnabled(false);
    StartCoroutine(IE_SetTexture());
}

Engine::IEnumerator PlayerRenderer::IE_SetTexture() {
    co_yield Engine::WaitForSeconds(0.1f);
    PlayerProjector* projector = PlayerProjector::Current();
    if (projector == nullptr) {
        Engine::Log::Error("PlayerRenderer: no home slime projector to show");
        co_return;
    }
    // Checked again because the image may have gone during the wait.
    if (!m_rawImage) co_return;
    // The projector drops its earlier texture on this call, so keep the result of this very call.
    m_rawImage->texture = projector->GetTexture();
    m_rawImage->SetEnabled(m_rawImage->texture != nullptr);
}

PlayerRenderer* BuildPlayerRenderer(Engine::Transform* parent) {
    Engine::RectTransform* rect = UIKit::Fill("PlayerRenderer", parent);
    auto* image = rect->gameObject()->AddComponent<Engine::RawImage>();
    image->raycastTarget = false;
    auto* renderer = rect->gameObject()->AddComponent<PlayerRenderer>();
    renderer->m_rawImage = image;
    return renderer;
}

} // namespace Quenza::Gulmora::Home
