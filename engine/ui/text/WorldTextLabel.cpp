/*
 * Turns a rich-text string into a mesh of glyph quads in the object's local space and keeps that
 * mesh, the font atlas texture and the material up to date. `Awake` creates the mesh and material,
 * and `LateUpdate` then drives the rest. `layout` compares the current inputs with the
 * `m_built...` copies and, on a difference, lays out again and calls `Rebuild`. The atlas upload
 * comes after the layout, so the texture shows the atlas as the layout left it. Outline changes
 * bypass the mesh and go straight to the material.
 */
#include "engine/ui/text/WorldTextLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {

// Font sizes here are world units, so one em is one unit by default, with 0.5 to 2 as the size
// range.
WorldTextLabel::WorldTextLabel() { settings.fontSize = 1.0f; settings.fontSizeMin = 0.5f; settings.fontSizeMax = 2.0f; }

// Mesh, material, atlas texture and the `m_built...` copies are left at their defaults, so
// `m_dirty` is true and the copy's own `Awake` makes new objects. Sharing the mesh would let two
// labels overwrite each other's vertices.
WorldTextLabel::WorldTextLabel(const WorldTextLabel& other)
    : Cloneable<WorldTextLabel, MonoBehaviour>(other), settings(other.settings), style(other.style), size(other.size),
      font(other.font), m_text(other.m_text) {}

// The mesh starts empty. A `layout` call made before this finds no mesh to fill, but the first
// `LateUpdate` has no atlas texture yet and so rebuilds in any case.
void WorldTextLabel::Awake() {
    m_mesh = std::make_shared<Mesh>("World text");
    m_material = std::make_shared<Material>(Shader::Find("DistanceField"));
    m_material->name = "World text";
    auto* filter = GetComponent<MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(m_mesh);
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(m_material);
}

// Text, settings, size and style can change without any notice, so each call compares them with
// the values last built. Of the style only the underlay counts, because it is baked into vertices;
// the outline lives in the material.
const TextLayoutResult& WorldTextLabel::layout() {
    FontAsset& f = font ? *font : *FontAsset::Default();
    if (m_dirty || m_text != m_builtText || !(settings == m_builtSettings) || size != m_builtSize ||
        m_builtGeneration != f.atlas().generation() || !(style.underlayColor == m_builtStyle.underlayColor) ||
        !(style.underlayOffset == m_builtStyle.underlayOffset)) {
        // The rectangle is centred on the origin: a size of 10 by 2 gives x from -5 to 5 and y
        // from -1 to 1.
        m_layout = TextLayout::Layout(f, m_text, settings, Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y));
        m_builtText = m_text;
        m_builtSettings = settings;
        m_builtSize = size;
        m_builtGeneration = f.atlas().generation();
        m_builtStyle = style;
        // When the generation recorded in the layout differs from the atlas's present one, the
        // label stays dirty and the next call lays out again.
        m_dirty = m_layout.atlasGeneration != m_builtGeneration;
        Rebuild();
    }
    return m_layout;
}

void WorldTextLabel::ForceMeshUpdate() {
    m_dirty = true;
    layout();
}

void WorldTextLabel::LateUpdate() {
    layout();
    FontAsset& f = font ? *font : *FontAsset::Default();
    const GlyphAtlas& atlas = f.atlas();
    if (m_material && (!m_atlasTexture || m_atlasVersion != atlas.version())) {
        // Only a change of height needs a new texture; otherwise the pixels are replaced in place.
        // A glyph at y 256 has v 0.5 in an atlas 512 high but 0.25 in one 1024 high, hence the
        // rebuild below.
        if (!m_atlasTexture || m_atlasTexture->height() != atlas.height()) {
            m_atlasTexture = std::make_shared<Texture2D>(atlas.width(), atlas.height(), Texture2D::Format::Alpha8);
            m_atlasTexture->SetName(f.name() + " atlas");
        }
        m_atlasTexture->LoadRawTextureData(atlas.pixels().data(), atlas.pixels().size());
        m_atlasTexture->Apply();
        m_atlasVersion = atlas.version();
        m_material->SetMainTexture(m_atlasTexture);
        Rebuild(); // texture coordinates follow the atlas height
    }
    UpdateMaterial();
}

void WorldTextLabel::UpdateMaterial() {
    if (!m_material) return;
    // Field units per world unit at the size laid out: the field spans 2 × kSpread atlas pixels.
    const float fontSize = m_layout.fontSize > 0.0f ? m_layout.fontSize : settings.fontSize;
    // Pixels per em over font size gives atlas pixels per world unit, and dividing by the field's
    // full span gives field units. If an em were 64 pixels and the spread 8, font size 2 would
    // give 32 / 16 = 2, so a 0.1 wide outline becomes 0.2.
    const float fieldPerUnit =
        fontSize > 0.0f ? static_cast<float>(GlyphAtlas::kPixelsPerEm) / fontSize / (2.0f * GlyphAtlas::kSpread) : 0.0f;
    const bool outlined = style.outlineColor.a > 0.0f && style.outlineWidth > 0.0f;
    // Written even without an outline, so that one switched off at run time disappears from the
    // material.
    m_material->SetColor("_OutlineColor", outlined ? style.outlineColor : Color(0, 0, 0, 0));
    // The field reaches only as far as its spread around each glyph: a wider outline is cut to it.
    m_material->SetFloat("_OutlineWidth", outlined ? std::min(0.45f, style.outlineWidth * fieldPerUnit) : 0.0f);
}

void WorldTextLabel::Rebuild() {
    if (!m_mesh) return;
    FontAsset& f = font ? *font : *FontAsset::Default();
    const float w = static_cast<float>(f.atlas().width()), h = static_cast<float>(f.atlas().height());
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colours;
    std::vector<std::uint32_t> indices;
    // `layer` 2 shifts u past the atlas: the shader draws those quads as the shadow, in their vertex colour.
    auto emit = [&](Vector2 offset, float z, float layer, const Color* override) {
        for (const TextQuad& q : m_layout.quads) {
            // The mesh has a single material whose texture is the font atlas, so sprite quads
            // cannot be drawn from it.
            if (q.kind == TextQuad::Kind::Sprite) continue;
            // Indices count from the quad's first vertex: the third quad starts at 8 and adds 8,
            // 9, 10 and 8, 10, 11.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            const float u0 = q.uv.x / w + layer, v0 = q.uv.y / h, u1 = (q.uv.x + q.uv.width) / w + layer,
                        v1 = (q.uv.y + q.uv.height) / h;
            // The order must match `q.corners` and `q.colors`: bottom-left, top-left, top-right,
            // bottom-right.
            const Vector2 corner[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
            for (int i = 0; i < 4; ++i) {
                vertices.emplace_back(q.corners[i].x + offset.x, q.corners[i].y + offset.y, z);
                uvs.push_back(corner[i]);
                colours.push_back(override != nullptr ? *override : Color(q.colors[i]));
            }
            // Facing -z (towards a camera looking down +z): bottom-left, top-left, top-right and the reverse.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    };
    // The shadow first, a little behind: drawn in order within the mesh, under the text and its outline.
    if (style.underlayColor.a > 0.0f) emit(style.underlayOffset, 0.002f, 2.0f, &style.underlayColor);
    emit(Vector2(0, 0), 0.0f, 0.0f, nullptr);
    // The old indices go first: after a shrink from three quads to one, index 11 would point past
    // the four vertices left.
    m_mesh->SetTriangles({});
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetUV(std::move(uvs));
    m_mesh->SetColors(std::move(colours));
    m_mesh->SetTriangles(std::move(indices));
}

} // namespace Engine
