// The small scene systems around the stage: the icon check, the reload control, the attribution group
// read from the player record, the field around the map, and a build stopped by quitting.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/play/InputManager.h"
#include "game/level/Missing.h"
#include "liveops/models/PlayerModel.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// The check is tested twice, first by direct call and then through the warnings the component logs
// by itself during a frame.
TEST_F(StageTest, MissingLogsEveryDefinitionWithoutAnIconInOrder) {
    auto catalogue = std::make_shared<Database>();
    auto make = [](std::string id, std::string icon) {
        auto d = std::make_shared<EdibleDefinition>();
        d->id = std::move(id);
        d->icon = std::move(icon);
        return d;
    };
    // The null entry lies between the two definitions that lack an icon: it must be skipped
    // without ending the walk, and the result keeps catalogue order.
    catalogue->allEdibles = {make("Tree", "tree"), make("Bench", ""), nullptr, make("Lamp", "")};
    Engine::GameObject* object = Engine::GameObject::Create("Missing");
    auto* check = object->AddComponent<Missing>();
    check->item = catalogue;
    EXPECT_EQ(check->DefinitionsWithoutIcon(), (std::vector<std::string>{"Bench", "Lamp"}));
    // Cleared so that the exact comparison below sees only what the next frame logs.
    warnings.clear();
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Edible definition without an icon: Bench",
                                                  "Edible definition without an icon: Lamp"}));

    check->item = nullptr; // no catalogue: nothing to list
    EXPECT_TRUE(check->DefinitionsWithoutIcon().empty());
}

TEST_F(StageTest, ShippedCatalogueHasAnIconForEveryEdible) {
    auto* check = Engine::GameObject::Create("Missing")->AddComponent<Missing>();
    check->item = database;
    EXPECT_TRUE(check->DefinitionsWithoutIcon().empty());
}

// The registered callback counts loads. It is read straight after Reload with no frame between, so
// the scene has to load within the call.
TEST_F(StageTest, ReloadLoadsTheFirstSceneUnlessInputIsDisabled) {
    int loads = 0;
    Engine::SceneManager::RegisterScene("Boot", [&](Engine::Scene) { ++loads; });
    Engine::GameObject* object = Engine::GameObject::Create("Input");
    auto* input = object->AddComponent<InputManager>();
    input->disableInput = true;
    input->Reload();
    EXPECT_EQ(loads, 0);
    input->disableInput = false;
    input->Reload();
    EXPECT_EQ(loads, 1);
}

// The longer duration needs both a player model and group 1. Group 0, group 2 and a missing model
// all fall back to 50 seconds.
TEST_F(StageTest, StageTimeFollowsTheAttributionGroupOfThePlayerRecord) {
    LiveOps::Data::PlayerModel model;
    model.data = std::make_shared<LiveOps::Data::PlayerData>();
    struct Case {
        bool withModel;
        int group;
        int seconds;
    };
    const Case cases[] = {{true, 1, 70}, {true, 0, 50}, {true, 2, 50}, {false, 1, 50}};
    for (const Case& c : cases) {
        StageSession& s = NewSession(false);
        model.data->curUserAttributionGroupIdx = c.group;
        // The manager gets a plain pointer, so the model is declared outside the loop and outlives
        // the sessions that use it. It must be set before the load, which picks the duration.
        s.manager->playerModel = c.withModel ? &model : nullptr;
        auto request = s.MakeRequest(0);
        // A copy, because the two durations written next would otherwise change the shared level.
        request->levelDefinition = std::make_shared<LevelDefinition>(*database->allLevels.at(0));
        request->levelDefinition->_durationInSecondsIAA = 70;
        request->levelDefinition->_durationInSecondsIAP = 50;
        ASSERT_TRUE(LoadAndStart(request));
        EXPECT_EQ(manager().IsIAA(), c.withModel && c.group == 1);
        EXPECT_LE(manager().stageTimer->Value(), c.seconds) << c.group;
        // The timer may already have run for up to 5 seconds. The accepted ranges, 65 to 70 and 45
        // to 50, do not overlap, so a wrong choice of duration still shows.
        EXPECT_GE(manager().stageTimer->Value(), c.seconds - 5) << c.group;
        Engine::PlayerLoop::Reset();
        session.reset();
    }
}

TEST_F(StageTest, FieldReachesPastTheFarClipPlaneFromAnywhereTheHoleCanGo) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    ASSERT_TRUE(stage().surround);
    const HoleConfig& config = *hole().holeConfig;
    // Grows by 10 for each level: a MaxLevel() of 10 would give 40 + 10 * 15 = 190.
    const float farthestClip = 40.0f + 10.0f * static_cast<float>(config.MaxLevel() + 5);
    // Every corner the hole is kept to, seen from the field's centre.
    const Engine::Vector3 corner = stage().ClampToGround({1e6f, 0, 1e6f}) - stage().surround->position();
    const float fieldHalf = stage().surround->localScale().x * 10.0f * 0.5f; // the plane is 10 units across
    // The larger of the two offsets decides, since the nearest edge of a square lies along that
    // axis. What is left beyond it must exceed the clip distance.
    EXPECT_GT(fieldHalf - std::max(std::fabs(corner.x), std::fabs(corner.z)), farthestClip);
    EXPECT_LT(stage().surround->position().y, 0.0f) << "the map and its tiles draw over the field";
}

TEST_F(StageTest, BuildStoppedByQuittingIsNoFailure) {
    StageSession& s = NewSession(false);
    // Load, unlike LoadAndStart, returns control before the stage is up, which lets the test quit
    // in the middle of the build.
    s.Load(s.MakeRequest(0));
    Engine::PlayerLoop::Step(1.0f / 60.0f); // the build waits now
    Engine::PlayerLoop::Quit();
    Engine::PlayerLoop::Reset();
    EXPECT_FALSE(s.failed);
    // The message guards against an empty log, because front() on an empty vector is undefined.
    EXPECT_FALSE(Logged("Stage build failed")) << (errors.empty() ? "" : errors.front());
}

} // namespace
} // namespace Quenza::Gulmora::Testing
