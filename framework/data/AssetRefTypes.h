#pragma once

#include <string>
#include <utility>

#include "engine/assets/AssetReference.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/FontAsset.h"
#include "engine/render/Sprite.h"
#include "framework/data/ComponentRef.h"

namespace Zandu::Data {

/// A reference to an object template that carries a sprite renderer; loading answers that component.
class ComponentRef_SpriteRenderer : public ComponentRef<Engine::SpriteRenderer> {
public:
    /// A reference to the template registered under `guid`.
    explicit ComponentRef_SpriteRenderer(std::string guid) : ComponentRef<Engine::SpriteRenderer>(std::move(guid)) {}
};

/// A reference to a sprite atlas asset.
class AssetRef_SpriteAtlas : public Engine::AssetReferenceT<Engine::SpriteAtlas> {
public:
    /// A reference to the atlas registered under `guid` (or its content key).
    explicit AssetRef_SpriteAtlas(std::string guid) : Engine::AssetReferenceT<Engine::SpriteAtlas>(std::move(guid)) {}
};

/// A reference to a distance-field font asset of the text renderer.
class AssetRef_FontAsset : public Engine::AssetReferenceT<Engine::FontAsset> {
public:
    /// A reference to the font registered under `guid` (or its content key).
    explicit AssetRef_FontAsset(std::string guid) : Engine::AssetReferenceT<Engine::FontAsset>(std::move(guid)) {}
};

} // namespace Zandu::Data
