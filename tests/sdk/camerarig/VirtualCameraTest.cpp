#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/render/Camera.h"
#include "sdk/camerarig/VirtualCamera.h"

namespace Sdk::CameraRig {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

TEST_F(VirtualCameraTest, TheCameraFollowsTheLiveRigOfHighestPriority) {
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->transform()->SetPosition({5, 0, 5});
    auto* low = Engine::GameObject::Create("Low")->AddComponent<VirtualCamera>();
    low->Follow = target->transform();
    low->Priority = 10;
    auto* high = Engine::GameObject::Create("High")->AddComponent<VirtualCamera>();
    high->Follow = target->transform();
    high->Priority = 30;
    high->farClipPlane = 70.0f;
    high->body.cameraDistance = 10.0f;
    high->body.pitch = 90.0f; // straight down
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    cameraObject->AddComponent<CameraBrain>();
    EXPECT_EQ(VirtualCamera::Live(), high);
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    const Engine::Vector3 p = cameraObject->transform()->position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 70.0f);

    // After the first frame the camera catches up with a moving target instead of jumping.
    target->transform()->SetPosition({15, 0, 5});
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    const float x = cameraObject->transform()->position().x;
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 15.0f);
    high->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), low);
}

} // namespace
} // namespace Sdk::CameraRig
