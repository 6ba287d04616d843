// The small scene components: copies from one object to another, turning, texture swaps, linked switches,
// the restarted figure, the indicator element and the two spring effects of the animated text.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UITexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/TextSpringEffects.h"
#include "game/play/VisualBehaviours.h"
#include "sdk/skeletal/SkeletonGraphic.h"
#include "tests/support/LogCollector.h"

namespace Quenza::Gulmora {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Builds objects in an empty player loop, advances it by hand and reads back the transforms,
// labels, images and animation tracks that the components changed. The fixture supplies a canvas
// to hang UI objects on, a frame step of a sixtieth of a second and a list of logged errors.
// Typically a test wires a component's public fields, then changes the source and then steps the
// loop, because many effects appear during a frame. The two spring effects need no scene: their
// tests hand a character with a plain quad to Apply and measure where the corners land.
class VisualBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        logs.Start(Engine::LogLevel::Error);
    }
    void TearDown() override {
        logs.Stop();
        // The time scale is global and the spinner test leaves it at 0.5, so it is put back here
        // as well as in SetUp.
        Engine::Time::SetTimeScale(1.0f);
        Engine::PlayerLoop::Reset();
    }
    static void Frame(float dt = 1.0f / 60.0f) { Engine::PlayerLoop::Step(dt); }
    // Makes a UI object under the given parent, or under the canvas when there is none, and
    // returns the new component; the object itself is reached through gameObject().
    template <class T>
    T* UI(const std::string& name, Engine::Transform* parent = nullptr) {
        return Engine::CreateUIObject(name, parent ? parent : canvas)->gameObject()->AddComponent<T>();
    }
    Engine::RectTransform* canvas = nullptr;
    // Must stay declared before the collector, which is bound to this list while the fixture is
    // constructed and is destroyed before it.
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector logs{errors};
};

TEST_F(VisualBehavioursTest, SyncPositionFollowsAtAFixedHeightAndGoesWithItsTarget) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(1, 2, 3));
    GameObject* follower = GameObject::Create("Follower");
    auto* sync = follower->AddComponent<SyncPosition>();
    sync->target = target->transform();
    Frame();
    EXPECT_EQ(follower->transform()->position(), Vector3(1, 2, 3));
    sync->fixedY = true;
    sync->fixedYValue = 0.5f;
    // With fixedY set, x and z still come from the target and y comes from fixedYValue: (4, 9, -1)
    // gives (4, 0.5, -1).
    target->transform()->SetPosition(Vector3(4, 9, -1));
    Frame();
    EXPECT_EQ(follower->transform()->position(), Vector3(4, 0.5f, -1));

    // The handle turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<GameObject> kept(follower);
    Engine::Object::Destroy(target);
    Frame(); // the target goes at the end of this frame
    Frame(); // the follower sees it gone
    Frame();
    EXPECT_FALSE(kept);
}

TEST_F(VisualBehavioursTest, CopiesOfScaleFillAndTextHappenEveryFrame) {
    GameObject* source = GameObject::Create("Source");
    auto* scale = GameObject::Create("Scaled")->AddComponent<SyncScale>();
    scale->target = source->transform();
    auto* fromImage = UI<Engine::Image>("From");
    auto* toImage = UI<Engine::Image>("To");
    auto* fill = GameObject::Create("Fill")->AddComponent<SyncFillAmount>();
    fill->image = toImage;
    fill->targetImage = fromImage;
    auto* own = UI<Engine::TextLabel>("Own");
    auto* shadow = UI<Engine::TextLabel>("Shadow");
    auto* text = own->gameObject()->AddComponent<SyncText>();
    text->syncTarget = shadow;

    // The sources change after the wiring and before one single step, so this one frame has to
    // carry the scale, the fill and the text across.
    source->transform()->SetLocalScale(Vector3(2, 3, 4));
    fromImage->SetFillAmount(0.25f);
    own->SetText("Level 4");
    // These settings are plain fields written without a setter, so the copy has to read them
    // during the frame; no call announces the change.
    own->settings.fontSize = 80.0f;
    own->settings.horizontalAlignment = Engine::HorizontalAlignment::Right;
    own->settings.characterSpacing = 5.0f;
    own->settings.lineSpacing = -10.0f;
    Frame();
    EXPECT_EQ(scale->transform()->localScale(), Vector3(2, 3, 4));
    EXPECT_FLOAT_EQ(toImage->fillAmount(), 0.25f);
    EXPECT_EQ(shadow->text(), "Level 4");
    EXPECT_FLOAT_EQ(shadow->settings.fontSize, 80.0f);
    EXPECT_EQ(shadow->settings.horizontalAlignment, Engine::HorizontalAlignment::Right);
    EXPECT_FLOAT_EQ(shadow->settings.characterSpacing, 5.0f);
    EXPECT_FLOAT_EQ(shadow->settings.lineSpacing, -10.0f);

    // SetText on the component writes its own label and the target together. No frame is stepped
    // before the checks.
    text->SetText("Well Done!");
    EXPECT_EQ(own->text(), "Well Done!");
    EXPECT_EQ(shadow->text(), "Well Done!") << "at once, not at the next frame";
}

TEST_F(VisualBehavioursTest, SyncChildPutsTheParentOnTheChildWhichStaysPut) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(1, 0, 0));
    GameObject::Create("First", parent->transform());
    GameObject* second = GameObject::Create("Second", parent->transform());
    second->transform()->SetLocalPosition(Vector3(0, 5, 2));
    auto* sync = parent->AddComponent<SyncChild>();
    // Index 1 is the second child. The parent moves from (1, 0, 0) by the child's offset (0, 5, 2)
    // to (1, 5, 2), and the child's local position becomes zero so that its world position does
    // not change.
    sync->childIndex = 1;
    sync->Sync();
    EXPECT_EQ(parent->transform()->position(), Vector3(1, 5, 2));
    EXPECT_EQ(second->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(second->transform()->position(), Vector3(1, 5, 2));
    // The parent has two children, so 2 is the first index out of range: one error is logged and
    // nothing moves.
    sync->childIndex = 2;
    sync->Sync();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(parent->transform()->position(), Vector3(1, 5, 2));
}

TEST_F(VisualBehavioursTest, LinkedObjectSwitchesWithItsOwnerAndTheSpinnerTurnsOnGameTime) {
    GameObject* linked = GameObject::Create("Linked");
    GameObject* owner = GameObject::Create("Owner");
    // The owner is switched off before the component is added, so linkedObject is already set when
    // the component is enabled for the first time.
    owner->SetActive(false);
    owner->AddComponent<LinkedActivation>()->linkedObject = linked;
    owner->SetActive(true);
    EXPECT_TRUE(linked->activeSelf());
    owner->SetActive(false);
    EXPECT_FALSE(linked->activeSelf());
    owner->SetActive(true);
    EXPECT_TRUE(linked->activeSelf());

    auto* spinner = UI<AutoRotateUI>("Spinner");
    Engine::Time::SetTimeScale(0.5f);
    // Sixty frames are one second of real time and, at scale 0.5, half a second of game time: 30 ×
    // 0.5 = 15 degrees. A spinner on unscaled time would reach 30.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 15.0f, 0.05f) << "30 degrees a second of game time";
}

TEST_F(VisualBehavioursTest, LookAtCameraFacesTheMainCameraAfterTheFrame) {
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<Engine::Camera>();
    // Camera::main() is expected to find the camera by this tag; the assertion below stops the
    // test if it does not, as the rest would mean nothing.
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(Vector3(0, 10, -10));
    ASSERT_EQ(Engine::Camera::main(), camera);
    auto* look = GameObject::Create("Label")->AddComponent<LookAtCamera>();
    Frame();
    const Vector3 forward = look->transform()->forward();
    // The label stands at the origin, so the direction to the camera is the camera's own position
    // made unit length, about (0, 0.707, -0.707). The label's forward axis points towards the
    // camera, not away from it.
    const Vector3 towards = Vector3(0, 10, -10).normalized();
    EXPECT_NEAR(forward.x, towards.x, 1e-4f);
    EXPECT_NEAR(forward.y, towards.y, 1e-4f);
    EXPECT_NEAR(forward.z, towards.z, 1e-4f);
}

TEST_F(VisualBehavioursTest, SetTextureTakesOnlyIndexesInsideTheList) {
    auto* renderer = GameObject::Create("Board")->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>());
    auto* swap = renderer->gameObject()->AddComponent<SetTextureToMateral>();
    swap->targetRenderer = renderer;
    swap->textures = {std::make_shared<Engine::Texture2D>(2, 2), std::make_shared<Engine::Texture2D>(4, 4)};
    swap->SetTexture(1);
    EXPECT_EQ(renderer->material()->mainTexture(), swap->textures[1]);
    // With two textures, 2 is the first index past the end and -1 lies before the start. Each is
    // ignored without an error, and the texture set by index 1 stays.
    for (int bad : {2, -1, 99}) {
        swap->SetTexture(bad);
        EXPECT_EQ(renderer->material()->mainTexture(), swap->textures[1]) << bad;
    }
    EXPECT_TRUE(errors.empty());
}

std::shared_ptr<const Sdk::Skeletal::SkeletonData> Figure() {
    auto d = std::make_shared<Sdk::Skeletal::SkeletonData>();
    d->name = "figure";
    // The first name keeps this spelling because the test below expects the component to play an
    // animation called exactly that. Its length of 0.5 s decides the frame counts used there.
    d->animations = {{"Apear", 0.5f, {}, {}}, {"idle", 1.0f, {}, {}}};
    return d;
}

TEST_F(VisualBehavioursTest, SpineRestartReplaysOnlyFromTheSecondEnableAndThenIdles) {
    auto* figure = UI<Sdk::Skeletal::SkeletonGraphic>("Figure");
    figure->Initialize(Figure());
    figure->animationState().SetAnimation(0, "idle", true);
    GameObject* go = figure->gameObject();
    // The object is already active, so the first enable happens inside AddComponent. That is why
    // the flag is false at once while "idle" still runs.
    auto* restart = go->AddComponent<SpineRestartOnEnable>();
    EXPECT_FALSE(restart->isFirstEnable);
    EXPECT_EQ(figure->animationState().GetCurrent(0)->animation->name, "idle") << "the first enable leaves it";

    // Switching off and on is the second enable, which starts "Apear" once, without a loop.
    go->SetActive(false);
    go->SetActive(true);
    const Sdk::Skeletal::TrackEntry* entry = figure->animationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, "Apear");
    EXPECT_FALSE(entry->loop);
    for (int i = 0; i < 27; ++i) Frame(); // 0.45 s
    EXPECT_EQ(figure->animationState().GetCurrent(0)->animation->name, "Apear");
    // Now 33 frames or 0.55 s have passed, beyond the 0.5 s of "Apear", so the looping "idle" must
    // have taken over.
    for (int i = 0; i < 6; ++i) Frame();
    // The entry is fetched again because track 0 has moved on to another animation; the earlier
    // pointer must not be used for this.
    entry = figure->animationState().GetCurrent(0);
    EXPECT_EQ(entry->animation->name, "idle");
    EXPECT_TRUE(entry->loop);
}

TEST_F(VisualBehavioursTest, IndicatorShowsWholeMetresAndItsPictures) {
    // Metres are cut, not rounded: 12.7 gives 12 and 99.99 gives 99. A negative value or NaN gives
    // an empty text, and a value too large for a 32-bit integer stops at 2147483647.
    const std::pair<float, const char*> cases[] = {{-1.0f, ""}, {0.4f, "0 m"}, {0.0f, "0 m"}, {12.7f, "12 m"},
                                                   {99.99f, "99 m"}, {NAN, ""}, {1e12f, "2147483647 m"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(IndicatorDistanceText(value), text) << value;

    auto* image = UI<Engine::Image>("Indicator");
    GameObject* go = image->gameObject();
    // The object stays inactive while its children and fields are set up, so the component is
    // first enabled with everything in place.
    go->SetActive(false);
    auto* distance = UI<Engine::TextLabel>("Distance", go->transform());
    auto* arrowHolder = Engine::CreateUIObject("ArrowHolder", go->transform());
    auto* arrow = UI<Engine::Image>("Arrow", arrowHolder);
    auto* icon = UI<Engine::Image>("Icon", go->transform());
    auto* border = UI<Engine::Image>("Border", go->transform());
    auto* indicator = go->AddComponent<Indicator>();
    indicator->indicatorType = IndicatorType::ARROW;
    indicator->arrowImage = arrow;
    indicator->iconImage = icon;
    indicator->borderImage = border;
    go->SetActive(true);
    // The test never assigned these two fields: the indicator found the image on its own object
    // and the label among its children.
    EXPECT_EQ(indicator->indicatorImage.Get(), image);
    EXPECT_EQ(indicator->distanceText.Get(), distance);
    indicator->SetDistanceText(12.7f);
    EXPECT_EQ(distance->text(), "12 m");
    indicator->SetDistanceText(-3.0f);
    EXPECT_EQ(distance->text(), "");

    auto texture = Engine::UITexture::FromPixels(1, 1, {Engine::Color32(255, 255, 255, 255)});
    // Two separate sprites from one texture are compared by pointer, so a mix-up of icon and
    // border would show.
    auto a = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f);
    auto b = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f);
    const Engine::Color red(1, 0, 0, 1);
    // The first sprite goes to the icon and the second to the border, while the colour goes to
    // both.
    indicator->SetImageColor(a, b, red);
    EXPECT_EQ(icon->sprite(), a);
    EXPECT_EQ(border->sprite(), b);
    EXPECT_EQ(icon->color(), red);
    EXPECT_EQ(border->color(), red);

    const auto turn = Engine::Quaternion::Euler(Vector3(0, 0, 90));
    // The turn is applied to the arrow's parent, not to the arrow image, so an arrow needs a
    // holder of its own; otherwise its siblings would turn with it.
    indicator->SetArrowRotation(turn);
    EXPECT_NEAR(arrowHolder->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(indicator->Type(), IndicatorType::ARROW);
    indicator->Activate(false);
    EXPECT_FALSE(indicator->Active());
    indicator->Activate(true);
    EXPECT_TRUE(indicator->Active());
}

// --- the spring effects: a 10 x 10 square at the origin, its middle (5, 5) -------------------------------

Engine::UIQuad Square() {
    Engine::UIQuad q;
    // The order runs bottom-left, top-left, top-right, bottom-right, so v[0] and v[2] are opposite
    // corners.
    const Vector2 corners[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (int k = 0; k < 4; ++k) q.v[k].position = Vector3(corners[k].x, corners[k].y, 0);
    return q;
}

// Wraps a quad for one call of Apply. The character keeps a pointer to the quad, so the quad must
// outlive it and is changed in place; the middle is fixed at (5, 5) and fits Square() only.
Sdk::AnimText::Character At(Engine::UIQuad& quad, float passed, float intensity = 1.0f) {
    Sdk::AnimText::Character c;
    c.quad = &quad;
    c.passedTime = passed;
    c.intensity = intensity;
    c.middle = Vector2(5, 5);
    return c;
}

TEST(TextSpringEffectsTest, SizeSpringCollapsesHoldsAndOvershootsByTheCurve) {
    SizeSpringAppearance e;
    e.duration = 2.0f;
    e.curve = Engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 1.0f); // -1 at the start, 0 half-way, 1 at the end
    e.ResetContext();
    EXPECT_FLOAT_EQ(e.amplitude, -1.0f);
    struct Case {
        const char* what;
        float modifier; // "a"; 0: none
        float passed;
        float cornerX; // where the bottom-left corner (0, 0) goes
    };
    // The expected corners follow a factor of 1 + (curve + 1) × amplitude, the share of the way
    // from a corner to the middle: 1 is collapsed, 0 is untouched. At 1.5 s of 2 the curve is 0.5,
    // so the factor is -0.5 and the corner at 0 goes to 5 × -0.5 = -2.5. Factor 2 carries it
    // through the middle to 10.
    const Case cases[] = {
        {"collapsed at curve -1", 0.0f, 0.0f, 5.0f},
        {"whole at curve 0", 0.0f, 1.0f, 0.0f},
        {"overshoot above 0", 0.0f, 1.5f, -2.5f},  // factor 1 + 1.5 × -1 = -0.5
        {"a scales the base amplitude", 0.5f, 1.0f, 10.0f}, // amplitude 2 × 0.5 = 1: factor 2
        {"a = -0.5 is the default", -0.5f, 0.5f, 2.5f},     // curve -0.5: factor 0.5
    };
    for (const Case& c : cases) {
        // The reset keeps one case's "a" out of the next, and a modifier of 0 then tests the base
        // amplitude. The square is new as well, since Apply moves its corners.
        e.ResetContext();
        if (c.modifier != 0.0f) e.SetModifier("a", c.modifier);
        Engine::UIQuad q = Square();
        auto ch = At(q, c.passed);
        e.Apply(ch);
        EXPECT_NEAR(q.v[0].position.x, c.cornerX, 1e-4f) << c.what;
        EXPECT_NEAR(q.v[0].position.y, c.cornerX, 1e-4f) << c.what;
        EXPECT_NEAR(q.v[2].position.x, 10.0f - c.cornerX, 1e-4f) << c.what << " (opposite corner)";
    }
    e.SetModifier("d", 4.0f);
    EXPECT_FLOAT_EQ(e.duration, 4.0f) << "other names go to the base";
}

TEST(TextSpringEffectsTest, SpringAppearMovesAlongItsDirectionByTheClampedCurveAndIntensity) {
    SpringAppearBehavior e;
    e.duration = 1.0f;
    e.baseDirection = Vector2(1, -2);
    // With a duration of 1 s the curve is -1 + 4 × time: 0.1 s gives -0.6, clamped to 0; 0.3125 s
    // gives 0.25; 0.9 s gives 2.6, clamped to 1.
    e.curve = Engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 3.0f); // below 0 before 0.25, above 1 after 0.5
    struct Case {
        const char* what;
        float modifier;
        float passed, intensity;
        float dx; // x move; y is -2 × it
    };
    const Case cases[] = {
        {"clamped at 0", 0.0f, 0.1f, 1.0f, 0.0f},
        {"a quarter of the way up", 0.0f, 0.3125f, 1.0f, 2.5f}, // curve 0.25 × 10
        {"clamped at 1", 0.0f, 0.9f, 1.0f, 10.0f},
        {"intensity", 0.0f, 0.9f, 2.0f, 20.0f},
        {"a scales the base amount", 0.5f, 0.9f, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        e.ResetContext();
        if (c.modifier != 0.0f) e.SetModifier("a", c.modifier);
        Engine::UIQuad q = Square();
        auto ch = At(q, c.passed, c.intensity);
        e.Apply(ch);
        // All four corners move by the same offset, so the character shifts without changing size.
        // The direction is used at its full length: 10 along x means -20 along y.
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(q.v[k].position.x - Square().v[k].position.x, c.dx, 1e-4f) << c.what;
            EXPECT_NEAR(q.v[k].position.y - Square().v[k].position.y, -2.0f * c.dx, 1e-4f) << c.what;
        }
    }
    e.SetModifier("a", 3.0f);
    e.ResetContext();
    EXPECT_FLOAT_EQ(e.amount, 10.0f) << "a reset brings the base amount back";
}

} // namespace
} // namespace Quenza::Gulmora
