// The loading screen's slots and timings, and the intro's steps.

#include "engine/ui/Canvas.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "game/play/StageLoader.h"
#include "screens/stage/ScreenLoading.h"
#include "screens/stage/StartStagePanel.h"
#include "tests/screens/stage/StageScreensFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Label texts in slot order, so that all slots can be compared in one check.
std::vector<std::string> SlotTexts(ScreenLoading& loading) {
    std::vector<std::string> texts;
    for (const auto& slot : loading.m_iwtTargets) texts.push_back(slot->label()->text());
    return texts;
}

TEST_F(StageScreensTest, LoadingSlotsRepeatTheMissionsAndACoinLevelShowsRandomEdiblesWithoutCounts) {
    ScreenLoading& loading = *screens.loading;
    ASSERT_EQ(loading.m_iwtTargets.size(), 5u);
    EXPECT_FALSE(loading.Activated());
    const std::string first = database->allEdibles.front()->id;
    // Three missions fill five slots by starting over: slots 3 and 4 repeat missions 0 and 1,
    // hence x1 and x2 at the end. The condition stays false, so the screen remains up during the
    // checks.
    loading.StartGameLoading({{first, 1}, {first, 2}, {first, 3}}, [] { return false; });
    Step();
    EXPECT_TRUE(loading.Activated());
    EXPECT_EQ(SlotTexts(loading), (std::vector<std::string>{"x1", "x2", "x3", "x1", "x2"}));
    for (const auto& slot : loading.m_iwtTargets) EXPECT_TRUE(slot->sprite()) << "a known edible shows its icon";

    // Icons from the first showing are removed, so any icon found below must have been set by the
    // second one.
    for (const auto& slot : loading.m_iwtTargets) slot->SetSprite(nullptr);
    loading.StartGameLoading({}, [] { return false; });
    Step();
    EXPECT_EQ(SlotTexts(loading), std::vector<std::string>(5, ""));
    for (const auto& slot : loading.m_iwtTargets) EXPECT_TRUE(slot->sprite()) << "a coin level shows edibles";
}

TEST_F(StageScreensTest, LoadingPlaysTheWholeStartAnimationBeforeTheEndOneEvenWhenTheLevelIsAlreadyLoaded) {
    // The figure's animations: start 0.8 s, idle 1.2 s, end 0.5 s.
    ScreenLoading& loading = *screens.loading;
    // Gives 0 for an animation that is missing, which the two ASSERT lines below then catch. They
    // also keep the lengths above the 0.1 and 0.2 second margins used for the timing.
    const auto length = [&](const char* name) {
        const Sdk::Skeletal::Animation* a = loading.m_animation->Data()->FindAnimation(name);
        return a ? a->duration : 0.0f;
    };
    const float start = length("start"), end = length("end");
    ASSERT_GT(start, 0.2f);
    ASSERT_GT(end, 0.2f);
    bool loaded = true;
    loading.StartGameLoading({}, [&] { return loaded; });
    // 0.7 s, just before the start animation ends. The next run reaches 1.2 s, still short of the
    // full 1.3 s, and the last one 1.4 s, when the screen must be gone.
    Run(start - 0.1f);
    EXPECT_TRUE(loading.Activated());
    EXPECT_FALSE(loading.Started());
    Run(end); // the end animation plays
    EXPECT_TRUE(loading.Activated()) << "hidden no earlier than start + end";
    Run(0.2f);
    EXPECT_FALSE(loading.Activated());

    // A slow load idles until it is done.
    loaded = false;
    loading.StartGameLoading({}, [&] { return loaded; });
    // Far longer than start and end together, so only the unfinished load keeps the screen up.
    Run(4.0f);
    EXPECT_TRUE(loading.Activated());
    loaded = true;
    // The end animation follows as soon as the load is done, without finishing the idle round: its
    // 0.5 s are still running after 0.4 s and over after 0.6 s.
    Run(0.4f);
    EXPECT_TRUE(loading.Activated());
    Run(0.2f);
    EXPECT_FALSE(loading.Activated());

    // A new showing during the end animation of the last one is not hidden by it.
    loading.StartGameLoading({}, [] { return true; });
    // 0.4 s into the end animation, which would hide the screen at 1.3 s. The new showing then
    // runs for 1.0 s, well past that moment, and must still be up.
    Run(1.2f);
    loaded = false;
    loading.StartGameLoading({}, [&] { return loaded; });
    Run(1.0f);
    EXPECT_TRUE(loading.Activated());
    loaded = true;
    Run(1.0f);
    EXPECT_FALSE(loading.Activated());

    // Without a condition: start, one idle round, end.
    loading.StartGameLoading({}, nullptr);
    // The total is 0.8 + 1.2 + 0.5 = 2.5 s, so the screen is still up at 2.4 s and gone at 2.6 s.
    Run(2.4f);
    EXPECT_TRUE(loading.Activated());
    Run(0.2f);
    EXPECT_FALSE(loading.Activated());
}

TEST_F(StageScreensTest, AFailedLoadLeavesTheLoadingScreenWithAnErrorAndReturnsHome) {
    // A loader without a stage template fails its build.
    flow->stageLoader = Engine::GameObject::Create("Loader")->AddComponent<StageLoader>();
    std::vector<std::shared_ptr<CompleteStageParameter>> entered;
    flow->enterGameplay->AddListener([&](const std::shared_ptr<CompleteStageParameter>& r) { entered.push_back(r); });
    auto request = std::make_shared<LoadStageParameter>();
    request->levelDefinition = database->allLevels[0];
    flow->LoadStage(request);
    Step();
    EXPECT_TRUE(screens.loading->Activated());
    // Longer than the 1.3 s of start and end, so the screen has had time to leave.
    Run(2.0f);
    EXPECT_FALSE(screens.loading->Activated());
    // The event is raised twice: with null on the way into the stage, and with a result when the
    // failed load leads back home.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0], nullptr) << "entering";
    EXPECT_NE(entered[1], nullptr) << "the home screen comes back";
    bool logged = false;
    for (const auto& e : errors) logged = logged || e.find("could not be loaded") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(screens.intro->gameObject()->activeSelf()) << "no intro for a failed load";
}

TEST(StartStagePanelTextTest, TheIntroNamesTheLevelOrACustomLoad) {
    // The level number shown is stageIndex plus one, so 3 reads as Level 4. A custom load is not
    // named by its text: 7 and x.json give the same title.
    const std::pair<const char*, const char*> cases[] = {{"", "Level 4"}, {"7", "Custom Level"}, {"x.json", "Custom Level"}};
    for (const auto& [custom, name] : cases) {
        LoadStageParameter request;
        request.stageIndex = 3;
        request.customLoadParameter = custom;
        EXPECT_EQ(IntroLevelName(request), name) << custom;
    }
}

TEST_F(StageScreensTest, TheIntroShowsTheNameThenStartAndStartsTheStageAfterTwoPointNineSeconds) {
    auto hud = Engine::GameObject::Create("Hud")->AddComponent<Engine::CanvasGroup>();
    screens.intro->hidablePanel = hud;
    int started = 0;
    screens.intro->startStage->AddListener([&](const Sdk::Channels::NoParam&) { ++started; });
    auto request = std::make_shared<LoadStageParameter>();
    request->stageIndex = 3;
    // Raising the event directly starts the intro without loading a stage or waiting for the
    // loading screen.
    flow->completeloadStage->Raise(request);
    Engine::TextLabel& name = *screens.intro->stageName;
    // Times add up from the raise. Each pair of checks lies 0.05 s either side of a change, so
    // 1.35 s and 1.45 s enclose the name appearing at 1.4 s.
    Run(1.35f);
    EXPECT_EQ(hud->alpha, 0.0f);
    EXPECT_FALSE(name.gameObject()->activeSelf());
    Run(0.1f); // 1.45 s
    EXPECT_TRUE(name.gameObject()->activeSelf());
    EXPECT_EQ(name.text(), "Level 4");
    EXPECT_EQ(name.settings.fontSize, 230.0f);
    Run(1.0f); // 2.45 s
    EXPECT_EQ(name.text(), "Start!");
    EXPECT_EQ(name.settings.fontSize, 150.0f);
    Run(0.4f); // 2.85 s
    EXPECT_EQ(started, 0);
    Run(0.1f); // 2.95 s
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(flow->levelPlaying) << "the flow's StartStage heard it";
    // The HUD is still hidden when the stage starts and is fully back by 3.45 s.
    EXPECT_EQ(hud->alpha, 0.0f);
    Run(0.5f); // 3.45 s
    EXPECT_EQ(hud->alpha, 1.0f);
    EXPECT_FALSE(screens.intro->gameObject()->activeSelf());
    // Checked again at the end, so that a second start raised while the intro closes would be
    // noticed.
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace Quenza::Gulmora::Testing
