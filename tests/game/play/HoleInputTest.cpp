// The joystick drives the hole; disabled input stops it.

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "game/play/InputManager.h"
#include "game/play/VirtualJoystick.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Steers the hole through a real stage, first with scripted joystick deflections and then with
// scripted keys and a mouse drag. Input is engine-wide state, so the fixture resets and installs
// it once the stage fixture is up, and resets it again before that fixture is torn down.
class HoleInputTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::Input::Reset();
        Engine::Input::Install();
    }
    void TearDown() override {
        Engine::Input::Reset();
        StageTest::TearDown();
    }
};

TEST_F(HoleInputTest, JoystickDeflectionSetsTheHolesVelocity) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Player& p = hole();
    struct Case {
        Engine::Vector2 deflection;
        Engine::Vector3 velocity; // in units of maxSpeed
    };
    const Case cases[] = {
        {{1, 0}, {1, 0, 0}},     // right
        {{0, -1}, {0, 0, -1}},   // back
        {{0.1f, 0}, {0.5f, 0, 0}}, // a slight push already gives half speed
        {{0, 0}, {0, 0, 0}},     // no deflection stops the hole at once
    };
    for (const Case& c : cases) {
        s.joystick->SetScripted(c.deflection);
        Run(0.1f);
        // The axes swap on the way: a deflection of (1, 0), to the right, arrives as move (0, 1)
        // and must still give a velocity along +x.
        EXPECT_EQ(s.input->move, Engine::Vector2(c.deflection.y, c.deflection.x)) << "move holds (vertical, horizontal)";
        const Engine::Vector3 expected = c.velocity * p.maxSpeed;
        EXPECT_NEAR((p.velocity - expected).magnitude(), 0.0f, 1e-4f) << c.deflection.x << "," << c.deflection.y;
    }
    s.joystick->SetScripted(Engine::Vector2(1, 0));
    Run(0.1f);
    // The stick is still held to the right here, so the zeros below come from the flag and not
    // from a centred stick.
    s.input->disableInput = true;
    Run(0.1f);
    EXPECT_FALSE(s.joystick->shown());
    EXPECT_EQ(s.input->move, Engine::Vector2(0, 0));
    EXPECT_EQ(p.velocity, Engine::Vector3::zero());
}

TEST_F(HoleInputTest, ArrowKeysAndAMouseDragSteer) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    const Engine::Vector3 start = hole().transform()->position();
    Engine::ScriptedInput::PressKey(Engine::KeyCode::LeftArrow, 30);
    Run(0.5f);
    EXPECT_LT(hole().transform()->position().x, start.x - 1.0f) << "the left arrow moves the hole left";

    // Measured afresh, because the arrow key has already moved the hole.
    const Engine::Vector3 before = hole().transform()->position();
    Engine::ScriptedInput::Drag({100, 100}, {100, 300}, 20, true);
    Run(0.3f);
    // Velocity has to be read while the drag still lasts; half a second later it is zero again and
    // the position alone shows the drive.
    EXPECT_GT(hole().velocity.z, 0.0f) << "a drag upwards on the screen moves the hole forward";
    Run(0.5f);
    EXPECT_GT(hole().transform()->position().z, before.z);
    EXPECT_EQ(hole().velocity, Engine::Vector3::zero()) << "released: the stick returns to the centre";
}

} // namespace
} // namespace Quenza::Gulmora::Testing
