// The player's effects in the game's own scene: the words of the boosters over the hole, and the skin it wears.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/PlayerEffects.h"
#include "screens/boosters/BoosterBtn.h"
#include "screens/boosters/BoosterButtons.h"
#include "screens/hud/GameplayUI.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

using namespace Quenza::Gulmora;

using StageEffectsTest = FlowTest;

TEST_F(StageEffectsTest, AFiredBoosterShowsItsWordOverTheHoleAtTheAnchorsInTurn) {
    Open(13, true, false);
    ASSERT_TRUE(PlayFromHome());
    PlayerWordEffectSpawner* words = scene->hud->playerWords.Get();
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->spawnPoses.size(), 2u);
    BoosterBtn* magnet = scene->boosters->buttons[1].Get();
    BoosterBtn* size = scene->boosters->buttons[0].Get();
    magnet->Count()->SetValue(1);
    size->Count()->SetValue(1);
    RunUntil([] { return false; }, 0.5f);

    ASSERT_TRUE(TapWhenShown([magnet] { return magnet->btn.Get(); }, 3.0f));
    ASSERT_EQ(words->spawnedWords.size(), 1u);
    Engine::GameObject* first = words->spawnedWords[0].Get();
    EXPECT_EQ(first->transform()->parent(), words->spawnPoses[0].Get());
    EXPECT_EQ(first->GetComponent<Engine::TextLabel>()->text(), "Magnet!");
    EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->GetComponent<Engine::TextLabel>()->text(), "Magnet!");
    EXPECT_TRUE(first->activeInHierarchy());

    ASSERT_TRUE(TapWhenShown([size] { return size->btn.Get(); }, 3.0f));
    ASSERT_EQ(words->spawnedWords.size(), 2u);
    EXPECT_EQ(words->spawnedWords[1]->transform()->parent(), words->spawnPoses[1].Get()) << "the next anchor";
    EXPECT_EQ(words->spawnedWords[1]->GetComponent<Engine::TextLabel>()->text(), "Size Up!");
    RunUntil([] { return false; }, 2.5f);
    EXPECT_TRUE(words->spawnedWords.empty()) << "each word stays 2 s";
    EXPECT_EQ(words->currentSpawnIndex, 0);
}

TEST_F(StageEffectsTest, TheHoleWearsItsSlimeSkin) {
    Open(13, true, false);
    ASSERT_TRUE(PlayFromHome());
    const Player* hole = scene->session->manager->player.Get();
    ASSERT_NE(hole, nullptr);
    const SlimeSkin* slime = hole->skin ? hole->skin->GetComponent<SlimeSkin>() : nullptr;
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->slimeRenderer.Get(), hole->m_sRendererSkin.Get());
    EXPECT_EQ(slime->lvUp.Get(), hole->levelUpVFX.Get());
}

} // namespace
} // namespace Gulmora::App::Testing
