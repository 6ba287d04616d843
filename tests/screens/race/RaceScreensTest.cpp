/*
 * Plays the race screens on a hub by writing the round's start, score and duration straight into
 * the competition model, then reads back lanes, messages, button and bottom strip. A round goes
 * from Racing to Finished when its records are worked out, and to Rewarded when it is claimed or
 * when a lost round is shown. SetUp swaps fresh records into the shared save models and TearDown
 * puts the former ones back. Some screens redraw on events or countdown ticks, others need Refresh
 * after a direct write, and the tests rely on that difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MenuBuilder.h"
#include "screens/race/PanelRace.h"
#include "screens/race/PopupRaceStart.h"
#include "screens/race/RaceBottomUI.h"
#include "screens/race/RaceBuilder.h"
#include "screens/race/RaceButton.h"
#include "screens/race/RaceLaneUI.h"
#include "screens/rewards/PopupRewardChest.h"
#include "screens/rewards/RewardPopupsBuilder.h"
#include "screens/toasts/MessagesManager.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

namespace LiveOps::UI {
namespace {

using RaceState = Data::RaceRoundData::State_;

/// A hub whose home UI is always shown.
class Hub : public Engine::Cloneable<Hub, LiveOpsUI> {
protected:
    bool HomeUIIsDisabled() const override { return false; }
};

/// The hub with the race screens as the scene builds them (templates loaded on demand, the button on the
/// home page, the strip's maker), online, over fresh save records of a player at level 40.
class RaceScreensTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    using PanelController = Zandu::UI::PanelController;

    void SetUp() override {
        UIFrameworkFixture::SetUp();
        Engine::Screen::SetResolution(540, 960);
        Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
        auto* saves = Data::SaveDataCollection::Instance();
        // The present records are kept by shared pointer before they are replaced, so they stay
        // alive until TearDown returns them.
        m_player = saves->player.data;
        m_competition = saves->competition.data;
        m_reward = saves->reward.data;
        m_session = saves->session->data;
        saves->player.data = std::make_shared<Data::PlayerData>();
        saves->competition.data = std::make_shared<Data::CompetitionData>();
        saves->reward.data = std::make_shared<Data::RewardData>();
        saves->session->data = std::make_shared<Zandu::Data::JObject::SessionData>();
        // Taken after the swap. Taken earlier, it would point at the former record, which the
        // screens no longer read.
        player = saves->player.data.get();
        player->userName = "Me";
        // The level is the stage plus one, so this is level 40, above the 35 that unlocks the race
        // button.
        player->stage = 39;
        model = &saves->competition;
        // Has to follow the swap, so that the race is loaded into the fresh competition record.
        model->LoadRace(0);
        Zandu::WebRequestHelper::Reset();
        // Set after the reset, so that the online status is the one the tests start from.
        Zandu::WebRequestHelper::SetOnlineStatus(true);
        hub = Rect("Hub", {}, {540, 960})->gameObject()->AddComponent<Hub>();
        menu = BuildMainMenu(canvasRect, [] {});
        // The menu must exist by now, because the race screens are built with its campaign page.
        race = BuildRaceScreens(*hub, hub->transform(), menu->Campaign());
        // The ranked chests a won round opens, as the home scene builds them.
        hub->popupRewardTop = BuildPopupRewardChest(hub->transform(), "PopupRewardTop", "gold", 0.0f);
        hub->popupRewardSecond = BuildPopupRewardChest(hub->transform(), "PopupRewardSecond", "silver", 0.0f);
        hub->popupRewardThird = BuildPopupRewardChest(hub->transform(), "PopupRewardThird", "default", 0.0f);
        messages = BuildMessagesManager(canvasRect);
        Frames(2);
    }
    // Undoes the changes to shared state, which would otherwise leak into later tests. The player
    // pointer must not be used from here on, as the fresh record may be freed once the save model
    // lets go of it.
    void TearDown() override {
        Engine::Addressables::Reset();
        Zandu::WebRequestHelper::Reset();
        auto* saves = Data::SaveDataCollection::Instance();
        saves->player.data = m_player;
        saves->competition.data = m_competition;
        saves->reward.data = m_reward;
        saves->session->data = m_session;
        UIFrameworkFixture::TearDown();
    }
    // Looked up through the model at every call, so no test has to keep a reference across
    // StartNewRound.
    Data::RaceRoundData& Round() { return model->data->race.round; }
    /// A round that finished with the player's `score` against opponents that drove for `seconds`.
    void FinishedRound(int score, int seconds) {
        model->StartNewRound();
        // Moving the start back makes the round older, and the opponents' scores follow from the
        // time passed. With 0 seconds they have not driven at all, with 100000 they have had more
        // than a day.
        Round().startAt -= seconds;
        Round().score = score;
        // Called for its effect: working out the records is what moves a decided round to
        // Finished. The result is not needed.
        model->GetRaceRecords();
        ASSERT_EQ(Round().State(), RaceState::Finished);
    }
    /// Opens the race screen through the hub, as the race button does, and lets it show.
    PanelRace* OpenRace() {
        // The screen's template is loaded on demand, so the call only starts the opening and the
        // frames below complete it.
        hub->ShowPanelRace("test", false).Forget();
        Frames(40);
        // Gives null when the loaded instance is missing or of another type, so callers assert on
        // it before use.
        return dynamic_cast<PanelRace*>(hub->abPanelRace.instance());
    }
    PanelController* Top() const { return hub->TopPanel(); }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const ToastText* toast : messages->ActiveToasts()) texts.push_back(toast->label->text());
        return texts;
    }
    // A missing label reads as empty text, so a comparison fails with a message instead of the
    // test crashing.
    static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->text() : std::string(); }
    // Hidden parents count too, unlike with activeSelf: an object that is switched on inside a
    // hidden group is not shown.
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
    /// The car's place along its track, 0 at the start point, 1 at the goal point.
    static float CarAt(const RaceLaneUI& lane) {
        // World positions are compared, so the car and the two points may have different parents.
        // With the start at 100, the goal at 600 and the car at 200, the place is 0.2.
        const float a = lane.m_carStartPoint->position().x, b = lane.m_carGoalPoint->position().x;
        return (lane.m_imgCar->transform()->position().x - a) / (b - a);
    }

    Data::PlayerData* player = nullptr;
    Data::CompetitionModel* model = nullptr;
    Hub* hub = nullptr;
    MainMenu* menu = nullptr;
    // Holds what the builder hands back, among it the home button and the function that makes the
    // bottom strip.
    RaceScreens race;
    MessagesManager* messages = nullptr;

private:
    std::shared_ptr<Data::PlayerData> m_player;
    std::shared_ptr<Data::CompetitionData> m_competition;
    std::shared_ptr<Data::RewardData> m_reward;
    std::shared_ptr<Zandu::Data::JObject::SessionData> m_session;
};

TEST_F(RaceScreensTest, JoiningStartsARoundWhoseLanesDriveToTheScores) {
    PanelRace* panel = OpenRace();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Top(), panel);
    ASSERT_EQ(Round().State(), RaceState::Racing) << "opening the screen with no round running starts one";
    EXPECT_EQ(Text(panel->m_txtMessage), "Beat 5 levels before others to win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!");
    // Some minutes later the opponents have moved, the player has won a stage.
    Round().avrTimePerLvl = 0;
    Round().randomSeed = 77; // opponents of fixed looks and paces
    // Two and a half minutes of driving time for the opponents, too little to end the round, as
    // the Racing check below confirms.
    Round().startAt -= 150;
    Round().score = 1;
    // The round was changed behind the panel's back, so it has to read the records again and send
    // the cars off.
    panel->Refresh();
    ASSERT_EQ(Round().State(), RaceState::Racing);
    // A whole track takes one second, so after 1.2 s every car stands at its score.
    Seconds(1.2f);
    const auto standings = model->GetRaceRecords();
    ASSERT_TRUE(standings);
    ASSERT_EQ(standings->list.size(), 5u);
    bool someoneAhead = false;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Data::LeaderboardRecordData& row = standings->list[i];
        const RaceLaneUI& lane = *panel->m_lanes[i];
        EXPECT_EQ(Text(lane.m_txtPlayerName), row.Name());
        EXPECT_EQ(Text(lane.m_txtScore), std::to_string(row.Score()));
        // Five levels make the full track, so a score of 2 puts the car at 0.4.
        EXPECT_NEAR(CarAt(lane), static_cast<float>(row.Score()) / 5.0f, 1e-3f);
        EXPECT_EQ(lane.m_imgCar->sprite(), row.IsMyRecord() ? lane.m_sptPlayerCar : lane.m_sptNpcCar);
        // A place shows only for a participant who has scored.
        EXPECT_EQ(Shown(lane.m_imgRank->gameObject()), row.Score() > 0 && row.Rank <= 3);
        EXPECT_FALSE(Shown(lane.m_reward.root.Get())) << "no rewards while racing";
        // The player has 1 point, so anything above it belongs to an opponent. Without such a row
        // the lane checks would pass with opponents that never moved.
        someoneAhead = someoneAhead || row.Score() > 1;
    }
    EXPECT_TRUE(someoneAhead) << "the fixture needs an opponent ahead";
    EXPECT_TRUE(Shown(panel->m_txtDuration->transform()->parent()->gameObject()));
}

TEST_F(RaceScreensTest, ACarJumpsForATinyStepAndDrivesOneSecondPerTrackOtherwise) {
    PanelRace* panel = OpenRace();
    ASSERT_NE(panel, nullptr);
    RaceLaneUI& lane = *panel->m_lanes[0];
    struct Case {
        int from, to, goal;
        float before; ///< seconds after which the car is still on its way (0: placed at once)
        float after;  ///< seconds after which it has arrived
    };
    // Steps of 1 in 100, and any step back, are placed at once. 3 of 5 is 0.6 of the track and
    // takes about 0.6 s. 1 of 20 is 0.05 of the track but is still under way after 0.07 s, so a
    // short drive lasts longer than its share of a second.
    for (const Case& c : {Case{0, 1, 100, 0.0f, 0.0f}, Case{3, 0, 5, 0.0f, 0.0f}, Case{0, 1, 20, 0.07f, 0.12f},
                          Case{0, 3, 5, 0.5f, 0.65f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " of " + std::to_string(c.goal));
        lane.SetScore(c.from, c.goal);
        // Lets the car come to rest at the starting score, so that the timing below covers the
        // second move alone.
        Seconds(1.0f);
        const float target = static_cast<float>(c.to) / static_cast<float>(c.goal);
        lane.SetScore(c.to, c.goal);
        if (c.before == 0.0f) {
            EXPECT_NEAR(CarAt(lane), target, 1e-4f) << "placed in the same frame";
            EXPECT_EQ(Text(lane.m_txtScore), std::to_string(c.to));
            continue;
        }
        Seconds(c.before);
        // The margin is ten times the tolerance used for arrival, so a car that counts as on its
        // way cannot also count as arrived.
        EXPECT_LT(CarAt(lane), target - 1e-3f);
        // Waits only for the rest, so that both times are measured from the same SetScore.
        Seconds(c.after - c.before);
        EXPECT_NEAR(CarAt(lane), target, 1e-4f);
        EXPECT_EQ(Text(lane.m_txtScore), std::to_string(c.to));
    }
}

TEST_F(RaceScreensTest, ALostRoundClosesWhenShownAndClosingOffersTheNextRound) {
    // The player has no points and the opponents have had more than a day, so the round is lost.
    FinishedRound(0, 100000);
    int changes = 0;
    // Subscribed after the round has finished, so only changes made by opening the screen are
    // counted. The named variable keeps the subscription for the rest of the test.
    const Zandu::EventSubscription counted =
        Zandu::EventDispatcher::Subscribe<Config::RaceRoundChangedEvent>([&](const Config::RaceRoundChangedEvent&) { ++changes; });
    PanelRace* panel = OpenRace();
    ASSERT_NE(panel, nullptr);
    // There is nothing to claim in a lost round, so showing it is enough to close it.
    EXPECT_EQ(Round().State(), RaceState::Rewarded);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Text(panel->m_txtMessage), "The race has finished! Take the lead and win next time!");
    panel->Refresh();
    EXPECT_EQ(changes, 1) << "a closed round is closed once";
    for (const Engine::Ref<RaceLaneUI>& lane : panel->m_lanes) EXPECT_FALSE(lane->m_reward.btnClaim->Enabled());

    panel->Back();
    Frames(40);
    auto* join = dynamic_cast<PopupRaceStart*>(Top());
    ASSERT_NE(join, nullptr) << "the join popup follows";
    EXPECT_EQ(Text(join->m_txtMessage), "Beat 5 levels before others to win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!");
    // Counted down once a second from the week's end on the local clock.
    EXPECT_NEAR(join->m_duration, model->data->race.endAt - Zandu::TimeHelper::GetNowTimestamp(false), 2);
}

TEST_F(RaceScreensTest, AWonRoundIsClaimedFromTheOwnLaneOnlyAndThenOffersTheNextRound) {
    // The score of 5 reaches the goal while the opponents have had no time to drive, so the player
    // is first.
    FinishedRound(5, 0);
    PanelRace* panel = OpenRace();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(Round().State(), RaceState::Finished);
    EXPECT_EQ(Text(panel->m_txtMessage), "Congratulations! You've claimed first place and won a reward!");
    RaceLaneUI* own = nullptr;
    int slots = 0;
    for (const Engine::Ref<RaceLaneUI>& lane : panel->m_lanes) {
        // The car's sprite tells the player's lane from the others, as the lanes follow the
        // standings and not a fixed order.
        const bool mine = lane->m_imgCar->sprite() == lane->m_sptPlayerCar;
        if (mine) own = lane.Get();
        if (Shown(lane->m_reward.root.Get())) ++slots;
        // Three lanes show a chest, but the claim button and its label belong to the player's lane
        // alone.
        EXPECT_EQ(lane->m_reward.btnClaim->Enabled(), mine);
        EXPECT_EQ(Shown(lane->m_reward.txtClaim.Get()), mine);
        if (Shown(lane->m_reward.root.Get())) {
            EXPECT_TRUE(Shown(lane->m_reward.imgChest->gameObject()));
        }
    }
    EXPECT_EQ(slots, 3) << "places 1 to 3 show their chests";
    ASSERT_NE(own, nullptr);
    const int coins = player->coin;
    own->m_reward.btnClaim->onClick.Invoke();
    Frames(40);
    EXPECT_EQ(Round().State(), RaceState::Rewarded);
    EXPECT_EQ(player->coin, coins + 150) << "round 1's first place pays 150 coins among its rewards";
    PanelController* chest = Top();
    ASSERT_NE(chest, nullptr);
    // First place leads to the top chest popup. The join popup comes only after that one is
    // hidden, this time with the winner's text.
    EXPECT_EQ(chest, hub->popupRewardTop.Get());
    chest->Hide();
    Frames(40);
    auto* join = dynamic_cast<PopupRaceStart*>(Top());
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(Text(join->m_txtMessage), "You've won the first place!\nYou can start a new Grand Prix!");
}

TEST_F(RaceScreensTest, TheButtonUnlocksAtLevel35AndOpensWhatTheRoundNeeds) {
    // Level 34, one below the unlock.
    player->stage = 33;
    RaceButton* button = race.button;
    ASSERT_NE(button, nullptr);
    // The level is read when the button is enabled (the home page shows it again).
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(button->look.toned);
    EXPECT_EQ(Text(button->look.status), "Unlock Lv 35");
    EXPECT_FALSE(Shown(button->look.badge.Get()));
    button->OnClick();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Unlock at level 35"}));
    // Winning stage 35 reaches level 35: the button redraws itself.
    player->CompleteStage(34, 3);
    EXPECT_FALSE(button->look.toned);
    EXPECT_TRUE(Shown(button->look.badge.Get()));
    EXPECT_FALSE(Shown(button->look.status->gameObject()));

    Zandu::WebRequestHelper::SetOnlineStatus(false);
    // Waits until the earlier toast is gone, because the next check compares the whole list of
    // active toasts.
    Seconds(3.0f);
    button->OnClick();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Require internet connection!"}));
    Zandu::WebRequestHelper::SetOnlineStatus(true);
    button->OnClick();
    Frames(40);
    EXPECT_NE(dynamic_cast<PopupRaceStart*>(Top()), nullptr) << "no round yet: the join popup";

    model->StartNewRound();
    // No refresh is called after starting the round, so the button has to notice the new round
    // itself.
    EXPECT_EQ(Text(button->look.status), Zandu::TimeHelper::FormatDHMs(Round().Duration, 2));
    button->OnClick();
    Frames(40);
    EXPECT_NE(dynamic_cast<PanelRace*>(Top()), nullptr) << "a running round: the race screen";
    // Five points reach the goal, and working out the records then finishes the round, which the
    // button's status must follow.
    Round().score = 5;
    model->GetRaceRecords();
    EXPECT_EQ(Text(button->look.status), "Finished");
}

TEST_F(RaceScreensTest, CountdownsRedrawEverySecondUnderAnHourAndEveryMinuteAbove) {
    struct Case {
        int start, later;
        float wait;
        bool redrawn;
    };
    // Above an hour the change from 7200 to 7100 stays unseen after 2 s and appears after 61 s. At
    // 100 s, which is under an hour, a change to 90 appears within 1.2 s.
    for (const Case& c : {Case{7200, 7100, 2.0f, false}, Case{7200, 7100, 61.0f, true}, Case{100, 90, 1.2f, true}}) {
        SCOPED_TRACE(std::to_string(c.start) + " then " + std::to_string(c.later) + " after " + std::to_string(c.wait));
        model->StartNewRound();
        Round().Duration = c.start;
        // Brings the button to the starting duration, so that it and the panel begin each case
        // with the same text.
        race.button->Refresh();
        PanelRace* panel = OpenRace();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(panel->m_txtDuration), Zandu::TimeHelper::FormatDHMs(c.start, 2));
        // Written without a refresh, so only the countdown's own tick can bring the new value to
        // the screen.
        Round().Duration = c.later;
        Seconds(c.wait);
        const std::string expected = Zandu::TimeHelper::FormatDHMs(c.redrawn ? c.later : c.start, 2);
        EXPECT_EQ(Text(panel->m_txtDuration), expected);
        EXPECT_EQ(Text(race.button->look.status), expected);
        panel->Back();
        Frames(40);
        // Closes whatever is still open after Back, so that the next case starts from an empty
        // hub.
        hub->PopAllPanels();
        Frames(40);
    }
}

TEST_F(RaceScreensTest, TheStripListsTheRoundOrOffersToJoin) {
    Engine::GameObject* made = race.makeBottomUI(canvasRect);
    ASSERT_NE(made, nullptr);
    auto* strip = made->GetComponent<RaceBottomUI>();
    Frames(2);
    EXPECT_TRUE(Shown(strip->m_joinContainer.Get())) << "no round yet";
    EXPECT_FALSE(Shown(strip->m_recordsContainer->gameObject()));
    // The join button is there even offline, so the connection is checked at the click and
    // answered with a toast.
    Zandu::WebRequestHelper::SetOnlineStatus(false);
    strip->m_btnJoin->onClick.Invoke();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Require internet connection!"}));

    model->StartNewRound();
    Round().score = 1;
    // The score was written directly, so the strip has to be told to read the round again.
    strip->Refresh();
    EXPECT_FALSE(Shown(strip->m_joinContainer.Get()));
    int rows = 0, mine = 0;
    for (const Engine::Ref<ParticipantRecordUI>& row : strip->m_records) {
        // The strip may keep more row objects than it shows, and hidden ones are neither counted
        // nor checked.
        if (!Shown(row->gameObject())) continue;
        ++rows;
        if (row->m_togMyRecord->IsOn()) {
            ++mine;
            EXPECT_EQ(Text(row->m_txtName), "Me");
            EXPECT_EQ(Text(row->m_txtScore), "1");
        }
    }
    // The player's own row is among the five, so four opponents are listed.
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(mine, 1);
}

} // namespace
} // namespace LiveOps::UI
