/*
 * Stores a material's shader and its property values, the latter in a list searched linearly by
 * id. Setters go through Slot, which finds or appends the entry, marks its type and raises the
 * version. Getters go through Find and fall back to a default when the id has no entry.
 */
#include "engine/render/Material.h"

namespace Engine {

const int Material::kColor = Shader::PropertyToID("_Color");
const int Material::kMainTex = Shader::PropertyToID("_MainTex");

// renderQueue() dereferences m_shader when no queue is set, so a null argument is replaced here
// and ignored in SetShader.
Material::Material(std::shared_ptr<Shader> shader) : m_shader(shader ? std::move(shader) : Shader::Find("Standard")) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    m_shader = std::move(shader);
    ++m_version;
}

const Material::Property* Material::Find(int id) const {
    for (const Property& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

Material::Property& Material::Slot(int id, Property::Type type) {
    ++m_version;
    for (Property& p : m_properties)
        if (p.id == id) {
            // An id has one entry, so a new type takes over the old one; fields written under the
            // earlier type keep their values.
            p.type = type;
            return p;
        }
    Property p;
    p.id = id;
    p.type = type;
    m_properties.push_back(p);
    // The reference holds only until the next append, which may move the vector's storage, so the
    // setters write through it at once.
    return m_properties.back();
}

void Material::SetFloat(int id, float value) { Slot(id, Property::Type::Float).f = value; }
void Material::SetInt(int id, int value) { Slot(id, Property::Type::Int).i = value; }
void Material::SetVector(int id, Vector4 value) { Slot(id, Property::Type::Vector).v = value; }
void Material::SetTexture(int id, std::shared_ptr<Texture2D> value) { Slot(id, Property::Type::Texture).texture = std::move(value); }

float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    if (p == nullptr) return 0.0f;
    return p->type == Property::Type::Int ? static_cast<float>(p->i) : p->f;
}

int Material::GetInt(int id) const {
    const Property* p = Find(id);
    if (p == nullptr) return 0;
    // The cast cuts towards zero: 2.7 reads as 2 and -2.7 as -2.
    return p->type == Property::Type::Float ? static_cast<int>(p->f) : p->i;
}

Vector4 Material::GetVector(int id) const {
    const Property* p = Find(id);
    return p != nullptr && p->type == Property::Type::Vector ? p->v : Vector4();
}

Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    if (p == nullptr || p->type != Property::Type::Vector) return id == kColor ? Color::white() : Color::clear();
    return {p->v.x, p->v.y, p->v.z, p->v.w};
}

std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    const Property* p = Find(id);
    return p != nullptr && p->type == Property::Type::Texture ? p->texture : nullptr;
}

} // namespace Engine
