/*
 * Drives the start popup through its real panel root, buttons and frames, and watches what leaves
 * it: load requests, refill calls and the play count. Stage, streak and lives are set on the
 * player's data, the popup reads them when it opens or builds a request, and a raised request
 * arrives through the onLoadStage listener. Requests go out a frame after the start, so the tests
 * step frames before they look. The last tests cover the strips at the bottom, the streak bubble
 * and the hidden level input with its multi-tap button.
 */
#include <any>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/panels/PanelRoot.h"
#include "screens/start/PopupStartGame.h"
#include "liveops/models/CompetitionModel.h"
#include "tests/screens/boosters/ItemScreenFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The smallest root that can hold the popup. It answers no request for a panel by name; the tests
// push the popup themselves.
class Root : public Engine::Cloneable<Root, Zandu::UI::PanelRoot> {
protected:
    Zandu::UI::PanelController* OnReceivedPanelRequest(const std::string&, const std::any&) override { return nullptr; }
};

/// The built start popup on a panel root over a catalogue of 100 plain levels, with every raised request kept.
class PopupStartGameTest : public ItemScreenTest {
protected:
    void SetUp() override {
        ItemScreenTest::SetUp();
        // A fixed seed makes the random spawn counts the same on every run.
        Engine::Random::InitState(7);
        catalogue = std::make_shared<Database>();
        // Looping needs more than 20 levels. With 100, stages 0 to 99 map to themselves and stage
        // 100 loops to index 20.
        for (int i = 0; i < 100; ++i) {
            auto level = std::make_shared<LevelDefinition>();
            level->Name = "L" + std::to_string(i);
            catalogue->allLevels.push_back(level);
        }
        Engine::RectTransform* rootRect = Engine::CreateUIObject("Root", canvasRect, {0.5f, 0.5f}, {0, 0}, {540, 960});
        root = rootRect->gameObject()->AddComponent<Root>();
        StartPopupContext context;
        context.onLoadStage = onLoadStage;
        context.database = catalogue;
        context.playerModel = &model;
        context.showPopupRefillLive = [this] { ++refills; };
        popup = BuildPopupStartGame(rootRect, context);
        // Keeps the request objects themselves, so a test can inspect their fields after the popup
        // has closed.
        onLoadStage->AddListener([this](const std::shared_ptr<LoadStageParameter>& r) { requests.push_back(r); });
    }
    void Open() {
        root->PushPanel(popup, false);
        // Gives the push a few frames to finish before the test reads the popup or clicks in it.
        Frames(3);
    }
    /// The request built for `stage` with `streak`, on level `level` (default: plain).
    std::shared_ptr<LoadStageParameter> RequestFor(int stage, int streak = 0) {
        // Stage and streak go into the player's data because BuildRequest takes no arguments and
        // reads them from there. This skips StartGame and its one-frame wait.
        player().stage = stage;
        player().winStreak = streak;
        return popup->BuildRequest();
    }

    // The same object the popup works on, so changing or resizing allLevels in a test takes effect
    // at once.
    std::shared_ptr<Database> catalogue;
    Root* root = nullptr;
    PopupStartGame* popup = nullptr;
    std::shared_ptr<ScriptableEventLoadStageParameter> onLoadStage = std::make_shared<ScriptableEventLoadStageParameter>("load");
    std::vector<std::shared_ptr<LoadStageParameter>> requests;
    int refills = 0;
};

TEST_F(PopupStartGameTest, TheSpecialSpawnsFollowTheStage) {
    struct Case {
        int stage;
        std::vector<std::string> spawns; // "collection", or the edible id
    };
    // Each kind joins at its own stored stage and stays: collection items from 11, coins from 15,
    // bombs from 25. The rows sit on both sides of each step, and the order of the list is part of
    // the check.
    const Case cases[] = {
        {0, {}},
        {10, {}},
        {11, {"collection"}},
        {14, {"collection"}},
        {15, {"collection", "Coin"}},
        {24, {"collection", "Coin"}},
        {25, {"collection", "Coin", "Bomb"}},
    };
    for (const Case& c : cases) {
        const auto request = RequestFor(c.stage);
        ASSERT_TRUE(request);
        std::vector<std::string> kinds;
        // An index of 0 or more marks a collection item; the other spawns are told apart by their
        // edible id.
        for (const auto& s : request->specialSpawns) kinds.push_back(s.collectionDatabaseIndex >= 0 ? "collection" : s.edibleID);
        EXPECT_EQ(kinds, c.spawns) << c.stage;
        for (const auto& s : request->specialSpawns) {
            if (s.collectionDatabaseIndex >= 0) {
                EXPECT_TRUE(s.spawnCount >= 4 && s.spawnCount <= 6) << s.spawnCount;
                EXPECT_FLOAT_EQ(s.coverAreaPercent, 0.9f);
            } else if (s.edibleID == "Coin") {
                EXPECT_TRUE(s.spawnCount >= 5 && s.spawnCount <= 7) << s.spawnCount;
            } else {
                EXPECT_TRUE(s.spawnCount == 3 || s.spawnCount == 4) << s.spawnCount;
                EXPECT_FLOAT_EQ(s.coverAreaPercent, 1.0f);
                ASSERT_TRUE(s.bombTierConfigs);
                // Bombs come with a single tier entry, so the whole weight of 100 falls on tier 3.
                ASSERT_EQ(s.bombTierConfigs->size(), 1u);
                EXPECT_EQ((*s.bombTierConfigs)[0].tier, 3);
                EXPECT_FLOAT_EQ((*s.bombTierConfigs)[0].weight, 100.0f);
            }
            EXPECT_EQ(s.minLevel, -1);
            EXPECT_EQ(s.maxLevel, -1);
        }
    }
    // Every count of each closed range comes up.
    std::set<int> bombs, coins, items;
    // Stage 30 is past all three steps, so every request carries all three kinds. 200 rolls are
    // ample for ranges of two or three values, and the set comparison also catches a count outside
    // the range.
    for (int i = 0; i < 200; ++i) {
        const auto request = RequestFor(30);
        for (const auto& s : request->specialSpawns)
            (s.edibleID == "Bomb" ? bombs : s.edibleID == "Coin" ? coins : items).insert(s.spawnCount);
    }
    EXPECT_EQ(bombs, (std::set<int>{3, 4}));
    EXPECT_EQ(coins, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(items, (std::set<int>{4, 5, 6}));
}

TEST_F(PopupStartGameTest, TheBonusPickupsFollowTheStreakFromStageNineteen) {
    struct Case {
        int stage, streak, pickups;
    };
    // From stage 19 the pickups equal the streak, capped at 3: a streak of 5 gives 3 and a streak
    // of 2 gives 2. Stage 18 gives none whatever the streak.
    for (const Case c : {Case{19, 5, 3}, Case{19, 2, 2}, Case{18, 5, 0}, Case{40, 0, 0}, Case{40, 3, 3}})
        EXPECT_EQ(RequestFor(c.stage, c.streak)->powerSpawnUpCount, c.pickups) << c.stage << "/" << c.streak;
}

TEST_F(PopupStartGameTest, ACoinLevelOrACustomTextGetsNoSpawns) {
    // Stage 30 with a streak of 5 would otherwise get all three spawns and three pickups, so the
    // empty result comes from the coin level alone.
    catalogue->allLevels[30]->isCoinLevel = true;
    auto coin = RequestFor(30, 5);
    EXPECT_TRUE(coin->specialSpawns.empty());
    EXPECT_EQ(coin->powerSpawnUpCount, 0);
    // Back to a plain level, so that the custom text is the only reason left for having no spawns.
    catalogue->allLevels[30]->isCoinLevel = false;
    popup->m_inputCustomLevel->SetText("12");
    auto custom = RequestFor(30, 5);
    EXPECT_TRUE(custom->specialSpawns.empty());
    EXPECT_EQ(custom->powerSpawnUpCount, 0);
    EXPECT_EQ(custom->customLoadParameter, "12");
}

TEST_F(PopupStartGameTest, PlayRaisesTheLoopedRequestOneFrameLaterAndCountsThePlay) {
    // The first stage past the 100 levels: the request keeps 100 as its stage index but carries
    // the level at index 20.
    player().stage = 100;
    // A single life is enough to play, and it must still be there afterwards.
    player().live = 1;
    Open();
    Click(popup->m_btnPlay->transform());
    Frames(3);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->stageIndex, 100);
    EXPECT_EQ(requests[0]->levelDefinition, catalogue->allLevels[20]);
    EXPECT_EQ(requests[0]->powerUpBtnList.size(), 2u);
    EXPECT_EQ(player().countPlays, 1);
    EXPECT_EQ(player().live, 1) << "the popup spends no life";
    EXPECT_EQ(refills, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // StartGame waits one frame.
    popup->StartGame();
    EXPECT_EQ(requests.size(), 1u);
    Frames(1);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(PopupStartGameTest, PlayWithoutLivesAsksForTheRefillAndRaisesNothing) {
    struct Case {
        int live, infinite;
        bool plays;
    };
    // Infinite time stands in for lives: 0 lives with 600 left plays, while 0 and 0 asks for the
    // refill.
    for (const Case c : {Case{0, 0, false}, Case{0, 600, true}, Case{3, 0, true}}) {
        // The popup and its counters are shared by all rows, so requests, refills and plays start
        // from zero each time.
        requests.clear();
        refills = 0;
        player().countPlays = 0;
        player().live = c.live;
        player().liveInfDuration = c.infinite;
        Open();
        Click(popup->m_btnPlay->transform());
        Frames(5);
        EXPECT_EQ(requests.size(), c.plays ? 1u : 0u) << c.live << "/" << c.infinite;
        EXPECT_EQ(refills, c.plays ? 0 : 1);
        EXPECT_EQ(player().countPlays, c.plays ? 1 : 0);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed either way";
    }
}

// A stage that cannot be read goes to the flow without a definition (the flow fails it with the reader's
// reason) and counts no play.
TEST_F(PopupStartGameTest, ACatalogueThatCannotLoopRaisesTheStageWithoutADefinition) {
    // Exactly 20 levels cannot loop, and the whole catalogue is refused for it, even for stage 3,
    // which is in the list.
    catalogue->allLevels.resize(20);
    player().stage = 3;
    popup->StartGame();
    Frames(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.back()->stageIndex, 3);
    EXPECT_EQ(requests.back()->levelDefinition, nullptr);
    EXPECT_EQ(player().countPlays, 0);
    EXPECT_TRUE(Logged("stage catalogue is refused"));
    // An unreadable level goes the same way.
    catalogue->allLevels.resize(100);
    player().stage = 50;
    // Removes the first attempt's messages, so the check below concerns the second attempt only.
    errors.clear();
    popup->StartGame();
    Frames(2);
    // The list was not cleared, so the second request joins the first.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back()->stageIndex, 50);
    EXPECT_EQ(requests.back()->levelDefinition, nullptr);
    EXPECT_EQ(player().countPlays, 0);
    EXPECT_TRUE(Logged("cannot be read"));
}

TEST_F(PopupStartGameTest, TheRefreshShowsLevelHardnessAndWinStreak) {
    struct Case {
        int stage, streak;
        LevelHardness type;
        int tier; // -1: no tier
        const char* count;
    };
    // The tier picture starts at stage 10 and the count text at stage 19, so 10 and 18 show a tier
    // but still the unlock text. The streak is capped at 3: 7 reads 3/3 and uses tier 3.
    // NormalPlus looks like Normal.
    const Case cases[] = {
        {9, 2, LevelHardness::Normal, -1, "Unlock at level 20"},
        {10, 2, LevelHardness::NormalPlus, 2, "Unlock at level 20"},
        {18, 1, LevelHardness::Hard, 1, "Unlock at level 20"},
        {19, 2, LevelHardness::ExtraHard, 2, "2/3"},
        {25, 7, LevelHardness::Normal, 3, "3/3"},
        {25, 3, LevelHardness::Normal, 3, "3/3"},
        {30, 0, LevelHardness::Normal, 0, "0/3"},
    };
    BoxWinStreak& box = *popup->winStreakBox;
    // Indexed by tier, as is fills below: tier 2 means the third sprite and a fill of 0.68.
    const std::shared_ptr<Engine::Sprite>* tiers[] = {&box.winStreakTier0Sprite, &box.winStreakTier1Sprite,
                                                      &box.winStreakTier2Sprite, &box.winStreakTier3Sprite};
    const float fills[] = {0.0f, 0.32f, 0.68f, 1.0f};
    for (const Case& c : cases) {
        catalogue->allLevels[static_cast<std::size_t>(c.stage)]->Type = c.type;
        player().stage = c.stage;
        player().winStreak = c.streak;
        // Taken before opening, because without a tier the image has to keep whatever the previous
        // showing left.
        const auto before = box.winStreakImage->sprite();
        Open();
        EXPECT_EQ(popup->m_txtStage->text(), "Level " + std::to_string(c.stage + 1));
        const bool hard = c.type == LevelHardness::Hard, superHard = c.type == LevelHardness::ExtraHard;
        EXPECT_EQ(popup->m_imgPopup->sprite(), superHard ? popup->m_sptSuperHardMode
                                               : hard    ? popup->m_sptHardMode
                                                         : popup->m_sptNormalMode);
        EXPECT_EQ(popup->m_lblNormalMode->activeSelf(), !hard && !superHard);
        EXPECT_EQ(popup->m_lblHardMode->activeSelf(), hard);
        EXPECT_EQ(popup->m_bgPopupHard->activeSelf(), hard);
        EXPECT_EQ(popup->m_lblSuperHardMode->activeSelf(), superHard);
        EXPECT_EQ(popup->m_bgPopupSuperHard->activeSelf(), superHard);
        // The check marks follow the streak alone: at stage 9 with a streak of 2, two of them are
        // on although no tier is shown.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(popup->doneChecks[static_cast<std::size_t>(i)]->activeSelf(), i < c.streak) << i;
        EXPECT_EQ(popup->m_winStreakCount->text(), c.count) << c.stage;
        if (c.tier < 0) {
            EXPECT_EQ(box.winStreakImage->sprite(), before) << "unchanged without a tier";
        } else {
            EXPECT_EQ(box.winStreakImage->sprite(), *tiers[c.tier]) << c.stage;
        }
        EXPECT_FLOAT_EQ(box.progressFill->fillAmount(), c.tier < 0 ? 0.0f : fills[c.tier]);
        // The dashes turn green one after the other, the first at tier 2 and the second at tier 3.
        EXPECT_EQ(box.dash0->sprite(), c.tier >= 2 ? box.dashGreenSprite : box.dashBlackSprite);
        EXPECT_EQ(box.dash1->sprite(), c.tier >= 3 ? box.dashGreenSprite : box.dashBlackSprite);
        // The popup has to be off the root before the next row pushes it again.
        popup->Back();
        Frames(5);
    }
}

TEST_F(PopupStartGameTest, TheWeeklyStripIsMadeWhenFirstShownAndHiddenAfterwards) {
    LiveOps::Data::CompetitionModel competition; // no record: racing cannot be joined
    popup->competitionModel = &competition;
    int made = 0;
    bool running = false;
    // The factory counts its calls, which tells a strip made anew from one that is only switched
    // on again.
    popup->m_weeklyContestBottomUI = [&](Engine::Transform* parent) {
        ++made;
        return Engine::CreateUIObject("Weekly", parent)->gameObject();
    };
    // Reads running by reference, so flipping the flag is enough to change the answer at the next
    // opening.
    popup->weeklyContestShown = [&] { return running; };
    Open();
    EXPECT_EQ(made, 0) << "a strip that would be hidden is not made";
    popup->Back();
    Frames(5);
    running = true;
    Open();
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(popup->m_weeklyContestTemp->activeSelf());
    popup->Back();
    Frames(5);
    running = false;
    Open();
    // The strip made earlier is kept and only deactivated; it is not destroyed or built again.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(popup->m_weeklyContestTemp->activeSelf());
}

TEST_F(PopupStartGameTest, TheRaceStripComesBackWhenARoundCanBeJoinedAgainAndTakesTheWeeklyStripsPlace) {
    LiveOps::Data::CompetitionModel competition;
    competition.m_playerModel = &model;
    competition.data = std::make_shared<LiveOps::Data::CompetitionData>();
    player().stage = 39;
    competition.LoadRace(0);
    popup->competitionModel = &competition;
    int made = 0;
    popup->m_abRaceBottomUI = [&](Engine::Transform* parent) {
        ++made;
        return Engine::CreateUIObject("Race", parent)->gameObject();
    };
    // The weekly contest reports itself as shown throughout, so only the race strip can push it
    // aside.
    popup->m_weeklyContestBottomUI = [&](Engine::Transform* parent) { return Engine::CreateUIObject("Weekly", parent)->gameObject(); };
    popup->weeklyContestShown = [] { return true; };
    struct Case {
        bool joinable;
        bool race, weekly;
    };
    // The third row repeats the first after a spell without a race, so the strip made in the first
    // row has to be switched on again.
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.joinable);
        // A closed round late in the race week cannot be followed by another.
        auto& round = competition.data->race.round;
        round.SetState(c.joinable ? LiveOps::Data::RaceRoundData::State_::None : LiveOps::Data::RaceRoundData::State_::Rewarded);
        const int endAt = competition.data->race.endAt;
        // Moves the end of the race to one second ago, which together with the Rewarded round
        // leaves nothing to join.
        if (!c.joinable) competition.data->race.endAt = Zandu::TimeHelper::GetNowTimestamp(false) - 1;
        // Confirms the setup before opening, so a wrong race state is not mistaken for a popup
        // error.
        ASSERT_EQ(competition.CanJoinRacing(0), c.joinable);
        Open();
        // The real end is needed again by the next row; the popup has already made its choice
        // while opening.
        competition.data->race.endAt = endAt;
        EXPECT_EQ(popup->m_raceBottomUITemp && popup->m_raceBottomUITemp->activeSelf(), c.race);
        // The pointer is checked first because a strip that has not been shown yet has not been
        // made: in the first row there is no weekly strip.
        EXPECT_EQ(popup->m_weeklyContestTemp && popup->m_weeklyContestTemp->activeSelf(), c.weekly);
        popup->Back();
        Frames(5);
    }
    EXPECT_EQ(made, 1) << "one race strip for every showing";
}

TEST_F(PopupStartGameTest, ATapOutsideTheWinStreakInfoHidesIt) {
    Open();
    Click(popup->m_btnWinStreakInfo->transform());
    ASSERT_TRUE(popup->m_winStreakInfo->gameObject()->activeSelf());
    Click(popup->m_winStreakInfo.Get());
    EXPECT_TRUE(popup->m_winStreakInfo->gameObject()->activeSelf()) << "a tap on the bubble keeps it";
    // A raw screen point near the corner, away from the bubble. Click would aim at a transform,
    // and here the tap has to land outside the bubble.
    Engine::ScriptedInput::Click({20.0f, 20.0f});
    Frames(3);
    EXPECT_FALSE(popup->m_winStreakInfo->gameObject()->activeSelf());
}

TEST(MultiTapBtnTest, TenTapsEachWithinASecondOfTheLastFireOnce) {
    // Reset at both ends, because this test runs without the fixture and steps the shared loop
    // itself.
    Engine::PlayerLoop::Reset();
    auto* button = Engine::GameObject::Create("Tap")->AddComponent<MultiTapBtn>();
    int fired = 0;
    button->onMultiTap.Add([&] { ++fired; });
    // Each tap is followed by its own pause, counted in steps of 1/60 s: 0.5 s is 30 steps.
    auto tapEvery = [&](int taps, float seconds) {
        for (int i = 0; i < taps; ++i) {
            button->OnClick();
            for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) Engine::PlayerLoop::Step(1.0f / 60.0f);
        }
    };
    // The taps take about nine seconds together, so the limit applies to each gap and not to the
    // whole run.
    tapEvery(10, 0.9f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->currentTapCount, 0);
    // Nine taps, a pause of more than a second, one tap: the run starts again.
    tapEvery(9, 0.5f);
    // With the 30 steps after the ninth tap these 40 make 70, about 1.17 s, which is over the
    // limit.
    for (int f = 0; f < 40; ++f) Engine::PlayerLoop::Step(1.0f / 60.0f);
    tapEvery(1, 0.1f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->currentTapCount, 1);
    // The late tap already counts as the first of a new run, so nine more complete the ten.
    tapEvery(9, 0.2f);
    EXPECT_EQ(fired, 2);
    Engine::PlayerLoop::Reset();
}

TEST_F(PopupStartGameTest, TenQuickTapsOnTheHiddenButtonShowTheLevelInput) {
    Open();
    ASSERT_FALSE(popup->m_inputCustomLevel->gameObject()->activeSelf());
    // One short of the ten, so the input must still be hidden; the next click is the one that
    // shows it.
    for (int i = 0; i < 9; ++i) Click(popup->m_btnCustomLevel->transform());
    EXPECT_FALSE(popup->m_inputCustomLevel->gameObject()->activeSelf());
    Click(popup->m_btnCustomLevel->transform());
    EXPECT_TRUE(popup->m_inputCustomLevel->gameObject()->activeSelf());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
