#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/UITexture.h"

namespace Engine {

/// A region of a texture drawn by images: its rectangle in texture pixels, a pivot in pixels, a size in
/// world units (pixels per unit) and a nine-slice border. An engine object (it has an instance id), shared
/// through `std::shared_ptr`; a sprite loaded by the asset system is shared with `shared_from_this()`.
class Sprite : public Object, public std::enable_shared_from_this<Sprite> {
public:
    /// A sprite over `rect` (pixels) of `texture`, with `pivot` as a fraction of the rect, `pixelsPerUnit`
    /// and `border` (left, bottom, right, top, in pixels). A null texture gives a white sprite of rect's size.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<UITexture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = Vector4::zero());

    /// The texture (null for a plain white sprite).
    const std::shared_ptr<UITexture>& texture() const { return m_texture; }
    /// The region of the texture, in pixels.
    Rect rect() const { return m_rect; }
    /// Same as rect (the sprite is never trimmed).
    Rect textureRect() const { return m_rect; }
    /// The pivot, in pixels from the rect's lower-left corner.
    Vector2 pivot() const { return m_pivot; }
    /// Pixels per world unit.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    /// Nine-slice border in pixels: x left, y bottom, z right, w top.
    Vector4 border() const { return m_border; }
    /// Half the size in world units (rect size / pixelsPerUnit / 2).
    Vector2 boundsExtents() const { return {m_rect.width / m_pixelsPerUnit * 0.5f, m_rect.height / m_pixelsPerUnit * 0.5f}; }
    /// Size in world units.
    Vector2 boundsSize() const { return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit}; }
    /// The rect in texture coordinates (0..1), for drawing.
    Vector4 uv() const;

    /// Use Create.
    Sprite() = default;

private:
    std::shared_ptr<UITexture> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit = 100.0f;
    Vector4 m_border;
};

/// A set of sprites found by name, usually cut from one texture. An engine object shared through
/// `std::shared_ptr`, like its sprites.
class SpriteAtlas : public Object, public std::enable_shared_from_this<SpriteAtlas> {
public:
    /// An empty atlas named `name`.
    explicit SpriteAtlas(std::string name = {}) : Object(std::move(name)) {}
    /// Adds `sprite` under its name (replacing an earlier one of that name, in its place).
    void Add(std::shared_ptr<Sprite> sprite);
    /// The sprite named `spriteName`, or null.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    /// Number of sprites.
    int spriteCount() const { return static_cast<int>(m_sprites.size()); }
    /// Every sprite, in the order they were added.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const { return m_sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

} // namespace Engine
