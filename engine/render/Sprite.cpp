/*
 * Builds sprites from a region of a texture and stores them in an atlas by name. Create brings its
 * input into range, so later code can divide by pixels per unit without a check.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<UITexture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_texture = std::move(texture);
    sprite->m_rect = rect;
    // The fraction becomes pixels: a 64 x 32 rect with pivot (0.5, 0) stores (32, 0).
    sprite->m_pivot = Vector2(pivot.x * rect.width, pivot.y * rect.height);
    sprite->m_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->m_border = Vector4(std::max(0.0f, border.x), std::max(0.0f, border.y), std::max(0.0f, border.z),
                               std::max(0.0f, border.w));
    return sprite;
}

Vector4 Sprite::uv() const {
    if (!m_texture) return {0.0f, 0.0f, 1.0f, 1.0f};
    float w = static_cast<float>(m_texture->width());
    float h = static_cast<float>(m_texture->height());
    // Rect (32, 0, 64, 64) in a 128 x 128 texture gives (0.25, 0, 0.75, 0.5).
    return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.width) / w, (m_rect.y + m_rect.height) / h};
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    for (auto& existing : m_sprites)
        if (existing->name() == sprite->name()) {
            // Overwriting the slot keeps the atlas order and leaves GetSprite one match for the
            // name.
            existing = std::move(sprite);
            return;
        }
    m_sprites.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    for (const auto& sprite : m_sprites)
        if (sprite->name() == spriteName) return sprite;
    return nullptr;
}

} // namespace Engine
