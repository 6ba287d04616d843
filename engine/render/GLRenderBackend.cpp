// The OpenGL ES 3.0 backend: instanced meshes, blob shadows through the stencil, 2D lists.

#include <GLES3/gl3.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine::detail {

namespace {

/// Counts GL contexts the backend was made for; resources of an older one are rebuilt, never freed.
int g_generation = 0;
bool g_alive = false;

struct GLMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    int generation = 0;
    ~GLMesh() override {
        if (!g_alive || generation != g_generation) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

struct GLTexture final : GpuResource {
    GLuint name = 0;
    int generation = 0;
    ~GLTexture() override {
        if (g_alive && generation == g_generation) glDeleteTextures(1, &name);
    }
};

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragmentHead = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
vec3 lit(vec3 base) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    return base * (uAmbient + uLightColor * diffuse);
}
)";

const char* kLitBody = R"(
void main() {
    vec4 base = _Color * vColor * texture(_MainTex, vUV);
    fragColor = vec4(lit(base.rgb), base.a);
}
)";

const char* kUnlitBody = R"(
void main() {
    fragColor = _Color * vColor * texture(_MainTex, vUV);
}
)";

// "_Position" is the opening's centre, "_Scale".x its diameter.
const char* kGroundBody = R"(
uniform vec4 _Position;
uniform vec4 _Scale;
void main() {
    vec4 base = _Color * vColor * texture(_MainTex, vUV);
    float radius = 0.5 * _Scale.x;
    if (radius > 0.0) {
        float d = length(vWorld.xz - _Position.xz);
        if (d < radius) discard;
        base.rgb *= mix(0.35, 1.0, smoothstep(radius, radius * 1.12 + 0.02, d));
    }
    fragColor = vec4(lit(base.rgb), base.a);
}
)";

// Text from a distance-field atlas: 0.5 on the edge, the field's reach mapped onto 0..1. The ramp across each
// edge is one screen pixel wide, from the field's own screen-space slope. Texture u of 2 or more marks the
// shadow layer (the atlas u plus 2): face and outline together in the vertex colour.
const char* kDistanceFieldBody = R"(
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
void main() {
    bool shadow = vUV.x >= 1.5;
    float d = texture(_MainTex, vec2(shadow ? vUV.x - 2.0 : vUV.x, vUV.y)).a;
    float w = max(0.5 * fwidth(d), 0.001);
    float reach = clamp(_OutlineWidth, 0.0, 0.5) * step(0.0001, _OutlineColor.a);
    float faceA = smoothstep(0.5 - w, 0.5 + w, d);
    float outlineA = smoothstep(0.5 - reach - w, 0.5 - reach + w, d);
    if (shadow) {
        fragColor = vec4(vColor.rgb, vColor.a * max(faceA, outlineA));
        return;
    }
    vec4 face = _Color * vColor;
    float front = face.a * faceA;
    float back = _OutlineColor.a * outlineA * (1.0 - front);
    float a = front + back;
    if (a <= 0.0) discard;
    fragColor = vec4((face.rgb * front + _OutlineColor.rgb * back) / a, a);
}
)";

// Blob shadows arrive already placed: one quad of four vertices per shadow, in one buffer.
const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec4 aCorner; // world x, world z, corner offset x, corner offset y
layout(location = 1) in float aDarkness;
uniform mat4 uViewProjection;
uniform float uPlane;
out vec2 vOffset;
out float vDarkness;
void main() {
    vOffset = aCorner.zw;
    vDarkness = aDarkness;
    gl_Position = uViewProjection * vec4(aCorner.x, uPlane + 0.002, aCorner.y, 1.0);
}
)";

const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vOffset;
in float vDarkness;
out vec4 fragColor;
void main() {
    float r = length(vOffset);
    fragColor = vec4(0.0, 0.0, 0.0, vDarkness * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

const char* k2DVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* k2DFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform float uSoftness;
uniform float uEdge;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    if (uMode == 1) {
        // At least a one-pixel ramp across the edge, so small or scaled text stays smooth.
        float w = max(uSoftness, 0.5 * fwidth(t.a));
        t = vec4(1.0, 1.0, 1.0, smoothstep(uEdge - w, uEdge + w, t.a));
    }
    fragColor = t * vColor;
}
)";

GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        Log::Error(std::string("Graphics: shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

/// A linked program and its uniforms by name.
struct Program {
    GLuint id = 0;
    struct Uniform {
        GLint location;
        GLenum type;
        int property; // property id for material uniforms ("_..."), else 0
    };
    std::vector<Uniform> materialUniforms;
    std::unordered_map<std::string, GLint> named;

    bool Build(const std::string& vs, const std::string& fs) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        if (v == 0 || f == 0) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof(log), nullptr, log);
            Log::Error(std::string("Graphics: shader link failed: ") + log);
            return false;
        }
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
            const GLint location = glGetUniformLocation(id, name);
            named[name] = location;
            if (name[0] == '_') materialUniforms.push_back({location, type, Shader::PropertyToID(name)});
        }
        return true;
    }
    GLint Location(const char* name) const {
        auto it = named.find(name);
        return it != named.end() ? it->second : -1;
    }
};

class GLBackend final : public RenderBackend {
public:
    bool Start() {
        ++g_generation;
        g_alive = true;
        const std::string head = kMeshFragmentHead;
        if (!m_lit.Build(kMeshVertex, head + kLitBody) || !m_unlit.Build(kMeshVertex, head + kUnlitBody) ||
            !m_ground.Build(kMeshVertex, head + kGroundBody) || !m_field.Build(kMeshVertex, head + kDistanceFieldBody) ||
            !m_shadow.Build(kShadowVertex, kShadowFragment) ||
            !m_2d.Build(k2DVertex, k2DFragment))
            return false;
        glGenBuffers(1, &m_instanceBuffer);
        glGenVertexArrays(1, &m_shadowVao);
        glBindVertexArray(m_shadowVao);
        glGenBuffers(1, &m_shadowCorners);
        glGenBuffers(1, &m_shadowIndices);
        glBindBuffer(GL_ARRAY_BUFFER, m_shadowCorners);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 20, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_shadowIndices);
        glGenVertexArrays(1, &m_2dVao);
        glBindVertexArray(m_2dVao);
        glGenBuffers(1, &m_2dVertices);
        glGenBuffers(1, &m_2dIndices);
        glBindBuffer(GL_ARRAY_BUFFER, m_2dVertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_2dIndices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        glBindVertexArray(0);
        return glGetError() == GL_NO_ERROR;
    }

    ~GLBackend() override {
        for (Program* p : {&m_lit, &m_unlit, &m_ground, &m_shadow, &m_2d})
            if (p->id) glDeleteProgram(p->id);
        const GLuint buffers[] = {m_instanceBuffer, m_shadowCorners, m_shadowIndices, m_2dVertices, m_2dIndices};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &m_shadowVao);
        glDeleteVertexArrays(1, &m_2dVao);
        g_alive = false;
    }

    void DrawFrame(const FramePacket& frame) override {
        m_width = frame.width;
        m_height = frame.height;
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(float)),
                     frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
        UploadShadows(frame);
        if (frame.passCount == 0) { // no camera: a black frame rather than whatever the buffer held
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, frame.width, frame.height);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glStencilMask(0xff);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glFrontFace(GL_CW); // our meshes' front faces turn clockwise once mirrored into GL's camera space
        glCullFace(GL_BACK);
        for (int i = 0; i < frame.passCount; ++i) DrawPass(frame, frame.passes[i]);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    void Draw2D(const DrawList2D& list, int width, int height) override {
        if (list.commands().empty() || list.indices().empty()) return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glUseProgram(m_2d.id);
        glUniform2f(m_2d.Location("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(m_2d.Location("uTexture"), 0);
        glBindVertexArray(m_2dVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_2dVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                     list.vertices().data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_2dIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                     list.indices().data(), GL_STREAM_DRAW);
        const auto& commands = list.commands();
        for (const auto& c : commands) {
            using Kind = DrawList2D::Command::Kind;
            if (c.kind == Kind::Triangles) {
                Draw2DCommand(c, c.maskWrite ? GL_INCR : GL_KEEP, c.maskWrite ? c.stencilDepth - 1 : c.stencilDepth);
            } else if (c.kind == Kind::PopMask) {
                for (std::uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount && k < commands.size(); ++k)
                    if (commands[k].kind == Kind::Triangles && commands[k].maskWrite)
                        Draw2DCommand(commands[k], GL_DECR, c.stencilDepth + 1);
            }
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
    }

    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = m_width;
        height = m_height;
        if (width <= 0 || height <= 0) return false;
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        if (glGetError() != GL_NO_ERROR) return false;
        rgba.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
        return true;
    }

private:
    /// `op` on stencil pass; `ref` the stencil value the pixels must hold (0 with no mask: test off).
    void Draw2DCommand(const DrawList2D::Command& c, GLenum op, int ref) {
        if (c.indexCount == 0) return;
        if (c.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(c.clip.width),
                      static_cast<GLsizei>(c.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool writesMask = op != GL_KEEP;
        if (writesMask || ref > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, ref, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, op);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glColorMask(!writesMask, !writesMask, !writesMask, !writesMask);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureName(c.texture != nullptr ? c.texture : Texture2D::whiteTexture().get()));
        glUniform1i(m_2d.Location("uMode"), c.blend == Blend2D::DistanceField ? 1 : 0);
        glUniform1f(m_2d.Location("uSoftness"), c.softness);
        glUniform1f(m_2d.Location("uEdge"), c.edge);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }

    void DrawPass(const FramePacket& frame, const CameraPass& pass) {
        const auto x = static_cast<GLint>(pass.pixelRect.x), y = static_cast<GLint>(pass.pixelRect.y);
        const auto w = static_cast<GLsizei>(pass.pixelRect.width), h = static_cast<GLsizei>(pass.pixelRect.height);
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        if (pass.clearFlags == CameraClearFlags::SolidColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        } else if (pass.clearFlags == CameraClearFlags::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_STENCIL_TEST);
        for (const InstanceBatch& b : pass.opaque) {
            // Receivers mark the stencil where they are drawn; the shadows land only there.
            glStencilFunc(GL_ALWAYS, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, b.receiveShadows ? GL_REPLACE : GL_KEEP);
            DrawBatch(frame, pass, b);
        }
        if (pass.shadowCount > 0) {
            glUseProgram(m_shadow.id);
            glUniformMatrix4fv(m_shadow.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
            glUniform1f(m_shadow.Location("uPlane"), frame.shadowPlane);
            glStencilFunc(GL_EQUAL, 1, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glDepthMask(GL_FALSE);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // One plain call for every shadow: small instanced draws are slow on software renderers.
            glBindVertexArray(m_shadowVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pass.shadowCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(pass.shadowFirst) * 6 * sizeof(std::uint32_t)));
            glEnable(GL_CULL_FACE);
            glDepthFunc(GL_LESS);
        }
        glDisable(GL_STENCIL_TEST);
        if (!pass.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            for (const InstanceBatch& b : pass.transparent) DrawBatch(frame, pass, b);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    /// Expands every blob shadow (x, z, radius, darkness) into a quad of four vertices.
    void UploadShadows(const FramePacket& frame) {
        const std::size_t count = frame.shadows.size() / 4;
        m_shadowVertices.clear();
        m_shadowVertices.reserve(count * 20);
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (std::size_t i = 0; i < count; ++i) {
            const float* s = &frame.shadows[i * 4];
            for (const auto& c : corners)
                m_shadowVertices.insert(m_shadowVertices.end(), {s[0] + c[0] * s[2], s[1] + c[1] * s[2], c[0], c[1], s[3]});
        }
        if (m_shadowIndexCount < count) {
            std::vector<std::uint32_t> indices;
            indices.reserve(count * 6);
            for (std::uint32_t q = 0; q < count; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBindVertexArray(0);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_shadowIndices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            m_shadowIndexCount = count;
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_shadowCorners);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_shadowVertices.size() * sizeof(float)),
                     m_shadowVertices.empty() ? nullptr : m_shadowVertices.data(), GL_STREAM_DRAW);
    }

    Program& ProgramFor(const Material& m) {
        switch (m.shader()->kind()) {
        case Shader::Kind::Unlit:
        case Shader::Kind::Transparent: return m_unlit;
        case Shader::Kind::Ground: return m_ground;
        case Shader::Kind::DistanceField: return m_field;
        case Shader::Kind::Standard: break;
        }
        return m_lit;
    }

    void DrawBatch(const FramePacket& frame, const CameraPass& pass, const InstanceBatch& b) {
        GLMesh* mesh = Upload(*b.mesh);
        if (mesh == nullptr) return;
        Program& p = ProgramFor(*b.material);
        glUseProgram(p.id);
        glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        glUniform3f(p.Location("uLightDirection"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
        glUniform3f(p.Location("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(p.Location("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
        BindMaterial(p, *b.material);
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(4 + k);
            glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, 64,
                                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * 64 + k * 16));
            glVertexAttribDivisor(4 + k, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    }

    /// Sets every material uniform of `p` ("_..."): the material's value, or its default.
    void BindMaterial(Program& p, const Material& m) {
        GLint unit = 0;
        for (const Program::Uniform& u : p.materialUniforms) {
            switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, m.GetFloat(u.property)); break;
            case GL_INT: glUniform1i(u.location, m.GetInt(u.property)); break;
            case GL_FLOAT_VEC2: {
                const Vector4 v = m.GetVector(u.property);
                glUniform2f(u.location, v.x, v.y);
                break;
            }
            case GL_FLOAT_VEC3: {
                const Vector4 v = m.GetVector(u.property);
                glUniform3f(u.location, v.x, v.y, v.z);
                break;
            }
            case GL_FLOAT_VEC4: {
                const Color c = m.GetColor(u.property);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_SAMPLER_2D: {
                const auto tex = m.GetTexture(u.property);
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, TextureName(tex ? tex.get() : Texture2D::whiteTexture().get()));
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            default: break;
            }
        }
    }

    GLMesh* Upload(const Mesh& mesh) {
        auto* gl = dynamic_cast<GLMesh*>(mesh.gpu.get());
        if (gl != nullptr && gl->generation == g_generation && gl->version == mesh.version()) return gl;
        if (gl == nullptr || gl->generation != g_generation) {
            if (gl != nullptr) gl->generation = -1; // from an old context: forget, never free
            auto fresh = std::make_unique<GLMesh>();
            fresh->generation = g_generation;
            glGenVertexArrays(1, &fresh->vao);
            glGenBuffers(1, &fresh->vbo);
            glGenBuffers(1, &fresh->ibo);
            gl = fresh.get();
            mesh.gpu = std::move(fresh);
        }
        const auto& v = mesh.vertices();
        std::vector<float> data;
        data.reserve(v.size() * 12);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
            const Vector2 t = i < mesh.uv().size() ? mesh.uv()[i] : Vector2();
            const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::white();
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        glBindVertexArray(gl->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
                     mesh.triangles().data(), GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        gl->indexCount = static_cast<GLsizei>(mesh.triangles().size());
        gl->version = mesh.version();
        return gl;
    }

    GLuint TextureName(const Texture2D* tex) {
        auto* gl = dynamic_cast<GLTexture*>(tex->gpu.get());
        if (gl != nullptr && gl->generation == g_generation && gl->version == tex->version()) return gl->name;
        if (gl == nullptr || gl->generation != g_generation) {
            if (gl != nullptr) gl->generation = -1;
            auto fresh = std::make_unique<GLTexture>();
            fresh->generation = g_generation;
            glGenTextures(1, &fresh->name);
            gl = fresh.get();
            tex->gpu = std::move(fresh);
        }
        glBindTexture(GL_TEXTURE_2D, gl->name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = tex->format() == Texture2D::Format::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, tex->GetRawTextureData().data());
        if (alpha) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        const GLint filter = tex->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = tex->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl->version = tex->version();
        return gl->name;
    }

    Program m_lit, m_unlit, m_ground, m_field, m_shadow, m_2d;
    GLuint m_instanceBuffer = 0, m_shadowCorners = 0, m_shadowIndices = 0;
    GLuint m_shadowVao = 0, m_2dVao = 0, m_2dVertices = 0, m_2dIndices = 0;
    std::vector<float> m_shadowVertices;
    std::size_t m_shadowIndexCount = 0;
    int m_width = 0, m_height = 0;
};

} // namespace

std::unique_ptr<RenderBackend> CreateGLBackend() {
    auto backend = std::make_unique<GLBackend>();
    if (!backend->Start()) return nullptr;
    return backend;
}

} // namespace Engine::detail
