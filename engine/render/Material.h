#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine {

/// How a surface is drawn: a shader and the named values it reads. Shared between renderers with
/// `std::shared_ptr`; a change shows on every renderer that uses it from the next frame. Properties
/// are addressed by name or by `Shader::PropertyToID`; reading one that was never set answers the
/// default (0, zero vector, white for "_Color", null texture).
class Material {
public:
    /// A material drawn with `shader` ("Standard" when null), colour white.
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    /// A copy of `other`'s shader and properties.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    // --- shader and order ---------------------------------------------------------------------------
    /// Name for logs and tools.
    std::string name;
    /// The shader.
    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    /// Changes the shader (null keeps the current one).
    void SetShader(std::shared_ptr<Shader> shader);
    /// Draw order: below 2500 opaque, from 2500 transparent (drawn back to front after the opaque).
    int renderQueue() const { return m_renderQueue >= 0 ? m_renderQueue : m_shader->renderQueue(); }
    /// Sets the draw order (-1: the shader's).
    void SetRenderQueue(int queue) { m_renderQueue = queue; }

    // --- properties -------------------------------------------------------------------------------
    /// The main colour ("_Color").
    Color color() const { return GetColor(kColor); }
    /// Sets the main colour.
    void SetColor(Color color) { SetColor(kColor, color); }
    /// The main texture ("_MainTex"), or null.
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    /// Sets the main texture.
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTex, std::move(texture)); }

    /// Sets a float property.
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    /// Sets a float property by id.
    void SetFloat(int id, float value);
    /// A float property (0 when unset).
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    /// A float property by id.
    float GetFloat(int id) const;
    /// Sets an integer property.
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    /// Sets an integer property by id.
    void SetInt(int id, int value);
    /// An integer property (0 when unset).
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    /// An integer property by id.
    int GetInt(int id) const;
    /// Sets a vector property.
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    /// Sets a vector property by id.
    void SetVector(int id, Vector4 value);
    /// A vector property (zero when unset).
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    /// A vector property by id.
    Vector4 GetVector(int id) const;
    /// Sets a colour property (stored as a vector).
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    /// Sets a colour property by id.
    void SetColor(int id, Color value) { SetVector(id, {value.r, value.g, value.b, value.a}); }
    /// A colour property (white for "_Color" when unset, else clear).
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    /// A colour property by id.
    Color GetColor(int id) const;
    /// Sets a texture property.
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value) { SetTexture(Shader::PropertyToID(name), std::move(value)); }
    /// Sets a texture property by id.
    void SetTexture(int id, std::shared_ptr<Texture2D> value);
    /// A texture property, or null.
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    /// A texture property by id.
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    /// Whether the property was set.
    bool HasProperty(std::string_view name) const { return Find(Shader::PropertyToID(name)) != nullptr; }

    /// One stored property.
    struct Property {
        enum class Type { Float, Int, Vector, Texture };
        int id = 0;                         ///< property id
        Type type = Type::Float;            ///< which value is set
        float f = 0.0f;                     ///< float value
        int i = 0;                          ///< integer value
        Vector4 v;                          ///< vector or colour value
        std::shared_ptr<Texture2D> texture; ///< texture value
    };
    /// Every property set, in the order first set.
    const std::vector<Property>& properties() const { return m_properties; }
    /// Grows on every change.
    std::uint64_t version() const { return m_version; }

    /// Id of "_Color".
    static const int kColor;
    /// Id of "_MainTex".
    static const int kMainTex;

private:
    const Property* Find(int id) const;
    Property& Slot(int id, Property::Type type);

    std::shared_ptr<Shader> m_shader;
    std::vector<Property> m_properties;
    int m_renderQueue = -1;
    std::uint64_t m_version = 1;
};

} // namespace Engine
