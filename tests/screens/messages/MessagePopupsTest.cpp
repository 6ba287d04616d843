/*
 * Checks a message box and a slide introduction as panels on a plain hub: which buttons a record
 * turns on, when the box may close, what an empty field leaves in place and how the slides are
 * timed. Each panel is built once per test and shown several times, so the tests also cover what
 * carries over between showings. The box is pushed to the top first and filled afterwards, and it
 * needs some frames to hide before it is shown again.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/messages/PopupIntroduction.h"
#include "screens/messages/PopupMessage.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PopupIntroduction;
using LiveOps::UI::PopupMessage;

/// The built message box and the daily quests' introduction on a bare hub.
class MessagePopupsTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<LiveOpsUI>();
        message = LiveOps::UI::BuildPopupMessage(hubRect);
        intro = LiveOps::UI::BuildDailyQuestIntroduction(hubRect);
        Frames(2);
    }
    /// Shows the box on top and fills it, as the hub's `ShowPopupMessage` does.
    void Show(PopupMessage::Message record) {
        Engine::Ref<PopupMessage> box(message);
        hub->PushPanelToTop(box);
        // The record is taken by value and moved on, so a caller that passes a named record keeps
        // its own copy unchanged.
        message->InitMessage(std::move(record));
        Frames(3);
    }
    // A null component counts as inactive. Only the object's own flag is read, so a hidden parent
    // makes no difference.
    static bool Active(const Engine::Component* c) { return c != nullptr && c->gameObject()->activeSelf(); }
    static std::string LabelOf(Zandu::UI::SimpleTMPButton* button) { return button->Label()->text(); }

    LiveOpsUI* hub = nullptr;
    PopupMessage* message = nullptr;
    PopupIntroduction* intro = nullptr;
};

TEST_F(MessagePopupsTest, TheButtonsFollowTheActionsAndTheirLabelsFallBackToYesAndNo) {
    // A null label means that the button should be off, and its text is then not read.
    struct Case {
        bool yes, no;
        const char* yesText;
        const char* noText;
        const char* yesLabel;
        const char* noLabel;
    };
    const Case cases[] = {
        {true, false, "", "", "Yes", nullptr},
        {true, false, "Sure", "", "Sure", nullptr},
        {false, true, "", "Later", nullptr, "Later"},
        {true, true, "", "", "Yes", "No"},
        {false, false, "", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        PopupMessage::Message record;
        record.title = "Title";
        // Even a lambda that does nothing makes the std::function non-empty, and that is what
        // turns the button on.
        if (c.yes) record.yesAction = [] {};
        if (c.no) record.noAction = [] {};
        record.yesText = c.yesText;
        record.noText = c.noText;
        // Lets Back close the box in each row, so the next one starts from a hidden box.
        record.canIgnore = true;
        Show(record);
        EXPECT_EQ(Active(message->m_btnYes.Get()), c.yes);
        EXPECT_EQ(Active(message->m_btnNo.Get()), c.no);
        if (c.yesLabel) {
            EXPECT_EQ(LabelOf(message->m_btnYes.Get()), c.yesLabel);
        }
        if (c.noLabel) {
            EXPECT_EQ(LabelOf(message->m_btnNo.Get()), c.noLabel);
        }
        message->Back();
        Frames(30);
        EXPECT_FALSE(message->Displayed());
    }
}

TEST_F(MessagePopupsTest, AnUnansweredBoxStaysUntilAnsweredAndTheAnswerRunsOnceItHasHidden) {
    // Collects the answers in the order they run, so an extra or repeated answer shows up as well
    // as a missing one.
    std::vector<std::string> ran;
    PopupMessage::Message record;
    record.title = "Leave?";
    record.content = "Your progress is kept.";
    record.yesAction = [&] { ran.push_back("yes"); };
    // Each answer notes whether the box was still up when it ran.
    record.noAction = [&] { ran.push_back(message->Displayed() ? "no, box still up" : "no"); };
    record.lockTillAction = true;
    Show(record);
    EXPECT_FALSE(Active(message->btnBack.Get())) << "it may not be ignored";
    message->Back();
    // A second way of closing, tried straight after Back, so the check below covers both at once.
    hub->PopAllPanels();
    Frames(30);
    EXPECT_TRUE(message->Showed()) << "neither the back key nor a pop closes it";
    EXPECT_TRUE(ran.empty());

    Click(message->m_btnNo->transform());
    Frames(30);
    EXPECT_FALSE(message->Displayed());
    EXPECT_EQ(ran, (std::vector<std::string>{"no"})) << "the no answer alone, once the box has hidden";
    // The choice stays readable after the record it answered has been emptied.
    EXPECT_EQ(message->CurrentChoice(), PopupMessage::Choice::No);
    EXPECT_FALSE(message->CurrentMessage()->noAction) << "the record is replaced by an empty one";

    // With no actions at all the box can always be closed and nothing runs.
    Show({});
    EXPECT_FALSE(message->IsLocked());
    message->Back();
    Frames(30);
    EXPECT_FALSE(message->Displayed());
    // Still the single answer from the first showing, so closing the empty box did not run it
    // again.
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(MessagePopupsTest, EmptyTextsKeepWhatTheBoxShowedAndTheSizeIsRaisedSideBySide) {
    PopupMessage::Message first;
    first.title = "First";
    first.content = "One";
    first.canIgnore = true;
    Show(first);
    message->Back();
    Frames(30);
    // The title is left unset, so the one from the first showing has to remain while the content
    // changes.
    PopupMessage::Message second;
    second.content = "Two";
    second.contentAlignment = Engine::HorizontalAlignment::Left;
    // One side lies below the box's minimum and the other above it. The width is raised to the
    // minimum, while the height stays at 700.
    second.popupSize = {300.0f, 700.0f};
    second.canIgnore = true;
    Show(second);
    EXPECT_EQ(message->m_txtTitle->text(), "First");
    EXPECT_EQ(message->m_txtContent->text(), "Two");
    EXPECT_EQ(message->m_txtContent->settings.horizontalAlignment, Engine::HorizontalAlignment::Left);
    const Engine::Vector2 min = message->m_minSize;
    // These two assertions guard the premise: with another minimum size, the test would no longer
    // cover both a raised side and a kept one.
    ASSERT_GT(min.x, 300.0f);
    ASSERT_LT(min.y, 700.0f);
    EXPECT_EQ(message->m_mainRect->sizeDelta(), Engine::Vector2(min.x, 700.0f));
    EXPECT_EQ(message->CurrentMessage()->popupSize, Engine::Vector2(min.x, 700.0f)) << "the record keeps the raised size";

    message->Back();
    Frames(30);
    PopupMessage::Message third;
    third.canIgnore = true;
    Show(third);
    EXPECT_EQ(message->m_mainRect->sizeDelta(), Engine::Vector2(min.x, 700.0f)) << "a zero size keeps the box's";
}

TEST_F(MessagePopupsTest, TheIntroductionBringsItsSlidesInOneAfterAnotherOnEveryOpening) {
    ASSERT_EQ(intro->m_introductions.size(), 3u);
    const auto active = [this] {
        int n = 0;
        for (const auto& slide : intro->m_introductions) n += slide->activeSelf() ? 1 : 0;
        return n;
    };
    // Reads only the x scale, which stands for the progress of the slide's pop.
    const auto scale = [this](int i) { return intro->m_introductions[i]->transform()->localScale().x; };
    // The second round shows that opening resets the slides. If they kept their state, three would
    // be active at once and the first would already be at full size.
    for (int opening = 0; opening < 2; ++opening) {
        Engine::Ref<PopupIntroduction> popup(intro);
        hub->PushPanelToTop(popup);
        Frames(1);
        EXPECT_EQ(active(), 1) << "opening " << opening;
        EXPECT_LT(scale(0), 0.2f) << "the first slide pops from nothing";
        // The slides start at about 0, 0.5 and 1.0 s. This sample at 0.45 s comes just before the
        // second start, and the next one at 0.55 s just after it.
        Seconds(0.45f);
        EXPECT_EQ(active(), 1);
        EXPECT_GT(scale(0), 1.0f) << "near the top of its pop";
        Seconds(0.1f);
        EXPECT_EQ(active(), 2) << "the next slide starts half a second later";
        // Brings the total to about 1.75 s. The last slide starts at 1.0 s and is in by 1.7 s, so
        // its pop takes about 0.7 s.
        Seconds(1.2f);
        EXPECT_EQ(active(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.0f) << "all three in after 1.7 s";
        intro->Back();
        // The introduction must be fully hidden before the loop pushes it again, which the
        // assertion below confirms.
        Frames(30);
        ASSERT_FALSE(intro->Displayed());
    }
}

} // namespace
} // namespace Quenza::Gulmora::Testing
