// The stand-in stage HUD: its texts and what it shows of a real stage session.

#include "game/ui/StageHud.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/StageLoader.h"
#include "game/ui/EdibleIcons.h"
#include "game/ui/StageScreens.h"
#include "liveops/assets/IconLibrary.h"
#include "liveops/localization/LocalizationCommon.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora {
namespace {

TEST(StageHudTextTest, TimeLeftReadsMinutesAndTwoDigitSeconds) {
    // Minutes are not padded but seconds are: 65 is 1 minute and 5 seconds, hence "1:05". Time
    // below zero reads as zero, so -4 gives "0:00".
    const std::pair<int, const char*> cases[] = {{65, "1:05"}, {9, "0:09"}, {0, "0:00"}, {-4, "0:00"},
                                                 {59, "0:59"}, {60, "1:00"}, {600, "10:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatTimeLeft(seconds), text) << seconds;
}

TEST(StageHudTextTest, LevelLabelCountsFromOneAndNamesCustomLoads) {
    struct Case {
        int stage;
        const char* custom;
        const char* label;
    };
    // A custom parameter wins over the index: index 4 with "7" reads neither "Level 5" nor "Level
    // 7". Without one the label is the index plus one, so 11 gives "Level 12".
    const Case cases[] = {{0, "", "Level 1"}, {11, "", "Level 12"}, {4, "7", "Custom Level"}, {0, "layout.json", "Custom Level"}};
    for (const Case& c : cases) {
        LoadStageParameter request;
        request.stageIndex = c.stage;
        request.customLoadParameter = c.custom;
        EXPECT_EQ(LevelLabel(request), c.label) << c.stage << " '" << c.custom << "'";
    }
}

CompleteStageParameter Record(bool win, LoseReason reason) {
    CompleteStageParameter record;
    record.isWin = win;
    record.loseReason = reason;
    return record;
}

TEST(StageHudTextTest, ResultTextNamesTheEndAndTheWinFollowsTheLanguage) {
    // The current language is static state, so the test sets it before relying on English texts
    // and puts English back at the end for the tests that follow.
    LiveOps::LocalizationCommon::SetCurrentLanguage("en");
    LiveOps::LocalizationCommon::Init();
    EXPECT_EQ(ResultText(Record(true, LoseReason::None)), "Congratulations!");
    EXPECT_EQ(ResultText(Record(false, LoseReason::TimeOut)), "Time's up!");
    EXPECT_EQ(ResultText(Record(false, LoseReason::Exploded)), "You die!");

    LiveOps::LocalizationCommon::SetCurrentLanguage("de");
    // The German text is looked up, not written out, so a reworded translation does not break the
    // test. The two checks below rule out a missing entry and a fall back to English, either of
    // which would make the comparison meaningless.
    const std::string german = LiveOps::LocalizationCommon::Get(LiveOps::LocalizationCommon::Congratulation);
    EXPECT_FALSE(german.empty());
    EXPECT_NE(german, "Congratulations!");
    EXPECT_EQ(ResultText(Record(true, LoseReason::None)), german);
    LiveOps::LocalizationCommon::SetCurrentLanguage("en");
}

/// Whether a UI part is drawn: its object is active in the hierarchy.
template <class T>
bool Shown(const Engine::Ref<T>& part) {
    // The branch is chosen at compile time because a GameObject is asked directly, while a
    // component has to go through its object. An empty reference counts as not shown, and so does
    // a part whose parent is switched off.
    if constexpr (std::is_same_v<T, Engine::GameObject>) return part && part->activeInHierarchy();
    else return part && part->gameObject()->activeInHierarchy();
}

class StageHudTest : public Testing::StageTest {
protected:
    void SetUp() override {
        Testing::StageTest::SetUp();
        // The layout tests compare against pixel values such as 960, so the screen size is fixed
        // here. The safe area is reset on both sides of a test because one test narrows it and the
        // setting is static.
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::ResetSafeArea();
    }
    void TearDown() override {
        Engine::Screen::ResetSafeArea();
        Testing::StageTest::TearDown();
    }
    StageHud& Install() {
        StageSession& s = NewSession(false);
        // The HUD shows the stand-in screens' count-in: they take the driver's place.
        Engine::Object::DestroyImmediate(screens.Get());
        standIn = InstallStageScreens(s);
        hud = InstallStageHud(&s);
        // An ASSERT cannot be used in a function that returns a value, so a missing HUD is only
        // recorded here before the pointer is dereferenced.
        EXPECT_NE(hud, nullptr);
        return *hud;
    }
    StageHud* hud = nullptr;
    StageScreens* standIn = nullptr;
};

TEST_F(StageHudTest, ShowsTheCountInAndTheCountdown) {
    StageHud& h = Install();
    EXPECT_FALSE(Shown(h.content)) << "no stage asked for yet";
    session->Load(session->MakeRequest(0));
    // The label is compared only once it is shown, so text already set on a hidden label does not
    // end the wait.
    ASSERT_TRUE(RunUntil([&] { return Shown(h.countInText) && h.countInText->text() == "Level 1"; }, 5.0f));
    EXPECT_TRUE(Shown(h.content));
    EXPECT_EQ(h.levelText->text(), "Level 1");
    ASSERT_TRUE(RunUntil([&] { return h.countInText->text() == "Start!"; }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return !Shown(h.countInText); }, 3.0f));
    EXPECT_TRUE(manager().levelPlaying);
    EXPECT_TRUE(standIn->countInText.empty());

    const int duration = manager().loadStageParameter->levelDefinition->GetDurationInSeconds(manager().IsIAA());
    // A duration above 20 keeps the first case, the full time, well clear of the last ten seconds,
    // where the text turns red.
    ASSERT_GT(duration, 20);
    struct Case {
        int seconds;
        std::string text;
        bool red;
    };
    // The colour changes between 11 and 10 seconds, so both sides of the limit are listed. The
    // fill is the share of time left: 1 at the full duration and 0 at the end.
    const Case cases[] = {{duration, FormatTimeLeft(duration), false}, {65, "1:05", false}, {11, "0:11", false},
                          {10, "0:10", true}, {0, "0:00", true}};
    for (const Case& c : cases) {
        // The timer is set by hand and the HUD refreshed directly, with no frame stepped in
        // between, so the countdown cannot move the value before it is read.
        manager().stageTimer->SetValue(c.seconds);
        h.Refresh();
        EXPECT_EQ(h.timeText->text(), c.text);
        EXPECT_EQ(h.timeText->color().g < 0.5f, c.red) << c.seconds;
        EXPECT_FLOAT_EQ(h.timeFill->anchorMax().x, static_cast<float>(c.seconds) / static_cast<float>(duration));
    }
}

TEST_F(StageHudTest, MissionEntriesFollowTheHolesCounts) {
    StageHud& h = Install();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(0)));
    // This is a reference to the hole's own list, so the counts written below are what the HUD
    // finds at its next refresh.
    std::vector<RecipeItem>& asked = hole().missions;
    // Entries 0 and 1 are changed below without a further check, so at least two missions are
    // needed; a third is optional and guarded.
    ASSERT_GE(asked.size(), 2u);
    ASSERT_EQ(h.missions.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const StageHud::MissionEntry& entry = h.missions[i];
        EXPECT_EQ(entry.id, asked[i].Id);
        EXPECT_EQ(entry.count->text(), std::to_string(asked[i].Count));
        EXPECT_FALSE(Shown(entry.tick));
        const auto definition = database->FindEdible(asked[i].Id);
        ASSERT_TRUE(definition);
        EXPECT_EQ(entry.icon->sprite(), FindIcon(definition->icon, database.get())) << asked[i].Id;
    }

    // Done at 0 and below (the hole's copy keeps counting down); the others keep their counts.
    asked[0].Count = 0;
    asked[1].Count = -2;
    if (asked.size() > 2) asked[2].Count = 1;
    h.Refresh();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Shown(h.missions[i].tick)) << i;
        EXPECT_FALSE(Shown(h.missions[i].count)) << i;
        EXPECT_LT(h.missions[i].icon->color().a, 1.0f);
    }
    if (asked.size() > 2) {
        EXPECT_EQ(h.missions[2].count->text(), "1");
        EXPECT_FALSE(Shown(h.missions[2].tick));
    }

    // The next stage's missions replace the entries.
    session->End();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(1)));
    // The missions are read through hole() again, since `asked` was bound while the first stage
    // was running. Comparing sizes first keeps the loop inside both lists.
    ASSERT_EQ(h.missions.size(), hole().missions.size());
    for (std::size_t i = 0; i < h.missions.size(); ++i) {
        EXPECT_EQ(h.missions[i].id, hole().missions[i].Id);
        EXPECT_EQ(h.missions[i].count->text(), std::to_string(hole().missions[i].Count));
        EXPECT_TRUE(Shown(h.missions[i].count));
    }
}

TEST_F(StageHudTest, TheBannerShowsOnlyAfterAResult) {
    StageHud& h = Install();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(0)));
    h.Refresh();
    EXPECT_FALSE(Shown(h.banner));

    // A real time-out.
    manager().stageTimer->SetValue(1);
    ASSERT_TRUE(RunUntil([&] { return session->result != nullptr; }, 20.0f));
    Run(0.1f);
    ASSERT_TRUE(Shown(h.banner));
    EXPECT_EQ(h.bannerText->text(), "Time's up!");
    // The loss colour is kept because the win is checked against it: only a greener background is
    // required, not an exact shade.
    const Engine::Color loss = h.bannerBack->color();

    // The finished session's result is replaced in place, which shows that the banner reads it at
    // every refresh and does not hold on to the first one.
    session->result = std::make_shared<CompleteStageParameter>(Record(true, LoseReason::None));
    h.Refresh();
    EXPECT_EQ(h.bannerText->text(), "Congratulations!");
    EXPECT_GT(h.bannerBack->color().g, loss.g);

    session->End();
    session->Play(0);
    // Refreshing straight after Play, with no frame stepped, checks that the old result is gone as
    // soon as the new stage is asked for.
    h.Refresh();
    EXPECT_FALSE(Shown(h.banner)) << "a new stage clears the result";
}

TEST_F(StageHudTest, CountersShowWhileTheStageShowsThem) {
    StageHud& h = Install();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(0)));
    h.Refresh();
    EXPECT_FALSE(Shown(h.coins.root));
    EXPECT_FALSE(Shown(h.specialItems.root));

    GameplayHudState& ui = manager().gameplayUI;
    ui.coinCollectionGameplayUI.UpdateCollectionProgress("icon_Coin", 3);
    // A name that no icon has must not hide the counter: the count still shows, a stock icon takes
    // its place and the name is logged.
    ui.boxCollectionGameplayUI.UpdateCollectionProgress("no such icon", 1);
    h.Refresh();
    ASSERT_TRUE(Shown(h.coins.root));
    EXPECT_EQ(h.coins.count->text(), "3");
    EXPECT_EQ(h.coins.icon->sprite(), FindIcon("icon_Coin", database.get()));
    ASSERT_TRUE(Shown(h.specialItems.root));
    EXPECT_EQ(h.specialItems.count->text(), "1");
    EXPECT_EQ(h.specialItems.icon->sprite(), LiveOps::IconLibrary::Get("task_collect_item")) << "an unknown icon falls back";
    EXPECT_TRUE(Logged("no such icon"));

    // An empty name with a count of 0 hides the coin counter. The other one stays, so each counter
    // follows its own state.
    ui.coinCollectionGameplayUI.UpdateCollectionProgress({}, 0);
    h.Refresh();
    EXPECT_FALSE(Shown(h.coins.root));
    EXPECT_TRUE(Shown(h.specialItems.root));
}

TEST_F(StageHudTest, StaysInsideTheSafeArea) {
    StageHud& h = Install();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(0)));
    // Corner 1 is an upper corner of the rectangle, so its y is the top edge; the next test reads
    // corner 0 for the lower edge.
    auto topOf = [](Engine::RectTransform* rt) { return rt->GetWorldCorners()[1].y; };
    Engine::RectTransform* bar = h.levelText->transform()->parent()->GetComponent<Engine::RectTransform>();
    ASSERT_NE(bar, nullptr);
    h.Refresh();
    // The layout is brought up to date before corners are measured, here and after the safe area
    // changes; otherwise the positions could be those from before the refresh.
    Engine::Canvas::ForceUpdateCanvases();
    const float full = topOf(bar);
    EXPECT_LE(full, 960.0f);

    // The rectangle starts at the bottom, so a height of 900 on a 960-pixel screen takes the 60
    // pixels off the top, and the bar has to move down by just that much.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 540, 900)); // a 60-pixel notch at the top
    h.Refresh();
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(topOf(bar), full - 60.0f, 0.01f);
}

TEST_F(StageHudTest, SizeFitsItsColumnAndTheBarsLeaveTheTopOfTheFieldInSight) {
    StageHud& h = Install();
    ASSERT_TRUE(LoadAndStart(session->MakeRequest(0)));
    // One-digit and two-digit sizes are both tried, as the longer text is the one that could
    // outgrow the column.
    for (int level : {1, 10, 25}) {
        hole().level = level;
        h.Refresh();
        ASSERT_EQ(h.sizeText->text(), "Size " + std::to_string(level));
        EXPECT_LE(h.sizeText->preferredWidth(), h.sizeText->rectTransform()->rect().width) << level;
        // A label that shrinks its font would pass the width check at any length, so the font must
        // also still be at its largest size.
        EXPECT_EQ(h.sizeText->fontSizeUsed(), h.sizeText->settings.fontSizeMax) << "shrunk at size " << level;
    }
    // What stands behind the bars shows through them, and they keep to the top fifth of the screen.
    Engine::RectTransform* bar = h.levelText->transform()->parent()->GetComponent<Engine::RectTransform>();
    ASSERT_FALSE(h.missions.empty());
    Engine::RectTransform* entry = h.missions.back().root->GetComponent<Engine::RectTransform>();
    for (Engine::RectTransform* panel : {bar, entry}) EXPECT_LT(panel->GetComponent<Engine::Image>()->color().a, 0.5f);
    Engine::Canvas::ForceUpdateCanvases();
    // The last mission entry's lower edge has to lie above 768, which is 80 percent of the
    // 960-pixel height.
    EXPECT_GT(entry->GetWorldCorners()[0].y, 960.0f * 0.8f);
}

TEST_F(StageHudTest, AWinKeepsItsNumberAndTheNextStageIsBuiltUnderTheCover) {
    StageHud& h = Install();
    const StageLoader& loader = *session->loader;
    // From the request to play, every frame drawn either shows a built stage or hides the empty scene.
    auto untilPlay = [&](int stage) {
        session->Play(stage);
        bool covered = false;
        // Frames are stepped one by one and each is checked, since a wait for the end state would
        // miss a single empty frame. The limit of 600 frames at 60 per second gives loading and
        // count-in ten seconds.
        for (int frame = 0; frame < 600 && !manager().levelPlaying; ++frame) {
            Engine::PlayerLoop::Step(1.0f / 60.0f);
            const bool built = loader.loaded && manager().currentLevel;
            EXPECT_TRUE(built || h.CoverOpaque()) << "an empty frame " << frame << " before stage " << stage + 1;
            covered = covered || h.CoverOpaque();
        }
        // The cover must have been opaque at least once; without this, a stage that counted as
        // built from the first frame would pass without the cover being used.
        EXPECT_TRUE(covered);
        return manager().levelPlaying;
    };
    ASSERT_TRUE(untilPlay(0));
    EXPECT_FALSE(Shown(h.loadingCover)) << "the cover is gone once the stage plays";

    manager().OnMissionSetComplete();
    ASSERT_TRUE(session->result && session->result->isWin);
    // The request already points at index 1 here, so a label worked out from it now would read
    // "Level 2". The checks below make sure that the HUD still shows the number of the stage just
    // won.
    ASSERT_EQ(manager().loadStageParameter->stageIndex, 1) << "the flow moves its request on to the next stage";
    Run(0.5f);
    ASSERT_TRUE(Shown(h.banner));
    EXPECT_EQ(h.levelText->text(), "Level 1");
    EXPECT_EQ(h.bannerText->text().find('2'), std::string::npos);

    session->End();
    // The second run starts from a stage that has been played and ended, so it also covers the
    // change from one stage to the next, not just the first load.
    ASSERT_TRUE(untilPlay(1));
    EXPECT_EQ(h.levelText->text(), "Level 2");
    EXPECT_EQ(h.coverText->text(), "Level 2");
}

TEST_F(StageHudTest, NoSessionBuildsNoHud) {
    // A null session is answered with a null HUD and a log entry, so callers have to check the
    // pointer before using it.
    EXPECT_EQ(InstallStageHud(nullptr), nullptr);
    EXPECT_TRUE(Logged("no stage session"));
}

} // namespace
} // namespace Quenza::Gulmora
