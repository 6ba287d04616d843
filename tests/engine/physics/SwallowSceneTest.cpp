// The physics scene the hole relies on: bodies drop through the opening only on the falling layer.

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

namespace Engine::Testing {
namespace {

// Layers and collision matrix of the swallow scene (the gameplay code uses the same set-up):
//   8 "Edible"        resting edibles: collide with Ground, Edible, EdibleFalling, HoleTrigger, Default
//   9 "EdibleFalling" edibles over the opening: collide with HoleGround, Edible, EdibleFalling, HoleTrigger,
//                     Default; pass through Ground
//  10 "Ground"        the stage ground: collides with Edible only
//  11 "HoleGround"    the ring around the opening that moves with the hole: collides with EdibleFalling only
//  12 "HoleTrigger"   the hole's trigger volumes: pair with Edible and EdibleFalling only
//   0 "Default"       the safety floor far below
// Sizes, for a hole of scale 1 (opening diameter = scale): opening radius 0.5; ring of 16 boxes from
// radius 0.5 to 2.0 (four times the opening), 0.2 thick, top at y = 0, friction 0.05; stage ground 0.2
// thick, top at y = 0; switch trigger a box 1 x 1.5 x 1 over the opening centred at y = 0.25 (it reaches
// below the ground's underside, so a falling edible is back on "Edible" only once it is under the ground);
// swallow trigger a box 1.2 x 0.5 x 1.2 centred at y = -1.5; safety floor at y = -50.
constexpr int kEdible = 8, kFalling = 9, kGround = 10, kHoleGround = 11, kHoleTrigger = 12;
constexpr float kOpening = 0.5f, kRingOuter = 2.0f;
constexpr int kRingBoxes = 16;

void SetUpLayers() {
    LayerMask::SetLayerName(kEdible, "Edible");
    LayerMask::SetLayerName(kFalling, "EdibleFalling");
    LayerMask::SetLayerName(kGround, "Ground");
    LayerMask::SetLayerName(kHoleGround, "HoleGround");
    LayerMask::SetLayerName(kHoleTrigger, "HoleTrigger");
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, true);
    auto collide = [](int a, int b) { Physics::IgnoreLayerCollision(a, b, false); };
    collide(kGround, kEdible);
    collide(kHoleGround, kFalling);
    for (int e : {kEdible, kFalling}) {
        collide(e, kEdible);
        collide(e, kFalling);
        collide(e, kHoleTrigger);
        collide(e, 0);
    }
}

/// Moves an edible onto the falling layer while it is over the opening (when `armed`), and back.
class SwitchLayer : public Cloneable<SwitchLayer, MonoBehaviour> {
public:
    bool armed = true;

protected:
    void OnTriggerEnter(Collider* other) override {
        if (armed && other->attachedRigidbody() != nullptr) other->attachedRigidbody()->gameObject()->SetLayer(kFalling);
    }
    void OnTriggerExit(Collider* other) override {
        if (other->attachedRigidbody() != nullptr) other->attachedRigidbody()->gameObject()->SetLayer(kEdible);
    }
};

class SwallowSceneTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        SetUpLayers();
        StaticBox("Ground", {0, -0.1f, 0}, {40, 0.2f, 40}, kGround);
        StaticBox("SafetyFloor", {0, -50, 0}, {200, 1, 200}, 0);

        hole = GameObject::Create("Hole");
        auto* rb = hole->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);

        auto material = std::make_shared<PhysicMaterial>();
        material->dynamicFriction = material->staticFriction = 0.05f;
        material->frictionCombine = PhysicMaterialCombine::Minimum;
        GameObject* ring = GameObject::Create("HoleGround", hole->transform());
        const float depth = kRingOuter - kOpening;
        const float width = 2.0f * kRingOuter * std::tan(3.14159265f / kRingBoxes) * 1.05f;
        for (int i = 0; i < kRingBoxes; ++i) {
            GameObject* piece = GameObject::Create("RingPiece", ring->transform());
            piece->SetLayer(kHoleGround);
            const float degrees = 360.0f * i / kRingBoxes;
            piece->transform()->SetLocalRotation(Quaternion::Euler(0, degrees, 0));
            piece->transform()->SetLocalPosition(Quaternion::Euler(0, degrees, 0) *
                                                 Vector3(0, -0.1f, kOpening + depth * 0.5f));
            auto* box = piece->AddComponent<BoxCollider>();
            box->SetSize({width, 0.2f, depth});
            box->SetSharedMaterial(material);
        }

        GameObject* switchVolume = GameObject::Create("Switch", hole->transform());
        switchVolume->SetLayer(kHoleTrigger);
        switchVolume->transform()->SetLocalPosition({0, 0.25f, 0});
        auto* switchBox = switchVolume->AddComponent<BoxCollider>();
        switchBox->SetSize({2 * kOpening, 1.5f, 2 * kOpening});
        switchBox->SetIsTrigger(true);
        switcher = switchVolume->AddComponent<SwitchLayer>();

        GameObject* swallow = GameObject::Create("Swallow", hole->transform());
        swallow->SetLayer(kHoleTrigger);
        swallow->transform()->SetLocalPosition({0, -1.5f, 0});
        auto* swallowBox = swallow->AddComponent<BoxCollider>();
        swallowBox->SetSize({1.2f, 0.5f, 1.2f});
        swallowBox->SetIsTrigger(true);
        swallowLog = swallow->AddComponent<TriggerLog>();
    }

    GameObject* hole = nullptr;
    SwitchLayer* switcher = nullptr;
    TriggerLog* swallowLog = nullptr;
};

struct DropCase {
    const char* name;
    Vector3 position;
    float size;
    int layer;
    bool swallowed;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class SwallowDropTest : public SwallowSceneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SwallowDropTest, FallsThroughTheOpeningOnlyWhenItFitsAndIsFalling) {
    const DropCase& c = GetParam();
    switcher->armed = false; // the layer is the case's own
    GameObject* box = BodyBox("Box", c.position, {c.size, c.size, c.size}, c.layer);
    Steps(150);
    EXPECT_EQ(swallowLog->Count(TriggerMessage::Enter, "Box"), c.swallowed ? 1 : 0) << c.name;
    if (c.swallowed) {
        EXPECT_LT(box->transform()->position().y, -1.0f) << c.name;
    } else {
        EXPECT_NEAR(box->transform()->position().y, c.size * 0.5f, 0.05f) << c.name << " rests on top";
        EXPECT_TRUE(box->GetComponent<Rigidbody>()->velocity().magnitude() < 0.05f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwallowDropTest,
    ::testing::Values(DropCase{"small falling box over the centre", {0, 0.3f, 0}, 0.3f, kFalling, true},
                      DropCase{"off-centre falling box tips in over the rim", {0.3f, 0.31f, 0}, 0.6f, kFalling, true},
                      DropCase{"falling box wider than the opening", {0, 0.8f, 0}, 1.5f, kFalling, false},
                      DropCase{"small resting box over the opening", {0, 0.3f, 0}, 0.3f, kEdible, false}),
    [](const auto& info) { return std::string("Case") + std::to_string(info.index); });

TEST_F(SwallowSceneTest, SwitchTriggerTakesAnEdibleDownAsTheHoleMovesUnderIt) {
    GameObject* box = BodyBox("Box", {3, 0.15f, 0}, {0.3f, 0.3f, 0.3f}, kEdible);
    box->GetComponent<Rigidbody>()->SetIsKinematic(true); // asleep where it stands
    Steps(5);
    EXPECT_EQ(swallowLog->Count(TriggerMessage::Enter), 0);
    // The hole (a kinematic body moved by its transform) slides under the sleeping box.
    for (int i = 1; i <= 30; ++i) {
        hole->transform()->SetPosition({3.0f * i / 30.0f, 0, 0});
        Steps(1);
        if (box->layer() == kFalling) box->GetComponent<Rigidbody>()->SetIsKinematic(false);
    }
    Steps(100);
    EXPECT_EQ(swallowLog->Count(TriggerMessage::Enter, "Box"), 1);
    EXPECT_LT(box->transform()->position().y, -1.0f);
}

} // namespace
} // namespace Engine::Testing
