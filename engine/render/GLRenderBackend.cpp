// The OpenGL ES 3.0 backend: instanced meshes, the ground's openings and blob shadows through the stencil, the
// shafts under the openings, 2D lists, all multisampled on the screen (the window's own samples, or a
// multisampled target resolved into the window); render textures are framebuffers of their own, single-sampled.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Engine::detail {

namespace {

/// Stencil bits: the ground drawn (where blob shadows land), and one per opening cut out of it.
constexpr GLuint kGroundBit = 0x01;
// An 8-bit stencil holds the ground bit plus seven more, one for each opening that can be cut.
constexpr std::size_t kMaxOpenings = 7;
// Opening 0 takes 0x02 and opening 6 takes 0x80, the top bit of eight, so an index must stay below
// kMaxOpenings.
constexpr GLuint OpeningBit(int index) { return 0x02u << index; }

/// Counts GL contexts the backend was made for; resources of an older one are rebuilt, never freed.
int g_generation = 0;
// True from Start until the backend is destroyed. Resource destructors read it, so a mesh or
// texture that outlives the backend makes no GL calls afterwards.
bool g_alive = false;

// A mesh's GPU side, owned by the mesh through its `gpu` pointer. The names are deleted only while
// the context that made them is in use: a later one may have given the same numbers to other
// objects.
struct GLMesh final : GpuResource {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Value of g_generation when the names were made; -1 marks them abandoned, which no running
    // generation equals.
    int generation = 0;
    ~GLMesh() override {
        if (!g_alive || generation != g_generation) return;
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// The GL texture behind a Texture2D. A render target derives from it: that destructor frees the
// framebuffer and depth buffer first, then this one frees the colour texture.
struct GLTexture : GpuResource {
    GLuint name = 0;
    int generation = 0;
    ~GLTexture() override {
        if (g_alive && generation == g_generation) glDeleteTextures(1, &name);
    }
};

/// A render texture: its colour texture (`name`) in a framebuffer with its depth buffer.
struct GLRenderTarget final : GLTexture {
    // An `fbo` of 0 in the current generation records that the GL refused this target, so
    // TargetFor does not try again and TextureName shows the transparent texture instead.
    GLuint fbo = 0, depth = 0;
    ~GLRenderTarget() override {
        if (!g_alive || generation != g_generation) return;
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &depth);
    }
};

// Shared by the lit, unlit, ground and distance-field programs. Locations 0 to 3 match the
// 12-float vertex written by Upload; 4 to 7 are the columns of the instance's model matrix, which
// DrawBatch points into the frame's instance buffer.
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

// Common start of the mesh fragment shaders; a body with main() is appended to it. Start makes a
// second copy with TEXTURED defined, which turns the constant white of mainTexel into a texture
// fetch. uLightDirection points the way the light travels, hence the minus in lit(). In
// underground(), a point one radius below the opening and within 1.1 radii sideways is darkened to
// exp(-2.2), about 0.11.
const char* kMeshFragmentHead = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 _Color;
#ifdef TEXTURED
uniform sampler2D _MainTex;
vec4 mainTexel() { return texture(_MainTex, vUV); }
#else
vec4 mainTexel() { return vec4(1.0); } // no texture to sample: software renderers pay dearly for each fetch
#endif
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uOpening;
out vec4 fragColor;
vec3 lit(vec3 base) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    return base * (uAmbient + uLightColor * diffuse);
}
// What falls into the opening (centre xyz, radius w; radius 0: none) sinks into the shaft's darkness, as its wall.
float underground() {
    float below = uOpening.y - vWorld.y;
    if (uOpening.w <= 0.0 || below <= 0.0 || length(vWorld.xz - uOpening.xz) > uOpening.w * 1.1) return 1.0;
    return exp(-2.2 * below / uOpening.w);
}
)";

// Light and shaft darkness touch only the colour; alpha passes through unchanged, so they do not
// alter blending.
const char* kLitBody = R"(
void main() {
    vec4 base = _Color * vColor * mainTexel();
    fragColor = vec4(lit(base.rgb) * underground(), base.a);
}
)";

// Serves both the unlit and the transparent kind. It uses no light uniform; where the GLSL
// compiler drops them, the values DrawBatch sets go to location -1 and are ignored.
const char* kUnlitBody = R"(
void main() {
    fragColor = _Color * vColor * mainTexel();
}
)";

// "_Position" is the opening's centre, "_Scale".x its diameter. The opening itself is cut by the stencil (a disc
// drawn first, so its edge is multisampled like any other, and the shader keeps early depth tests): here only the
// shade the lip throws on the ground around it.
const char* kGroundBody = R"(
uniform vec4 _Position;
uniform vec4 _Scale;
void main() {
    vec4 base = _Color * vColor * mainTexel();
    float radius = 0.5 * _Scale.x;
    if (radius > 0.0) base.rgb *= mix(0.62, 1.0, smoothstep(radius, radius * 1.18 + 0.03, length(vWorld.xz - _Position.xz)));
    fragColor = vec4(lit(base.rgb), base.a);
}
)";

// The shaft under an opening: a wall of radius 1 from y 0 down to y -1 and its bottom, placed by the opening
// (uOpening: centre xyz, radius w) and the shaft's depth.
const char* kShaftVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec4 uOpening;
uniform float uDepth;
out vec3 vLocal;
void main() {
    vLocal = aPosition;
    vec3 world = vec3(uOpening.x + aPosition.x * uOpening.w, uOpening.y + aPosition.y * uDepth,
                      uOpening.z + aPosition.z * uOpening.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The wall, lit by the sun from inside, darkens by its depth in radii, so a shaft of any size looks the same;
// a lit band runs round its top edge.
const char* kShaftFragment = R"(#version 300 es
precision highp float;
in vec3 vLocal;
uniform vec4 uOpening;
uniform float uDepth;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float below = -vLocal.y * uDepth / uOpening.w;
    vec3 inward = vec3(-vLocal.x, 0.0, -vLocal.z);
    float sun = max(dot(inward, -uLightDirection), 0.0);
    vec3 wall = vec3(0.36, 0.27, 0.50) * (uAmbient + uLightColor * (0.35 + 0.65 * sun));
    vec3 rim = vec3(0.78, 0.70, 0.95) * (uAmbient + uLightColor) * (1.0 - smoothstep(0.03, 0.14, below));
    fragColor = vec4(max(wall * exp(-2.2 * below), rim), 1.0);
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

// The quad's corners lie at offset length 1.41, past the 1.0 where the fade ends, so the square
// shows as a round blob: full darkness up to 0.35 of the radius, none from the radius outward.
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

// Maps pixels counted from the bottom-left corner to clip space: at a width of 800, x 0 becomes
// -1, x 200 becomes -0.5 and x 800 becomes 1. Depth is the same for all vertices, so the order of
// the list decides what covers what.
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

// Mode 1 turns the texture's alpha into coverage and its colour into white, so the vertex colour
// alone tints the shape. Otherwise texel and vertex colour are multiplied. An edge of 0.5 with a
// half-width of 0.1 gives nothing at 0.4, half at 0.5 and full cover at 0.6.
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

// Positions are already in world space, so there is no model matrix. Both inputs come from the
// 7-float vertices of frame.lines.
const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The alpha written here takes effect through the blending that DrawLines turns on.
const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 on failure, after logging the compiler's message; Build treats 0 from either stage as
// its own failure. The shader object is deleted on that path, so a non-zero name is a compiled
// shader.
GLuint Compile(GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so the text is terminated even if the driver writes nothing; a longer message is
        // cut to fit.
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
    // 0 until Build gets past compiling. ~GLBackend deletes any non-zero id left here, including
    // that of a program whose link failed.
    GLuint id = 0;
    struct Uniform {
        GLint location;
        GLenum type;
        int property; // property id for material uniforms ("_..."), else 0
    };
    // Uniforms whose name starts with an underscore. BindMaterial fills these from the material
    // for each batch, while the others are set by name through Location.
    std::vector<Uniform> materialUniforms;
    // Locations are looked up once after linking, so drawing does not have to ask the driver for
    // them.
    std::unordered_map<std::string, GLint> named;

    // Compiles both stages, links them and then lists the active uniforms. False means the program
    // cannot be used; the reason has been logged.
    bool Build(const std::string& vs, const std::string& fs) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        if (v == 0 || f == 0) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // The shaders are still attached, so this only flags them; the GL frees them when the
        // program is deleted.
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
        // The GL lists only active uniforms. One whose code was compiled out, such as _MainTex
        // without TEXTURED, does not appear and gets no value from BindMaterial.
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
            const GLint location = glGetUniformLocation(id, name);
            named[name] = location;
            // The property id is resolved here, so reading material values while drawing needs no
            // string.
            if (name[0] == '_') materialUniforms.push_back({location, type, Shader::PropertyToID(name)});
        }
        return true;
    }
    // Gives -1 for a name the program does not have. The glUniform calls ignore location -1, so
    // DrawBatch can set the same light and opening uniforms on each mesh program.
    GLint Location(const char* name) const {
        auto it = named.find(name);
        return it != named.end() ? it->second : -1;
    }
};

// Draws a frame in a fixed order: DrawFrame uploads the shared buffers and runs the camera passes,
// Draw2D adds lists on top, EndFrame moves the result to the window. GL state carries over between
// the calls: DrawFrame ends with the screen's framebuffer bound, which Draw2D relies on. GPU
// copies of meshes and ordinary textures are made on first use and renewed when their version
// changes. A current GL context is needed throughout its life.
class GLBackend final : public RenderBackend {
public:
    // Builds the programs, chooses how the screen is multisampled and creates the buffers and
    // vertex arrays that live as long as the backend. Raising the generation makes resources of an
    // earlier context count as stale. On false, CreateGLBackend destroys the object, which clears
    // g_alive again.
    bool Start() {
        ++g_generation;
        g_alive = true;
        const std::string head = kMeshFragmentHead;
        // GLSL ES wants #version on the first line, so the define goes right after the first
        // newline.
        const std::string textured = std::string(kMeshFragmentHead).insert(head.find('\n') + 1, "#define TEXTURED\n");
        if (!m_lit[0].Build(kMeshVertex, head + kLitBody) || !m_unlit[0].Build(kMeshVertex, head + kUnlitBody) ||
            !m_ground[0].Build(kMeshVertex, head + kGroundBody) || !m_lit[1].Build(kMeshVertex, textured + kLitBody) ||
            !m_unlit[1].Build(kMeshVertex, textured + kUnlitBody) || !m_ground[1].Build(kMeshVertex, textured + kGroundBody) ||
            !m_field.Build(kMeshVertex, textured + kDistanceFieldBody) ||
            !m_shadow.Build(kShadowVertex, kShadowFragment) || !m_shaft.Build(kShaftVertex, kShaftFragment) ||
            !m_2d.Build(k2DVertex, k2DFragment) || !m_line.Build(kLineVertex, kLineFragment))
            return false;
        // Multisampling: the window's own samples where its context has them, else a target of our own.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The sample and format queries below describe the bound framebuffer, here the window's.
        GLint windowSamples = 0, maxSamples = 0;
        glGetIntegerv(GL_SAMPLES, &windowSamples);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        m_windowMultisampled = windowSamples >= 2;
        // A target of our own is used only if the window has no samples and the GL offers at least
        // 2. A window with 0 and a maximum of 16 give 4 samples; a window with 4 gives 0, so
        // drawing goes straight into it.
        m_targetSamples = m_windowMultisampled || maxSamples < 2 ? 0 : std::min(4, static_cast<int>(maxSamples));
        m_samples = m_windowMultisampled ? windowSamples : m_targetSamples;
        m_unseen = Window::IsOffscreen();
        // A multisampled buffer resolves only into one of its own format.
        GLint red = 8, alpha = 8;
        // A query the GL rejects leaves the preset 8 in place.
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &red);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        // Fewer than 8 red bits select RGB565; 8 red bits without alpha select RGB8, with alpha
        // RGBA8. EnsureTargets builds its buffers in this format.
        m_windowFormat = red < 8 ? GL_RGB565 : alpha > 0 ? GL_RGBA8 : GL_RGB8;
        // Empties the error queue, so the check at the end of Start judges the object creation
        // below and not the queries above.
        while (glGetError() != GL_NO_ERROR) {
        }
        BuildShaft();
        glGenBuffers(1, &m_instanceBuffer);
        glGenVertexArrays(1, &m_shadowVao);
        // A bound vertex array records the attribute layouts and the index buffer, so drawing
        // later needs only the vertex array. Each attribute also keeps the array buffer that is
        // bound when its pointer is set, so the buffer must be bound before the pointer call.
        glBindVertexArray(m_shadowVao);
        glGenBuffers(1, &m_shadowCorners);
        glGenBuffers(1, &m_shadowIndices);
        glBindBuffer(GL_ARRAY_BUFFER, m_shadowCorners);
        glEnableVertexAttribArray(0);
        // 20 bytes a vertex: four floats of position and offset, then the darkness at byte 16, as
        // UploadShadows writes them.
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
        // Normalised bytes: 255 arrives in the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
        glGenVertexArrays(1, &m_lineVao);
        glBindVertexArray(m_lineVao);
        glGenBuffers(1, &m_lineVertices);
        glBindBuffer(GL_ARRAY_BUFFER, m_lineVertices);
        glEnableVertexAttribArray(0);
        // Seven floats a vertex: x, y, z, then r, g, b, a.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
        glBindVertexArray(0);
        // A GL error raised since the queue was emptied makes the start fail.
        return glGetError() == GL_NO_ERROR;
    }

    // Also runs after a failed Start: names never generated are still 0, which these delete calls
    // ignore. The counts 8 and 4 must follow the lengths of the arrays. Clearing g_alive keeps
    // resources that live on from calling the GL.
    ~GLBackend() override {
        for (Program* p : {&m_lit[0], &m_lit[1], &m_unlit[0], &m_unlit[1], &m_ground[0], &m_ground[1], &m_field, &m_shadow,
                           &m_shaft, &m_2d, &m_line})
            if (p->id) glDeleteProgram(p->id);
        const GLuint buffers[] = {m_instanceBuffer, m_shadowCorners, m_shadowIndices, m_2dVertices, m_2dIndices,
                                  m_shaftVertices, m_shaftIndices, m_lineVertices};
        glDeleteBuffers(8, buffers);
        const GLuint arrays[] = {m_shadowVao, m_2dVao, m_shaftVao, m_lineVao};
        glDeleteVertexArrays(4, arrays);
        FreeTargets();
        g_alive = false;
    }

    // Uploads what the passes share once, then draws each camera pass into its render texture or
    // the screen, in packet order. A render texture therefore shows this frame's picture only in
    // passes that come after its own.
    void DrawFrame(const FramePacket& frame) override {
        m_width = frame.width;
        m_height = frame.height;
        // Drawing goes to the multisampled target when there is one; the end of the frame resolves it into the
        // window (or, for a window nobody sees, the next read of its pixels).
        if (m_targetSamples > 0 && !EnsureTargets(frame.width, frame.height)) m_targetSamples = m_samples = 0;
        // Reset for each frame: ResolveTarget does nothing while this is true, so a stale value
        // would keep the new frame out of the window.
        m_resolved = false;
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // The instances of all batches go into one buffer; a batch finds its matrices by its first
        // index, at 64 bytes apiece. Respecifying the whole store lets the driver hand out fresh
        // memory instead of waiting for draws still reading the old.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.instances.size() * sizeof(float)),
                     frame.instances.empty() ? nullptr : frame.instances.data(), GL_STREAM_DRAW);
        UploadShadows(frame);
        if (!frame.lines.empty()) {
            // Left untouched on a frame without lines; DrawLines checks the line count first, so
            // old contents are not drawn.
            glBindBuffer(GL_ARRAY_BUFFER, m_lineVertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.lines.size() * sizeof(float)), frame.lines.data(),
                         GL_STREAM_DRAW);
        }
        bool screenDrawn = false;
        glFrontFace(GL_CW); // our meshes' front faces turn clockwise once mirrored into GL's camera space
        glCullFace(GL_BACK);
        for (int i = 0; i < frame.passCount; ++i) {
            const CameraPass& pass = frame.passes[i];
            if (pass.target != nullptr) {
                const GLRenderTarget* target = TargetFor(*pass.target);
                // The GL refused this render texture; TargetFor has logged it, and the other
                // passes go on.
                if (target == nullptr) continue;
                glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
                screenDrawn = true;
            }
            DrawPass(frame, pass);
        }
        // The last pass may have left a render texture bound. Draw2D binds no framebuffer itself,
        // so the screen's has to be bound when this method ends.
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
        if (!screenDrawn) { // no camera on the screen: a black frame rather than whatever the buffer held
            // Clears obey the scissor and the write masks, which an earlier pass may have left
            // narrowed, so all of them are opened first.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, frame.width, frame.height);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            glStencilMask(0xff);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
    }

    // Uploads the list and replays its commands in order, clipping by scissor and stencil. Inside
    // masks the stencil holds the number of masks covering a pixel, so content is drawn where that
    // number equals its own depth.
    void Draw2D(const DrawList2D& list, int width, int height) override {
        if (list.commands().empty() || list.indices().empty()) return;
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Colour blends by alpha. Alpha itself uses factor one for the source, so coverage adds
        // up: 0.5 over 0.5 gives 0.75, where the colour factors would leave 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The 3D passes leave ground and opening bits in the stencil, while masks count up from 0.
        // The clear obeys scissor and stencil mask, so both are opened before it.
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
                // Mask triangles raise the stencil by one where it holds the depth outside their
                // mask. For a first mask, at depth 1, they draw where the value is 0 and make it
                // 1; an overlapping triangle then fails the test and cannot raise it twice.
                // Content at depth 1 shows only where the value is 1.
                Draw2DCommand(c, c.maskWrite ? GL_INCR : GL_KEEP, c.maskWrite ? c.stencilDepth - 1 : c.stencilDepth);
            } else if (c.kind == Kind::PopMask) {
                // Takes the mask away by drawing its own triangles again. Popping the inner of two
                // masks has stencilDepth 1, so pixels holding 2 go back to 1 and the outer mask
                // stays whole.
                for (std::uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount && k < commands.size(); ++k)
                    if (commands[k].kind == Kind::Triangles && commands[k].maskWrite)
                        Draw2DCommand(commands[k], GL_DECR, c.stencilDepth + 1);
            }
        }
        // Leaves colour writes open and clipping off, since the last command may have been the
        // removal of a mask.
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(0);
    }

    void EndFrame() override {
        // A window nobody sees takes the frame only when its pixels are read.
        if (!m_unseen) ResolveTarget();
    }

    // Gives the last drawn frame as RGBA bytes, top row first. False before the first frame or
    // when the GL reports an error; width and height are written even then, `rgba` only on
    // success.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = m_width;
        height = m_height;
        if (width <= 0 || height <= 0) return false;
        while (glGetError() != GL_NO_ERROR) {
        }
        // Multisampled pixels cannot be read: the window holds the frame resolved at its end, unless it is
        // multisampled itself, whose samples are resolved into a copy now.
        GLuint source = 0;
        // Needed for an unseen window, whose frame has not been resolved yet; without a target of
        // our own, or once the frame is resolved, it does nothing.
        ResolveTarget();
        if (m_windowMultisampled) {
            if (!EnsureTargets(width, height, false)) return false;
            // Blits obey the scissor, so a leftover rectangle would cut the copy.
            glDisable(GL_SCISSOR_TEST);
            Resolve(0, m_resolveFbo);
            source = m_resolveFbo;
        }
        // The cast makes the whole product a size_t, so a large frame does not overflow int.
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            Log::Error("Graphics: reading the frame's pixels failed (GL error " + std::to_string(error) + ")");
            return false;
        }
        rgba.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // The GL returns the bottom row first, so rows are copied in reverse: with height 3,
        // output row 0 comes from raw row 2.
        for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
        return true;
    }

    // Reads a render texture's own framebuffer, which has no samples to resolve. Returns false
    // with the outputs untouched when the texture has no usable target in this context, for
    // instance before a camera has drawn into it.
    bool ReadTargetPixels(const Texture2D& tex, std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        auto* gl = dynamic_cast<GLRenderTarget*>(tex.gpu.get());
        if (gl == nullptr || gl->generation != g_generation || gl->fbo == 0) return false;
        width = tex.width();
        height = tex.height();
        while (glGetError() != GL_NO_ERROR) {
        }
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        if (glGetError() != GL_NO_ERROR) return false;
        rgba.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        // The same flip to top row first as in ReadPixels.
        for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &raw[(height - 1 - y) * row], row);
        return true;
    }

private:
    /// `op` on stencil pass; `ref` the stencil value the pixels must hold (0 with no mask: test off).
    void Draw2DCommand(const DrawList2D::Command& c, GLenum op, int ref) {
        if (c.indexCount == 0) return;
        if (c.scissor) {
            // glScissor also counts from the bottom-left corner, so the clip needs no flip; the
            // casts drop fractions of a pixel.
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(c.clip.y), static_cast<GLsizei>(c.clip.width),
                      static_cast<GLsizei>(c.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const bool writesMask = op != GL_KEEP;
        // A first-level mask has `ref` 0 yet needs the test on, because the stencil is only
        // written while it is enabled. Plain content at `ref` 0 runs without it.
        if (writesMask || ref > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, ref, 0xff);
            // With the depth test off, the third operation runs for each pixel that passes the
            // comparison.
            glStencilOp(GL_KEEP, GL_KEEP, op);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        // Mask triangles leave only their stencil count behind, so colour writes are closed for
        // them.
        glColorMask(!writesMask, !writesMask, !writesMask, !writesMask);
        glActiveTexture(GL_TEXTURE0);
        // Without a texture the white one is bound, so the shader's product is the vertex colour.
        glBindTexture(GL_TEXTURE_2D, TextureName(c.texture != nullptr ? c.texture : Texture2D::whiteTexture().get()));
        glUniform1i(m_2d.Location("uMode"), c.blend == Blend2D::DistanceField ? 1 : 0);
        glUniform1f(m_2d.Location("uSoftness"), c.softness);
        glUniform1f(m_2d.Location("uEdge"), c.edge);
        // The last argument is a byte offset into the bound index buffer: index 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.firstIndex) * sizeof(std::uint32_t)));
    }

    // Draws one camera's view in an order the stencil depends on: opening discs, ground, shadows,
    // shafts, the other opaque batches, transparent ones, then debug lines. Moving a step changes
    // what it may cover: the shadows, for example, draw without a depth test and would land on top
    // of objects drawn before them in front of the ground.
    void DrawPass(const FramePacket& frame, const CameraPass& pass) {
        const auto x = static_cast<GLint>(pass.pixelRect.x), y = static_cast<GLint>(pass.pixelRect.y);
        const auto w = static_cast<GLsizei>(pass.pixelRect.width), h = static_cast<GLsizei>(pass.pixelRect.height);
        glViewport(x, y, w, h);
        // The viewport does not limit glClear, but the scissor does: without it a camera covering
        // half the screen would clear the other half too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        // Earlier draws may have closed these masks, and a clear skips whatever is masked.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        // SolidColor starts all three buffers anew, Depth keeps the colours drawn so far, and any
        // other value clears nothing.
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
        // Has to come before the ground, which tests the opening bits while it is drawn.
        MarkOpenings(pass);
        // The ground first (receivers come first): it marks the stencil's first bit where it is drawn; the shadows
        // land only there, on every layer, before anything standing on the ground covers them.
        std::size_t next = 0;
        // Relies on receivers standing at the front of the list: the loop stops at the first batch
        // that is not one, and `next` carries on from there after the shafts.
        for (; next < pass.opaque.size() && pass.opaque[next].receiveShadows; ++next) DrawBatch(frame, pass, pass.opaque[next]);
        if (pass.shadowCount > 0) {
            glUseProgram(m_shadow.id);
            glUniformMatrix4fv(m_shadow.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
            glUniform1f(m_shadow.Location("uPlane"), frame.shadowPlane);
            glEnable(GL_STENCIL_TEST);
            // Compares the ground bit alone, so opening bits in the same pixel do not matter.
            glStencilFunc(GL_EQUAL, kGroundBit, kGroundBit);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            // Only the ground is drawn yet and the stencil holds it: no depth test, so no ground layer at any
            // height hides a shadow.
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // One plain call for every shadow: small instanced draws are slow on software renderers.
            glBindVertexArray(m_shadowVao);
            // Six indices a shadow, four bytes each: a pass whose shadows begin at number 2 starts
            // at byte 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(pass.shadowCount * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(pass.shadowFirst) * 6 * sizeof(std::uint32_t)));
            // Undoes what the shadows changed, for the shafts and batches that follow.
            glDisable(GL_BLEND);
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        }
        // The ground's depth already stands here, so it hides the parts of a shaft that lie behind
        // ground still drawn.
        DrawShafts(frame, pass);
        for (; next < pass.opaque.size(); ++next) DrawBatch(frame, pass, pass.opaque[next]);
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        if (!pass.transparent.empty()) {
            glEnable(GL_BLEND);
            // A texture keeps its coverage in alpha, so the UI showing it blends it over what lies behind.
            if (pass.target != nullptr) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by opaque ones but write no depth, so one does
            // not cut out another drawn after it. They blend in the order the packet gives them.
            glDepthMask(GL_FALSE);
            for (const InstanceBatch& b : pass.transparent) DrawBatch(frame, pass, b);
        }
        if (pass.target == nullptr) DrawLines(frame, pass);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    /// The debug lines over the pass: the depth-tested ones against its depth, the others on top.
    void DrawLines(const FramePacket& frame, const CameraPass& pass) {
        // Seven floats a vertex: 140 floats are 20 vertices, or 10 lines.
        const auto total = static_cast<GLsizei>(frame.lines.size() / 7);
        if (total == 0) return;
        // The depth-tested vertices must stand first in frame.lines, because this count is also
        // where the untested ones begin.
        const auto tested = static_cast<GLsizei>(frame.depthTestedLineVertices);
        glUseProgram(m_line.id);
        glUniformMatrix4fv(m_line.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        glBindVertexArray(m_lineVao);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        // Lets a line lying exactly on a surface through, where GL_LESS would drop it at equal
        // depth. GL_LESS is put back below.
        glDepthFunc(GL_LEQUAL);
        if (tested > 0) glDrawArrays(GL_LINES, 0, tested);
        glDisable(GL_DEPTH_TEST);
        if (total > tested) glDrawArrays(GL_LINES, tested, total - tested);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glBindVertexArray(0);
    }

    /// Expands every blob shadow (x, z, radius, darkness) into a quad of four vertices.
    void UploadShadows(const FramePacket& frame) {
        const std::size_t count = frame.shadows.size() / 4;
        m_shadowVertices.clear();
        // Four vertices of five floats each.
        m_shadowVertices.reserve(count * 20);
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (std::size_t i = 0; i < count; ++i) {
            // A shadow at x 10, z 5 with radius 2 and darkness 0.5 yields 8, 3, -1, -1, 0.5 as its
            // first vertex.
            const float* s = &frame.shadows[i * 4];
            for (const auto& c : corners)
                m_shadowVertices.insert(m_shadowVertices.end(), {s[0] + c[0] * s[2], s[1] + c[1] * s[2], c[0], c[1], s[3]});
        }
        // The index pattern does not depend on where the shadows are, so the buffer is rebuilt
        // only when a frame has more of them than any before it. Quad 1 reads 4, 5, 6, 4, 6, 7.
        if (m_shadowIndexCount < count) {
            std::vector<std::uint32_t> indices;
            indices.reserve(count * 6);
            for (std::uint32_t q = 0; q < count; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            // Binding an index buffer alters the bound vertex array. Unbinding first keeps one
            // left over from earlier drawing intact; the shadow vertex array already refers to
            // this buffer by name and sees the new contents.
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

    /// Sets each opening's stencil bit where its disc covers the view: the ground that opening cuts is not drawn
    /// there. Only the first kMaxOpenings openings get a bit.
    void MarkOpenings(const CameraPass& pass) {
        if (pass.openings.empty()) return;
        glUseProgram(m_shaft.id);
        glUniformMatrix4fv(m_shaft.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        glUniform1f(m_shaft.Location("uDepth"), 0.0f); // the shaft's bottom, raised to the ground: the disc
        // Only the stencil is to change, so colour and depth writes are closed. The depth test
        // goes off too, so a disc marks its full outline whatever the depth buffer holds.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glBindVertexArray(m_shaftVao);
        for (std::size_t i = 0; i < pass.openings.size() && i < kMaxOpenings; ++i) {
            const Opening& o = pass.openings[i];
            const GLuint bit = OpeningBit(static_cast<int>(i));
            // Reference and write mask are both the opening's own bit, so overlapping discs set
            // their bits side by side and leave the others alone.
            glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
            glStencilMask(bit);
            glUniform4f(m_shaft.Location("uOpening"), o.center.x, o.center.y, o.center.z, o.radius);
            // The bottom's triangles follow the wall's in the index buffer. Indices take two
            // bytes, so 288 wall indices put the bottom at byte 576.
            glDrawElements(GL_TRIANGLES, m_shaftIndexCount - m_shaftWallIndexCount, GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_shaftWallIndexCount) * sizeof(std::uint16_t)));
        }
        // The stencil test stays on with the last opening's write mask; DrawBatch and DrawShafts
        // set their own stencil state next.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }

    /// The shaft under every opening in view: its wall and bottom, drawn where the ground left the opening.
    void DrawShafts(const FramePacket& frame, const CameraPass& pass) {
        if (pass.openings.empty()) return;
        // The ground wrote no depth inside the openings it was cut by, so the depth test alone
        // confines the shafts.
        glDisable(GL_STENCIL_TEST);
        glUseProgram(m_shaft.id);
        glUniformMatrix4fv(m_shaft.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        glUniform3f(m_shaft.Location("uLightDirection"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
        glUniform3f(m_shaft.Location("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(m_shaft.Location("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glBindVertexArray(m_shaftVao); // only its inside faces the front: the near wall's outside would show at the lip
        for (const Opening& o : pass.openings) {
            glUniform4f(m_shaft.Location("uOpening"), o.center.x, o.center.y, o.center.z, o.radius);
            // Set again here because MarkOpenings left 0 in this uniform, which would flatten the
            // shaft to a disc. The depth grows with the radius, so wider openings are deeper.
            glUniform1f(m_shaft.Location("uDepth"), o.radius * kOpeningDepth);
            glDrawElements(GL_TRIANGLES, m_shaftIndexCount, GL_UNSIGNED_SHORT, nullptr);
        }
    }

    /// The unit shaft: a ring of quads from y 0 to y -1 at radius 1, and a fan closing the bottom.
    void BuildShaft() {
        // 48 sides give 98 ring vertices and one centre, which 16-bit indices hold easily.
        constexpr int kSides = 48;
        constexpr float kTau = 6.28318531f;
        std::vector<float> v;
        std::vector<std::uint16_t> t;
        // Runs to kSides inclusive: the last pair repeats the first position, up to rounding, so
        // the quads need no wrap-around. Pair i holds the top vertex at index 2i and the bottom
        // one at 2i + 1.
        for (int i = 0; i <= kSides; ++i) {
            const float a = kTau * static_cast<float>(i) / kSides;
            v.insert(v.end(), {std::cos(a), 0.0f, std::sin(a), std::cos(a), -1.0f, std::sin(a)});
        }
        for (int i = 0; i < kSides; ++i) {
            const auto k = static_cast<std::uint16_t>(2 * i);
            // Quad 0 becomes the triangles 0, 1, 2 and 1, 3, 2. Their winding decides which side
            // culling removes, so this order is what keeps the inside of the wall visible.
            t.insert(t.end(), {k, static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 2),
                               static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(k + 3),
                               static_cast<std::uint16_t>(k + 2)});
        }
        // The wall ends here, at 48 x 6 = 288 indices; MarkOpenings draws just what follows.
        m_shaftWallIndexCount = static_cast<GLsizei>(t.size());
        // Three floats a vertex, so this is the index of the centre pushed next: 98.
        const auto centre = static_cast<std::uint16_t>(v.size() / 3);
        v.insert(v.end(), {0.0f, -1.0f, 0.0f});
        // The fan joins the centre to the odd, lower ring vertices: its first triangle is 98, 3,
        // 1.
        for (int i = 0; i < kSides; ++i)
            t.insert(t.end(), {centre, static_cast<std::uint16_t>(2 * i + 3), static_cast<std::uint16_t>(2 * i + 1)});
        glGenVertexArrays(1, &m_shaftVao);
        glBindVertexArray(m_shaftVao);
        glGenBuffers(1, &m_shaftVertices);
        glGenBuffers(1, &m_shaftIndices);
        glBindBuffer(GL_ARRAY_BUFFER, m_shaftVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_shaftIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(std::uint16_t)), t.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glBindVertexArray(0);
        m_shaftIndexCount = static_cast<GLsizei>(t.size());
    }

    /// The multisampled target drawn into or, without `multisampled`, the single-sampled copy the window's own
    /// samples are resolved into to be read, at `width` x `height`; false (with an error) when the GL refuses it.
    bool EnsureTargets(int width, int height, bool multisampled = true) {
        if (width <= 0 || height <= 0) return false;
        // Both targets share one recorded size, so a new size drops both, and each is made again
        // when next asked for.
        if (width != m_targetWidth || height != m_targetHeight) FreeTargets();
        m_targetWidth = width;
        m_targetHeight = height;
        // Makes one framebuffer with a colour buffer and, unless `depth` is null, a combined depth
        // and stencil buffer. With 0 samples the storage is an ordinary single-sampled one. The
        // names are stored before the completeness check, so FreeTargets can delete them after a
        // failure. Framebuffer 0 is bound on return.
        const auto storage = [&](GLuint& fbo, GLuint& colour, GLuint* depth, int samples, GLenum format) {
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glGenRenderbuffers(1, &colour);
            glBindRenderbuffer(GL_RENDERBUFFER, colour);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            if (depth != nullptr) {
                glGenRenderbuffers(1, depth);
                glBindRenderbuffer(GL_RENDERBUFFER, *depth);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
            }
            const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return complete;
        };
        bool ok = true;
        // In the window's format: samples resolve only into a buffer of their own format.
        if (multisampled) {
            // A target that already exists at this size is kept.
            if (m_msFbo == 0) ok = storage(m_msFbo, m_msColor, &m_msDepth, m_targetSamples, m_windowFormat);
        } else if (m_resolveFbo == 0) {
            // Only colour is resolved for reading, so this copy has no depth buffer.
            ok = storage(m_resolveFbo, m_resolveColor, nullptr, 0, m_windowFormat);
        }
        if (!ok) {
            Log::Error("Graphics: the multisampled frame target cannot be made; drawing without multisampling");
            FreeTargets();
        }
        return ok;
    }

    // Names that are 0 are ignored by the GL, so this may run with either target missing. Zeroing
    // the names and the size makes the next EnsureTargets build afresh.
    void FreeTargets() {
        const GLuint fbos[] = {m_msFbo, m_resolveFbo};
        const GLuint renderbuffers[] = {m_msColor, m_msDepth, m_resolveColor};
        glDeleteFramebuffers(2, fbos);
        glDeleteRenderbuffers(3, renderbuffers);
        m_msFbo = m_msColor = m_msDepth = m_resolveFbo = m_resolveColor = 0;
        m_targetWidth = m_targetHeight = 0;
    }

    /// Resolves the frame drawn into our multisampled target into the window, once per frame.
    void ResolveTarget() {
        // Nothing to do without a target of our own, once this frame is resolved, or before the
        // first frame.
        if (m_targetSamples <= 0 || m_resolved || m_width <= 0 || m_height <= 0) return;
        glDisable(GL_SCISSOR_TEST);
        Resolve(m_msFbo, 0);
        // Resolve leaves the read and draw bindings on different framebuffers; this puts both back
        // on the window.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_resolved = true;
    }

    /// Averages the samples of framebuffer `from` into the single-sampled `to`.
    void Resolve(GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        // ES 3.0 resolves samples only between identical rectangles, so nothing is scaled or
        // flipped here. The size is that of the last DrawFrame.
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Picks the program by shader kind and by whether the material has a main texture; index 1 is
    // the build that samples it. The distance-field program exists once and samples in any case,
    // with BindMaterial supplying white for a missing texture.
    Program& ProgramFor(const Material& m) {
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        const int textured = m.GetTexture(kMainTex) ? 1 : 0;
        switch (m.shader()->kind()) {
        case Shader::Kind::Unlit:
        case Shader::Kind::Transparent: return m_unlit[textured];
        case Shader::Kind::Ground: return m_ground[textured];
        case Shader::Kind::DistanceField: return m_field;
        case Shader::Kind::Standard: break;
        }
        // Standard, and any kind not named above, is drawn lit.
        return m_lit[textured];
    }

    // Draws all instances of one mesh and material in a single call. Depth, culling and blending
    // are left as the caller set them; program, stencil, polygon offset and instance attributes
    // are set here.
    void DrawBatch(const FramePacket& frame, const CameraPass& pass, const InstanceBatch& b) {
        GLMesh* mesh = Upload(*b.mesh);
        if (mesh == nullptr) return;
        Program& p = ProgramFor(*b.material);
        glUseProgram(p.id);
        // Set for each batch, since uniform values belong to a program and the previous batch may
        // have used another.
        glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE, &pass.viewProjection.m[0][0]);
        glUniform3f(p.Location("uLightDirection"), frame.lightDirection.x, frame.lightDirection.y, frame.lightDirection.z);
        glUniform3f(p.Location("uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
        glUniform3f(p.Location("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);
        const Opening* deepest = nullptr; // the widest opening in view sets how dark what falls in becomes
        for (const Opening& o : pass.openings)
            if (deepest == nullptr || o.radius > deepest->radius) deepest = &o;
        if (deepest != nullptr) glUniform4f(p.Location("uOpening"), deepest->center.x, deepest->center.y, deepest->center.z, deepest->radius);
        else glUniform4f(p.Location("uOpening"), 0, 0, 0, 0);
        BindMaterial(p, *b.material);
        // A receiver sets the ground bit where it is drawn; a surface with an opening is not drawn where the
        // opening's bit is set.
        const bool cut = b.opening >= 0 && b.opening < static_cast<int>(kMaxOpenings) && (&p == &m_ground[0] || &p == &m_ground[1]);
        if (cut || b.receiveShadows) {
            glEnable(GL_STENCIL_TEST);
            // For a cut, the reference is the ground bit and the compare mask the opening's bit.
            // They share no bit, so the masked reference is 0 and the test passes only where the
            // opening's bit is clear: for opening 0 the mask is 2, so a pixel holding 1 passes and
            // one holding 2 fails. The reference is still the value REPLACE writes, which sets the
            // ground bit.
            glStencilFunc(cut ? GL_EQUAL : GL_ALWAYS, static_cast<GLint>(kGroundBit), cut ? OpeningBit(b.opening) : 0u);
            // A cut surface that receives no shadows tests the stencil but writes none of it.
            glStencilMask(b.receiveShadows ? kGroundBit : 0u);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        // Pulls layers on the same plane toward the camera, higher ones more: layer 1 is offset by
        // -1 and -2, layer 2 by -2 and -4, so layer 2 wins the depth test. It is switched off
        // after the draw, or later batches would be shifted too.
        if (b.depthLayer > 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f * static_cast<float>(b.depthLayer), -2.0f * static_cast<float>(b.depthLayer));
        }
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
        // ES 3.0 has no base instance for a draw, so the four matrix columns are pointed at the
        // batch's first instance instead. With b.first 3, column 0 starts at byte 192 and column 1
        // at 208. The divisor makes them advance once per instance rather than per vertex.
        for (GLuint k = 0; k < 4; ++k) {
            glEnableVertexAttribArray(4 + k);
            glVertexAttribPointer(4 + k, 4, GL_FLOAT, GL_FALSE, 64,
                                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.first) * 64 + k * 16));
            glVertexAttribDivisor(4 + k, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        if (b.depthLayer > 0) glDisable(GL_POLYGON_OFFSET_FILL);
    }

    /// Sets every material uniform of `p` ("_..."): the material's value, or its default.
    void BindMaterial(Program& p, const Material& m) {
        // Each sampler takes the next texture unit, counting from 0 again for each batch.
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
            // Vec4 uniforms are read as colours, with r, g, b, a filling x, y, z, w; this includes
            // the ground's _Position and _Scale.
            case GL_FLOAT_VEC4: {
                const Color c = m.GetColor(u.property);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_SAMPLER_2D: {
                const auto tex = m.GetTexture(u.property);
                // The unit is chosen before TextureName runs, because an upload in there binds a
                // texture to the active unit.
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, TextureName(tex ? tex.get() : Texture2D::whiteTexture().get()));
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            // A uniform of another type keeps the value the program already holds.
            default: break;
            }
        }
    }

    // Returns the mesh's GPU copy, making it on first use or for a new context. When only the
    // version differs, the same names are kept and their buffers filled again.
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
            // The mesh owns the copy from here on. A replaced one is destroyed by this assignment,
            // and its generation of -1 keeps it from deleting names in the new context.
            mesh.gpu = std::move(fresh);
        }
        const auto& v = mesh.vertices();
        std::vector<float> data;
        // 12 floats a vertex: position 3, normal 3, uv 2, colour 4.
        data.reserve(v.size() * 12);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Arrays shorter than the vertex list are filled up: missing normals point up, missing
            // colours are white. A mesh of 4 vertices with 2 normals gets the up vector for the
            // last two.
            const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3::up();
            const Vector2 t = i < mesh.uv().size() ? mesh.uv()[i] : Vector2();
            const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::white();
            data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        // Bound before the buffers, so the index buffer is recorded in this mesh's vertex array
        // and not in another's.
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
        // Byte offsets follow the order the vertices were packed in: normal at 12, uv at 24,
        // colour at 32.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        gl->indexCount = static_cast<GLsizei>(mesh.triangles().size());
        // Marks the copy as current; the next version change of the mesh leads back to a refill.
        gl->version = mesh.version();
        return gl;
    }

    /// The framebuffer the screen's passes and the 2D lists draw into.
    GLuint ScreenFramebuffer() const { return m_targetSamples > 0 ? m_msFbo : 0; }

    /// The framebuffer of render texture `tex`, made (cleared to transparent) when it has none for this context;
    /// null (with an error, once per texture) when the GL refuses it.
    const GLRenderTarget* TargetFor(const Texture2D& tex) {
        auto* gl = dynamic_cast<GLRenderTarget*>(tex.gpu.get());
        if (gl != nullptr && gl->generation == g_generation) return gl->fbo != 0 ? gl : nullptr;
        if (auto* old = dynamic_cast<GLTexture*>(tex.gpu.get())) old->generation = -1; // old context: forget, never free
        auto fresh = std::make_unique<GLRenderTarget>();
        fresh->generation = g_generation;
        fresh->version = tex.version();
        // Older errors are dropped, so the glGetError check below speaks for this target alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &fresh->name);
        glBindTexture(GL_TEXTURE_2D, fresh->name);
        // Null data only reserves the storage; the clear below gives it its first contents.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        const GLint filter = tex.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // There are no mipmaps, while the GL's default minifying filter reads them and would leave
        // the texture incomplete, so the filter has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fresh->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fresh->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fresh->name, 0);
        // 24 bits or more bring a stencil along, fewer give 16-bit depth without one, and 0
        // attaches nothing.
        if (tex.depthBits() > 0) {
            const bool stencil = tex.depthBits() >= 24;
            glGenRenderbuffers(1, &fresh->depth);
            glBindRenderbuffer(GL_RENDERBUFFER, fresh->depth);
            glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, tex.width(), tex.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                      GL_RENDERBUFFER, fresh->depth);
        }
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
        if (complete) {
            // The clear obeys the scissor and the colour mask, which a previous pass may have left
            // set.
            glDisable(GL_SCISSOR_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            Log::Error("Graphics: a render texture of " + std::to_string(tex.width()) + " x " + std::to_string(tex.height()) +
                       " cannot be made; its camera draws nothing");
            // Only the framebuffer goes now; the texture and depth names stay with the object,
            // whose destructor frees them.
            glDeleteFramebuffers(1, &fresh->fbo);
            fresh->fbo = 0;
        }
        // DrawFrame binds the target itself when one is returned; after a refusal the screen's
        // framebuffer stays bound.
        glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
        GLRenderTarget* made = fresh.get();
        tex.gpu = std::move(fresh);
        return complete ? made : nullptr;
    }

    // Returns the GL name for `tex`, uploading its pixels when it has none in this context or its
    // version has moved on. An upload binds the texture to the active unit, so callers choose the
    // unit first.
    GLuint TextureName(const Texture2D* tex) {
        // A render texture shows what its camera drew, or nothing before its first pass and once released.
        if (tex->isRenderTarget()) {
            // A target the GL refused has an fbo of 0 and counts as holding nothing too.
            auto* target = dynamic_cast<GLRenderTarget*>(tex->gpu.get());
            return target != nullptr && target->generation == g_generation && target->fbo != 0 ? target->name
                                                                                                : TextureName(&ClearTexture());
        }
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
        // Also reached when only the version changed: glTexImage2D then replaces the picture under
        // the same name.
        glBindTexture(GL_TEXTURE_2D, gl->name);
        // Rows come without padding. With the GL's default alignment of 4, an Alpha8 picture 5
        // pixels wide would be read at 8 bytes a row and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = tex->format() == Texture2D::Format::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, tex->GetRawTextureData().data());
        // A painted picture lives on the GPU; its CPU copy is made again only if something reads it.
        tex->ReleaseRegenerablePixels();
        // The single channel is stored as red. The swizzle makes it read as alpha over white, so
        // shaders can use the alpha and multiply by the colour in the same way for both formats.
        if (alpha) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        const GLint filter = tex->filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        // A filter other than Point is linear, and a wrap mode other than Repeat clamps to the
        // edge.
        const GLint wrap = tex->wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl->version = tex->version();
        return gl->name;
    }

    /// A 1 x 1 transparent texture: what a render texture shows while it holds nothing.
    static const Texture2D& ClearTexture() {
        static const std::shared_ptr<Texture2D> clear = std::make_shared<Texture2D>(1, 1);
        return *clear;
    }

    Program m_lit[2], m_unlit[2], m_ground[2]; // without and with a main texture
    Program m_field, m_shadow, m_shaft, m_2d, m_line;
    GLuint m_lineVao = 0, m_lineVertices = 0;
    // The instance buffer is refilled by each DrawFrame, and DrawBatch points the meshes' vertex
    // arrays into it.
    GLuint m_instanceBuffer = 0, m_shadowCorners = 0, m_shadowIndices = 0;
    GLuint m_shadowVao = 0, m_2dVao = 0, m_2dVertices = 0, m_2dIndices = 0;
    GLuint m_shaftVao = 0, m_shaftVertices = 0, m_shaftIndices = 0;
    // The wall count doubles as the position where the bottom's indices begin.
    GLsizei m_shaftIndexCount = 0, m_shaftWallIndexCount = 0;
    bool m_windowMultisampled = false; // the window's own buffer has samples
    int m_targetSamples = 0;           // samples of our own target (0: drawing straight into the window)
    int m_samples = 0;                 // samples of what is drawn into
    GLenum m_windowFormat = GL_RGBA8;  // colour format of the window's buffer
    bool m_unseen = false;             // the window is never shown (offscreen): resolve only to read
    bool m_resolved = false;           // this frame's samples are in the window
    // 0 while not made. The first three form the multisampled target, the last two the copy that
    // ReadPixels resolves a multisampled window into.
    GLuint m_msFbo = 0, m_msColor = 0, m_msDepth = 0, m_resolveFbo = 0, m_resolveColor = 0;
    // Size both targets were made for; 0 after FreeTargets.
    int m_targetWidth = 0, m_targetHeight = 0;
    // Kept between frames so its memory is reused.
    std::vector<float> m_shadowVertices;
    // Shadows the index buffer has room for, counted in quads and not in indices.
    std::size_t m_shadowIndexCount = 0;
    // Size of the last frame drawn, which resolving and ReadPixels work from.
    int m_width = 0, m_height = 0;
};

} // namespace

// Needs a current GL context. Gives null when Start fails, once the half-built backend has been
// destroyed.
std::unique_ptr<RenderBackend> CreateGLBackend() {
    auto backend = std::make_unique<GLBackend>();
    if (!backend->Start()) return nullptr;
    return backend;
}

} // namespace Engine::detail
