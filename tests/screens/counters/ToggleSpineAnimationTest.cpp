/*
 * Puts a skeleton with two animations, a toggle and the view under test on one object, then reads
 * track 0 of the animation state to see which animation the toggle selects. The first check covers
 * the state the view finds when it starts; the next two cover changes made while it runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/PlayerLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/Toggle.h"
#include "screens/counters/ToggleSpineAnimation.h"
#include "sdk/skeletal/SkeletonBuilder.h"
#include "sdk/skeletal/SkeletonGraphic.h"

namespace LiveOps::UI {
namespace {

TEST(ToggleSpineAnimationTest, TheFigurePlaysTheToggleStateOnceFromTheFirstFrameAndOnEveryChange) {
    Engine::PlayerLoop::Reset();
    Engine::RectTransform* canvas = Engine::CreateUIObject("Canvas");
    canvas->gameObject()->AddComponent<Engine::Canvas>();
    Sdk::Skeletal::SkeletonBuilder builder("switch", Engine::Vector2(40, 20));
    const int bone = builder.Bone("knob", -1, Engine::Vector2(0, 0));
    builder.Attach(builder.Slot("knob", bone), "knob", Engine::ShapePainter(4), Engine::Vector2(4, 4));
    builder.AddAnimation("on", 0.3f);
    builder.AddAnimation("off", 0.3f);
    Engine::RectTransform* rect = Engine::CreateUIObject("Switch", canvas);
    auto* figure = rect->gameObject()->AddComponent<Sdk::Skeletal::SkeletonGraphic>();
    figure->Initialize(builder.Build());
    auto* toggle = rect->gameObject()->AddComponent<Engine::Toggle>();
    // Set before the view exists and without notifying, so the first frame must read the toggle
    // itself rather than hear of a change.
    toggle->SetIsOnWithoutNotify(true);
    auto* view = rect->gameObject()->AddComponent<ToggleSpineAnimation>();
    view->m_skeletonGraphic = figure;
    view->m_toggle = toggle;
    view->m_activeAnim = "on";
    view->m_inactiveAnim = "off";
    // A looping entry would read "on (loop)" and fail the plain-name checks, so they also prove a
    // single play.
    const auto playing = [figure] {
        const auto* entry = figure->animationState().GetCurrent(0);
        return entry ? entry->animation->name + (entry->loop ? " (loop)" : "") : std::string("(none)");
    };
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(playing(), "on");
    // No frame is stepped before the check: the view has to switch inside SetIsOn.
    toggle->SetIsOn(false);
    EXPECT_EQ(playing(), "off");
    toggle->SetIsOn(true);
    EXPECT_EQ(playing(), "on");
    Engine::PlayerLoop::Reset();
}

} // namespace
} // namespace LiveOps::UI
