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

VirtualCamera* Rig(const char* name, int priority, Engine::Transform* parent = nullptr) {
    auto* rig = Engine::GameObject::Create(name, parent)->AddComponent<VirtualCamera>();
    rig->Priority = priority;
    return rig;
}

// The live rig follows every way a rig comes and goes, and a priority changed on a live rig counts at once.
TEST_F(VirtualCameraTest, LiveRigFollowsEnablingActivationDestructionCopiesAndPriority) {
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
    VirtualCamera* a = Rig("A", 10);
    VirtualCamera* b = Rig("B", 20);
    EXPECT_EQ(VirtualCamera::Live(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), a);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), b);
    b->Priority = 5;
    EXPECT_EQ(VirtualCamera::Live(), a);

    VirtualCamera* copy = Engine::Object::Instantiate(a);
    copy->Priority = 40;
    EXPECT_EQ(VirtualCamera::Live(), copy);
    Engine::Object::DestroyImmediate(copy->gameObject());
    EXPECT_EQ(VirtualCamera::Live(), a);

    // A rig under an inactive parent, or disabled before its object is active, never counts.
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    VirtualCamera* under = Rig("Under", 99, hidden->transform());
    EXPECT_EQ(VirtualCamera::Live(), a);
    under->SetEnabled(false);
    hidden->SetActive(true);
    EXPECT_EQ(VirtualCamera::Live(), a);
    under->SetEnabled(true);
    EXPECT_EQ(VirtualCamera::Live(), under);

    Engine::Object::Destroy(under->gameObject());
    Engine::Object::Destroy(a->gameObject());
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(VirtualCamera::Live(), b);
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

// Among equal priorities the first in scene and hierarchy order wins, whatever order they were enabled in.
TEST_F(VirtualCameraTest, EqualPrioritiesGoByHierarchyOrderNotByEnableOrder) {
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    VirtualCamera* first = Rig("First", 10, root->transform());
    VirtualCamera* second = Rig("Second", 10, root->transform());
    VirtualCamera* later = Rig("Later", 10);
    EXPECT_EQ(VirtualCamera::Live(), first);
    first->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), second);
    first->SetEnabled(true); // enabled last, still first in order
    EXPECT_EQ(VirtualCamera::Live(), first);
    first->transform()->SetAsLastSibling();
    EXPECT_EQ(VirtualCamera::Live(), second);
    root->SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), later);
}

} // namespace
} // namespace Sdk::CameraRig
