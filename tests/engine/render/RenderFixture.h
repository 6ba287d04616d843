#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/OffscreenWindow.h"

namespace Engine::Testing {

/// A clean engine, the null renderer and a 320 × 240 screen for every test.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        RenderSettings::Reset();
        Screen::SetResolution(320, 240);
        Graphics::Initialize(GraphicsBackend::Null);
    }
    void TearDown() override {
        Graphics::Shutdown();
        PlayerLoop::Reset();
    }
    /// A camera tagged "MainCamera" at `position` looking at `target`.
    static Camera* MakeCamera(Vector3 position, Vector3 target) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        return go->AddComponent<Camera>();
    }
    /// An object drawing `mesh` with `material` at `position`.
    static GameObject* MakeShape(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                 Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return go;
    }
};

/// `RenderTest` with real pixels: a 320 × 240 window on SDL's offscreen driver with the OpenGL ES renderer
/// (EGL on Mesa) in place of the null renderer; the test fails where it cannot be had.
class WindowRenderTest : public RenderTest {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        RenderSettings::Reset();
        window.Open(320, 240, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        window.Close();
        PlayerLoop::Reset();
    }
    ::Gulmora::Test::OffscreenWindow window;
    /// The last picture read (RGBA rows from the bottom) and its size in pixels.
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

} // namespace Engine::Testing
