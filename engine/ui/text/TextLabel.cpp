/*
 * Lays out rich text, turns the laid-out glyphs into quads drawn from a white copy of the font's
 * atlas, and leaves inline sprites to child graphics, one per sprite texture. The layout is cached
 * under a key of its inputs, and mesh building, texture lookup and sprite drawing all go through
 * it, so whichever runs first does the work. Polling compares the current inputs with those last
 * seen and reports mesh and layout changes. Layout has to come before reading the atlas, because
 * it can add glyphs to it.
 */
#include "engine/ui/text/TextLabel.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIChanges.h"

namespace Engine {

namespace {

// The texture made from one atlas, with the atlas version and height it was made at; these decide
// between reuse, a partial upload and a new texture.
struct AtlasCopy {
    std::uint64_t version = 0;
    int height = 0;
    std::shared_ptr<UITexture> texture;
};

// Keyed by the atlas's address, so labels using the same font share one texture.
std::unordered_map<const GlyphAtlas*, AtlasCopy>& AtlasCopies() {
    static std::unordered_map<const GlyphAtlas*, AtlasCopy> copies;
    return copies;
}

} // namespace

// Gives back the same texture while the version matches. A changed height makes a new UITexture
// object, so callers ask again each time instead of keeping the old pointer.
std::shared_ptr<UITexture> AtlasTexture(FontAsset& font) {
    const GlyphAtlas& atlas = font.atlas();
    AtlasCopy& copy = AtlasCopies()[&atlas];
    if (copy.texture && copy.version == atlas.version()) return copy.texture;
    const auto& alpha = atlas.pixels();
    // Copies `count` atlas bytes starting at `from` into the alpha of white pixels, which leaves
    // the text's colour to the quads' vertices.
    const auto white = [&alpha](std::size_t from, std::size_t count) {
        std::vector<Color32> pixels(count);
        for (std::size_t i = 0; i < count; ++i) pixels[i] = Color32(255, 255, 255, alpha[from + i]);
        return pixels;
    };
    if (!copy.texture || copy.height != atlas.height()) {
        copy.texture = UITexture::FromPixels(atlas.width(), atlas.height(), white(0, alpha.size()));
        copy.texture->name = font.name() + " atlas";
    } else {
        // Only the band of rows that changed since this copy was made: a new glyph touches a few rows.
        const auto& rows = atlas.rowVersions();
        // The starting values form an empty band, so nothing is uploaded when no row is newer. If
        // rows 10 and 40 changed, low is 10 and high is 41: the 31 rows between go up in one call,
        // unchanged ones included.
        int low = atlas.height(), high = 0;
        for (int r = 0; r < atlas.height(); ++r) {
            if (rows[static_cast<std::size_t>(r)] <= copy.version) continue;
            low = std::min(low, r);
            high = r + 1;
        }
        if (low < high) {
            const std::size_t w = static_cast<std::size_t>(atlas.width());
            // The bytes as they are: a pass through float colours would give the same bytes at four times the memory.
            copy.texture->renderTexture()->SetPixels32(0, low, atlas.width(), high - low,
                                                       white(static_cast<std::size_t>(low) * w, static_cast<std::size_t>(high - low) * w));
        }
        copy.texture->Apply();
    }
    // Recorded last, because the row scan above needs the version of the previous copy.
    copy.height = atlas.height();
    copy.version = atlas.version();
    return copy.texture;
}

namespace {

// Each label needs its own instance: UpdateFieldMaterial writes the label's size and style into
// it, and a shared one would be overwritten by the next label.
std::shared_ptr<UIMaterial> NewFieldMaterial() {
    auto m = std::make_shared<UIMaterial>();
    m->name = "UI/Distance field text";
    m->shading = UIShading::DistanceField;
    return m;
}

} // namespace

TextLabel::TextLabel() : m_fieldMaterial(NewFieldMaterial()) {
    raycastTarget = false;
    material = m_fieldMaterial;
}

// The cached layout and its key are not copied; the copy starts dirty and lays out when first
// asked. `meshModifier` stays null, since it belongs to the original's owner.
TextLabel::TextLabel(const TextLabel& other)
    : Cloneable<TextLabel, Graphic>(other), ILayoutElement(other), settings(other.settings), style(other.style),
      font(other.font), spriteAsset(other.spriteAsset), m_text(other.m_text), m_fieldMaterial(NewFieldMaterial()) {
    // The copy's material follows the copy, not the original.
    if (other.material == other.m_fieldMaterial) material = m_fieldMaterial;
}

// The cached layout needs no reset here: the text is part of its key, so the next layout() call
// sees the difference.
void TextLabel::SetText(std::string value) {
    if (value == m_text) return;
    m_text = std::move(value);
    MarkChanged(kChangeMesh | kChangeLayout);
}

// Style is compared here but is absent from the layout key: it alters the material, not glyph
// positions. The same holds for the atlas version, where a change needs new quads and texture but
// no new layout.
unsigned TextLabel::PollChanges() {
    unsigned changed = Graphic::PollChanges();
    RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    FontAsset* f = font ? font.get() : FontAsset::Default().get();
    const GlyphAtlas& atlas = f->atlas();
    // The field material follows the label's size on screen; an overlay's follows its placement (a move).
    // Whether a camera sees it is looked up once a frame (a walk up to the root canvas).
    if (m_cameraFrame != Time::frameCount()) {
        m_cameraFrame = Time::frameCount();
        const Canvas* c = canvas();
        m_seenThroughCamera = c != nullptr && c->rootCanvas()->eventCamera() != nullptr;
    }
    // Without a camera this stays 0, so the comparison below ignores scale for overlay labels.
    const float pixels = m_seenThroughCamera ? PixelsPerUnit() : 0.0f;
    if (m_text == m_seen.text && settings == m_seen.settings && UIChanges::Same(style, m_seen.style) &&
        UIChanges::Same(rect, m_seen.rect) && f == m_seen.font && spriteAsset.get() == m_seen.sprites &&
        atlas.version() == m_seen.atlasVersion && atlas.generation() == m_seen.atlasGeneration &&
        UIChanges::Same(pixels, m_seen.pixelsPerUnit))
        return changed;
    // Taken before the mesh is made. If the layout that follows raises the atlas version, the next
    // poll differs and reports once more.
    m_seen.text = m_text;
    m_seen.settings = settings;
    m_seen.style = style;
    m_seen.rect = rect;
    m_seen.font = f;
    m_seen.sprites = spriteAsset.get();
    m_seen.atlasVersion = atlas.version();
    m_seen.atlasGeneration = atlas.generation();
    m_seen.pixelsPerUnit = pixels;
    return changed | kChangeMesh | kChangeLayout;
}

// Reading the count only after layout() is what lets a text change show up here; read before, it
// would still be the old count.
unsigned TextSpriteGraphic::PollChanges() {
    unsigned changed = Graphic::PollChanges();
    Transform* parent = transform()->parent();
    const TextLabel* label = parent != nullptr ? parent->gameObject()->GetComponent<TextLabel>() : nullptr;
    // The label lays out now, if it is due, so that its new quads are drawn in this frame.
    const std::uint64_t count = label != nullptr ? (label->layout(), label->layoutCount()) : 0;
    if (label != m_seenLabel || texture.get() != m_seenTexture || count != m_seenLayout) {
        m_seenLabel = label;
        m_seenTexture = texture.get();
        m_seenLayout = count;
        changed |= kChangeMesh;
    }
    return changed;
}

// Measures one unit along the label's local x axis. On an overlay a label scaled by 2 gives 2;
// through a camera both ends are projected and their screen distance is taken.
float TextLabel::PixelsPerUnit() const {
    Transform* t = transform();
    if (t == nullptr) return 1.0f;
    const Canvas* c = canvas();
    const Component* camera = c != nullptr ? c->rootCanvas()->eventCamera() : nullptr;
    if (camera == nullptr) return t->TransformVector(Vector3(1, 0, 0)).magnitude(); // overlay: world units are pixels
    const Vector3 a = UICamera::WorldToScreenPoint(camera, t->position());
    const Vector3 b = UICamera::WorldToScreenPoint(camera, t->TransformPoint(Vector3(1, 0, 0)));
    return Vector2(b.x - a.x, b.y - a.y).magnitude();
}

// Does nothing when another material has been set. Example for softness: with a font size of half
// kPixelsPerEm, a canvas unit spans 2 atlas pixels; at 1 screen pixel per unit, 0.5 * 2 / 1 is one
// atlas pixel's worth of field.
void TextLabel::UpdateFieldMaterial(float fontSize) const {
    if (material != m_fieldMaterial) return;
    UIMaterial& m = *m_fieldMaterial;
    // Field units per atlas pixel and atlas pixels per canvas unit at this size.
    constexpr float kFieldPerAtlasPixel = 1.0f / (2.0f * GlyphAtlas::kSpread);
    // A font size of 0 gives 0 here, which avoids the division and makes softness and outline
    // width 0 as well.
    const float atlasPerUnit = fontSize > 0.0f ? static_cast<float>(GlyphAtlas::kPixelsPerEm) / fontSize : 0.0f;
    const float pixels = PixelsPerUnit();
    // Half a screen pixel on each side of the edge.
    m.softness = pixels > 0.0f ? std::min(0.5f, 0.5f * atlasPerUnit / pixels * kFieldPerAtlasPixel) : 0.0f;
    const bool outlined = style.outlineColor.a > 0.0f && style.outlineWidth > 0.0f;
    m.outlineColor = outlined ? style.outlineColor : Color(0, 0, 0, 0);
    // The field reaches as far as its spread around each glyph: a wider outline is cut to it.
    m.outlineWidth = outlined ? std::min(0.45f, style.outlineWidth * atlasPerUnit * kFieldPerAtlasPixel) : 0.0f;
    m.underlayColor = style.underlayColor;
    // Transformed as a vector, so the shadow turns and scales with the label but ignores its
    // position.
    const Vector3 offset = transform() != nullptr
                               ? transform()->TransformVector(Vector3(style.underlayOffset.x, style.underlayOffset.y, 0))
                               : Vector3(style.underlayOffset.x, style.underlayOffset.y, 0);
    m.underlayOffset = Vector2(offset.x, offset.y);
}

// The atlas generation is in the key because the cached quads hold atlas coordinates, which no
// longer fit once the atlas has started over.
TextLabel::Key TextLabel::CurrentKey() const {
    Key k;
    k.text = m_text;
    k.settings = settings;
    // The colour moves no glyph: a change of it alone recolours the laid-out quads (see `layout`).
    k.settings.color = Color::white();
    RectTransform* rt = rectTransform();
    k.rect = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    FontAsset* f = font ? font.get() : FontAsset::Default().get();
    k.font = f;
    k.atlasGeneration = f->atlas().generation();
    k.sprites = spriteAsset.get();
    return k;
}

// Three outcomes: an unchanged key and colour return the cache, a new colour alone recolours the
// cached quads, and anything else lays out again. The last two raise the count that sprite
// graphics watch.
const TextLayoutResult& TextLabel::layout() const {
    Key k = CurrentKey();
    const Color colour = color();
    if (!m_dirty && k == m_key) {
        if (colour != m_layoutColor) {
            TextLayout::Recolor(m_layout, colour);
            m_layoutColor = colour;
            ++m_layoutCount;
        }
        return m_layout;
    }
    // The key holds the font as a plain address for comparison. CurrentKey took it from a
    // non-const FontAsset, so casting it back is valid.
    auto* f = static_cast<FontAsset*>(const_cast<void*>(k.font));
    SpriteAspectLookup lookup;
    if (spriteAsset) lookup = [asset = spriteAsset](const SpriteReference& r) { return asset->Aspect(r); };
    TextSettings coloured = k.settings;
    coloured.color = colour;
    m_layout = TextLayout::Layout(*f, k.text, coloured, k.rect, lookup);
    m_layoutColor = colour;
    k.atlasGeneration = f->atlas().generation(); // glyphs added now may have started the atlas over
    m_key = std::move(k);
    // If the result carries generation 3 while the atlas is already at 4, the label stays dirty
    // and the next call lays out again.
    m_dirty = m_layout.atlasGeneration != m_key.atlasGeneration;
    ++m_layoutCount;
    return m_layout;
}

// The layout runs first so that glyphs it adds are in the atlas before the texture is brought up
// to date.
std::shared_ptr<UITexture> TextLabel::mainTexture() const {
    layout();
    return AtlasTexture(font ? *font : *FontAsset::Default());
}

// Quads keep their uv in atlas pixels and are divided by the atlas size here, after layout, so the
// size used is the current one.
void TextLabel::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    const TextLayoutResult& r = layout();
    UpdateFieldMaterial(r.fontSize);
    const GlyphAtlas& atlas = (font ? *font : *FontAsset::Default()).atlas();
    const float w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
    for (const TextQuad& q : r.quads) {
        // Sprites come from other textures, so the child graphics draw them.
        if (q.kind == TextQuad::Kind::Sprite) continue;
        UIQuad out;
        const float u0 = q.uv.x / w, v0 = q.uv.y / h, u1 = (q.uv.x + q.uv.width) / w, v1 = (q.uv.y + q.uv.height) / h;
        const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
        for (int i = 0; i < 4; ++i) {
            out.v[i].position = Vector3(q.corners[i].x, q.corners[i].y, 0.0f);
            out.v[i].uv = uvs[i];
            out.v[i].color = q.colors[i];
        }
        // Runs on the finished quad and changes only this output; the cached layout keeps its own
        // corners and colours for the next build.
        if (meshModifier != nullptr) meshModifier->ModifyGlyph(q, out);
        quads.push_back(out);
    }
}

// Called once per sprite graphic with its own texture, so each sprite quad goes only to the
// graphic whose texture matches. A negative index or a sprite the asset can't find is skipped.
void TextLabel::PopulateSprites(const UITexture* texture, std::vector<UIQuad>& quads) const {
    if (!spriteAsset) return;
    const TextLayoutResult& r = layout();
    for (const TextQuad& q : r.quads) {
        if (q.kind != TextQuad::Kind::Sprite || q.sprite < 0) continue;
        auto sprite = spriteAsset->Find(r.sprites[static_cast<std::size_t>(q.sprite)]);
        if (!sprite || sprite->texture().get() != texture) continue;
        const Vector4 uv = sprite->uv();
        // The sprite's uv holds one corner in x, y and the opposite one in z, w; the order matches
        // that of the glyph quads.
        const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        UIQuad out;
        for (int i = 0; i < 4; ++i) {
            out.v[i].position = Vector3(q.corners[i].x, q.corners[i].y, 0.0f);
            out.v[i].uv = uvs[i];
            out.v[i].color = q.colors[i];
        }
        quads.push_back(out);
    }
}

void TextLabel::LateUpdate() { EnsureSpriteGraphics(); }

// Adds a child for each sprite texture that has none yet. Children stay when their sprites leave
// the text and then simply receive no quads.
void TextLabel::EnsureSpriteGraphics() {
    const TextLayoutResult& r = layout();
    if (!spriteAsset || r.sprites.empty()) return;
    std::vector<TextSpriteGraphic*> existing;
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* g = transform()->GetChild(i)->gameObject()->GetComponent<TextSpriteGraphic>()) existing.push_back(g);
    for (const SpriteReference& ref : r.sprites) {
        auto sprite = spriteAsset->Find(ref);
        if (!sprite) continue;
        bool found = false;
        for (TextSpriteGraphic* g : existing) found = found || g->texture == sprite->texture();
        if (found) continue;
        RectTransform* child = CreateUIObject("Text sprites", transform());
        // Stretched anchors, no size delta and the label's pivot give the child the label's
        // rectangle and origin, so the label's quad corners can be used unconverted.
        child->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        child->SetSizeDelta(Vector2(0, 0));
        child->SetPivot(rectTransform() != nullptr ? rectTransform()->pivot() : Vector2(0.5f, 0.5f));
        child->SetAnchoredPosition(Vector2(0, 0));
        auto* g = child->gameObject()->AddComponent<TextSpriteGraphic>();
        g->texture = sprite->texture();
        g->raycastTarget = false;
        // Lets later sprites from the same texture find this child: two sprites on one texture
        // make one child.
        existing.push_back(g);
    }
}

// Without a parent, or with no label on it, no quads are added.
void TextSpriteGraphic::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    if (auto* label = parent->gameObject()->GetComponent<TextLabel>()) label->PopulateSprites(texture.get(), quads);
}

} // namespace Engine
