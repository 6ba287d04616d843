/*
 * Checks which of the home play button's three looks is shown, what level number it carries, and
 * that pressing a look reaches the callback. Each button case fills a catalogue, sets the
 * zero-based stage and then builds the button, because Build hands over the catalogue and model as
 * they are at that moment. One more case checks the level arithmetic alone, with no button
 * involved.
 */
#include <memory>

#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/level/LevelDefinition.h"
#include "game/play/StageManager.h"
#include "screens/home/PlayButton.h"
#include "tests/screens/home/HomeFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Stages inside the catalogue map to themselves. Past its end they cycle through the levels from
// the start index on: with 100 levels from 20 the cycle is 80 long, so 179 gives 20 + 79 = 99 and
// 180 gives 20 again. A start of 5 still gives 20, a start with no level at or above it gives 0,
// and so does a negative stage.
TEST(CalculateLoopedLevelTest, PastTheEndTheCampaignRepeatsFromIndexTwenty) {
    struct Case {
        int stage, count, start, expected;
    };
    const Case cases[] = {
        {0, 100, 20, 0},    {99, 100, 20, 99},  {100, 100, 20, 20}, {179, 100, 20, 99}, {180, 100, 20, 20},
        {100, 100, 5, 20},  {100, 100, 30, 30}, {170, 100, 30, 30}, {5, 20, 20, 5},     {20, 20, 20, 0},
        {25, 10, 20, 0},    {-1, 100, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageManager::CalculateLoopedLevel(c.stage, c.count, c.start), c.expected)
            << "stage " << c.stage << " of " << c.count << " from " << c.start;
}

class PlayButtonTest : public HomeTest {
protected:
    /// A catalogue of 30 levels, all `Normal` but index `at`, which is `type`.
    void Levels(int at, LevelHardness type) {
        catalogue = std::make_shared<Database>();
        for (int i = 0; i < 30; ++i) {
            auto level = std::make_shared<LevelDefinition>();
            level->Type = i == at ? type : LevelHardness::Normal;
            catalogue->allLevels.push_back(level);
        }
    }
    Home::PlayButton* Build() {
        Home::PlayButton* b = Home::BuildPlayButton(canvas, [this] { ++presses; });
        b->database = catalogue;
        b->playerModel = model;
        // The cases read the look straight after Build, so this one frame, run once the catalogue
        // and model are set, must be enough to draw it.
        Run(1.0f / 60.0f);
        return b;
    }
    std::shared_ptr<Database> catalogue;
    int presses = 0;
};

TEST_F(PlayButtonTest, EachHardnessShowsItsOneLookWithTheNextLevelsNumber) {
    enum Look { Normal, Hard, SuperHard };
    struct Case {
        LevelHardness type;
        int stage;
        Look look;
    };
    const Case cases[] = {
        {LevelHardness::Normal, 4, Normal},    {LevelHardness::NormalPlus, 4, Normal}, {LevelHardness::Hard, 4, Hard},
        {LevelHardness::ExtraHard, 4, SuperHard}, {LevelHardness::BreakTime, 4, Normal},
        {LevelHardness::Hard, 35, Hard}, // looped: stage 35 of 30 levels plays index 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.stage);
        // Stage 35 is 5 past the end of 30 levels, and the cycle from 20 makes that 20 + 5 = 25,
        // so the special level has to sit there.
        Levels(c.stage < 30 ? c.stage : 25, c.type);
        model->data->stage = c.stage;
        Home::PlayButton* b = Build();
        EXPECT_EQ(b->m_playButton->activeSelf(), c.look == Normal);
        EXPECT_EQ(b->m_playButtonHard->activeSelf(), c.look == Hard);
        EXPECT_EQ(b->m_playButtonSuperHard->activeSelf(), c.look == SuperHard);
        const Engine::TextLabel* label = c.look == Normal ? b->m_txtLevelNormal.Get()
                                         : c.look == Hard ? b->m_txtLevelHard.Get()
                                                          : b->m_txtLevelSuperHard.Get();
        EXPECT_EQ(label->text(), "Level " + std::to_string(c.stage + 1));
        Engine::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(PlayButtonTest, AChangedLevelRedrawsTheButtonAndEveryLookPlays) {
    Levels(7, LevelHardness::ExtraHard);
    // Index 6 is Normal and index 7 is ExtraHard, so finishing this stage has to change the look
    // as well as the number.
    model->data->stage = 6;
    Home::PlayButton* b = Build();
    ASSERT_TRUE(b->m_playButton->activeSelf());
    model->data->CompleteStage(7, 3);
    ASSERT_TRUE(RunUntil([b] { return b->m_playButtonSuperHard->activeSelf(); }, 1.0f)) << "redrawn on LevelChangedEvent";
    EXPECT_FALSE(b->m_playButton->activeSelf());
    EXPECT_EQ(b->m_txtLevelSuperHard->text(), "Level 8");

    const auto press = [](Engine::GameObject* look) {
        // The true includes inactive objects; by now the normal look is hidden, and its button
        // would not be found without it.
        look->GetComponentInChildren<Zandu::UI::JustButton>(true)->onClick.Invoke();
    };
    press(b->m_playButtonSuperHard.Get());
    press(b->m_playButton.Get());
    EXPECT_EQ(presses, 2);

    Engine::Object::DestroyImmediate(b->gameObject());
    model->data->CompleteStage(8, 3);
    Run(0.5f); // no listener left on a destroyed button
}

TEST_F(PlayButtonTest, WithoutACatalogueTheNormalLookShows) {
    catalogue = std::make_shared<Database>();
    model->data->stage = 12;
    Home::PlayButton* b = Build();
    EXPECT_TRUE(b->m_playButton->activeSelf());
    EXPECT_EQ(b->m_txtLevelNormal->text(), "Level 13");
}

} // namespace
} // namespace Quenza::Gulmora::Testing
