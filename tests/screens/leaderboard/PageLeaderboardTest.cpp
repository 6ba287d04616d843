/*
 * Drives the leaderboard page, its tab notice and the weekly strip through real menu objects, with
 * save records the tests can edit freely. The fixture swaps the shared records for fresh ones and
 * fakes the network state; Open then sets the level, starts a contest and builds the menu before
 * any page is shown. Tests change the contest data directly, call the refresh or check method that
 * reads it, let some frames pass and look at the resulting labels and active objects. TearDown has
 * to put the shared records back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/leaderboard/LeaderboardBuilder.h"
#include "screens/leaderboard/LeaderboardNotification.h"
#include "screens/leaderboard/WeeklyContestBottomUI.h"
#include "screens/leaderboard/PageLeaderboard.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// The home menu with the leaderboard page as the scene builds it, over fresh save records, online, with
/// the player in Germany.
class PageLeaderboardTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Screen::SetResolution(540, 960);
        Engine::Input::Install();
        Engine::Input::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        // Both old records are held here before being replaced, otherwise the shared collection
        // would drop them for good.
        m_player = saves->player.data;
        m_competition = saves->competition.data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        // A plain pointer into the fresh record, valid until TearDown puts the old record back.
        player = saves->player.data.get();
        player->userName = "Me";
        model = &saves->competition;
        // Reset comes first, so that the online state and the country answer set below are not
        // wiped. The country code DE is what later makes the region read "Germany".
        Zandu::WebRequestHelper::Reset();
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        ASSERT_TRUE(Zandu::WebRequestHelper::TakeIpInfoAnswer(R"({"ip":"192.0.2.1","country":"DE"})"));
    }
    void TearDown() override {
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->competition.data = m_competition;
        Zandu::WebRequestHelper::Reset();
        Engine::Input::Reset();
        UIFrameworkFixture::TearDown();
    }
    /// Builds the menu with the page at level `level` (a new week of the contest started) and shows the page.
    void Open(int level, bool showPage = true) {
        player->stage = level - 1;
        model->CreateWeeklyContest();
        menu = BuildMainMenu(canvasRect, [] {});
        page = BuildPageLeaderboard(menu);
        // Built once per test: it hangs on the canvas rather than on the menu, so it survives when
        // a test destroys the menu and calls Open again.
        if (messages == nullptr) messages = BuildMessagesManager(canvasRect);
        Frames(2);
        if (!showPage) return;
        menu->SetPage(MenuTab::Leaderboard, false);
        Frames(40);
    }
    LeaderboardNotification* Notice() const {
        // The notice sits on the tab's toggle, not on the page, so it works while the page is
        // closed.
        return menu->m_tabContents[static_cast<std::size_t>(MenuTab::Leaderboard)].toggle->GetComponent<LeaderboardNotification>();
    }
    static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->text() : std::string(); }
    // Looks at the whole chain of parents, so an object inside a hidden panel counts as inactive,
    // as does a null one.
    static bool Active(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
    /// The rank the page's pinned own row shows.
    std::string PinnedRank() const { return Text(page->m_myLeaderboardRecordView->m_txtRank); }

    Data::PlayerData* player = nullptr;
    Data::CompetitionModel* model = nullptr;
    MainMenu* menu = nullptr;
    PageLeaderboard* page = nullptr;
    MessagesManager* messages = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::CompetitionData> m_competition;
};

// The offline case uses level 30, high enough for the contest, so only the connection can block
// it. Levels 22 and 23 mark the border of the unlock.
TEST_F(PageLeaderboardTest, TheContentWaitsForTheNetworkAndLevel23) {
    struct Case {
        bool online;
        int level;
        const char* message;
    };
    for (const Case& c : {Case{false, 30, "Require internet connection!"}, Case{true, 22, "Unlock at level 23!"}, Case{true, 23, ""}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.online ? " online" : " offline"));
        Zandu::WebRequestHelper::SetOnlineStatus(c.online);
        Open(c.level);
        EXPECT_EQ(Text(page->m_txtConnectionError), c.message);
        // Content and message exclude each other: the content is active exactly when the case
        // expects no message.
        EXPECT_EQ(Active(page->m_available.Get()), std::string(c.message).empty());
        // The next case builds another menu on the same canvas, so this one goes first, with a
        // frame to let the removal take effect.
        Engine::Object::Destroy(menu->gameObject());
        Frames(1);
    }
}

TEST_F(PageLeaderboardTest, OwnRowIsRankedByTheListShownAndPinnedWhileOutOfSight) {
    Open(40);
    EXPECT_EQ(Text(page->m_txtRegionName), "Germany");
    // The weekly tab is on first; the world tab shows the world list.
    EXPECT_TRUE(Active(page->m_weeklyContent.Get()));
    page->m_tabWorldLb->IsOn(true);
    Frames(2);
    ASSERT_FALSE(page->m_globalLeaderboardRecords.empty());
    // Gives the place counted from 1, or 0 when the player is not in the list, which the
    // assertions below turn into a failure.
    const auto placeOf = [](const std::vector<Data::LeaderboardRecordData>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].IsMyRecord()) return static_cast<int>(i) + 1;
        return 0;
    };
    const int world = placeOf(page->m_globalLeaderboardRecords);
    const int country = placeOf(page->m_countryLeaderboardRecords);
    ASSERT_GT(world, 0);
    ASSERT_GT(country, 0);
    // If both places were equal, the pinned rank could not show which list it was taken from.
    ASSERT_NE(world, country) << "the fixture needs the two places apart";
    EXPECT_EQ(PinnedRank(), std::to_string(world));
    EXPECT_EQ(page->m_myRecord.Name(), "Me");
    for (std::size_t i = 0; i < page->m_globalLeaderboardRecords.size(); ++i)
        ASSERT_EQ(page->m_globalLeaderboardRecords[i].Rank, static_cast<int>(i) + 1);

    page->m_tabCountryLb->IsOn(true);
    Frames(2);
    // Switching to the country tab and back shows that the own rank is worked out anew for the
    // list in view, not kept from the first one.
    EXPECT_EQ(PinnedRank(), std::to_string(country));
    page->m_tabWorldLb->IsOn(true);
    Frames(2);
    EXPECT_EQ(PinnedRank(), std::to_string(world));

    // The own row is far down the world list: pinned at the top of the list, hidden once scrolled into sight.
    ASSERT_GT(world, 20);
    EXPECT_TRUE(Active(page->m_myLeaderboardRecordView->gameObject()));
    // The scroll view counts from zero: place 21, say, is index 20.
    page->m_globalLbScrollView->ScrollToIndex(world - 1, false);
    Frames(3);
    EXPECT_FALSE(Active(page->m_myLeaderboardRecordView->gameObject()));
    page->m_globalLbScrollView->ScrollToTop();
    Frames(3);
    EXPECT_TRUE(Active(page->m_myLeaderboardRecordView->gameObject()));
}

TEST_F(PageLeaderboardTest, RowsBuiltAreFewAndSuppliersStayInsideTheList) {
    Open(40);
    page->m_tabWorldLb->IsOn(true);
    Frames(2);
    const int count = static_cast<int>(page->m_globalLeaderboardRecords.size());
    ASSERT_GT(count, 1000);
    // Over a thousand records are served by fewer than twenty row objects, so rows are reused as
    // the list scrolls instead of being built per record.
    EXPECT_LT(page->m_globalLbScrollView->GetListItem().size(), 20u);
    // An index outside the list is pulled to its nearest end: past the last gives the last record,
    // -1 the first. Addresses are compared, so the supplier must return the list's own element.
    EXPECT_EQ(page->GetGlobalLeaderboardRecord(count + 5), &page->m_globalLeaderboardRecords.back());
    EXPECT_EQ(page->GetGlobalLeaderboardRecord(-1), &page->m_globalLeaderboardRecords.front());
    EXPECT_EQ(page->GetWeeklyLeaderboardRecord(99), &page->m_weeklyLeaderboardRecords.back());
}

TEST_F(PageLeaderboardTest, WeeklyTabFillsThePodiumAndTheListAndClaimsOnlyAfterTheWeek) {
    Open(40);
    // Ten places: the first three on the podium, the seven others in the list.
    ASSERT_EQ(page->m_top3RecordViews.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page->m_top3RecordViews[static_cast<std::size_t>(i)]->m_rank, i + 1);
    EXPECT_EQ(page->m_weeklyLeaderboardRecords.size(), 7u);
    EXPECT_EQ(page->m_weeklyLeaderboardRecords.front().Rank, 4);
    // Claim button and countdown each sit in a parent panel; the page shows one panel or the
    // other, depending on whether the week is over.
    const Engine::GameObject* claimArea = page->m_btnClaimWeekly->transform()->parent()->gameObject();
    EXPECT_FALSE(Active(claimArea)) << "the week is still running";
    EXPECT_TRUE(Active(page->m_txtDuration->transform()->parent()->gameObject()));

    // The week ends with the player on top: Claim; the claim grants and a new week starts.
    Data::WeeklyContestData& week = model->data->weeklyContest;
    // A score meant to beat every rival, an end ten seconds in the past and no duration left make
    // a finished week that the player has won.
    week.score = 100000;
    week.endAt = Zandu::TimeHelper::GetNowTimestamp(false) - 10;
    week.Duration = 0;
    page->RefreshWeeklyContest();
    Frames(2);
    EXPECT_TRUE(Active(claimArea));
    EXPECT_EQ(page->m_btnClaimWeekly->Label()->text(), "Claim");
    EXPECT_FALSE(Active(page->m_txtDuration->transform()->parent()->gameObject()));
    const int coins = player->coin;
    page->BtnClaimWeekly_Pressed();
    Frames(2);
    EXPECT_GT(player->coin, coins);
    EXPECT_GT(model->data->weeklyContest.endAt, Zandu::TimeHelper::GetNowTimestamp(false));
    EXPECT_FALSE(Active(claimArea)) << "the new week's refresh hides the claim area";
}

// An ended week without a prize still needs a press to move on: the button reads differently, no
// coins are added, and the next week starts all the same.
TEST_F(PageLeaderboardTest, AWeekEndedBelowTheRewardsReadsContinueAndMovesOnWithoutAGrant) {
    Open(40);
    Data::WeeklyContestData& week = model->data->weeklyContest;
    week.score = 0;
    week.endAt = Zandu::TimeHelper::GetNowTimestamp(false) - 10;
    week.Duration = 0;
    page->RefreshWeeklyContest();
    // Checked after the refresh, since the place has to be settled for the finished week first. A
    // score of 0 that still earned a prize would make the rest meaningless.
    ASSERT_FALSE(model->GetWeeklyContestRewards()) << "the fixture needs a place without a reward, got " << week.rank;
    EXPECT_EQ(page->m_btnClaimWeekly->Label()->text(), "Continue");
    const int coins = player->coin;
    page->BtnClaimWeekly_Pressed();
    Frames(2);
    EXPECT_EQ(player->coin, coins);
    EXPECT_GT(model->data->weeklyContest.endAt, Zandu::TimeHelper::GetNowTimestamp(false));
    EXPECT_FALSE(Active(page->m_btnClaimWeekly->transform()->parent()->gameObject()));
}

TEST_F(PageLeaderboardTest, TheTabTellsOfAClimbUntilThePageIsOpenedAndOfAnEndedWeekUntilClaimed) {
    Open(40, false);
    LeaderboardNotification* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(Active(notice->m_noti.Get())) << "the week is running";
    EXPECT_FALSE(notice->m_messageInfoBox) << "a first place of a week is no change";

    Data::WeeklyContestData& week = model->data->weeklyContest;
    // From place 7 to place 4 is a climb of 7 - 4 = 3, the number the message must name.
    week.preRank = 7;
    week.rank = 4;
    notice->CheckRank();
    Frames(2);
    ASSERT_TRUE(notice->m_messageInfoBox);
    EXPECT_EQ(notice->m_messageInfoBox->m_txtMessage->text(), "Moved up 3 positions");
    EXPECT_TRUE(Active(notice->m_messageInfoBox->gameObject()));
    Frames(30);
    EXPECT_TRUE(Active(notice->m_messageInfoBox->gameObject())) << "it stays until the page is opened";

    menu->SetPage(MenuTab::Leaderboard, false);
    Frames(10);
    EXPECT_FALSE(notice->m_messageInfoBox);
    // The old place is set to the current one, so the next CheckRank finds no difference and shows
    // no box.
    EXPECT_EQ(week.preRank, week.rank) << "opening the page counts the change as seen";
    notice->CheckRank();
    EXPECT_FALSE(notice->m_messageInfoBox);

    // The dot follows two facts: the week has ended and its reward is not yet taken. Either one
    // failing switches it off.
    week.endAt = Zandu::TimeHelper::GetNowTimestamp(false) - 1;
    notice->CheckReward();
    EXPECT_TRUE(Active(notice->m_noti.Get()));
    week.SetRewarded(true);
    notice->CheckReward();
    EXPECT_FALSE(Active(notice->m_noti.Get()));
}

TEST_F(PageLeaderboardTest, TheWeeklyStripListsTheTenWithTheOwnRowMarkedAndReusesItsRows) {
    player->stage = 22;
    EXPECT_FALSE(WeeklyContestBottomUI::ShouldShow()) << "level 23 opens the contest";
    player->stage = 29;
    model->CreateWeeklyContest();
    EXPECT_TRUE(WeeklyContestBottomUI::ShouldShow());
    WeeklyContestBottomUI* strip = BuildWeeklyContestBottomUI(canvasRect);
    strip->gameObject()->SetActive(true);
    Frames(2);
    // A further refresh after the strip is shown: it must fill the rows it has, or m_records would
    // grow beyond the ten checked at the end.
    strip->Refresh();
    int shown = 0, mine = 0;
    for (const auto& row : strip->m_records) {
        // Only active rows count as shown, so a spare row kept hidden would not disturb the
        // result.
        if (!row->gameObject()->activeSelf()) continue;
        ++shown;
        if (row->m_togMyRecord->IsOn()) {
            ++mine;
            EXPECT_EQ(row->m_txtName->text(), "Me");
        }
    }
    EXPECT_EQ(shown, 10);
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(strip->m_records.size(), 10u);
    EXPECT_FALSE(strip->m_txtDuration->text().empty());
}

} // namespace
} // namespace LiveOps::UI
