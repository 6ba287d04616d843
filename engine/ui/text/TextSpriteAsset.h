#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// The sprites a text can show inline with `<sprite name="...">` (by name) or `<sprite=N>` (by index).
class TextSpriteAsset {
public:
    /// Name, for logs.
    std::string name;
    /// Adds `sprite` under its name; its index is the number of sprites before it.
    void Add(std::shared_ptr<Sprite> sprite) { m_sprites.push_back(std::move(sprite)); }
    /// The sprite `ref` names, or null.
    std::shared_ptr<Sprite> Find(const SpriteReference& ref) const {
        if (ref.name.empty())
            return ref.index >= 0 && ref.index < static_cast<int>(m_sprites.size()) ? m_sprites[static_cast<std::size_t>(ref.index)] : nullptr;
        for (const auto& s : m_sprites)
            if (s && s->name() == ref.name) return s;
        return nullptr;
    }
    /// Width / height of the sprite `ref` names, or none.
    std::optional<float> Aspect(const SpriteReference& ref) const {
        auto s = Find(ref);
        if (!s || s->rect().height <= 0.0f) return std::nullopt;
        return s->rect().width / s->rect().height;
    }
    /// Every sprite, by index.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return m_sprites; }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
};

} // namespace Engine
