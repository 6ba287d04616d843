/*
 * Checks the master canvas, which has two jobs here: a hidden tap sequence that starts the debug
 * console in developer builds, and a processing screen that can close itself after a time. The
 * console is reached through two static hooks, which the fixture replaces to count the starts.
 * Taps are sent straight to the button events, while the processing cases step time in seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "framework/runtime/TimerEvents.h"
#include "screens/hub/CanvasMaster.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// The master canvas as the scene builds it, with a console stand-in that records its start.
class CanvasMasterTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        // These hooks are static and hold this fixture, so TearDown must clear them before the
        // fixture is gone.
        CanvasMaster::consoleInitialized = [this] { return consoleUp; };
        CanvasMaster::initConsole = [this] {
            consoleUp = true;
            ++consoleStarts;
        };
    }
    void TearDown() override {
        CanvasMaster::consoleInitialized = {};
        CanvasMaster::initConsole = {};
        UIFrameworkFixture::TearDown();
    }
    CanvasMaster* Build() {
        CanvasMaster* canvas = BuildCanvasMaster(canvasRect, nullptr);
        Frames(1);
        return canvas;
    }
    /// Taps the trigger areas by their buttons: 'L' left, 'R' right.
    static void Tap(CanvasMaster* canvas, const std::string& taps) {
        // The event is invoked without going through input, so taps still arrive when an area is
        // hidden. The checks made after hiding depend on that.
        for (const char side : taps) (side == 'L' ? canvas->m_btnTriggerLeft : canvas->m_btnTriggerRight)->onClick.Invoke();
    }
    bool consoleUp = false;
    int consoleStarts = 0;
};

#if GULMORA_DEVELOPER
TEST_F(CanvasMasterTest, TheTapSequenceStartsTheConsoleOnlyWhenEachStepIsTappedOnItsSide) {
    struct Case {
        const char* taps;
        bool starts;
    };
    // Five on the left, then five on the right.
    const Case cases[] = {
        {"LLLLLRRRRR", true},
        {"LLLLRLLLLLRRRRR", true},  // a wrong-side tap starts over and is not counted
        {"LLLLLLRRRRR", false},     // a sixth left tap is a wrong-side tap for the right step
        {"LLLLLRRRRLRRRRR", false}, // so is a left tap in the middle of the right step
        {"RRRRRLLLLL", false},
    };
    // In the second case four left taps are lost to the right one, and the full sequence then
    // follows. In the third the sixth left tap starts over without counting as a first, so five
    // right taps find no finished left step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        // A successful case leaves the console up, and the next canvas would then hide its areas
        // from the start.
        consoleUp = false;
        consoleStarts = 0;
        CanvasMaster* canvas = Build();
        EXPECT_TRUE(canvas->m_btnTriggerLeft->gameObject()->activeSelf());
        Tap(canvas, c.taps);
        EXPECT_EQ(consoleStarts, c.starts ? 1 : 0);
        EXPECT_EQ(canvas->m_btnTriggerLeft->gameObject()->activeSelf(), !c.starts) << "the areas hide once it starts";
        Tap(canvas, "LLLLLRRRRR");
        if (c.starts) {
            EXPECT_EQ(consoleStarts, 1) << "a finished sequence takes no more taps";
        }
        Engine::Object::DestroyImmediate(canvas->gameObject());
    }
}
#endif

TEST_F(CanvasMasterTest, WithTheConsoleAlreadyUpOrInAPlayersBuildTheTriggerAreasAreHidden) {
#if GULMORA_DEVELOPER
    consoleUp = true;
#endif
    CanvasMaster* canvas = Build();
    EXPECT_FALSE(canvas->m_btnTriggerLeft->gameObject()->activeSelf());
    EXPECT_FALSE(canvas->m_btnTriggerRight->gameObject()->activeSelf());
    // The console is marked as down again, so if these taps still start nothing, that was settled
    // when the canvas was built.
    consoleUp = false;
    Tap(canvas, "LLLLLRRRRR");
    EXPECT_EQ(consoleStarts, 0);
}

TEST_F(CanvasMasterTest, AnUntimedProcessingScreenClosesByItselfOnUnscaledTimeOnlyWithATimeout) {
    CanvasMaster* canvas = Build();
    EXPECT_FALSE(canvas->Processing()) << "hidden at start";
    Engine::Time::SetTimeScale(0.0f); // the game is paused
    canvas->ShowProcessingScreen(true, 2.0f);
    Seconds(1.9f);
    EXPECT_TRUE(canvas->Processing());
    Seconds(0.2f);
    EXPECT_FALSE(canvas->Processing()) << "closed after 2 s of real time";

    canvas->ShowProcessingScreen(true, 0.0f);
    Seconds(5.0f);
    EXPECT_TRUE(canvas->Processing()) << "without a timeout it stays";
    canvas->ShowProcessingScreen(false, 0.0f);
    EXPECT_FALSE(canvas->Processing());
}

TEST_F(CanvasMasterTest, ASecondTimedProcessingScreenReplacesTheFirstCountdown) {
    CanvasMaster* canvas = Build();
    std::vector<bool> raised;
    canvas->onProcessing.Add([&raised](bool processing) { raised.push_back(processing); });
    int finished = 0;
    canvas->ShowProcessingScreen(1.0f, [&finished] { ++finished; });
    Seconds(0.5f);
    canvas->ShowProcessingScreen(1.0f, [&finished] { finished += 10; });
    // At 1.3 s the first countdown would have ended at 1.0, while the second runs until 1.5.
    Seconds(0.8f);
    EXPECT_TRUE(canvas->Processing()) << "the first countdown no longer runs";
    EXPECT_EQ(raised, (std::vector<bool>{true, true}));
    Seconds(0.4f);
    EXPECT_FALSE(canvas->Processing());
    // The second callback adds 10 and the first adds 1, so a total of 1 or 11 would reveal that
    // the first had run.
    EXPECT_EQ(finished, 10) << "only the second finish runs";
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
}

} // namespace
} // namespace LiveOps::UI
