#include "engine/ui/text/TextLabel.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct AtlasCopy {
    std::uint64_t version = 0;
    int height = 0;
    std::shared_ptr<UITexture> texture;
};

std::unordered_map<const GlyphAtlas*, AtlasCopy>& AtlasCopies() {
    static std::unordered_map<const GlyphAtlas*, AtlasCopy> copies;
    return copies;
}

} // namespace

std::shared_ptr<UITexture> AtlasTexture(FontAsset& font) {
    const GlyphAtlas& atlas = font.atlas();
    AtlasCopy& copy = AtlasCopies()[&atlas];
    if (copy.texture && copy.version == atlas.version()) return copy.texture;
    const auto& alpha = atlas.pixels();
    std::vector<Color32> pixels(alpha.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) pixels[i] = Color32(255, 255, 255, alpha[i]);
    if (!copy.texture || copy.height != atlas.height()) {
        copy.texture = UITexture::FromPixels(atlas.width(), atlas.height(), std::move(pixels));
        copy.texture->name = font.name() + " atlas";
    } else {
        std::vector<Color> colours(pixels.begin(), pixels.end());
        copy.texture->SetPixels(colours);
        copy.texture->Apply();
    }
    copy.height = atlas.height();
    copy.version = atlas.version();
    return copy.texture;
}

TextLabel::TextLabel() { raycastTarget = false; }

TextLabel::TextLabel(const TextLabel& other)
    : Cloneable<TextLabel, Graphic>(other), ILayoutElement(other), settings(other.settings), style(other.style),
      font(other.font), spriteAsset(other.spriteAsset), m_text(other.m_text) {}

TextLabel::Key TextLabel::CurrentKey() const {
    Key k;
    k.text = m_text;
    k.settings = settings;
    k.settings.color = color();
    RectTransform* rt = rectTransform();
    k.rect = rt != nullptr ? rt->rect() : Rect(0, 0, 0, 0);
    FontAsset* f = font ? font.get() : FontAsset::Default().get();
    k.font = f;
    k.atlasGeneration = f->atlas().generation();
    k.sprites = spriteAsset.get();
    return k;
}

const TextLayoutResult& TextLabel::layout() const {
    Key k = CurrentKey();
    if (!m_dirty && k == m_key) return m_layout;
    auto* f = static_cast<FontAsset*>(const_cast<void*>(k.font));
    SpriteAspectLookup lookup;
    if (spriteAsset) lookup = [asset = spriteAsset](const SpriteReference& r) { return asset->Aspect(r); };
    m_layout = TextLayout::Layout(*f, k.text, k.settings, k.rect, lookup);
    k.atlasGeneration = f->atlas().generation(); // glyphs added now may have started the atlas over
    m_key = std::move(k);
    m_dirty = m_layout.atlasGeneration != m_key.atlasGeneration;
    return m_layout;
}

std::shared_ptr<UITexture> TextLabel::mainTexture() const {
    layout();
    return AtlasTexture(font ? *font : *FontAsset::Default());
}

void TextLabel::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    const TextLayoutResult& r = layout();
    const GlyphAtlas& atlas = (font ? *font : *FontAsset::Default()).atlas();
    const float w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
    auto emit = [&](Vector2 offset, const Color32* override) {
        for (const TextQuad& q : r.quads) {
            if (q.kind == TextQuad::Kind::Sprite) continue;
            UIQuad out;
            const float u0 = q.uv.x / w, v0 = q.uv.y / h, u1 = (q.uv.x + q.uv.width) / w, v1 = (q.uv.y + q.uv.height) / h;
            const Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
            for (int i = 0; i < 4; ++i) {
                out.v[i].position = Vector3(q.corners[i].x + offset.x, q.corners[i].y + offset.y, 0.0f);
                out.v[i].uv = uvs[i];
                out.v[i].color = override != nullptr ? *override : q.colors[i];
            }
            quads.push_back(out);
        }
    };
    if (style.underlayColor.a > 0.0f) {
        Color32 c(style.underlayColor);
        emit(style.underlayOffset, &c);
    }
    if (style.outlineColor.a > 0.0f && style.outlineWidth > 0.0f) {
        Color32 c(style.outlineColor);
        const float d = style.outlineWidth, e = d * 0.7071f;
        const Vector2 around[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (Vector2 o : around) emit(o, &c);
    }
    emit(Vector2(0, 0), nullptr);
}

void TextLabel::PopulateSprites(const UITexture* texture, std::vector<UIQuad>& quads) const {
    if (!spriteAsset) return;
    const TextLayoutResult& r = layout();
    for (const TextQuad& q : r.quads) {
        if (q.kind != TextQuad::Kind::Sprite || q.sprite < 0) continue;
        auto sprite = spriteAsset->Find(r.sprites[static_cast<std::size_t>(q.sprite)]);
        if (!sprite || sprite->texture().get() != texture) continue;
        const Vector4 uv = sprite->uv();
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
        child->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        child->SetSizeDelta(Vector2(0, 0));
        child->SetPivot(rectTransform() != nullptr ? rectTransform()->pivot() : Vector2(0.5f, 0.5f));
        child->SetAnchoredPosition(Vector2(0, 0));
        auto* g = child->gameObject()->AddComponent<TextSpriteGraphic>();
        g->texture = sprite->texture();
        g->raycastTarget = false;
        existing.push_back(g);
    }
}

void TextSpriteGraphic::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    if (auto* label = parent->gameObject()->GetComponent<TextLabel>()) label->PopulateSprites(texture.get(), quads);
}

} // namespace Engine
