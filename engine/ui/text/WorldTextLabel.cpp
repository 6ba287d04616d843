#include "engine/ui/text/WorldTextLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Engine {

WorldTextLabel::WorldTextLabel() { settings.fontSize = 1.0f; settings.fontSizeMin = 0.5f; settings.fontSizeMax = 2.0f; }

WorldTextLabel::WorldTextLabel(const WorldTextLabel& other)
    : Cloneable<WorldTextLabel, MonoBehaviour>(other), settings(other.settings), style(other.style), size(other.size),
      font(other.font), m_text(other.m_text) {}

void WorldTextLabel::Awake() {
    m_mesh = std::make_shared<Mesh>("World text");
    m_material = std::make_shared<Material>(Shader::Find("Transparent"));
    m_material->name = "World text";
    auto* filter = GetComponent<MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(m_mesh);
    auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) renderer = gameObject()->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(m_material);
}

const TextLayoutResult& WorldTextLabel::layout() {
    FontAsset& f = font ? *font : *FontAsset::Default();
    if (m_dirty || m_text != m_builtText || !(settings == m_builtSettings) || size != m_builtSize ||
        m_builtGeneration != f.atlas().generation()) {
        m_layout = TextLayout::Layout(f, m_text, settings, Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y));
        m_builtText = m_text;
        m_builtSettings = settings;
        m_builtSize = size;
        m_builtGeneration = f.atlas().generation();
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
}

void WorldTextLabel::Rebuild() {
    if (!m_mesh) return;
    FontAsset& f = font ? *font : *FontAsset::Default();
    const float w = static_cast<float>(f.atlas().width()), h = static_cast<float>(f.atlas().height());
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colours;
    std::vector<std::uint32_t> indices;
    auto emit = [&](Vector2 offset, float z, const Color* override) {
        for (const TextQuad& q : m_layout.quads) {
            if (q.kind == TextQuad::Kind::Sprite) continue;
            const auto base = static_cast<std::uint32_t>(vertices.size());
            const float u0 = q.uv.x / w, v0 = q.uv.y / h, u1 = (q.uv.x + q.uv.width) / w, v1 = (q.uv.y + q.uv.height) / h;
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
    if (style.underlayColor.a > 0.0f) emit(style.underlayOffset, 0.002f, &style.underlayColor);
    if (style.outlineColor.a > 0.0f && style.outlineWidth > 0.0f) {
        const float d = style.outlineWidth, e = d * 0.7071f;
        for (Vector2 o : {Vector2(d, 0), Vector2(-d, 0), Vector2(0, d), Vector2(0, -d), Vector2(e, e), Vector2(-e, e),
                          Vector2(e, -e), Vector2(-e, -e)})
            emit(o, 0.001f, &style.outlineColor);
    }
    emit(Vector2(0, 0), 0.0f, nullptr);
    m_mesh->SetTriangles({});
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetUV(std::move(uvs));
    m_mesh->SetColors(std::move(colours));
    m_mesh->SetTriangles(std::move(indices));
}

} // namespace Engine
