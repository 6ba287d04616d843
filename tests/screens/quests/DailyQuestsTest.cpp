/*
 * Drives the daily quest button, panel and reward chests through scripted clicks and simulated
 * frames, and compares what they show with the quest record and the reward table. The player, the
 * tasks and the session live in shared save models. A test arranges them first, then Build makes
 * the screens and Open shows the panel through the hub. Data written directly afterwards reaches a
 * screen by an explicit refresh, by an event or by a countdown tick, and the tests check each of
 * these paths.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "screens/art/UIKit.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/quests/DailyQuestBuilder.h"
#include "screens/quests/DailyQuestButton.h"
#include "screens/quests/DailyQuestRewardView.h"
#include "screens/quests/DailyQuestView.h"
#include "screens/quests/PanelDailyQuest.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/analytics/Analytics.h"
#include "startup/ProgressBar.h"
#include "tests/screens/flyin/FlyInFixture.h"

namespace LiveOps::UI::Testing {
namespace {

using TaskType = IDs::TaskType;

// Progress is stored as given and never cut to the target, so a row can be tested with more
// progress than it needs, such as 450 of 300.
Data::TaskData Task(int id, TaskType type, int target, int point, int progress) {
    Data::TaskData t;
    t.id = id;
    t.taskType = type;
    t.targetNumber = target;
    t.point = point;
    t.progress = progress;
    return t;
}

/// The home button and the panel as the home scene builds them, on a hub whose three ranked chest popups
/// are stand-ins, with the toasts and boxes over them; a level-25 player whose day holds three tasks worth
/// 20, 40 and 40 points (the shipped chests stand at 25, 50, 75 and 100).
class DailyQuestsTest : public FlyInTest {
protected:
    // The base fixture goes first because the canvas and the player used below come from it. The
    // raycaster and the event system are there so that scripted clicks can reach the buttons.
    void SetUp() override {
        FlyInTest::SetUp();
        Engine::Input::Reset();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto* saves = Data::SaveDataCollection::Instance();
        quests = &saves->quest;
        session = saves->session;
        player->stage = 24; // level 25
        // Tasks 1 and 2 are finished (2 of 2, 3 of 3) and give 20 + 40 = 60 points. Task 3 stands
        // at 5400 of 7200 and gives nothing yet, so the chests at 25 and 50 are reached and those
        // at 75 and 100 are not.
        SetTasks({Task(1, TaskType::Task_Win, 2, 20, 2), Task(2, TaskType::Task_Use_Booster, 3, 40, 3),
                  Task(3, TaskType::Task_Play_Hours, 7200, 40, 5400)});
    }
    // Replaces the whole daily record, so claimed chests are forgotten along with the old tasks.
    // No screen is told, so once the screens exist a test must refresh the button or the panel
    // itself.
    void SetTasks(std::vector<Data::TaskData> tasks) {
        quests->data->dailyQuest = Data::DailyQuestData{};
        quests->data->dailyQuest.tasks = std::move(tasks);
    }
    // Kept apart from SetUp so that a test can change the level or the tasks before the screens
    // first read them. The screen pointers stay null until this has run.
    void Build() {
        Engine::RectTransform* hubRect = Quenza::Gulmora::UIKit::Fill("Hub", canvas);
        hub = hubRect->gameObject()->AddComponent<LiveOpsUI>();
        const auto stand = [hubRect](const char* name) {
            Engine::RectTransform* rect = Quenza::Gulmora::UIKit::Fill(name, hubRect);
            rect->gameObject()->SetActive(false);
            return rect->gameObject()->AddComponent<Zandu::UI::PanelController>();
        };
        hub->popupRewardTop = stand("Top");
        hub->popupRewardSecond = stand("Second");
        hub->popupRewardThird = stand("Third");
        panel = BuildPanelDailyQuest(hubRect);
        hub->panelDailyQuest = panel;
        button = BuildDailyQuestButton(canvas, Engine::Vector2(-78, -450));
        messages = BuildMessagesManager(canvas);
        Frames(3);
    }
    // A failed ASSERT leaves only this helper, not the calling test. The 30 frames are half a
    // second at the 60 frames per second that Seconds assumes, enough for the panel to appear.
    void Open() {
        ASSERT_EQ(hub->ShowPanelWeeklyQuest(), panel);
        Frames(30);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.05 s is 63 frames even if the
    // float product lands just below 63.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Presses the middle of the target's screen rectangle instead of calling its handler, so
    // layout and hit testing take part. The target must be laid out by then, and the 3 frames let
    // the click be handled.
    static void Click(const Engine::Component* target) {
        const auto* rect = static_cast<const Engine::RectTransform*>(target->transform());
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Frames(3);
    }
    // The badge is the object around the count label, and its own switch is read, whatever its
    // parents' state.
    bool BadgeShown() const { return button->m_txtNotice->transform()->parent()->gameObject()->activeSelf(); }
    // The index is the chest's row in the reward table, starting at 0, and must be below the
    // number of chests.
    DailyQuestRewardView* Chest(int i) const { return panel->m_rewardMilestones[static_cast<std::size_t>(i)].Get(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const ToastText* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    const std::vector<int32_t>& Claimed() const { return quests->data->dailyQuest.claimedRewards; }

    Data::QuestsModel* quests = nullptr;
    Zandu::Data::JObject::SessionModel* session = nullptr;
    LiveOpsUI* hub = nullptr;
    PanelDailyQuest* panel = nullptr;
    DailyQuestButton* button = nullptr;
    MessagesManager* messages = nullptr;
};

TEST_F(DailyQuestsTest, TheHomeButtonIsLockedBelowLevelTwentyFiveAndCountsTheChestsReadyAfter) {
    player->stage = 23; // level 24
    Build();
    EXPECT_TRUE(button->Greyed());
    EXPECT_FALSE(BadgeShown());
    Click(button->m_btnOpen.Get());
    // The whole list is compared, so a locked click must give this one toast and no other.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Unlock at Lv 25"}));
    EXPECT_EQ(hub->TopPanel(), nullptr);

    // Level 25 with 60 of 100 points: the chests at 25 and 50 are ready.
    player->stage = 24;
    // The stage was written straight into the player record, so the button has to be told to read
    // it again.
    button->Refresh();
    EXPECT_FALSE(button->Greyed());
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(button->m_txtNotice->text(), "2");
    Click(button->m_btnOpen.Get());
    Frames(30);
    EXPECT_EQ(hub->TopPanel(), panel);
    // None ready: no badge.
    SetTasks({Task(1, TaskType::Task_Win, 2, 20, 0)});
    // The only task is at 0 of 2 and earns no points, which is below the first chest's 25.
    button->Refresh();
    EXPECT_FALSE(BadgeShown());
}

TEST_F(DailyQuestsTest, TheChestsStandAlongTheBarByTheirPointsAndOnlyReachedOnesOpen) {
    Build();
    Open();
    // The bar ends at the sum of the day's task points, 20 + 40 + 40, and is filled by the
    // finished tasks' points.
    EXPECT_FLOAT_EQ(panel->m_progressBar->Max(), 100.0f);
    EXPECT_FLOAT_EQ(panel->m_progressBar->Value(), 60.0f);
    const float w = panel->m_progressBarBackground->rect().width;
    const auto& table = Config::DataConfigCollection::Instance()->dailyQuestRewards;
    ASSERT_EQ(panel->m_rewardMilestones.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("chest " + std::to_string(i));
        DailyQuestRewardView* chest = Chest(static_cast<int>(i));
        const bool ready = table[i].pointRequired <= 60;
        // Positions are measured from the bar's centre, hence the half width taken off: the chest
        // at 25 points stands at -w/4, the one at 50 in the middle.
        EXPECT_NEAR(chest->transform()->localPosition().x, w * table[i].pointRequired / 100.0f - w * 0.5f, 1e-3f);
        EXPECT_EQ(chest->Claimable(), ready);
        EXPECT_EQ(chest->m_particle->activeSelf(), ready);
        EXPECT_EQ(chest->m_animator->GetInteger("anim"), ready ? 2 : 0);
        EXPECT_EQ(chest->m_txtPoint->text(), std::to_string(table[i].pointRequired));
    }
    // The last chest sits at the bar's right end.
    EXPECT_NEAR(Chest(3)->transform()->localPosition().x, w * 0.5f, 1e-3f);
    // A day worth fewer points than a chest needs: that chest waits at the right end, not past it.
    SetTasks({Task(1, TaskType::Task_Win, 2, 80, 0)});
    panel->RefreshQuestProgress();
    // With 80 points in the day, the chest at 25 stands at 25/80 = 0.3125 of the width. The chest
    // at 100 would come to 1.25 widths and is held at 1.
    EXPECT_NEAR(Chest(0)->transform()->localPosition().x, w * 25.0f / 80.0f - w * 0.5f, 1e-3f);
    EXPECT_NEAR(Chest(3)->transform()->localPosition().x, w * 0.5f, 1e-3f);
    // Back to the 60-point day, because the chest clicked next needs 75 and has to be out of
    // reach.
    SetTasks({Task(1, TaskType::Task_Win, 2, 20, 2), Task(2, TaskType::Task_Use_Booster, 3, 40, 3),
              Task(3, TaskType::Task_Play_Hours, 7200, 40, 5400)});
    panel->RefreshQuestProgress();
    // A chest not reached shows what it holds and opens nothing.
    Click(Chest(2)->m_btnOpen.Get());
    EXPECT_TRUE(Claimed().empty());
    EXPECT_EQ(hub->TopPanel(), panel);
    EXPECT_TRUE(messages->m_rewardsInfoBox->gameObject()->activeInHierarchy());
}

// Opening a chest grants it once, closes the panel and shows its ranked chest: index 0 the third, 1 the second.
TEST_F(DailyQuestsTest, AReachedChestOpensOnceIntoItsRankedPopup) {
    // Created before the click, so that the analytics calls of the claim are recorded.
    Sdk::Analytics::RecordingSink sink;
    Build();
    Open();
    const int coins0 = player->coin;
    Click(Chest(1)->m_btnOpen.Get());
    EXPECT_EQ(Claimed(), (std::vector<int32_t>{1}));
    EXPECT_GT(player->coin, coins0); // the second chest holds coins
    // The old panel needs time to close and the ranked popup to take its place before either can
    // be checked.
    Seconds(0.5f);
    EXPECT_FALSE(panel->Displayed());
    EXPECT_EQ(hub->TopPanel(), hub->popupRewardSecond.Get());
    // Read after the first grant, so any further coins from the repeated claim would show as a
    // difference.
    const int coins1 = player->coin;
    // Calls the panel directly, past the chest button, so the refusal has to come from the claim
    // itself.
    panel->ClaimReward(1); // again: refused, nothing changes
    EXPECT_EQ(player->coin, coins1);
    EXPECT_EQ(Claimed(), (std::vector<int32_t>{1}));
    std::vector<std::string> milestones;
    // Events without a milestone, or with an empty one, are skipped. A milestone must hold a
    // string, as std::get throws for any other type.
    for (const auto& call : sink.Events("live_ops"))
        for (const auto& p : call.parameters)
            if (p.name == "milestone" && !std::get<std::string>(p.value).empty()) milestones.push_back(std::get<std::string>(p.value));
    // Analytics counts chests from 1 while the claimed list counts from 0, so chest index 1 is
    // reported as 2. The single entry also shows that the refused claim reported no milestone.
    EXPECT_EQ(milestones, (std::vector<std::string>{"2"}));

    // The popup has to go before the quest panel is opened again. Chest 1 then shows as claimed
    // and is no longer claimable, although its points are still reached.
    hub->PopAllPanels();
    Seconds(0.5f);
    Open();
    EXPECT_FALSE(Chest(1)->Claimable());
    EXPECT_TRUE(Chest(1)->m_claimed->activeSelf());
    Click(Chest(0)->m_btnOpen.Get());
    Seconds(0.5f);
    EXPECT_EQ(hub->TopPanel(), hub->popupRewardThird.Get());
}

TEST_F(DailyQuestsTest, OnceEveryChestIsOpenThePanelShowsItsCompletionInsteadOfTheTasks) {
    // Both tasks are finished and give 60 + 40 = 100 points, so even the last chest can be
    // claimed.
    SetTasks({Task(1, TaskType::Task_Win, 2, 60, 2), Task(2, TaskType::Task_Use_Booster, 3, 40, 3)});
    Build();
    const std::size_t chests = Config::DataConfigCollection::Instance()->dailyQuestRewards.size();
    // Claims all chests but the last through the model, before the panel opens. Writing the bound
    // as i + 1 < chests avoids the unsigned wrap that chests - 1 would give for an empty table.
    for (std::size_t i = 0; i + 1 < chests; ++i) ASSERT_TRUE(quests->ClaimDailyQuestRewards(static_cast<int>(i)));
    Open();
    EXPECT_TRUE(panel->m_questViewsContainer->activeSelf());
    EXPECT_FALSE(panel->m_completed->activeSelf());
    // The last chest goes through the panel, which closes and brings up a popup. The completed
    // view is therefore checked on the next opening.
    panel->ClaimReward(static_cast<int>(chests - 1));
    Seconds(0.5f);
    hub->PopAllPanels();
    Seconds(0.5f);
    Open();
    EXPECT_FALSE(panel->m_questViewsContainer->activeSelf());
    EXPECT_TRUE(panel->m_completed->activeSelf());
}

TEST_F(DailyQuestsTest, TaskRowsShowTheirProgressAndRedrawOnTheirOwnUpdates) {
    struct Case {
        TaskType type;
        int target, progress;
        const char* text;
        bool done;
    };
    // Play time is kept in seconds and shown in hours: 5400 of 7200 reads 1.5/2. Progress past the
    // target is shown as the target, so 9000 s reads 2/2 and not 2.5/2.
    const Case cases[] = {
        {TaskType::Task_Play_Hours, 7200, 5400, "1.5/2", false},
        {TaskType::Task_Play_Hours, 7200, 9000, "2/2", true},
        {TaskType::Task_Play_Hours, 3600, 1800, "0.5/1", false},
        {TaskType::Task_Win, 3, 1, "1/3", false},
        {TaskType::Task_Earn_Coin, 300, 450, "300/300", true},
    };
    std::vector<Data::TaskData> tasks;
    // Every task is worth 10 points. The second and the fifth case are done, so the bar starts at
    // 20.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        tasks.push_back(Task(static_cast<int>(i) + 1, cases[i].type, cases[i].target, 10, cases[i].progress));
    SetTasks(tasks);
    Build();
    Open();
    std::vector<DailyQuestView*> rows = panel->ShownRows();
    // Rows are matched to cases by index, so the panel must list the tasks in the order of the
    // record.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(rows[i]->m_txtProgress->text(), cases[i].text);
        // Each row drives its own fill, copied rows included.
        EXPECT_NEAR(rows[i]->m_progressBar->fill->fillAmount(),
                    std::min(1.0f, static_cast<float>(cases[i].progress) / static_cast<float>(cases[i].target)), 1e-5f);
        EXPECT_EQ(rows[i]->m_imgCompletedMask->gameObject()->activeSelf(), cases[i].done);
        // A finished row hides its points, label and surround together, and shows the mask
        // instead.
        EXPECT_EQ(rows[i]->m_txtQuestPoint->transform()->parent()->gameObject()->activeSelf(), !cases[i].done);
    }
    // One task's progress: its row and the bar follow, the other rows stay as they are.
    const float points = panel->m_progressBar->Value();
    // The win task goes from 1 to 3 of 3 and so adds its 10 points to the bar. Nothing is
    // refreshed by hand: the row and the bar must react to the update themselves.
    quests->AddTaskProgress(TaskType::Task_Win, 0, 2);
    Frames(1);
    EXPECT_EQ(rows[3]->m_txtProgress->text(), "3/3");
    EXPECT_TRUE(rows[3]->m_imgCompletedMask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->m_progressBar->Value(), points + 10.0f);
    // The same row objects in the same order mean that a single task's update did not rebuild the
    // list.
    EXPECT_EQ(panel->ShownRows(), rows);
    // A new day's list: every row anew.
    quests->ResetDailyQuests();
    Frames(1);
    const auto& fresh = quests->data->dailyQuest.tasks;
    // Asked for again, because the new day may have another number of tasks than the old rows
    // stood for.
    rows = panel->ShownRows();
    ASSERT_EQ(rows.size(), fresh.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Data().id, fresh[i].id);
}

TEST_F(DailyQuestsTest, TheRefreshCountdownRedrawsOnceASecond) {
    Build();
    session->secondsTillNextDay = 5 * 3600 + 125;
    Open();
    const std::string prefix = "Refresh in: <size=90><sprite name=\"ic_clock\"></size> ";
    // The expected text is made from the session value as it is now, not from the 18125 s set
    // above.
    EXPECT_EQ(panel->m_txtCooldown->text(), prefix + Zandu::TimeHelper::FormatDHMs(session->secondsTillNextDay, 2));
    session->secondsTillNextDay = 42;
    // A little over a second, so at least one redraw falls inside the wait and picks up the 42
    // written without a refresh.
    Seconds(1.05f);
    EXPECT_EQ(panel->m_txtCooldown->text(), prefix + "42s");
}

} // namespace
} // namespace LiveOps::UI::Testing
