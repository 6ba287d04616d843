/*
 * Checks the home slime projector, which draws the slime with its own camera into a texture, and
 * the raw image that shows that texture in the menu. The cases drive the projector through an
 * event channel: a null record means a stage begins, a filled one means the player is back from
 * it. The ids kept from the last record then feed the shower of eaten items. Frames are stepped by
 * hand, so waits are given in game seconds, and several checks depend on what has or has not run
 * between two of them.
 */
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/play/Edible.h"
#include "game/play/PlayerEffects.h"
#include "screens/home/PlayerProjector.h"
#include "screens/home/PlayerRenderer.h"
#include "liveops/assets/IconLibrary.h"
#include "tests/screens/home/HomeFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using Home::PlayerProjector;

class PlayerProjectorTest : public HomeTest {
protected:
    PlayerProjector* Build() {
        // A new channel replaces the old one on each call, so a projector built earlier in the
        // same case no longer hears what is raised through this member.
        channel = std::make_shared<ScriptableEventCompleteStageParameter>("enterGameplay");
        PlayerProjector* p = Home::BuildPlayerProjector(channel);
        p->database = database;
        p->playerModel = model;
        Run(1.0f / 60.0f);
        return p;
    }
    /// A won stage's record that ate `ids`.
    static std::shared_ptr<CompleteStageParameter> Record(std::optional<std::vector<std::string>> ids) {
        auto record = std::make_shared<CompleteStageParameter>();
        record->isWin = true;
        record->ediblesEatenThisStage = std::move(ids);
        return record;
    }
    /// Whether every object under `go` is on the slime's layer.
    static bool AllOnSlimeLayer(Engine::GameObject* go) {
        // Walks the tree depth first and stops at the first object on another layer. An object
        // without children passes on its own layer alone.
        if (go->layer() != PlayerProjector::kSlimeLayer) return false;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            if (!AllOnSlimeLayer(go->transform()->GetChild(i)->gameObject())) return false;
        return true;
    }
    std::shared_ptr<ScriptableEventCompleteStageParameter> channel;
};

TEST_F(PlayerProjectorTest, TheSlimeShowsFromLevelThreeHidesDuringAStageAndReturnsAfterIt) {
    model->data->stage = 1; // level 2
    PlayerProjector* low = Build();
    EXPECT_FALSE(low->m_container->activeSelf()) << "below level 3 the player goes straight into play";

    model->data->stage = 2; // level 3
    // The stage is read when a projector is built, so the changed value needs a second projector
    // rather than another frame for the first.
    PlayerProjector* p = Build();
    EXPECT_TRUE(p->m_container->activeSelf());
    channel->Raise(nullptr);
    EXPECT_FALSE(p->m_container->activeSelf());
    EXPECT_FALSE(p->m_lastEdibleItems);
    channel->Raise(Record(std::vector<std::string>{"Cone", "Hydrant"}));
    EXPECT_TRUE(p->m_container->activeSelf());
    ASSERT_TRUE(p->m_lastEdibleItems);
    EXPECT_EQ(*p->m_lastEdibleItems, (std::vector<std::string>{"Cone", "Hydrant"}));
    channel->Raise(nullptr);
    EXPECT_FALSE(p->m_lastEdibleItems) << "a new stage forgets the last one's edibles";

    Engine::Object::DestroyImmediate(p->gameObject());
    channel->Raise(Record(std::vector<std::string>{"Cone"})); // no listener left to reach a destroyed projector
}

TEST_F(PlayerProjectorTest, TheSlimeWearsTheEquippedSkinAndFollowsItsChanges) {
    model->data->selectedSkin = 2;
    PlayerProjector* p = Build();
    EXPECT_EQ(p->m_sRendererPlayer->sprite(), LiveOps::IconLibrary::Get("skin3d_2"));
    // No frame runs between the change and the check, so the new sprite must be in place by the
    // time this call returns.
    model->SetSkin(1);
    EXPECT_EQ(p->m_sRendererPlayer->sprite(), LiveOps::IconLibrary::Get("skin3d_1"));
    EXPECT_EQ(p->m_sRendererPlayer->gameObject()->layer(), PlayerProjector::kSlimeLayer);
    // A culling mask has one bit per layer, so shifting 1 by the layer number leaves the camera
    // seeing that layer and no other.
    EXPECT_EQ(p->m_camera->cullingMask, 1 << PlayerProjector::kSlimeLayer);
    // Its skin model stands in the menu pose, kept across the skin change.
    const SlimeSkin* slime = p->m_container->GetComponent<SlimeSkin>();
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->slimeRenderer.Get(), p->m_sRendererPlayer.Get());
    EXPECT_EQ(p->m_sRendererPlayer->sharedMaterial()->GetInt("_ClipPos"), 1);
}

TEST_F(PlayerProjectorTest, ANewTextureReplacesAndReleasesTheLastOne) {
    PlayerProjector* p = Build();
    EXPECT_FALSE(p->m_camera->enabled()) << "without a target the camera would draw over the screen";
    // The count is taken before the first texture exists, so one above it after two requests means
    // that the first texture has been given back.
    const int before = Engine::RenderTexture::createdCount();
    auto first = p->GetTexture();
    ASSERT_TRUE(first);
    EXPECT_TRUE(p->m_camera->enabled());
    EXPECT_EQ(first->width(), 540);
    EXPECT_EQ(first->height(), 960);
    EXPECT_EQ(first->depth(), 24);
    EXPECT_EQ(p->m_camera->targetTexture, first);
    auto second = p->GetTexture();
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->IsCreated());
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(p->m_camera->targetTexture, second);
    EXPECT_EQ(Engine::RenderTexture::createdCount(), before + 1);
    // The camera draws during these frames; the check after them would catch a draw that brought
    // the released texture back.
    Run(0.1f);
    EXPECT_FALSE(first->IsCreated()) << "the camera draws into its new texture only";
    Engine::Object::DestroyImmediate(p->gameObject());
    EXPECT_EQ(Engine::RenderTexture::createdCount(), before);
}

TEST_F(PlayerProjectorTest, AWonStageRainsTenCopiesOfItsEdibleThenClearsThemAway) {
    PlayerProjector* p = Build();
    channel->Raise(Record(std::vector<std::string>{"Cone"}));
    // The task is left to run by itself, and its progress is seen through the instance list while
    // frames are stepped.
    p->ShowStageCompleteAnimation().Forget();
    // Stops at the first copy so that its height can be noted early; by the tenth it must have
    // dropped by more than one unit.
    ASSERT_TRUE(RunUntil([p] { return p->m_edibleInstances.size() == 1; }, 1.0f));
    Engine::GameObject* falling = p->m_edibleInstances.front().Get();
    const float start = falling->transform()->position().y;
    ASSERT_TRUE(RunUntil([p] { return p->m_edibleInstances.size() == 10; }, 2.0f));
    EXPECT_LT(falling->transform()->position().y, start - 1.0f) << "the first copy has fallen under gravity";
    ASSERT_EQ(p->m_edibleHandles.size(), 1u) << "one template load per kind";
    const Engine::Vector3 spawn = p->m_itemSpawnPoint->position();
    for (const auto& copy : p->m_edibleInstances) {
        ASSERT_TRUE(copy);
        auto* edible = copy->GetComponent<Edible>();
        ASSERT_NE(edible, nullptr);
        EXPECT_EQ(edible->edibleDefinition->id, "Cone");
        EXPECT_FALSE(edible->enabled());
        EXPECT_FALSE(edible->Body()->isKinematic()) << "it falls";
        for (auto* collider : copy->GetComponentsInChildren<Engine::Collider>(true)) EXPECT_FALSE(collider->enabled());
        EXPECT_TRUE(AllOnSlimeLayer(copy.Get()));
        EXPECT_EQ(copy->transform()->parent(), p->m_itemSpawnPoint.Get());
        // This is an upper bound only. The copies appear at different times and have fallen by
        // different amounts, but none may be higher than 0.26 above the spawn point.
        EXPECT_LT(copy->transform()->position().y, spawn.y + 0.26f);
    }
    // The handle and one copy are kept here because both lists are emptied by the clean-up, which
    // would leave nothing to test afterwards.
    const auto handle = p->m_edibleHandles.front();
    const auto first = p->m_edibleInstances.front();
    EXPECT_TRUE(RunUntil([p] { return p->m_edibleInstances.empty(); }, 1.2f)) << "cleared a second after the last copy";
    // The list may be empty before the destroyed objects are really gone, so one more frame passes
    // before the copy is checked.
    Run(1.0f / 60.0f);
    EXPECT_FALSE(first) << "the copies are destroyed";
    EXPECT_TRUE(p->m_edibleHandles.empty());
    EXPECT_FALSE(handle.IsValid()) << "and the template load released";
}

TEST_F(PlayerProjectorTest, NoShowerWithoutEatenIdsOrTemplates) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> ids;
    };
    const Case cases[] = {{"no record of ids", std::nullopt},
                          {"an empty list", std::vector<std::string>{}},
                          {"only unknown ids", std::vector<std::string>{"NoSuchEdible"}}};
    PlayerProjector* p = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channel->Raise(Record(c.ids));
        p->ShowStageCompleteAnimation().Forget();
        // The shower case sees its first copy within a second, so the same time is given here
        // before the lists are checked for being empty.
        Run(1.0f);
        EXPECT_TRUE(p->m_edibleInstances.empty());
        EXPECT_TRUE(p->m_edibleHandles.empty());
    }
}

TEST_F(PlayerProjectorTest, TheRendererShowsTheCurrentProjectorsTextureAfterATenthOfASecond) {
    PlayerProjector* p = Build();
    PlayerProjector::SetCurrent(p);
    Home::PlayerRenderer* renderer = Home::BuildPlayerRenderer(canvas);
    Run(0.05f);
    EXPECT_FALSE(renderer->m_rawImage->texture);
    EXPECT_FALSE(renderer->m_rawImage->enabled()) << "a raw image without texture would show white";
    // This brings the total to 0.15 s, past the tenth of a second that the earlier check at 0.05 s
    // had not yet reached.
    Run(0.1f);
    ASSERT_TRUE(renderer->m_rawImage->texture);
    EXPECT_EQ(renderer->m_rawImage->texture, p->m_camera->targetTexture);
    EXPECT_TRUE(renderer->m_rawImage->enabled());
    // The current projector is shared state outside both objects. Clearing it gives the next
    // renderer nothing to find and leaves nothing behind for later cases.
    PlayerProjector::SetCurrent(nullptr);

    Home::PlayerRenderer* orphan = Home::BuildPlayerRenderer(canvas);
    Run(0.2f);
    EXPECT_FALSE(orphan->m_rawImage->texture);
    EXPECT_TRUE(Logged("no home slime projector"));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
