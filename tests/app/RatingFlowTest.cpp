// The rating prompt as the home screen offers it after a stage, with the feedback form behind a low rating and
// the message box on the hub.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/messages/PopupFeedback.h"
#include "screens/messages/PopupMessage.h"
#include "screens/messages/PopupRating.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

using LiveOps::UI::PopupRating;

// Follows the rating prompt from the home screen to its outcomes: a store review after five stars,
// the feedback form after two, or dismissal by the autopilot. The fixture steps the clock and
// opens home to make the prompt due, then the tests tap real buttons and judge the result by popup
// state, the player's rated flag, recorded analytics events and captured log lines. The log
// listener and the review outcome reach beyond a single test object, so set-up and teardown must
// stay paired. The last test covers the hub's message box with the same tap helper.
class RatingFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        m_log = Engine::Log::AddListener([this](Engine::LogLevel, const std::string& message) { logs.push_back(message); });
        Sdk::GameServices::ReviewManager::ResetOutcome();
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        Engine::Log::RemoveListener(m_log);
        Sdk::GameServices::ReviewManager::ResetOutcome();
        FlowTest::TearDown();
    }
    /// A minute and a second of start-up, then the home screen for a player who has passed `stage` stages,
    /// settled and back from a stage: the rating prompt is due at a rating stage.
    void HomeAfterStage(int stage) {
        // The minute has to pass before Open(), since the prompt is due only after that much
        // start-up time.
        for (int i = 0; i < 61; ++i) Engine::PlayerLoop::Step(1.0f);
        // A player who has passed 30 stages stands at level 31, hence the plus one.
        Open(stage + 1, false);
        // On failure this returns from the helper alone; ShowAfterLevel() is then skipped and the
        // test fails later, when no rating popup shows.
        ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && scene->HomeSettled(); }, 5.0f));
        menu().ShowAfterLevel();
    }
    /// The rating popup on top, shown, or null.
    PopupRating* ShownRating() {
        auto* popup = dynamic_cast<PopupRating*>(menu().TopPanel());
        // A popup still moving in or out counts as not shown, so callers never tap it in
        // mid-transition.
        return popup && popup->Showed() && !popup->Transiting() ? popup : nullptr;
    }
    std::vector<Sdk::Analytics::Parameter> LastEvent(const Sdk::Analytics::RecordingSink& sink, const std::string& name) {
        const auto events = sink.Events(name);
        // Without such an event the list is empty, which Value() then treats as a missing
        // parameter.
        return events.empty() ? std::vector<Sdk::Analytics::Parameter>{} : events.back().parameters;
    }
    static std::string Value(const std::vector<Sdk::Analytics::Parameter>& parameters, const std::string& name) {
        // Only parameters holding text can be read this way: std::get throws if the named one has
        // another type.
        for (const auto& p : parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "";
    }
    bool Tap(const Engine::Component* button) {
        // The cast gives null for a component that is not a Button, so there is nothing to tap.
        return TapWhenShown([button] { return dynamic_cast<Engine::Button*>(const_cast<Engine::Component*>(button)); }, 3.0f);
    }
    bool LoggedStorePage() const {
        return std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("market://details?id=") != std::string::npos; });
    }

    // Gathers messages from SetUp() on and is not cleared within a test, so a store page logged at
    // any earlier point still counts.
    std::vector<std::string> logs;

private:
    int m_log = 0;
};

TEST_F(RatingFlowTest, FourOrFiveStarsGoToTheStoreReviewAndEndThePrompts) {
    // The sink must exist before the home screen opens, or the event sent when the popup shows
    // would be missed.
    Sdk::Analytics::RecordingSink sink;
    HomeAfterStage(30);
    ASSERT_TRUE(RunUntil([this] { return ShownRating() != nullptr; }, 3.0f)) << "queued after a rating stage";
    PopupRating* rating = ShownRating();
    EXPECT_EQ(Value(LastEvent(sink, "live_ops"), "view_from"), "auto");
    EXPECT_EQ(rating->Stars(), 3) << "three stars lit to begin with";
    // The stars are indexed from zero, so index 4 is the fifth star and lights all five.
    ASSERT_TRUE(Tap(rating->m_btnStars[4].btnSelect.Get()));
    EXPECT_EQ(rating->Stars(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(rating->m_btnStars[i].IsOn());
    // The store app is missing here: the review falls back to the store page.
    Sdk::GameServices::ReviewManager::SetOutcome(Sdk::GameServices::ReviewErrorCode::PlayStoreNotFound,
                                                 Sdk::GameServices::ReviewErrorCode::NoError);
    ASSERT_TRUE(Tap(rating->m_btnSend.Get()));
    // Both effects are awaited together, since the popup's closing and the logged store page need
    // not come in the same frame.
    ASSERT_TRUE(RunUntil([&] { return !rating->Displayed() && LoggedStorePage(); }, 3.0f));
    EXPECT_TRUE(player->rated);
    EXPECT_EQ(Value(LastEvent(sink, "live_ops"), "action_name"), "_close_popup");
    EXPECT_EQ(menu().TopPanel(), nullptr) << "no feedback form after a high rating";

    menu().ShowAfterLevel();
    // Gives a wrongly queued prompt a full second to appear; the unmet condition is expected and
    // its result is ignored.
    RunUntil([] { return false; }, 1.0f);
    EXPECT_EQ(ShownRating(), nullptr) << "a rated game is not asked again";
}

TEST_F(RatingFlowTest, ALowRatingOpensTheFeedbackFormWhichKeepsWhatWasWritten) {
    Sdk::Analytics::RecordingSink sink;
    HomeAfterStage(60);
    ASSERT_TRUE(RunUntil([this] { return ShownRating() != nullptr; }, 3.0f));
    PopupRating* rating = ShownRating();
    // Index 1 is the second star: the rating drops from three to two, and the third star goes
    // dark.
    ASSERT_TRUE(Tap(rating->m_btnStars[1].btnSelect.Get()));
    EXPECT_EQ(rating->Stars(), 2);
    EXPECT_FALSE(rating->m_btnStars[2].IsOn());
    ASSERT_TRUE(Tap(rating->m_btnSend.Get()));
    // The form is taken from the rating popup's own field, so the wait below can check that this
    // very object comes to the top.
    auto* feedback = dynamic_cast<LiveOps::PopupFeedback*>(rating->m_popupFeedback.Get());
    ASSERT_NE(feedback, nullptr);
    ASSERT_TRUE(RunUntil([&] { return menu().TopPanel() == feedback && feedback->Showed() && !rating->Displayed(); }, 3.0f));
    EXPECT_FALSE(player->rated) << "a low rating leaves the prompt to come back";
    EXPECT_FALSE(LoggedStorePage());
    EXPECT_TRUE(feedback->m_feedbackBox->activeSelf());
    EXPECT_FALSE(feedback->m_thankBox->activeSelf());

    // The first press comes with nothing written: the form stays up and no event is recorded.
    ASSERT_TRUE(Tap(feedback->m_btnSend.Get()));
    EXPECT_TRUE(feedback->m_feedbackBox->activeSelf()) << "an empty text sends nothing";
    EXPECT_TRUE(sink.Events("feedback").empty());
    // Tags and quotation marks are included so that any stripping or escaping on the way to the
    // event would show.
    const std::string text = "The <b>bomb</b> level is too hard \"really\"";
    feedback->m_inputFeedback->SetText(text);
    ASSERT_TRUE(Tap(feedback->m_btnSend.Get()));
    EXPECT_TRUE(feedback->m_thankBox->activeSelf());
    EXPECT_FALSE(feedback->m_feedbackBox->activeSelf());
    const auto sent = LastEvent(sink, "feedback");
    EXPECT_EQ(Value(sent, "message"), text) << "kept as written";
    // The two stars chosen in the rating popup travel with the message, as text rather than as a
    // number.
    EXPECT_EQ(Value(sent, "rating"), "2");
    ASSERT_TRUE(Tap(feedback->m_btnOk.Get()));
    ASSERT_TRUE(RunUntil([&] { return !feedback->Displayed(); }, 2.0f));

    // Opened again, the form shows afresh.
    Engine::Ref<LiveOps::PopupFeedback> again(feedback);
    // The same object is pushed again with its thanks box last shown, so the checks below prove
    // that opening resets the two boxes.
    menu().PushPanelToTop(again);
    ASSERT_TRUE(RunUntil([&] { return feedback->Showed(); }, 2.0f));
    EXPECT_TRUE(feedback->m_feedbackBox->activeSelf());
    EXPECT_FALSE(feedback->m_thankBox->activeSelf());
}

TEST_F(RatingFlowTest, TheAutopilotPassesTheRatingPrompt) {
    HomeAfterStage(90);
    // The autopilot is attached by hand once the prompt has been asked for, and gets its scene
    // before the next frame is stepped.
    auto tapsOwner = scene->session->manager->gameObject()->AddComponent<AutoplayTaps>();
    tapsOwner->scene = scene.get();
    ASSERT_TRUE(RunUntil([this] { return ShownRating() != nullptr; }, 3.0f));
    // The prompt being gone is not enough: play must also have begun, so the autopilot did not
    // stall at home.
    ASSERT_TRUE(RunUntil([this] { return dynamic_cast<PopupRating*>(menu().TopPanel()) == nullptr && Playing(); }, 10.0f))
        << "closed as a player would, then play";
    // The recorded tap shows that the popup was closed by pressing it, not that it went away by
    // itself.
    EXPECT_NE(std::find(tapsOwner->tapped.begin(), tapsOwner->tapped.end(), "home.popup"), tapsOwner->tapped.end());
    EXPECT_FALSE(player->rated);
}

TEST_F(RatingFlowTest, TheHubsMessageBoxWaitsForItsAnswer) {
    Open(5, false);
    ASSERT_TRUE(RunUntil([this] { return menu().Started() && AtHome() && scene->HomeSettled(); }, 5.0f));
    int yes = 0;
    LiveOps::UI::LiveOpsUI::Message message;
    message.title = "Quit?";
    message.content = "Leave the game now?";
    message.yesAction = [&yes] { ++yes; };
    message.noAction = [] {};
    auto* box = dynamic_cast<LiveOps::UI::PopupMessage*>(menu().ShowPopupMessage(message));
    ASSERT_NE(box, nullptr);
    // A full second passes without an answer; the box must still be locked and its back button
    // hidden.
    RunUntil([] { return false; }, 1.0f);
    EXPECT_TRUE(box->IsLocked());
    EXPECT_FALSE(box->btnBack->gameObject()->activeSelf());
    EXPECT_EQ(box->m_txtTitle->text(), "Quit?");
    ASSERT_TRUE(Tap(box->m_btnYes.Get()));
    ASSERT_TRUE(RunUntil([&] { return !box->Displayed(); }, 2.0f));
    // Counts the calls, so an answer delivered twice fails just as a lost one does.
    EXPECT_EQ(yes, 1);
}

} // namespace
} // namespace Gulmora::App::Testing
