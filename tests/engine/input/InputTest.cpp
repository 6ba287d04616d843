/*
 * Feeds scripted gestures and hand-built SDL events into the input state and reads it back frame
 * by frame. Each test queues its actions, calls Frame() to step PlayerLoop by a sixtieth of a
 * second, and then asserts what the queries report for that frame. Input and PlayerLoop are used
 * through static calls, so their state outlives a test, and the fixture resets both before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Input::Reset();
        // Install comes after both resets, so that neither of them can wipe what it sets up.
        Input::Install();
    }
    void TearDown() override {
        Input::Reset();
        PlayerLoop::Reset();
    }
    static void Frame() { PlayerLoop::Step(1.0f / 60.0f); }
};

TEST_F(InputTest, KeysGoDownHoldAndComeUpOnTheirFrames) {
    ScriptedInput::PressKey(KeyCode::Escape, 2);
    struct FrameState {
        bool down, held, up;
    };
    // A press of 2 frames is held on frames one and two and reports its release on frame three,
    // where GetKey is already false. The fourth row checks that the release lasts for a single
    // frame.
    const FrameState expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const FrameState& e : expected) {
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), e.down);
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), e.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), e.up);
    }
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000))); // out of range is simply not held
}

TEST_F(InputTest, MouseButtonsWheelAndText) {
    ScriptedInput::Click(Vector2(10.0f, 20.0f));
    ScriptedInput::Scroll(Vector2(0.0f, 2.0f));
    ScriptedInput::TypeText("hi");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0.0f, 2.0f));
    EXPECT_EQ(Input::inputString(), "hi");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TouchesMoveThroughTheirPhases) {
    // Thirty units in 3 steps make 10 per frame. Began takes a frame of its own before the first
    // move, so the touch ends on the fifth frame, not the third.
    ScriptedInput::Drag(Vector2(0.0f, 0.0f), Vector2(30.0f, 0.0f), 3);
    int second = -1;
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    second = ScriptedInput::TouchDown(Vector2(100.0f, 100.0f)); // a second finger gets the next id
    EXPECT_EQ(second, 1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10.0f, 0.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30.0f, 0.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // An ended touch stays listed for the frame that reports Ended and is then dropped, leaving
    // the second finger.
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

// Down and up are both queued before a frame runs, so the up has to wait for the next frame.
// Otherwise code that polls once per frame would miss the Began phase.
TEST_F(InputTest, TapThatBeginsAndEndsInOneFrameStillShowsBothPhases) {
    ScriptedInput::TouchDown(Vector2(5.0f, 5.0f));
    ScriptedInput::TouchUp(0, Vector2(5.0f, 5.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, SdlEventsFeedTheSameState) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F1;
    Input::ProcessEvent(e);
    e.key.repeat = 1; // repeats are not new presses
    Input::ProcessEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_F1;
    Input::ProcessEvent(up);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
    Input::ProcessEvent(text);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F1));
    EXPECT_EQ(Input::inputString(), "\xC3\xA9");
}

} // namespace
