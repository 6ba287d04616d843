// The message, introduction, rating and feedback popups as a player sees them over the home screen, drawn with
// real pixels through SDL's offscreen driver and compared with the committed pictures under tests/app/references
// (GULMORA_UPDATE_REFERENCES=1 writes them anew).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/ui/InputField.h"
#include "screens/messages/PopupFeedback.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "screens/messages/PopupIntroduction.h"
#include "screens/messages/PopupMessage.h"
#include "screens/messages/PopupRating.h"
#include "tests/app/FlowFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferencePicture.h"

namespace Gulmora::App::Testing {
namespace {

// Brings popups up over the home screen and compares the drawn frame with a stored picture at each
// stop. The fixture keeps a 270 by 480 offscreen window open around each test, waits let the
// popups' transitions run, and the picture helper steps one more frame before it reads the pixels
// back. Within a test each picture builds on the state the earlier steps left, so the steps cannot
// be reordered freely.
class MessagesScreenshotTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Engine::RenderSettings::Reset();
        window.Open(270, 480, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail);
    }
    void TearDown() override {
        // The base fixture comes down while the window is still open, so the window outlasts what
        // the base tears down.
        FlowTest::TearDown();
        window.Close();
    }
    static void ExpectPicture(const std::string& name) {
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        // A failed ASSERT here leaves only this helper; the calling test carries on to its next
        // step.
        ASSERT_TRUE(Engine::Graphics::ReadPixels(pixels, width, height));
        ::Gulmora::Test::ExpectMatchesReference(pixels, width, height,
                                                std::string(GULMORA_TEST_SOURCE_DIR) + "/tests/app/references/" + name + ".png",
                                                &Engine::Graphics::CaptureToPng);
    }
    // The condition is never true, so RunUntil uses up the whole time, and its result is dropped
    // on purpose.
    static void Wait(float seconds) { RunUntil([] { return false; }, seconds); }
    void Home() {
        Open(4, false);
        ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome(); }, 2.0f));
        Wait(0.5f);
    }
    ::Gulmora::Test::OffscreenWindow window;
};

TEST_F(MessagesScreenshotTest, MessageAndIntroduction) {
    Home();
    LiveOps::UI::LiveOpsUI::Message message;
    message.title = "Leave Game?";
    message.content = "Your progress is saved. Come back soon for more levels!";
    message.yesAction = [] {};
    message.noAction = [] {};
    message.yesText = "Stay";
    message.noText = "Leave";
    auto* box = dynamic_cast<LiveOps::UI::PopupMessage*>(menu().ShowPopupMessage(message));
    ASSERT_NE(box, nullptr);
    Wait(0.8f);
    ExpectPicture("message");
    Engine::ScriptedInput::Tap(AutoplayTaps::ScreenPoint(box->m_btnYes->rectTransform()));
    Wait(0.8f);
    // The tap on yes must have closed the box, or the introduction would be pushed over it and
    // spoil the next picture.
    ASSERT_EQ(menu().TopPanel(), nullptr);

    Engine::Ref<LiveOps::UI::PopupIntroduction> intro(LiveOps::UI::BuildDailyQuestIntroduction(menu().transform()));
    menu().PushPanelToTop(intro);
    Wait(2.0f);
    ExpectPicture("daily_quest_introduction");
}

TEST_F(MessagesScreenshotTest, RatingAndFeedback) {
    // Sixty-one steps of one second take the clock past a minute before the home screen opens, as
    // the rating prompt needs.
    for (int i = 0; i < 61; ++i) Engine::PlayerLoop::Step(1.0f);
    Open(16, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && scene->HomeSettled(); }, 5.0f));
    menu().ShowAfterLevel();
    ASSERT_TRUE(RunUntil([this] { return dynamic_cast<LiveOps::UI::PopupRating*>(menu().TopPanel()) != nullptr; }, 3.0f));
    Wait(0.8f);
    auto* rating = dynamic_cast<LiveOps::UI::PopupRating*>(menu().TopPanel());
    ExpectPicture("rating");
    // The handlers are called directly instead of tapping; this leaves a low rating, for which
    // Send() brings up the feedback form.
    rating->UpdateStars(1);
    rating->Send();
    Wait(0.8f);
    auto* feedback = dynamic_cast<LiveOps::PopupFeedback*>(menu().TopPanel());
    ASSERT_NE(feedback, nullptr);
    // The form does not send an empty text, so without this line the thanks picture could not be
    // reached.
    feedback->m_inputFeedback->SetText("More levels with bombs, please!");
    Wait(0.2f);
    ExpectPicture("feedback");
    feedback->Send();
    Wait(0.3f);
    ExpectPicture("feedback_thanks");
}

} // namespace
} // namespace Gulmora::App::Testing
