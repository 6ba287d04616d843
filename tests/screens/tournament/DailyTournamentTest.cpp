/*
 * Runs the daily tournament from its button to the claimed reward, once below the level that
 * unlocks it and once through a whole day. Fresh save records are put into the shared save
 * collection, the screens are built over them, and the tests then change the model and read the
 * button, the panel and the toasts. Time is moved by calling the model's timer update directly,
 * while frames are stepped only to let screens and toasts open or close. Open must run before the
 * hub, the button or the toasts are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/toasts/MessagesManager.h"
#include "screens/tournament/DailyTournamentButton.h"
#include "screens/tournament/PanelDailyTournament.h"
#include "screens/tournament/PopupDailyTournamentStart.h"
#include "screens/tournament/TournamentBuilder.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

/// A hub whose home UI is always shown.
class Hub : public Engine::Cloneable<Hub, LiveOpsUI> {
protected:
    bool HomeUIIsDisabled() const override { return false; }
};

/// The tournament's screens as the scene builds them, on the home page of a player at level `Open`'s.
class DailyTournamentTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Screen::SetResolution(540, 960);
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = Data::SaveDataCollection::Instance();
        // The save collection is shared by the whole process, so its records are kept here and put
        // back in TearDown. Without that, later tests would run on this player.
        m_player = saves->player.data;
        m_competition = saves->competition.data;
        m_session = saves->session->data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        // These are plain pointers to the records just put in, valid only until TearDown swaps the
        // old ones back.
        player = saves->player.data.get();
        player->userName = "Me";
        model = &saves->competition;
        Zandu::WebRequestHelper::Reset();
        Zandu::WebRequestHelper::SetOnlineStatus(true);
    }
    void TearDown() override {
        Zandu::WebRequestHelper::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->competition.data = m_competition;
        saves->session->data = m_session;
        UIFrameworkFixture::TearDown();
    }
    void Open(int level) {
        // Stages count from zero and levels from one, so level 45 is stage 44. The stage is set
        // before anything is built, so the button draws its first state from it.
        player->stage = level - 1;
        hub = Rect("Hub", {}, {540, 960})->gameObject()->AddComponent<Hub>();
        menu = BuildMainMenu(canvasRect, [] {});
        button = BuildDailyTournamentScreens(*hub, hub->transform(), menu->Campaign());
        messages = BuildMessagesManager(canvasRect);
        Frames(2);
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const ToastText* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    // A missing label reads as an empty text, so a check on it fails with a message instead of
    // crashing.
    static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->text() : std::string(); }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

    Data::PlayerData* player = nullptr;
    Data::CompetitionModel* model = nullptr;
    Hub* hub = nullptr;
    MainMenu* menu = nullptr;
    DailyTournamentButton* button = nullptr;
    MessagesManager* messages = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::CompetitionData> m_competition;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_session;
};

TEST_F(DailyTournamentTest, BelowLevel9999TheButtonIsGreyAndOpensNothing) {
    // The first level, one in between, and 9998, the last one still locked.
    for (int level : {1, 45, 9998}) {
        SCOPED_TRACE(level);
        Open(level);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->look.toned);
        EXPECT_EQ(Text(button->look.status), "Unlock Lv 9999");
        EXPECT_FALSE(Shown(button->look.badge.Get()));
        button->OnClick();
        EXPECT_EQ(Toasts(), (std::vector<std::string>{"Unlock at level 9999"}));
        // Half a second of frames, so a panel that opened late would be noticed too.
        Frames(30);
        EXPECT_EQ(hub->TopPanel(), nullptr);
        EXPECT_FALSE(model->GetDailyTournamentRecords()) << "the model keeps no tournament below 9999";
        // Each pass builds the whole set again under the same canvas. The old hub, menu and
        // messages go first, so the next pass sees only its own objects.
        Engine::Object::Destroy(menu->gameObject());
        Engine::Object::Destroy(hub->gameObject());
        Engine::Object::Destroy(messages->gameObject());
        Frames(200); // the toast times out
    }
}

TEST_F(DailyTournamentTest, AtLevel9999TheDayRunsAndItsStandingsOpenThenAFinishedDayIsClaimed) {
    Open(9998);
    // Winning the stage that reaches level 9999 starts the day and unlocks the button.
    player->CompleteStage(9998, 3);
    ASSERT_EQ(player->Level(), 9999);
    // What the model does on reaching the level (the save manager adds its listener at start-up).
    model->LoadDailyTournament(0);
    // A reference and not a copy: the checks after the claim read the new tournament's duration
    // and score through it.
    const Data::TournamentData& day = model->data->dailyTournament;
    ASSERT_GT(day.Duration, 0);
    EXPECT_FALSE(button->look.toned);
    EXPECT_EQ(Text(button->look.status), Zandu::TimeHelper::FormatDHMs(day.Duration, 2));

    // Offline comes first, while no panel is open: the press must end in the toast alone. The same
    // press is then repeated online and opens the standings.
    Zandu::WebRequestHelper::SetOnlineStatus(false);
    button->OnClick();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Require internet connection!"}));
    Zandu::WebRequestHelper::SetOnlineStatus(true);
    button->OnClick();
    Frames(40);
    auto* panel = dynamic_cast<PanelDailyTournament*>(hub->TopPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_records.size(), 50u) << "49 generated opponents and the player";
    // Ranks start at 1 and have no gaps or ties, so the record at index 0 has rank 1 and the one
    // at index 49 has rank 50.
    for (std::size_t i = 0; i < panel->m_records.size(); ++i) EXPECT_EQ(panel->m_records[i].Rank, static_cast<int>(i) + 1);
    EXPECT_EQ(panel->m_myRecordView->Data.Name(), "Me");
    EXPECT_FALSE(Shown(panel->m_btnClaim->gameObject())) << "nothing to claim while the day runs";
    panel->Back();
    Frames(40);

    // The day ends with the player on top.
    model->AddDailyTournamentScore(100000);
    // Passing all the time that is left brings the day to its end in one step, without waiting for
    // frames.
    model->UpdateDailyTournamentTimers(day.Duration);
    EXPECT_EQ(Text(button->look.status), "Finished");
    button->OnClick();
    Frames(40);
    // The hub shows the same panel object again, so the pointer taken at the first opening stays
    // good.
    ASSERT_EQ(hub->TopPanel(), panel);
    ASSERT_TRUE(Shown(panel->m_btnClaim->gameObject()));
    EXPECT_EQ(Text(panel->m_txtClaim), "Claim");
    const int coins = player->coin;
    panel->m_btnClaim->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(player->coin, coins + 800) << "the first place's coins";
    EXPECT_GT(day.Duration, 0) << "a new tournament runs";
    EXPECT_EQ(day.score, 0);
    EXPECT_EQ(Text(button->look.status), Zandu::TimeHelper::FormatDHMs(day.Duration, 2));
    // The handler is called directly, past the button and whether it is shown, so it has to refuse
    // a second payment by itself. By now a new tournament runs that has nothing to claim.
    panel->BtnClaim_Pressed();
    EXPECT_EQ(player->coin, coins + 800) << "paid once";
}

} // namespace
} // namespace LiveOps::UI
