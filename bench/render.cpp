// The CPU side of drawing a stage of 3,000 meshes through the null renderer: culling, batching,
// instance data and blob shadows.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace Engine;

namespace {

/// `moving` of the objects are moved every frame (those near the hole). With `gl`, frames go through
/// OpenGL ES in a 540 × 960 window (SDL's offscreen driver when SDL_VIDEODRIVER=offscreen), waiting for
/// the GPU (on this machine Mesa's software renderer) to finish each one.
void RenderStage(benchmark::State& state, int moving, bool gl = false, bool follow = false) {
    PlayerLoop::Reset();
    Screen::SetResolution(540, 960);
    if (gl) {
        Window::Options options;
        options.vsync = false;
        if (!Window::Open(options) || !Graphics::Initialize(GraphicsBackend::OpenGLES)) {
            state.SkipWithError("no OpenGL ES window");
            Window::Close();
            return;
        }
    } else {
        Graphics::Initialize(GraphicsBackend::Null);
    }
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({10, 1, 10});
    ground->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMeshes::Plane());
    auto groundMaterial = std::make_shared<Material>(Shader::Find("Ground"));
    groundMaterial->SetVector("_Scale", {3, 3, 3, 0});
    auto* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->SetSharedMaterial(groundMaterial);
    groundRenderer->SetReceiveShadows(true);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    // The whole stage from high above, or the play view: close behind the hole with its far clip.
    cam->transform()->SetPosition(follow ? Vector3(0, 14, -12) : Vector3(0, 60, -55));
    cam->transform()->LookAt(follow ? Vector3(0, 0, 3) : Vector3(0, 0, 0));
    cam->AddComponent<Camera>()->farClipPlane = follow ? 60.0f : 200.0f;
    GameObject::Create("Sun")->AddComponent<Light>();

    const std::vector<std::shared_ptr<Mesh>> meshes = {PrimitiveMeshes::Cube(), PrimitiveMeshes::Sphere(),
                                                       PrimitiveMeshes::Cylinder(), PrimitiveMeshes::Cone()};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i) {
        materials.push_back(std::make_shared<Material>());
        materials.back()->SetColor(Color::HSVToRGB(i / 6.0f, 0.7f, 0.9f));
    }
    std::vector<Transform*> objects;
    for (int i = 0; i < 3000; ++i) {
        GameObject* go = GameObject::Create("Edible");
        go->transform()->SetPosition({(i % 55) * 1.5f - 40.0f, 0.5f, (i / 55) * 1.5f - 40.0f});
        go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % meshes.size()]);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[(i / 4) % materials.size()]);
        objects.push_back(go->transform());
    }
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < moving; ++i) {
            Transform* t = objects[static_cast<std::size_t>(i) * 20 % objects.size()];
            Vector3 p = t->position();
            p.y = 0.5f + 0.1f * std::sin(frame * 0.1f + i);
            t->SetPosition(p);
        }
        Graphics::Render();
        if (gl) glFinish();
        benchmark::DoNotOptimize(Graphics::stats().instances);
        ++frame;
    }
    state.counters["drawCalls"] = Graphics::stats().drawCalls;
    state.counters["visible"] = Graphics::stats().visible;
    Graphics::Shutdown();
    PlayerLoop::Reset();
    if (gl) Window::Close();
}

void BM_RenderFrame3000Static(benchmark::State& state) { RenderStage(state, 0); }
void BM_RenderFrame3000With150Moving(benchmark::State& state) { RenderStage(state, 150); }
void BM_RenderFrame3000OpenGLES(benchmark::State& state) { RenderStage(state, 150, true); }
void BM_RenderFrame3000OpenGLESPlayView(benchmark::State& state) { RenderStage(state, 150, true, true); }
BENCHMARK(BM_RenderFrame3000Static)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame3000With150Moving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame3000OpenGLES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame3000OpenGLESPlayView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
