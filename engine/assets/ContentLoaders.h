#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontAsset.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// The asset system's built-in loaders of pictures and fonts of the content folder. Keys are paths under
/// content/ (never absolute, never leaving it); the catalogue shares each loaded object, so it can be handed
/// on with `shared_from_this()` (an Image's sprite, a label's font, a material's texture).
///
/// - `Texture2D`: a PNG or JPEG file ("icons/coin.png"), RGBA32, named after the file without extension.
/// - `Sprite`: the sprite of an image file, by the image's key. Without a side file it covers the whole
///   picture with its pivot in the centre, 100 pixels per unit and no border. A side file next to the image,
///   named after it plus ".sprite.json" ("icons/coin.png.sprite.json"), may set any of
///   {"rect": [x, y, width, height] (pixels from the lower-left corner), "pivot": [x, y] (fraction of the rect),
///   "pixelsPerUnit": n, "border": [left, bottom, right, top] (pixels)}. A broken side file is logged and the
///   whole-picture sprite is used.
/// - `SpriteAtlas`: an atlas file ("ui/hud.atlas.json") holding {"texture": "<image key>", "pixelsPerUnit": n,
///   "sprites": [{"name", "rect", "pivot", "border", "pixelsPerUnit"}, ...]}, the sprites sharing one texture;
///   or an image key, giving an atlas of the image's one sprite. A sprite entry without a name or with a rect
///   outside the texture is logged and left out.
/// - `std::vector<Sprite*>` (a list load): the sprites of the atlas (or image) at the key, in file order.
/// - `FontAsset`: a TrueType or OpenType file ("fonts/NotoSans-Subset.ttf", face 0), or a font file
///   ("fonts/Game.font.json") holding {"name": "...", "faces": ["fonts/a.ttf", {"file": "fonts/b.otf", "index": 1}]},
///   the faces in fallback order (unreadable ones are logged and skipped; none readable fails the load).
class ContentLoaders {
public:
    /// Registers every loader above whose type has no loader yet (the asset system calls it before each load,
    /// so a loader registered by the game for one of these types wins).
    static void Install();
};

/// A reference to a texture asset.
using AssetReferenceTexture2D = AssetReferenceT<Texture2D>;
/// A reference to a sprite asset.
using AssetReferenceSprite = AssetReferenceT<Sprite>;
/// A reference to a sprite atlas asset.
using AssetReferenceSpriteAtlas = AssetReferenceT<SpriteAtlas>;
/// A reference to a font asset.
using AssetReferenceFontAsset = AssetReferenceT<FontAsset>;

} // namespace Engine
