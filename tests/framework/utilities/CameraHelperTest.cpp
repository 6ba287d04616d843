#include "framework/utilities/CameraHelper.h"
#include "framework/utilities/MathExtension.h"
#include "framework/utilities/MathHelper.h"
#include "framework/utilities/TransformExtension.h"

#include "tests/framework/utilities/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Engine::Camera;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Zandu::CameraHelper;

namespace {

/// An orthographic main camera at (0, 0, -10) looking along +Z over a 1080 x 2160 screen.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Screen::SetResolution(1080, 2160);
        m_go = GameObject::Create("Main Camera");
        m_go->SetTag("MainCamera");
        m_go->transform()->SetPosition(Vector3(0, 0, -10));
        camera = m_go->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(m_go);
        Engine::PlayerLoop::Reset();
    }
    Camera* camera = nullptr;

private:
    GameObject* m_go = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

} // namespace

TEST_F(CameraTest, OrthographicSizesAndBounds) {
    ASSERT_NEAR(camera->aspect(), 0.5f, 1e-5f);
    EXPECT_EQ(CameraHelper::Size(*camera), Vector2(5, 10));
    const Engine::Bounds bounds = CameraHelper::OrthographicBounds(*camera);
    ExpectNear(bounds.size(), Vector3(5, 10, 0));
    ExpectNear(bounds.center, Vector3(0, 0, -10));
    ExpectNear(CameraHelper::ScreenPointToWorldPoint(*camera, Vector3()), Vector3(-2.5f, -5, 0));
    ExpectNear(CameraHelper::ScreenPointToWorldPoint(*camera, Vector3(1080, 2160, 0)), Vector3(2.5f, 5, 0));
    EXPECT_TRUE(CameraHelper::InsideOrthographicCamera(*camera, Vector3(2.5f, -5, 99)));
    EXPECT_FALSE(CameraHelper::InsideOrthographicCamera(*camera, Vector3(2.6f, 0, 0)));
}

TEST_F(CameraTest, ViewportTests) {
    EXPECT_TRUE(CameraHelper::InsideCamera(*camera, Vector3(0, 0, 0)));
    EXPECT_FALSE(CameraHelper::InsideCamera(*camera, Vector3(0, 0, -20))); // behind the camera
    const Vector3 offLeft(-2.5f - 0.05f * 5.0f, 0, 0);                     // viewport x = -0.05
    EXPECT_FALSE(CameraHelper::InsideCamera(*camera, offLeft));
    EXPECT_TRUE(CameraHelper::InsideCamera(*camera, offLeft, 0.1f));

    GameObject* canvas = GameObject::Create("Canvas");
    auto* rect = canvas->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(Vector2(1080, 2160));
    ExpectNear(CameraHelper::WorldPointToCanvasPoint(*camera, Vector3(0, 0, 0), *rect), Vector3());
    ExpectNear(CameraHelper::WorldPointToCanvasPoint(*camera, Vector3(-2.5f, -5, 0), *rect), Vector3(-540, -1080, 0),
               0.1f);
    ExpectNear(Zandu::TransformExtension::WorldToCanvasPoint(rect, Vector3(2.5f, 5, 0)), Vector3(540, 1080, 0), 0.1f);
    Engine::Object::DestroyImmediate(canvas);
}

TEST_F(CameraTest, PointerTests) {
    Engine::ScriptedInput::MouseMove(Vector2(540, 1080));
    Engine::PlayerLoop::Step(0.02f);
    ExpectNear(CameraHelper::MousePointToWorldPoint(*camera), Vector3(0, 0, 0));
    GameObject* button = GameObject::Create("Button");
    auto* rect = button->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(Vector2(2, 2)); // around the world origin, as an overlay rectangle
    const Engine::RectTransform* rects[] = {rect};
    EXPECT_TRUE(CameraHelper::PointerOnRects(*camera, rects));
    rect->SetPosition(Vector3(10, 10, 0));
    EXPECT_FALSE(CameraHelper::PointerOnRects(*camera, rects));
    EXPECT_FALSE(CameraHelper::PointerOnRects(*camera, {}));
    Engine::Object::DestroyImmediate(button);
}

TEST_F(CameraTest, OutlineDistanceThroughTheCamera) {
    // A world square that fills the lower-left quarter of the screen.
    const std::vector<Vector3> square = {{-2.5f, -5, 0}, {0, -5, 0}, {0, 0, 0}, {-2.5f, 0, 0}};
    EXPECT_EQ(Zandu::MathHelper::DistanceToRectangle(square, Vector2(100, 100), *camera), 0.0f);
    EXPECT_NEAR(Zandu::MathHelper::DistanceToRectangle(square, Vector2(640, 500), *camera), 100.0f, 0.1f);
}

TEST(TransformExtensionCamera, NoMainCameraIsLogged) {
    Engine::PlayerLoop::Reset();
    LogCapture log;
    GameObject* canvas = GameObject::Create("Canvas");
    auto* rect = canvas->AddComponent<Engine::RectTransform>();
    EXPECT_EQ(Zandu::TransformExtension::WorldToCanvasPoint(rect, Vector3(1, 1, 1)), Vector3());
    EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 1u);
    Engine::Object::DestroyImmediate(canvas);
}

TEST(MathExtension, SignsAnglesAndDistances) {
    using Zandu::MathExtension;
    EXPECT_EQ(MathExtension::Sign(0), 0);
    EXPECT_EQ(MathExtension::Sign(-7), -1);
    EXPECT_EQ(MathExtension::Sign(0.0f), 0.0f);
    EXPECT_EQ(MathExtension::Sign(std::nanf("")), 0.0f);
    EXPECT_EQ(MathExtension::Sign(Vector3(0, -0.5f, 2)), Vector3(1, -1, 1));
    EXPECT_EQ(MathExtension::Sign(Vector3(std::nanf(""), 0, 0)).x, -1.0f);
    EXPECT_EQ(MathExtension::ToPositiveAngle(-30.0f), 330.0f);
    EXPECT_EQ(MathExtension::ToPositiveAngle(400.0f), 400.0f);
    const float far = MathExtension::ToPositiveAngle(-1e10f); // whole turns, no endless loop
    EXPECT_GE(far, 0.0f);
    EXPECT_LT(far, 360.0f);
    EXPECT_EQ(MathExtension::ToPositiveAngle(Vector3(-90, 0, 720)), Vector3(270, 0, 720));
    EXPECT_TRUE(MathExtension::Approximately(Vector3(1, 2, 3), Vector3(1.0000001f, 2, 3)));
    EXPECT_FALSE(MathExtension::Approximately(Vector3(1, 2, 3), Vector3(1.001f, 2, 3)));
    EXPECT_EQ(MathExtension::SetValue(Engine::Vector3Int(9, 9, 9), 1, 2, 3), Engine::Vector3Int(1, 2, 3));
    EXPECT_EQ(MathExtension::Round(Vector3(2.5f, 0.125f, 1), 0), Vector3(2, 0, 1));
    EXPECT_EQ(MathExtension::ToBinary(5, 8), " 00000101");

    Engine::PlayerLoop::Reset();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition(Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(MathExtension::DistanceTo(*a->transform(), *b->transform()), 5.0f);
    EXPECT_FLOAT_EQ(MathExtension::DistanceTo(*a->transform(), Vector3(0, 0, 2)), 2.0f);
    EXPECT_FLOAT_EQ(MathExtension::DistanceTo(Vector3(), Vector3(0, 0, 2)), 2.0f);
    // In front of a (facing +Z) by 2; b is on a's right.
    b->transform()->SetPosition(Vector3(1, 0, 2));
    EXPECT_FLOAT_EQ(Zandu::MathHelper::Dot(*a->transform(), *b->transform()), 2.0f);
    EXPECT_TRUE(Zandu::MathHelper::OnRightOrLeft(*a->transform(), Vector3(1, 0, 0)));
    EXPECT_FALSE(Zandu::MathHelper::OnRightOrLeft(*a->transform(), Vector3(0, 0, 5))); // on the plane itself
    Engine::Object::DestroyImmediate(a);
    Engine::Object::DestroyImmediate(b);
}
