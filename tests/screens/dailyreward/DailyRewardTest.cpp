#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMaterial.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/localization/LocalizationsManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/dailyreward/DailyRewardButton.h"
#include "screens/dailyreward/DailyRewardView.h"
#include "screens/dailyreward/PopupDailyReward.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"
#include "sdk/analytics/Analytics.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using LiveOps::UI::DailyRewardButton;
using LiveOps::UI::DailyRewardView;
using LiveOps::UI::LiveOpsUI;
using LiveOps::UI::PopupDailyReward;
using State = DailyRewardView::State;

/// The calendar and its home button on a hub wired as the game wires it, a chest popup that records what it
/// is given, the save collection's player, reward and session records swapped for the test's: a player at
/// level 12 on the third day of play, two days claimed.
class DailyRewardTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        LiveOps::LocalizationsManager::Init("en");
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        m_savedPlayer = saves->player.data;
        m_savedReward = saves->reward.data;
        m_savedSession = saves->session->data;
        saves->player.data = model.data;
        saves->reward.data = std::make_shared<LiveOps::Data::RewardData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        player().stage = 11;
        Session().days = 3;
        Session().daysStreak = 3;
        Reward().dailyRw = {2, 2, 1};

        Engine::RectTransform* hubRect = Engine::CreateUIObject("Hub", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        hub = hubRect->gameObject()->AddComponent<LiveOpsUI>();
        popup = LiveOps::UI::BuildPopupDailyReward(hubRect);
        hub->popupDailyReward = popup;
        hub->rewards.initDailyReward = [](LiveOpsUI::Panel* panel, bool isAutoShowed) {
            if (auto* p = dynamic_cast<PopupDailyReward*>(panel)) p->InitFromModel(isAutoShowed);
        };
        hub->rewards.initRewardChest = [this](LiveOpsUI::Panel*, const LiveOpsUI::Rewards& rewards, bool canX2,
                                              const std::string& placement) {
            chestShown.push_back({rewards.size(), canX2, placement});
        };
        Engine::RectTransform* chestRect = Engine::CreateUIObject("Chest", hubRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        chestRect->gameObject()->SetActive(false);
        chest = chestRect->gameObject()->AddComponent<Zandu::UI::PanelController>();
        popup->m_popupReward = chest;
        button = LiveOps::UI::BuildDailyRewardButton(canvasRect, {0.0f, 1.0f}, {78.0f, -470.0f});
        messages = LiveOps::UI::BuildMessagesManager(canvasRect);
        Frames(2);
    }
    void TearDown() override {
        auto* saves = LiveOps::Data::SaveDataCollection::Instance();
        saves->player.data = m_savedPlayer;
        saves->reward.data = m_savedReward;
        saves->session->data = m_savedSession;
        ItemScreenTest::TearDown();
    }
    static Zandu::Data::JObject::SessionData& Session() { return *LiveOps::Data::SaveDataCollection::Instance()->session->data; }
    static LiveOps::Data::RewardData& Reward() { return *LiveOps::Data::SaveDataCollection::Instance()->reward.data; }
    DailyRewardView& Day(int day) { return *popup->m_dailyRewardViews[static_cast<std::size_t>(day - 1)].Get(); }
    /// What day `day` shows: its state as the elements draw it, or "mixed".
    std::string Look(int day) {
        DailyRewardView& v = Day(day);
        const bool box = v.m_rewardBox->activeSelf(), tick = v.m_claimedMark->activeSelf(), icon = v.m_imgIcon->gameObject()->activeSelf();
        const bool collect = v.m_txtCollect->gameObject()->activeSelf(), live = v.m_btnClaim->IsInteractable();
        const bool bgW = v.m_bgWaiting->gameObject()->activeSelf(), bgC = v.m_bgClaimable->gameObject()->activeSelf(),
                   bgD = v.m_bgClaimed->gameObject()->activeSelf();
        if (box && !tick && !icon && !collect && !live && bgW && !bgC && !bgD) return "waiting";
        if (box && !tick && !icon && collect && live && !bgW && bgC && !bgD) return "claimable";
        if (!box && tick && icon && !collect && !live && !bgW && !bgC && bgD) return "claimed";
        return "mixed";
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    bool Shown(const Engine::GameObject* go) const { return go->activeSelf(); }

    struct ChestShown {
        std::size_t rewards;
        bool canX2;
        std::string placement;
    };
    std::vector<ChestShown> chestShown;
    LiveOpsUI* hub = nullptr;
    PopupDailyReward* popup = nullptr;
    Zandu::UI::PanelController* chest = nullptr;
    DailyRewardButton* button = nullptr;
    LiveOps::UI::MessagesManager* messages = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_savedPlayer;
    std::shared_ptr<LiveOps::Data::RewardData> m_savedReward;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_savedSession;
};

// Opened from its button on the third day: two days claimed, today's claimable, the rest to come.
TEST_F(DailyRewardTest, TheCalendarShowsEachDayInItsState) {
    EXPECT_TRUE(Shown(button->m_readyGroup.Get()));
    EXPECT_TRUE(Shown(button->m_notif.Get()));
    EXPECT_TRUE(button->EffectRunning());
    Click(button->m_btnShowPopupDailyReward->transform());
    Seconds(0.3f);
    ASSERT_TRUE(popup->Showed());
    EXPECT_FALSE(popup->isAutoShowed);
    const char* want[] = {"claimed", "claimed", "claimable", "waiting", "waiting", "waiting", "waiting"};
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(Look(day), want[day - 1]) << "day " << day;
        EXPECT_EQ(Day(day).m_txtName->text(), "Day " + std::to_string(day));
    }
    EXPECT_EQ(Day(3).m_txtValue->text(), "x200");
    EXPECT_EQ(popup->m_txtRefreshIn->text().rfind("Refresh in", 0), 0u) << popup->m_txtRefreshIn->text();
}

// A claim grants the day once, closes the calendar and opens the chest with doubling; the calendar, once
// hidden, leaves the chest on top. The button then counts down to the next day until a new day.
TEST_F(DailyRewardTest, AClaimGrantsOnceOpensTheChestAndLeavesItOnTop) {
    ASSERT_NE(hub->ShowPopupDailyReward(false), nullptr);
    Seconds(0.3f);
    const int coins = player().coin;
    Click(Day(3).transform());
    Day(3).BtnClaim_Pressed(); // a second press while the calendar closes
    Seconds(0.5f);
    EXPECT_EQ(player().coin, coins + 200);
    EXPECT_EQ(Reward().dailyRw.days, 3);
    ASSERT_EQ(chestShown.size(), 1u);
    EXPECT_EQ(chestShown[0].rewards, 1u);
    EXPECT_TRUE(chestShown[0].canX2);
    EXPECT_EQ(chestShown[0].placement, "daily_reward");
    EXPECT_FALSE(popup->Displayed());
    EXPECT_TRUE(chest->Showed()) << "the calendar calls no Back once it has hidden";
    EXPECT_EQ(hub->TopPanel(), chest);

    EXPECT_FALSE(Shown(button->m_notif.Get()));
    ASSERT_TRUE(Shown(button->m_waitingGroup.Get()));
    EXPECT_FALSE(button->EffectRunning());
    EXPECT_EQ(button->m_txtTime->text().size(), 8u) << button->m_txtTime->text();
    // The next day: the button turns ready again at once.
    Session().days = 4;
    Zandu::EventDispatcher::Raise(Zandu::Data::JObject::NewDayStartedEvent{});
    EXPECT_TRUE(Shown(button->m_readyGroup.Get()));
    EXPECT_TRUE(button->EffectRunning());
}

// Below level 11 the button is greyed, names the level and answers with a toast; the hub opens nothing.
TEST_F(DailyRewardTest, BelowLevelElevenTheButtonIsLockedAndOpensNothing) {
    player().stage = 9;
    button->Refresh();
    EXPECT_EQ(button->m_txtTime->text(), "Unlock Lv 11");
    EXPECT_EQ(button->m_icon->material, Engine::UIMaterial::Greyscale());
    EXPECT_FALSE(Shown(button->m_notif.Get()));
    EXPECT_FALSE(button->EffectRunning());
    Click(button->m_btnShowPopupDailyReward->transform());
    Seconds(0.3f);
    EXPECT_FALSE(popup->Displayed());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Unlock at Lv 11"});
    EXPECT_EQ(hub->CheckDailyRw(), nullptr);
    player().stage = 10;
    button->Refresh();
    EXPECT_EQ(button->m_icon->material, nullptr);
}

// The hub's own check opens the calendar marked automatic, the button's opening is logged as such; an
// infinite-lives day shows its duration.
TEST_F(DailyRewardTest, TheHubsCheckOpensItAutomaticAndDurationsReadAsTime) {
    Sdk::Analytics::RecordingSink sink;
    const auto viewsFrom = [&sink] {
        std::vector<std::string> values;
        for (const auto& call : sink.Events("live_ops"))
            for (const auto& p : call.parameters)
                if (p.name == "view_from") values.push_back(std::get<std::string>(p.value));
        return values;
    };
    ASSERT_EQ(hub->CheckDailyRw(), popup);
    Seconds(0.3f);
    EXPECT_TRUE(popup->Showed());
    EXPECT_TRUE(popup->isAutoShowed);
    popup->Back();
    Seconds(0.3f);
    Click(button->m_btnShowPopupDailyReward->transform());
    Seconds(0.3f);
    EXPECT_EQ(viewsFrom(), (std::vector<std::string>{"auto", "button"}));
    LiveOps::Config::DailyRewardConfig lives;
    lives.day = 2;
    lives.group = 1;
    lives.rwTypes = {LiveOps::IDs::RwType::r_InfLiveDuration};
    lives.rwIds = {0};
    lives.rwValues = {3600};
    popup->Init({lives}, {false}, std::nullopt);
    EXPECT_EQ(Day(1).m_txtValue->text(), "1h");
    EXPECT_EQ(Day(1).m_state, State::Waiting);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
