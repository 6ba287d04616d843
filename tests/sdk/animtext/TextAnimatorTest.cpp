// The animated text: effect tags, the typewriter and what effects do to each character's quad.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "sdk/animtext/TextAnimator.h"
#include "tests/support/LogCollector.h"

namespace Sdk::AnimText {
namespace {

using Engine::Vector2;

// Puts a label and its animator on one object under an 800 by 600 canvas. Tests move time with
// animator->Advance, or with the player loop where the frame update itself is under test, and
// compare the quads drawn with those of the bare label.
class TextAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Screen::SetResolution(800, 600);
        Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        Engine::RectTransform* rt = Engine::CreateUIObject("Text", canvas, Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(400, 100));
        label = rt->gameObject()->AddComponent<Engine::TextLabel>();
        label->settings.fontSize = 36.0f;
        animator = rt->gameObject()->AddComponent<TextAnimator>();
        // These effects answer to the tags size, fade and wave used in the tests; a tag that
        // matches none of them, such as {nope}, is left in the text.
        animator->effects = {std::make_shared<FadeAppearance>(), std::make_shared<SizeAppearance>(),
                             std::make_shared<WaveBehavior>()};
        animator->typewriterDelay = 0.1f;
        logs.Start(Engine::LogLevel::Warning);
    }
    void TearDown() override {
        logs.Stop();
        Engine::PlayerLoop::Reset();
    }
    /// The glyph quads as drawn now, in layout order.
    std::vector<Engine::UIQuad> Quads() const {
        std::vector<Engine::UIQuad> q;
        label->OnPopulateMesh(q);
        return q;
    }
    /// The same text's quads without the animator.
    std::vector<Engine::UIQuad> RestQuads() const {
        // The hook is taken off for this one call and put back, so the quads have the same layout
        // without effects and the animator stays attached for the rest of the test.
        Engine::ITextMeshModifier* hook = label->meshModifier;
        label->meshModifier = nullptr;
        auto q = Quads();
        label->meshModifier = hook;
        return q;
    }
    Engine::TextLabel* label = nullptr;
    TextAnimator* animator = nullptr;
    // Declared before logs, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the list outlives its collector.
    std::vector<std::string> warnings;
    ::Gulmora::Test::LogCollector logs{warnings};
};

TEST_F(TextAnimatorTest, TagsBecomeRegionsWithModifiersAndLeaveTheText) {
    struct Case {
        const char* text;
        const char* plain;
        // A half-open range counted in visible characters. In "<b>xab</b>" x is 0, a is 1 and b is
        // 2, so the wave covers 1 to 3. In "{nope}xy" the unknown tag counts as six characters,
        // which puts y at 7.
        int start, end;
        const char* tag;
    };
    const Case cases[] = {
        {"{size a=3}Hi{/size} yo", "Hi yo", 0, 2, "size"},
        {"<b>x{wave}ab{/wave}</b>", "<b>xab</b>", 1, 3, "wave"}, // the label's own tags count as no characters
        {"ab{fade d=0.5}cd", "abcd", 2, 4, "fade"},               // an open tag runs to the end
        {"{nope}x{fade}y{/fade}", "{nope}xy", 7, 8, "fade"},       // an unknown tag stays as text
    };
    for (const Case& c : cases) {
        animator->ShowText(c.text);
        EXPECT_EQ(animator->plainText(), c.plain) << c.text;
        EXPECT_EQ(label->text(), c.plain) << c.text;
        ASSERT_EQ(animator->regions().size(), 1u) << c.text;
        EXPECT_EQ(animator->regions()[0].start, c.start) << c.text;
        EXPECT_EQ(animator->regions()[0].end, c.end) << c.text;
        EXPECT_EQ(animator->regions()[0].effect->tag, c.tag) << c.text;
    }
    animator->ShowText("{size a=3 d=0.5}Hi{/size}");
    // The region holds its effect by the base type, so the cast is needed to see that a went to
    // startScale and d to duration.
    const auto* size = dynamic_cast<const SizeAppearance*>(animator->regions()[0].effect.get());
    ASSERT_NE(size, nullptr);
    EXPECT_FLOAT_EQ(size->startScale, 3.0f);
    EXPECT_FLOAT_EQ(size->duration, 0.5f);
    EXPECT_TRUE(warnings.empty());
    // The list was empty just before, so the two warnings are one for q, which size does not know,
    // and one for the value x.
    animator->ShowText("{size q=1 a=x}Hi{/size}");
    EXPECT_EQ(warnings.size(), 2u) << "an unknown modifier and a bad value are logged";
}

TEST_F(TextAnimatorTest, TypewriterShowsOneCharacterPerDelayAndBlanksAtOnce) {
    int showed = 0;
    animator->onTextShowed = [&] { ++showed; };
    animator->ShowText("ab cd");
    // The first character appears within ShowText, before any delay has passed.
    EXPECT_EQ(animator->shownCount(), 1);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->shownCount(), 3) << "b and the blank with it";
    // Each character has its own clock: a has been up since the start, the blank at index 2 came
    // in this step and reads 0, and c at index 3 is still hidden, which shows as a negative time.
    EXPECT_FLOAT_EQ(animator->TimeSinceAppearance(0), 0.1f);
    EXPECT_FLOAT_EQ(animator->TimeSinceAppearance(2), 0.0f);
    EXPECT_LT(animator->TimeSinceAppearance(3), 0.0f);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->shownCount(), 4) << "c a delay later";
    // Far more time than d needs, yet the callback fires once.
    animator->Advance(1.0f);
    EXPECT_TRUE(animator->allShown());
    EXPECT_EQ(showed, 1);

    // Without the typewriter the whole text is up when ShowText returns, and the callback has
    // fired by then without an Advance.
    animator->typewriter = false;
    animator->ShowText("xyz");
    EXPECT_TRUE(animator->allShown());
    EXPECT_EQ(showed, 2);
}

TEST_F(TextAnimatorTest, HiddenCharactersCollapseAndAppearingOnesFollowTheirEffects) {
    // With a=0 the characters grow from nothing to full size, which makes the progress of the
    // effect readable from the width of the quad.
    animator->ShowText("{size a=0}AB{/size}");
    const auto rest = RestQuads();
    ASSERT_EQ(rest.size(), 2u);
    auto q = Quads();
    // A at its appearance: scale 0, collapsed to its middle; B not yet shown: collapsed and clear.
    EXPECT_NEAR(q[0].v[0].position.x, q[0].v[2].position.x, 1e-3f);
    EXPECT_EQ(q[1].v[0].color.a, 0);
    animator->Advance(0.15f); // A half-way through its 0.3 s, B just shown
    q = Quads();
    // Corners 0 and 2 lie on opposite sides, so their distance in x is the width. At 0.15 s of 0.3
    // s it should be half the width at rest.
    const float restWidth = rest[0].v[2].position.x - rest[0].v[0].position.x;
    EXPECT_NEAR(q[0].v[2].position.x - q[0].v[0].position.x, restWidth * 0.5f, 1e-3f);
    animator->Advance(1.0f);
    q = Quads();
    // B appeared at 0.1 s and the clock is now at 1.15 s, well past its 0.3 s, so its corners must
    // match the rest position exactly.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(q[1].v[k].position, rest[1].v[k].position) << "at rest once appeared";
}

TEST_F(TextAnimatorTest, DefaultEffectsCoverUntaggedCharactersAndTheHookFollowsTheComponent) {
    auto fade = std::make_shared<FadeAppearance>();
    fade->duration = 1.0f;
    animator->defaultAppearances = {fade};
    animator->defaultBehaviors = {std::make_shared<WaveBehavior>()};
    // Both characters then appear at time 0, so the 0.5 s below are exactly half of the 1 s fade
    // for B. A has its own appearance, size, and so keeps its full alpha.
    animator->typewriter = false;
    animator->ShowText("{size}A{/size}B");
    animator->Advance(0.5f);
    const auto q = Quads();
    const auto rest = RestQuads();
    EXPECT_EQ(q[0].v[0].color.a, rest[0].v[0].color.a) << "a tagged appearance replaces the default one";
    // The tolerance of one step allows for rounding in the whole-number colour channel.
    EXPECT_NEAR(q[1].v[0].color.a, rest[1].v[0].color.a * 0.5f, 1.0f);
    EXPECT_NE(q[1].v[0].position.y, rest[1].v[0].position.y) << "the wave moves every character";

    EXPECT_EQ(label->meshModifier, animator);
    // Disabling must take the hook off the label, so that the label draws its plain mesh; enabling
    // puts it back.
    animator->SetEnabled(false);
    EXPECT_EQ(label->meshModifier, nullptr);
    animator->SetEnabled(true);
    EXPECT_EQ(label->meshModifier, animator);
}

TEST_F(TextAnimatorTest, TextSetOnTheLabelStartsAppearingInTheFrame) {
    animator->typewriterDelay = 0.5f;
    // This goes past ShowText, so the animator has to notice the new text by itself during the
    // next step.
    label->SetText("hey");
    Engine::PlayerLoop::Step(0.1f);
    EXPECT_EQ(animator->plainText(), "hey");
    EXPECT_EQ(animator->shownCount(), 1);
    // The twelve steps add 1.2 s, more than the two delays of 0.5 s that e and y still need.
    for (int i = 0; i < 12; ++i) Engine::PlayerLoop::Step(0.1f);
    EXPECT_TRUE(animator->allShown());
}

} // namespace
} // namespace Sdk::AnimText
