/*
 * Checks the messages layer by stepping frames and reading the live toast and box objects. Toasts
 * are followed through the list of active ones, oldest first, and by the time constants of the
 * manager, so the waits follow those values. The two info boxes are opened through the same
 * manager, and later calls fill the box that an earlier call returned. Positions are compared
 * through world corners, which run bottom left, top left, top right, bottom right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// The messages layer as the scene builds it, over an 800 x 600 canvas.
class MessagesManagerTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Input::Install();
        // Input is reset here and again in TearDown, so scripted taps stay within one test.
        Engine::Input::Reset();
        messages = BuildMessagesManager(canvasRect);
        Frames(1);
    }
    void TearDown() override {
        Engine::Input::Reset();
        UIFrameworkFixture::TearDown();
    }
    static std::string TextOf(const ToastText* toast) { return toast->label->text(); }
    static Engine::RectTransform* RectOf(const Engine::Component* c) {
        return dynamic_cast<Engine::RectTransform*>(c->transform());
    }
    MessagesManager* messages = nullptr;
};

TEST_F(MessagesManagerTest, AToastRisesStaysFadesAndGoesBackToThePool) {
    messages->ShowToast("");
    Frames(2);
    EXPECT_TRUE(messages->ActiveToasts().empty()) << "an empty text shows nothing";

    messages->ShowToast("Coming Soon!");
    Frames(2);
    ASSERT_EQ(messages->ActiveToasts().size(), 1u);
    ToastText* toast = messages->ActiveToasts().front();
    EXPECT_EQ(TextOf(toast), "Coming Soon!");
    // The extra tenth of a second carries the toast past its fade-in and into the time it stays at
    // full alpha.
    Seconds(MessagesManager::kFadeSeconds + 0.1f);
    EXPECT_NEAR(toast->group->alpha, 1.0f, 1e-3f);
    // Shown at the middle, up by half its height, then risen by 50.
    EXPECT_NEAR(RectOf(toast)->anchoredPosition().y, RectOf(toast)->rect().height * 0.5f + MessagesManager::kRise, 0.5f);
    // This covers the rest of the stay and the fade-out. The toast pointer can still be read
    // afterwards because the object is switched off for reuse, not destroyed.
    Seconds(messages->m_displayDuration + MessagesManager::kFadeSeconds + 0.1f);
    EXPECT_TRUE(messages->ActiveToasts().empty());
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(MessagesManagerTest, AFourthToastTakesTheOldestTextAndEndsThatToast) {
    // Three frames for each toast put the fourth one 9 frames after the first, which is the 9 / 60
    // s taken off the wait further down.
    for (const char* text : {"one", "two", "three"}) {
        messages->ShowToast(text);
        Frames(3);
    }
    ASSERT_EQ(messages->ActiveToasts().size(), 3u);
    ToastText* oldest = messages->ActiveToasts().front();
    messages->ShowToast("four");
    Frames(3);
    const auto shown = messages->ActiveToasts();
    ASSERT_EQ(shown.size(), 3u) << "never more than three";
    EXPECT_EQ(shown.back(), oldest) << "the oldest text is reused";
    EXPECT_EQ(TextOf(oldest), "four");
    // The first toast's routine is over: when its time to fade comes, the fourth stays fully shown.
    Seconds(MessagesManager::kFadeSeconds + messages->m_displayDuration + 0.1f - 9.0f / 60.0f);
    // At 60 frames a second the first toast was 12 frames old before the wait and the fourth 3
    // frames. After it the first would be 0.15 s into its fade-out, while the fourth has only just
    // come to the end of its stay, so a lower alpha here could only come from the first one's
    // routine.
    EXPECT_NEAR(oldest->group->alpha, 1.0f, 1e-3f) << "the fourth toast is not faded by the first's routine";
    EXPECT_EQ(TextOf(oldest), "four");
}

TEST_F(MessagesManagerTest, AToastByTheRightEdgeIsMovedBackInside) {
    const auto corners = RectOf(messages)->GetWorldCorners();
    // The toast is asked for 5 units inside the right edge, so a text of this length centred there
    // would stick out and has to be pushed left.
    messages->ShowToast("A rather long message near the edge", Engine::Vector3(corners[2].x - 5.0f, 0.0f, 0.0f));
    Frames(3);
    ASSERT_EQ(messages->ActiveToasts().size(), 1u);
    const auto toast = RectOf(messages->ActiveToasts().front())->GetWorldCorners();
    EXPECT_LE(toast[2].x, corners[2].x + 0.5f);
    EXPECT_GE(toast[0].x, corners[0].x - 0.5f);
}

TEST_F(MessagesManagerTest, ABoxSitsRightAboveItsTargetAndATapOutsideClosesIt) {
    Engine::RectTransform* target = Rect("Target", {100, -100}, {80, 40});
    MessageInfoBox* box = messages->ShowMessageInfoBox("Top 3 win a chest", target, true);
    ASSERT_NE(box, nullptr);
    Frames(1);
    const auto t = target->GetWorldCorners();
    const auto b = box->m_container->GetWorldCorners();
    EXPECT_NEAR(b[0].y, t[1].y, 0.5f) << "its bottom edge touches the target's top";
    EXPECT_NEAR((b[0].x + b[2].x) * 0.5f, (t[0].x + t[2].x) * 0.5f, 0.5f) << "centred on it";
    EXPECT_TRUE(box->m_arrowDown->gameObject()->activeSelf());
    EXPECT_FALSE(box->m_arrowUp->gameObject()->activeSelf());

    // World corners count from the canvas's bottom left, while Screen takes an offset from its
    // middle, hence the 400 and 300, half of 800 x 600.
    Engine::ScriptedInput::Tap(Screen((b[0].x + b[2].x) * 0.5f - 400.0f, (b[0].y + b[2].y) * 0.5f - 300.0f));
    Frames(3);
    EXPECT_TRUE(box->Open()) << "a tap inside keeps it";
    Engine::ScriptedInput::Tap(Screen(-350, 250));
    Frames(3);
    EXPECT_FALSE(box->Open());
    EXPECT_FALSE(box->m_container->gameObject()->activeSelf());

    bool gone = false;
    // With no target and no closing by tap, only the condition can end this box. It is polled
    // while the box is open, so the captured flag has to outlive it. The checks go on using the
    // first pointer, as the same box is shown again.
    messages->ShowMessageInfoBox("Until", nullptr, false, [&gone] { return gone; });
    Frames(2);
    EXPECT_TRUE(box->Open());
    gone = true;
    Frames(2);
    EXPECT_FALSE(box->Open()) << "its condition closes it";
}

TEST_F(MessagesManagerTest, TheRewardsBoxShowsEachRewardWithItsShortAmount) {
    // Each entry is a type, an id and an amount. The label's form depends on the type: 1500 of a
    // currency shortens to "x1.5K", while a duration of 3600 s is written as "1h" without the "x".
    RewardsInfoBox* box = messages->ShowRewardsInfoBox(
        {{IDs::RwType::r_Currency, 1, 1500}, {IDs::RwType::r_InfLiveDuration, 0, 3600}, {IDs::RwType::r_Booster, 2, 3}},
        nullptr, false);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->m_iwtRewards.size(), 3u);
    EXPECT_EQ(box->m_iwtRewards[0].label->text(), "x1.5K");
    EXPECT_EQ(box->m_iwtRewards[1].label->text(), "1h");
    EXPECT_EQ(box->m_iwtRewards[2].label->text(), "x3");
    EXPECT_NE(box->m_iwtRewards[0].icon->sprite(), nullptr);
    // One reward now goes into a box that has three views from the call before, so the second view
    // must be switched off, not left with its old content.
    messages->ShowRewardsInfoBox({{IDs::RwType::r_Currency, 2, 1}}, nullptr, false);
    EXPECT_TRUE(box->m_iwtRewards[0].root->activeSelf());
    EXPECT_FALSE(box->m_iwtRewards[1].root->activeSelf()) << "views left over stay hidden";
}

} // namespace
} // namespace LiveOps::UI
