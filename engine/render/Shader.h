#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// A built-in way of drawing a surface. Shaders read the material's properties by name: "_Color"
/// (colour), "_MainTex" (texture), and any other named float, vector or int the shader declares.
///
/// Built-in shaders:
/// - "Standard": colour × vertex colour × texture, lit by the directional light and the ambient light.
/// - "Unlit": colour × vertex colour × texture, no lighting.
/// - "Ground": "Standard" with a round opening cut out where the vector properties "_Position" (centre,
///   world space) and "_Scale" (the opening's diameter in x; 0 draws no opening) say, and a soft shade around
///   it. Under the opening the renderer draws a shaft, four radii deep: its wall, lit from above with a bright
///   band round its top edge, darkens with depth, and what falls into it darkens alike.
/// - "Transparent": "Unlit" blended over what is behind it, drawn after opaque surfaces.
/// - "DistanceField": text from a distance-field atlas in "_MainTex" (0.5 on the edge), blended like
///   "Transparent": the face in colour × vertex colour with an edge one screen pixel wide at any size, an outline
///   of "_OutlineColor" reaching "_OutlineWidth" field units (0..0.5) outside the edge, and, for vertices whose
///   texture u is 2 or more (the atlas u plus 2), a shadow layer: face and outline in the vertex colour alone.
class Shader {
public:
    /// What the built-in shader does.
    enum class Kind { Standard, Unlit, Ground, Transparent, DistanceField };

    /// The built-in shader named `name`, or null (with an error) when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// A number standing for a property name, the same for the same name during the run.
    static int PropertyToID(std::string_view name);
    /// The name a property id stands for ("" when unknown).
    static const std::string& IDToProperty(int id);

    /// Its name.
    const std::string& name() const { return m_name; }
    /// Its kind.
    Kind kind() const { return m_kind; }
    /// Default draw order of its materials (2000 opaque, 3000 transparent).
    int renderQueue() const { return m_kind == Kind::Transparent || m_kind == Kind::DistanceField ? 3000 : 2000; }

    /// A built-in shader (use `Find`).
    Shader(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}

private:
    std::string m_name;
    Kind m_kind;
};

} // namespace Engine
