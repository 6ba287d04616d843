/*
 * Turns files of the content folder into textures, sprites, sprite atlases and fonts, and hooks
 * these readers into the asset system. Each reader takes a content key and an error text: it
 * answers the finished object, or null with the reason in that text. Pictures pass through one
 * decoding step and are then copied into a UI texture before sprites are cut from them. A broken
 * root file or an unreadable atlas texture fails the load, while a broken optional part is logged
 * and skipped or replaced by defaults. Nothing is cached here, so each call reads its files again.
 */
#include "engine/assets/ContentLoaders.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/assets/TextAsset.h"
#include "engine/json/Json.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

// Compares without regard to case, but lowers only `text`, so `suffix` must be given in lower
// case: "Coin.PNG" matches ".png", whereas a suffix ".PNG" would match nothing.
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    // The cast to unsigned char is needed because `tolower` is undefined for negative values,
    // which bytes of non-ASCII names can have where char is signed.
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

bool IsImage(std::string_view key) { return EndsWith(key, ".png") || EndsWith(key, ".jpg") || EndsWith(key, ".jpeg"); }

bool IsFontFile(std::string_view key) { return EndsWith(key, ".ttf") || EndsWith(key, ".otf"); }

/// The file name of `key` without its folder and without `suffix` (or its last extension).
std::string StemOf(const std::string& key, std::string_view suffix = {}) {
    std::string name = key;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    // A compound suffix has to be cut before the general rule: "ui/hud.atlas.json" gives "hud"
    // with ".atlas.json", but "hud.atlas" when only the last extension goes.
    if (!suffix.empty() && EndsWith(name, suffix)) return name.substr(0, name.size() - suffix.size());
    // A dot in first place is kept, so a name such as ".png" does not become empty.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

/// The picture at `key`, or null with the reason in `error`.
std::shared_ptr<Texture2D> ReadTexture(const std::string& key, std::string& error) {
    // The extension is judged before the file is opened, so a key of another kind gets this
    // message even when no such file exists.
    if (!IsImage(key)) {
        error = "'" + Log::Escape(key) + "' is not a PNG or JPEG file";
        return nullptr;
    }
    std::string readError;
    auto bytes = TextAsset::ReadContentFile(key, &readError);
    if (!bytes) {
        error = "No texture '" + Log::Escape(key) + "' (" + readError + ")";
        return nullptr;
    }
    auto texture = Texture2D::LoadImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    if (!texture) {
        error = "The texture '" + Log::Escape(key) + "' cannot be decoded";
        return nullptr;
    }
    texture->SetName(StemOf(key));
    return texture;
}

/// The picture of `texture` as a UI texture, which sprites draw from.
std::shared_ptr<UITexture> ToUITexture(const Texture2D& texture) {
    std::vector<Color32> pixels;
    // Widening the first factor makes the product a size_t, so it is not computed in int, which a
    // very large picture could overflow.
    pixels.reserve(static_cast<std::size_t>(texture.width()) * texture.height());
    // Rows are appended from y = 0 upwards, x running fastest, so pixel (x, y) lands at index y *
    // width + x.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) pixels.push_back(texture.GetPixel(x, y));
    auto ui = UITexture::FromPixels(texture.width(), texture.height(), std::move(pixels));
    ui->name = texture.name();
    ui->Apply();
    return ui;
}

/// The number `value` as a float, or none when it is no number or lies beyond the float range (where the
/// conversion would be undefined).
std::optional<float> FiniteFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Written as a negated `<=` so that NaN, for which every comparison is false, is refused
    // together with values such as 1e39.
    if (!(std::fabs(number) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(number);
}

/// `count` finite numbers read from the array `value`, or none.
std::optional<std::vector<float>> Numbers(const Json& value, std::size_t count) {
    // The length must match exactly: three or five numbers where four are wanted are refused, not
    // padded or cut.
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<float> out;
    for (const Json& n : value) {
        const std::optional<float> f = FiniteFloat(n);
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

/// What a sprite description sets; absent fields keep the given defaults.
struct SpriteSettings {
    // Has no useful default of its own; callers set it to the whole picture before reading a
    // description, since that depends on the texture's size.
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border = Vector4::zero();
};

/// Reads the fields of `json` over `settings`; false, with the reason in `error`, when one is malformed or the
/// rect does not lie inside a `width` × `height` texture.
bool ReadSpriteSettings(const Json& json, int width, int height, SpriteSettings& settings, std::string& error) {
    // Fields are written to `settings` as soon as they are read, so after a false return it may be
    // partly changed and the caller must discard it. Every false return also fills `error`, which
    // ReadImageSprite relies on.
    if (!json.is_object()) {
        error = "a sprite description is not a JSON object";
        return false;
    }
    if (auto it = json.find("rect"); it != json.end()) {
        auto r = Numbers(*it, 4);
        if (!r) {
            error = "\"rect\" is not [x, y, width, height]";
            return false;
        }
        settings.rect = Rect((*r)[0], (*r)[1], (*r)[2], (*r)[3]);
    }
    const Rect& r = settings.rect;
    // Tested even when the description has no "rect", so the caller's default must itself fit.
    // Touching the edge is allowed: in a 64 pixel wide texture, x 32 with width 32 ends at 64 and
    // passes, while width 40 ends at 72 and is refused.
    if (r.width <= 0.0f || r.height <= 0.0f || r.x < 0.0f || r.y < 0.0f || r.x + r.width > static_cast<float>(width) ||
        r.y + r.height > static_cast<float>(height)) {
        error = "the rect lies outside the " + std::to_string(width) + " x " + std::to_string(height) + " texture";
        return false;
    }
    if (auto it = json.find("pivot"); it != json.end()) {
        auto p = Numbers(*it, 2);
        if (!p) {
            error = "\"pivot\" is not [x, y]";
            return false;
        }
        // The pivot is not limited to 0..1, so it may lie outside the rect.
        settings.pivot = Vector2((*p)[0], (*p)[1]);
    }
    if (auto it = json.find("pixelsPerUnit"); it != json.end()) {
        const std::optional<float> ppu = FiniteFloat(*it);
        // The test is made on the float, so a positive double too small for one, such as 1e-60,
        // has become 0 and is refused too.
        if (!ppu || !(*ppu > 0.0f)) {
            error = "\"pixelsPerUnit\" is not a positive number";
            return false;
        }
        settings.pixelsPerUnit = *ppu;
    }
    if (auto it = json.find("border"); it != json.end()) {
        auto b = Numbers(*it, 4);
        if (!b) {
            error = "\"border\" is not [left, bottom, right, top]";
            return false;
        }
        settings.border = Vector4((*b)[0], (*b)[1], (*b)[2], (*b)[3]);
    }
    return true;
}

// Several sprites may be given the same `texture`; an atlas passes one to all of its sprites.
std::shared_ptr<Sprite> MakeSprite(const std::shared_ptr<UITexture>& texture, const SpriteSettings& settings,
                                   const std::string& name) {
    auto sprite = Sprite::Create(texture, settings.rect, settings.pivot, settings.pixelsPerUnit, settings.border);
    sprite->SetName(name);
    return sprite;
}

/// The sprite of the image `key`: the whole picture, or as its ".sprite.json" side file says.
std::shared_ptr<Sprite> ReadImageSprite(const std::string& key, std::string& error) {
    auto texture = ReadTexture(key, error);
    if (!texture) return nullptr;
    SpriteSettings whole;
    whole.rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // Works on a copy so that `whole` stays untouched as the fallback.
    SpriteSettings settings = whole;
    const std::string sideKey = key + ".sprite.json";
    // A side file that cannot be read is not reported, because having none is the normal case.
    if (auto side = TextAsset::ReadContentFile(sideKey)) {
        std::string why;
        if (const std::optional<Json> json = ParseJson(*side, &why)) {
            // The returned bool is not needed: a failure shows as text in `why`, which the test
            // below handles together with JSON errors.
            ReadSpriteSettings(*json, texture->width(), texture->height(), settings, why);
        } else {
            why = "it is not valid JSON: " + why;
        }
        if (!why.empty()) {
            Log::Error("Sprite: the side file '" + Log::Escape(sideKey) + "' is ignored: " + why + "; the whole picture is used");
            // Resets everything, not just the bad field: with a good "rect" and a malformed
            // "pivot", the rect has already been stored and would otherwise survive.
            settings = whole;
        }
    }
    return MakeSprite(ToUITexture(*texture), settings, StemOf(key));
}

/// The atlas of the atlas file `key`.
std::shared_ptr<SpriteAtlas> ReadAtlasFile(const std::string& key, std::string& error) {
    std::string readError;
    auto text = TextAsset::ReadContentFile(key, &readError);
    if (!text) {
        error = "No sprite atlas '" + Log::Escape(key) + "' (" + readError + ")";
        return nullptr;
    }
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(*text, &parseError);
    if (!parsed) {
        error = "The sprite atlas '" + Log::Escape(key) + "' is not valid JSON: " + parseError;
        return nullptr;
    }
    const Json& json = *parsed;
    // The `contains` tests come before the `[]` lookups, so these only meet keys that exist in
    // this const object.
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string() ||
        !json.contains("sprites") || !json["sprites"].is_array()) {
        error = "The sprite atlas '" + Log::Escape(key) + "' is not an object with a \"texture\" key and a \"sprites\" array";
        return nullptr;
    }
    // The texture is named by a full content key, not by a path relative to the atlas file.
    auto texture = ReadTexture(json["texture"].get<std::string>(), error);
    if (!texture) {
        // ReadTexture has left its reason in `error`; the right side is built first, so that
        // reason is kept at the end of the new message.
        error = "The texture of the sprite atlas '" + Log::Escape(key) + "' is missing: " + error;
        return nullptr;
    }
    SpriteSettings defaults;
    if (auto ppu = json.find("pixelsPerUnit"); ppu != json.end()) {
        // A bad value here does not fail the atlas; `defaults` simply keeps its 100.
        if (const std::optional<float> value = FiniteFloat(*ppu); value && *value > 0.0f)
            defaults.pixelsPerUnit = *value;
        else
            Log::Error("SpriteAtlas: \"pixelsPerUnit\" of '" + Log::Escape(key) + "' is not a positive number; 100 is used");
    }
    // Converted once, outside the loop, so that all sprites of the atlas draw from the same UI
    // texture.
    auto shared = ToUITexture(*texture);
    auto atlas = std::make_shared<SpriteAtlas>(StemOf(key, ".atlas.json"));
    int index = 0;
    for (const Json& entry : json["sprites"]) {
        // The index advances before any `continue`, so the number logged is the entry's position
        // in the array, counted from 0 and including skipped entries.
        const std::string where = "SpriteAtlas: sprite " + std::to_string(index++) + " of '" + Log::Escape(key) + "'";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            Log::Error(where + " has no name and is left out");
            continue;
        }
        // Each entry starts from a fresh copy, so a pivot or border set by one sprite does not
        // carry over to the next. An entry without a "rect" covers the whole texture.
        SpriteSettings settings = defaults;
        settings.rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        std::string why;
        if (!ReadSpriteSettings(entry, texture->width(), texture->height(), settings, why)) {
            Log::Error(where + " is left out: " + why);
            continue;
        }
        atlas->Add(MakeSprite(shared, settings, entry["name"].get<std::string>()));
    }
    return atlas;
}

// Reads face `index` of a font file. Faces after the first get the index in their name: index 1 of
// "fonts/b.otf" is named "b#1", index 0 just "b".
std::shared_ptr<FontFace> ReadFace(const std::string& key, int index, std::string& error) {
    std::string readError;
    auto bytes = TextAsset::ReadContentFile(key, &readError);
    if (!bytes) {
        error = "No font file '" + Log::Escape(key) + "' (" + readError + ")";
        return nullptr;
    }
    auto face = FontFace::FromBytes(StemOf(key) + (index > 0 ? "#" + std::to_string(index) : std::string()),
                                    std::vector<std::uint8_t>(bytes->begin(), bytes->end()), index);
    if (!face) error = "The font file '" + Log::Escape(key) + "' face " + std::to_string(index) + " is not a readable font";
    return face;
}

// A .ttf or .otf key becomes a font of its face 0 alone; any other key is read as a JSON font
// description, whatever its extension.
std::shared_ptr<FontAsset> ReadFont(const std::string& key, std::string& error) {
    if (IsFontFile(key)) {
        auto face = ReadFace(key, 0, error);
        if (!face) return nullptr;
        return std::make_shared<FontAsset>(StemOf(key), std::vector<std::shared_ptr<FontFace>>{face});
    }
    std::string readError;
    auto text = TextAsset::ReadContentFile(key, &readError);
    if (!text) {
        error = "No font '" + Log::Escape(key) + "' (" + readError + ")";
        return nullptr;
    }
    std::string parseError;
    const std::optional<Json> parsed = ParseJson(*text, &parseError);
    if (!parsed) {
        error = "The font '" + Log::Escape(key) + "' is not valid JSON: " + parseError;
        return nullptr;
    }
    const Json& json = *parsed;
    if (!json.is_object() || !json.contains("faces") || !json["faces"].is_array()) {
        error = "The font '" + Log::Escape(key) + "' is not an object with a \"faces\" array";
        return nullptr;
    }
    std::vector<std::shared_ptr<FontFace>> faces;
    // Faces are appended in array order, which is the fallback order; a skipped one closes the gap
    // and the rest keep their order.
    for (const Json& entry : json["faces"]) {
        std::string file;
        int index = 0;
        if (entry.is_string()) {
            file = entry.get<std::string>();
        } else if (entry.is_object() && entry.contains("file") && entry["file"].is_string()) {
            file = entry["file"].get<std::string>();
            if (auto at = entry.find("index"); at != entry.end()) {
                // A font file holds at most a few faces: an index beyond an int is refused, not wrapped round.
                const bool fits = at->is_number_unsigned() ? at->get<std::uint64_t>() <= INT32_MAX
                                                           : at->is_number_integer() && at->get<std::int64_t>() >= 0 &&
                                                                 at->get<std::int64_t>() <= INT32_MAX;
                // Negative numbers, fractions and values above 2147483647 end here. Unsigned
                // values are compared as 64-bit unsigned first, since a huge one read as signed
                // could turn negative.
                if (!fits) {
                    Log::Error("FontAsset: a face of '" + Log::Escape(key) + "' has the index " +
                               JsonDetail::Excerpt(*at) + ", not a face number; skipped");
                    continue;
                }
                index = static_cast<int>(at->get<std::int64_t>());
            }
        } else {
            Log::Error("FontAsset: a face of '" + Log::Escape(key) + "' is neither a file key nor {\"file\", \"index\"}; skipped");
            continue;
        }
        // A local text keeps the reason of a skipped face out of `error`, which is for the failure
        // of the whole font.
        std::string why;
        if (auto face = ReadFace(file, index, why)) faces.push_back(std::move(face));
        else Log::Error("FontAsset: a face of '" + Log::Escape(key) + "' is skipped: " + why);
    }
    // Also reached when the "faces" array is empty, so a FontAsset built here has at least one
    // face.
    if (faces.empty()) {
        error = "The font '" + Log::Escape(key) + "' has no readable face";
        return nullptr;
    }
    // Without a "name" text the key supplies it: "fonts/Game.font.json" gives "Game".
    const std::string name =
        json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : StemOf(key, ".font.json");
    return std::make_shared<FontAsset>(name, std::move(faces));
}

} // namespace

// Can be called repeatedly: each registration is guarded by its own check, so later calls change
// nothing and a loader already registered for a type is kept.
void ContentLoaders::Install() {
    if (!Addressables::HasLoader<Texture2D>())
        Addressables::RegisterLoader<Texture2D>(
            [](const std::string& key, std::string& error) -> std::shared_ptr<Object> { return ReadTexture(key, error); });
    if (!Addressables::HasLoader<Sprite>())
        Addressables::RegisterLoader<Sprite>(
            [](const std::string& key, std::string& error) -> std::shared_ptr<Object> { return ReadImageSprite(key, error); });
    if (!Addressables::HasLoader<SpriteAtlas>()) {
        Addressables::RegisterLoader<SpriteAtlas>([](const std::string& key, std::string& error) -> std::shared_ptr<Object> {
            // An image key is accepted as well and gives an atlas holding the image's one sprite,
            // with its side file applied.
            if (!IsImage(key)) return ReadAtlasFile(key, error);
            auto sprite = ReadImageSprite(key, error);
            if (!sprite) return nullptr;
            // The atlas takes its name from the sprite, so this must come before the sprite is
            // moved into it.
            auto atlas = std::make_shared<SpriteAtlas>(sprite->name());
            atlas->Add(std::move(sprite));
            return atlas;
        });
    }
    if (!Addressables::HasListSource<Sprite>()) {
        // A list of sprites is derived from a loaded atlas. The pointers are plain ones to sprites
        // the atlas holds, so the list itself does not keep them alive.
        Addressables::RegisterListSource<Sprite, SpriteAtlas>([](SpriteAtlas& atlas) {
            std::vector<Sprite*> sprites;
            for (const auto& sprite : atlas.GetSprites()) sprites.push_back(sprite.get());
            return sprites;
        });
    }
    if (!Addressables::HasLoader<FontAsset>())
        Addressables::RegisterLoader<FontAsset>(
            [](const std::string& key, std::string& error) -> std::shared_ptr<Object> { return ReadFont(key, error); });
}

} // namespace Engine
