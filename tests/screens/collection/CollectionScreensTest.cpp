#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/ModelSupport.h"
#include "screens/art/UIKit.h"
#include "screens/collection/CollectionArt.h"
#include "screens/collection/CollectionItemProgressBar.h"
#include "screens/collection/CollectionItemView.h"
#include "screens/collection/CollectionScreensBuilder.h"
#include "screens/collection/PanelCollection.h"
#include "screens/collection/PanelCollectionInfo.h"
#include "screens/hub/LiveOpsUI.h"
#include "startup/ProgressBar.h"
#include "tests/screens/flyin/FlyInFixture.h"

namespace LiveOps::UI::Testing {
namespace {

using State = CollectionItemProgressBar::State;
constexpr int kTwoDaysFiveHours = 2 * 86400 + 5 * 3600 + 1800;

/// The three collection screens as the home scene builds them: the bar on the canvas with the fly-ins aimed at
/// it, both panels on a hub with a stand-in start popup, and a collection of the shipped milestone table whose
/// first item is item 0, ending in two days and five hours.
class CollectionTest : public FlyInTest {
protected:
    void SetUp() override {
        FlyInTest::SetUp();
        Engine::Input::Reset();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto* saves = Data::SaveDataCollection::Instance();
        quests = &saves->quest;
        Data::CollectionData& c = quests->data->collection;
        c = Data::CollectionData{};
        c.itemsPool = {0, 1, 2, 3, 4, 5, 6, 7};
        c.itemIdx = 0;
        c.milestone = 1;
        c.endTime = Data::ModelSupport::LocalNowTimestamp() + kTwoDaysFiveHours;
        player->stage = 11; // level 12
    }
    /// Builds the screens and runs their first frames.
    void Build() {
        Engine::RectTransform* hubRect = Quenza::Gulmora::UIKit::Fill("Hub", canvas);
        hub = hubRect->gameObject()->AddComponent<LiveOpsUI>();
        Engine::RectTransform* start = Quenza::Gulmora::UIKit::Fill("Start", hubRect);
        start->gameObject()->SetActive(false);
        hub->popupStartGame = start->gameObject()->AddComponent<Zandu::UI::PanelController>();
        panel = BuildPanelCollection(hubRect);
        info = BuildPanelCollectionInfo(hubRect);
        hub->panelCollection = panel;
        hub->panelCollectionInfo = info;
        bar = BuildCollectionItemProgressBar(canvas, Engine::Vector2(0, -590));
        fx->m_collectionItemProgressBar = bar;
        Frames(3);
    }
    void SetCount(int count) { quests->data->SetCollectionItem(0, count); }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static void Click(const Engine::Component* target) {
        const auto* rect = static_cast<const Engine::RectTransform*>(target->transform());
        const Engine::Rect r = Engine::RectTransformUtility::ScreenRect(rect);
        Engine::ScriptedInput::Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        Frames(3);
    }
    std::string BarText() const { return bar->m_txtProgress->text(); }
    float BarFill() const { return bar->m_progressBar->FillAmount(); }
    bool Settled() const { return !bar->Processing() && !fx->Processing(); }
    const Data::CollectionData& Record() const { return quests->data->collection; }

    Data::QuestsModel* quests = nullptr;
    LiveOpsUI* hub = nullptr;
    PanelCollection* panel = nullptr;
    PanelCollectionInfo* info = nullptr;
    CollectionItemProgressBar* bar = nullptr;
};

TEST_F(CollectionTest, BelowLevelTwelveTheBarIsLockedAndReachingItUnlocksAndRedraws) {
    player->stage = 10; // level 11
    SetCount(3);
    Build();
    EXPECT_FALSE(bar->m_main->activeSelf());
    EXPECT_TRUE(bar->m_txtLock->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(bar->m_txtLock->text(), "Unlock at level 12");
    EXPECT_FALSE(bar->m_btnSelect->Enabled());
    Click(bar);
    EXPECT_EQ(hub->TopPanel(), nullptr);

    player->CompleteStage(11, 3); // the stage that reaches level 12
    Frames(2);
    EXPECT_TRUE(bar->m_main->activeSelf());
    EXPECT_FALSE(bar->m_txtLock->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(BarText(), "3/5");
    EXPECT_FLOAT_EQ(BarFill(), 0.6f);
    EXPECT_TRUE(bar->m_btnSelect->Enabled());
    Click(bar->m_btnSelect.Get());
    EXPECT_EQ(hub->TopPanel(), info); // the first milestone opens the introduction
}

// The fly-ins bring a stage's items: the bar fills over the share it gains (a full bar in 1 s), claims the
// milestone (its coins fly to the counter), starts the next milestone from 0 and fills to the carried-over count.
TEST_F(CollectionTest, AFullBarClaimsItsMilestoneAndFillsOnWithTheCarriedOverCount) {
    SetCount(3);
    Build();
    ASSERT_EQ(BarText(), "3/5");
    const int coins0 = player->coin;
    const int shown0 = coins->shown;
    SetCount(12); // milestone 1 takes 5, milestone 2 starts with 7 of its 10
    ASSERT_NE(fx->TweenCollection(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return bar->CurState() == State::FillingBar; }, 5.0f));
    EXPECT_EQ(bar->CurrentValue(), 5);
    // 0.6 to 1 of the bar: 0.4 s.
    Seconds(0.3f);
    EXPECT_EQ(bar->CurState(), State::FillingBar);
    EXPECT_EQ(Record().milestone, 1);
    Seconds(0.15f);
    EXPECT_EQ(Record().milestone, 2);
    EXPECT_EQ(player->coin, coins0 + 100);
    EXPECT_EQ(bar->m_futureRwGroup->alpha, 0.0f); // the reward left the block
    ASSERT_TRUE(RunUntil([this] { return Settled(); }, 8.0f));
    EXPECT_EQ(coins->shown, shown0 + 100); // the coins arrived at their counter
    EXPECT_EQ(bar->CurState(), State::Finished);
    EXPECT_EQ(BarText(), "7/10");
    EXPECT_NEAR(BarFill(), 0.7f, 1e-5f);
    EXPECT_EQ(bar->m_futureRwGroup->alpha, 1.0f);
    EXPECT_EQ(Record().milestone, 2); // 7 of 10 claims nothing more
}

TEST_F(CollectionTest, ACountAtOrBelowTheShownOneJumpsWithoutAnimationOrClaim) {
    struct Case {
        int shown, saved;
        const char* text;
        float fill;
    };
    const Case cases[] = {
        {4, 2, "2/5", 0.4f}, // fewer: jumps down
        {3, 0, "0/5", 0.0f}, // empty
        {4, 4, "4/5", 0.8f}, // the same above zero: nothing at all
    };
    SetCount(0);
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " to " + std::to_string(c.saved));
        SetCount(c.shown);
        bar->RefreshNow();
        Frames(1);
        // What the fly-ins hand the bar for a count that fell.
        SetCount(c.saved);
        bar->SetValue(c.saved);
        Frames(1);
        EXPECT_EQ(BarText(), c.text);
        EXPECT_NEAR(BarFill(), c.fill, 1e-5f);
        EXPECT_NE(bar->CurState(), State::FillingBar);
        EXPECT_FALSE(Sdk::Tween::Tweens::IsTweening(bar));
        EXPECT_EQ(Record().milestone, 1);
    }
}

TEST_F(CollectionTest, TheLastMilestoneEndsTheCollectionAndHidesTheBar) {
    const auto& table = Config::DataConfigCollection::Instance()->collectionMilestones;
    ASSERT_GE(table.size(), 2u);
    Data::CollectionData& c = quests->data->collection;
    c.milestone = table.back().milestone;
    c.itemIdx = quests->MilestoneItemId(table.back());
    // Every milestone of that item, the last included.
    int total = 0;
    for (const auto& row : table)
        if (quests->MilestoneItemId(row) == c.itemIdx) total += row.requiredNumber;
    quests->data->SetCollectionItem(c.itemIdx, total);
    Build(); // the first frame's redraw claims the full bar
    ASSERT_TRUE(RunUntil([this] { return !bar->gameObject()->activeSelf(); }, 8.0f));
    EXPECT_TRUE(Record().end);
    EXPECT_EQ(bar->CurState(), State::Finished);
    EXPECT_FALSE(bar->Processing());
}

TEST_F(CollectionTest, TheHubOpensTheIntroductionFirstThenTheMilestoneList) {
    Build();
    // The first milestone: the introduction, whose play button closes it for the start popup.
    ASSERT_EQ(hub->ShowPanelCollection(), info);
    Frames(3);
    Click(info->m_btnPlay.Get());
    Seconds(0.3f);
    EXPECT_FALSE(info->Displayed());
    EXPECT_EQ(hub->TopPanel(), hub->popupStartGame.Get());
    hub->TopPanel()->Back();
    Seconds(0.3f);

    // Later milestones: the list, one row per milestone in table order, each drawn against milestone 3.
    quests->data->collection.milestone = 3;
    ASSERT_EQ(hub->ShowPanelCollection(), panel);
    Frames(3);
    const auto& table = Config::DataConfigCollection::Instance()->collectionMilestones;
    const std::vector<CollectionItemView*> rows = panel->ShownViews();
    ASSERT_EQ(rows.size(), table.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int m = table[i].milestone;
        SCOPED_TRACE("milestone " + std::to_string(m));
        EXPECT_EQ(rows[i]->m_txtLevel->text(), std::to_string(m));
        EXPECT_EQ(rows[i]->m_goLock->activeSelf(), m > 3);
        EXPECT_EQ(rows[i]->m_goActivated->activeSelf(), m <= 3);
        EXPECT_EQ(rows[i]->m_availableEffect->gameObject()->activeSelf(), m == 3);
        EXPECT_EQ(rows[i]->m_goCompleted->activeSelf(), m < 3);
        EXPECT_EQ(rows[i]->m_imgRwBg->sprite() == CollectionArt::FinalRewardTileSprite(), i + 1 == rows.size());
    }
    // The info button keeps the list under the introduction.
    Click(panel->m_btnInfo.Get());
    Seconds(0.3f);
    EXPECT_EQ(hub->TopPanel(), info);
    info->Back();
    Seconds(0.3f);
    EXPECT_EQ(hub->TopPanel(), panel);
}

// The bar and the list redraw the time left once a second; the introduction once a minute while an hour or more
// is left.
TEST_F(CollectionTest, CountdownsRedrawOnTheirOwnTicks) {
    Build();
    hub->ShowPanelCollection();
    Frames(3);
    const std::string before = Zandu::TimeHelper::FormatDHMs(kTwoDaysFiveHours, 2);
    ASSERT_EQ(before, "2d 5h");
    EXPECT_EQ(bar->m_txtDuration->text(), before);
    EXPECT_EQ(info->m_txtDuration->text(), before);
    quests->data->collection.endTime = Data::ModelSupport::LocalNowTimestamp() + 86400 + 3 * 3600 + 1800;
    Seconds(1.1f);
    EXPECT_EQ(bar->m_txtDuration->text(), "1d 3h");
    EXPECT_EQ(info->m_txtDuration->text(), before);
    Seconds(59.0f);
    EXPECT_EQ(info->m_txtDuration->text(), "1d 3h");
    // Past the end the texts keep their last value.
    quests->data->collection.endTime = Data::ModelSupport::LocalNowTimestamp() - 10;
    Seconds(1.1f);
    EXPECT_EQ(bar->m_txtDuration->text(), "1d 3h");
}

} // namespace
} // namespace LiveOps::UI::Testing
