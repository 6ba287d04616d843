// The player's effects in the game's own scene: the words of the boosters over the hole, the skin it wears and the
// opening the ground shows under it.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/PlayerEffects.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/play/Block.h"
#include "game/play/Stage.h"
#include "game/play/VisualBehaviours.h"
#include "screens/hud/MissionIndicators.h"
#include "screens/boosters/BoosterBtn.h"
#include "screens/boosters/BoosterButtons.h"
#include "screens/hud/GameplayUI.h"
#include "tests/app/FlowFixture.h"

namespace Gulmora::App::Testing {
namespace {

using namespace Quenza::Gulmora;

using StageEffectsTest = FlowTest;

// Fires boosters, moves the hole and shifts markers in a running stage, then reads the words,
// materials and indicators that result. Each test enters play from home first, because the hole,
// its stage and the HUD are reached through the session and scene of that play. Boosters get a
// count of 1 before they are tapped, so that the tap fires them. After each change a short run
// gives the effects frames to follow before they are read. Here the first word hangs on anchor 0
// and the second on anchor 1, and the index reads 0 again when both are gone.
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
    // The label's first child carries a text of its own, which has to match the parent's or the
    // two would show different words.
    EXPECT_EQ(first->transform()->GetChild(0)->gameObject()->GetComponent<Engine::TextLabel>()->text(), "Magnet!");
    EXPECT_TRUE(first->activeInHierarchy());

    ASSERT_TRUE(TapWhenShown([size] { return size->btn.Get(); }, 3.0f));
    ASSERT_EQ(words->spawnedWords.size(), 2u);
    EXPECT_EQ(words->spawnedWords[1]->transform()->parent(), words->spawnPoses[1].Get()) << "the next anchor";
    EXPECT_EQ(words->spawnedWords[1]->GetComponent<Engine::TextLabel>()->text(), "Size Up!");
    // Longer than the life of a word, counted from after the second one appeared, so both must
    // have gone.
    RunUntil([] { return false; }, 2.5f);
    EXPECT_TRUE(words->spawnedWords.empty()) << "each word stays 2 s";
    EXPECT_EQ(words->currentSpawnIndex, 0);
}

TEST_F(StageEffectsTest, TheHoleWearsItsSlimeSkin) {
    Open(13, true, false);
    ASSERT_TRUE(PlayFromHome());
    const Player* hole = scene->session->manager->player.Get();
    ASSERT_NE(hole, nullptr);
    // A missing skin becomes a null slime, so the assertion below fails cleanly instead of the
    // test following a null pointer.
    const SlimeSkin* slime = hole->skin ? hole->skin->GetComponent<SlimeSkin>() : nullptr;
    ASSERT_NE(slime, nullptr);
    // Compares pointers: the skin has to drive the very renderer and level-up effect the player
    // holds, not lookalikes.
    EXPECT_EQ(slime->slimeRenderer.Get(), hole->m_sRendererSkin.Get());
    EXPECT_EQ(slime->lvUp.Get(), hole->levelUpVFX.Get());
}

TEST_F(StageEffectsTest, TheGroundOpensUnderTheHoleAsItMovesAndGrows) {
    Open(13, true, false);
    ASSERT_TRUE(PlayFromHome());
    Player* hole = scene->session->manager->player.Get();
    ASSERT_NE(hole, nullptr);
    Stage* stage = hole->GetLevel();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->groundMaterials.empty());
    ASSERT_FALSE(stage->blockMaterials.empty()) << "the block tiles show the opening too";
    // x and z differ in size and sign, so swapped or dropped axes can't pass as a match.
    hole->transform()->SetPosition(Engine::Vector3(2.5f, 0.0f, -3.0f));
    hole->transform()->SetLocalScale(Engine::Vector3(1.75f, 1.75f, 1.75f));
    RunUntil([] { return false; }, 1.0f / 30.0f);
    // Read back after the run rather than reusing the numbers set above, as the frames in between
    // may have moved the hole.
    const Engine::Vector3 at = hole->transform()->position();
    for (const auto& m : stage->groundMaterials) {
        EXPECT_EQ(m->GetVector("_Position"), Engine::Vector4(at.x, at.y, at.z, 0));
        // Uses the world scale, so scaling by the hole's parents counts as well as the 1.75 set on
        // it.
        EXPECT_FLOAT_EQ(m->GetVector("_Scale").x, hole->transform()->lossyScale().x) << "the opening is as wide as the hole";
    }
    // Exactly one, so a second component added to the same stage object would fail here.
    EXPECT_EQ(stage->gameObject()->GetComponents<ModuleManage>().size(), 1u);
}

TEST_F(StageEffectsTest, TheNavigationMarkersShowAsBoxesInViewAndArrowsAtTheEdgeUntilTheBoosterEnds) {
    Open(13, true, false);
    ASSERT_TRUE(PlayFromHome());
    MissionIndicators* overlay = scene->hud->missionIndicators.Get();
    ASSERT_NE(overlay, nullptr);
    BoosterBtn* navigation = scene->boosters->buttons[2].Get();
    navigation->Count()->SetValue(1);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(overlay->shown.empty());
    ASSERT_TRUE(TapWhenShown([navigation] { return navigation->btn.Get(); }, 3.0f));
    RunUntil([] { return false; }, 0.1f);
    Player* hole = scene->session->manager->player.Get();
    Stage* stage = hole->GetLevel();
    ASSERT_FALSE(stage->markedEdibles.empty());
    // One overlay entry for each marked edible, which is what lets entry 0 stand for a marker
    // below.
    ASSERT_EQ(overlay->shown.size(), stage->markedEdibles.size());

    // One marker far off the screen, the other where the camera looks.
    MissionMarker* far = overlay->shown[0].marker.Get();
    // Placed relative to the hole, so the 400 units along x are also about the distance the arrow
    // should print.
    far->transform()->SetPosition(hole->transform()->position() + Engine::Vector3(400.0f, 0.0f, 0.0f));
    RunUntil([] { return false; }, 1.0f / 30.0f);
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    for (const auto& s : overlay->shown) {
        ASSERT_TRUE(s.box && s.arrow);
        EXPECT_NE(s.box->Active(), s.arrow->Active()) << "a box or an arrow, never both";
        // Exactly one of the two is active, so if it isn't the box it is the arrow; position and
        // icon are checked on that one.
        const Indicator* shown = s.box->Active() ? s.box.Get() : s.arrow.Get();
        const Engine::Vector3 at = shown->transform()->position();
        EXPECT_TRUE(at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height) << "on the screen";
        EXPECT_NE(shown->iconImage->sprite(), nullptr) << "the mission's icon";
    }
    // A reference into the overlay's list, used again after the marker moves, so the entry has to
    // stay in place until the box is checked.
    const auto& first = overlay->shown[0];
    ASSERT_TRUE(first.arrow->Active());
    const Engine::Vector3 edge = first.arrow->transform()->position();
    EXPECT_GT(edge.x, width * 0.75f) << "the arrow stands at the side the marker lies toward";
    const std::string distance = first.arrow->distanceText->text();
    // stoi reads the leading digits and stops at the space, so "400 m" gives 400; the limit of 390
    // leaves room for rounding and small movements.
    EXPECT_GE(std::stoi(distance), 390);
    EXPECT_EQ(distance.substr(distance.size() - 2), " m");

    // A marker the camera sees gets its box over it.
    far->transform()->SetPosition(hole->transform()->position() + Engine::Vector3(1.5f, 0.0f, 2.0f));
    RunUntil([] { return false; }, 1.0f / 30.0f);
    ASSERT_TRUE(first.box->Active());
    // The camera's own projection gives the expected place in pixels, and the box may be up to 20
    // off on each axis.
    const Engine::Vector3 seen = Engine::Camera::main()->WorldToScreenPoint(far->transform()->position());
    EXPECT_NEAR(first.box->transform()->position().x, seen.x, 20.0f);
    EXPECT_NEAR(first.box->transform()->position().y, seen.y, 20.0f);

    EXPECT_TRUE(RunUntil([overlay] { return overlay->shown.empty(); }, 12.0f)) << "gone with the booster's markers";
}

} // namespace
} // namespace Gulmora::App::Testing
