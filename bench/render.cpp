// The CPU side of drawing a stage of 3,000 meshes through the null renderer: culling, batching,
// instance data and blob shadows; and of drawing 2,000 live particles as camera-facing squares. With OpenGL ES,
// whole frames of that scene and of the largest authored stage in play, as the player sees them.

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
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "bench/StageFixture.h"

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

/// The play view of the largest authored stage at 540 × 960 through OpenGL ES, after 3 s of the autopilot's play:
/// the ground with the hole's opening, the edibles and their shadows. Each frame waits for the GPU to finish.
void BM_StagePlayViewOpenGLES(benchmark::State& state) {
    Window::Options options;
    options.vsync = false;
    options.resizable = false;
    if (!Window::Open(options) || !Graphics::Initialize(GraphicsBackend::OpenGLES)) {
        state.SkipWithError("no OpenGL ES window");
        Window::Close();
        return;
    }
    {
        auto db = Quenza::Gulmora::Database::LoadFromContent();
        Quenza::Gulmora::Bench::StageFixture f(Quenza::Gulmora::Bench::LargestStage(*db), 900);
        for (int i = 0; i < 60 * 3; ++i) PlayerLoop::Step(Quenza::Gulmora::Bench::kFrame);
        for (auto _ : state) {
            Graphics::Render();
            glFinish();
        }
        state.counters["drawCalls"] = Graphics::stats().drawCalls;
        state.counters["visible"] = Graphics::stats().visible;
        state.counters["shadows"] = Graphics::stats().shadows;
    }
    Graphics::Shutdown();
    Window::Close();
}
/// 2,000 live particles in one system in front of the camera, with size and colour over lifetime, through the
/// null renderer. With `simulate`, each frame also moves them by a 60 Hz step.
void RenderParticles(benchmark::State& state, bool simulate) {
    PlayerLoop::Reset();
    Screen::SetResolution(540, 960);
    Graphics::Initialize(GraphicsBackend::Null);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 14, -12});
    cam->transform()->LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* effect = GameObject::Create("Effect");
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    ps->main().maxParticles = 2000;
    ps->sizeOverLifetime = [](float age) { return 1.0f - age * 0.5f; };
    ps->colorOverLifetime = [](float age) { return Color(1, 1, 1, 1.0f - age); };
    effect->AddComponent<ParticleSystemRenderer>();
    std::vector<Particle> particles(2000);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        const float a = static_cast<float>(i) * 0.37f;
        p.position = {std::cos(a) * (1.0f + i * 0.002f), i * 0.001f, std::sin(a) * (1.0f + i * 0.002f)};
        p.velocity = {0, 0.01f, 0};
        p.startColor = Color::HSVToRGB(static_cast<float>(i % 7) / 7.0f, 0.8f, 1.0f);
        p.startSize = 0.2f;
        p.startLifetime = 1e6f;
        p.remainingLifetime = 1e6f - static_cast<float>(i);
    }
    ps->SetParticles(particles);
    for (auto _ : state) {
        if (simulate) ps->Simulate(1.0f / 60.0f);
        Graphics::Render();
        benchmark::DoNotOptimize(Graphics::stats().drawCalls);
    }
    state.counters["particles"] = ps->particleCount();
    state.counters["drawCalls"] = Graphics::stats().drawCalls;
    Graphics::Shutdown();
    PlayerLoop::Reset();
}

void BM_RenderParticles2000(benchmark::State& state) { RenderParticles(state, false); }
void BM_SimulateAndRenderParticles2000(benchmark::State& state) { RenderParticles(state, true); }
BENCHMARK(BM_RenderParticles2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateAndRenderParticles2000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_RenderFrame3000Static)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame3000With150Moving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame3000OpenGLES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame3000OpenGLESPlayView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StagePlayViewOpenGLES)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
