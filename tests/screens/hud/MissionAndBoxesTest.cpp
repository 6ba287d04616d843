// The mission list, the counter boxes and the small in-stage widgets.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/effects/UIAppearFromSide.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "screens/art/UIKit.h"
#include "screens/hud/InStageBoxes.h"
#include "screens/hud/MissionList.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/screens/hud/HudFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

// Fixture for the mission list: it starts a stage and counts in wins how often the flow announces
// a finished mission set. The tests fill the list with Load, feed it with Swallow and move time
// with Run or Step, so each landing, sound and win comes at a moment the test controls.
class MissionListTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        StartStage(Request(0), 120);
        // The lambda writes to this fixture's wins, so the token is kept to take the listener off
        // again in TearDown.
        m_completeToken = flow->onMissionSetComplete->AddListener([this](const Sdk::Channels::NoParam&) { ++wins; });
    }
    void TearDown() override {
        // Unhooked before the base tear-down, while flow can still be reached and wins still
        // exists.
        flow->onMissionSetComplete->RemoveListener(m_completeToken);
        HudTest::TearDown();
    }
    MissionBox& List() { return *hud->missionList; }
    MissionUIElement& Element(std::size_t i) { return *List().spawnedMissionUIElements.at(i); }
    // The parameter hides the inherited member missions, hence this->missions. The closing Step
    // means one frame has already passed when Load returns, which tests that measure from the load
    // have to count in.
    void Load(std::vector<RecipeItem> missions) {
        missions_ = missions;
        this->missions->LoadMission(missions);
        Step();
    }
    /// Flying icons under element `i` now (its template lies there too).
    int Flying(std::size_t i) {
        int n = 0;
        // Images already marked for destruction are left out, because an icon that has landed can
        // stay in the hierarchy until the frame ends and would otherwise count as still flying.
        for (Engine::Image* image : Element(i).effectParent->GetComponentsInChildren<Engine::Image>(true))
            if (image != Element(i).edibleCollectedEffect.Get() && !image->IsDestroyPending()) ++n;
        return n;
    }
    /// A long collect clip of its own on both elements, so that every play overlaps the last and takes a pooled
    /// source of its own; answers the library.
    AudioLibrary& LongCollectSound() {
        // The clip holds 4 × 44100 samples at 44100 a second, so it lasts 4 s and sounds started
        // within that time can be counted together. The library is a copy of the shared one, so
        // changing its clip does not reach other tests. Callers must hand it to the elements after
        // Load, since Load replaces the elements.
        Engine::AudioSystem::SetDeviceEnabled(false);
        // CollectSounds dereferences the manager without a check, so one has to exist before any
        // sound is counted.
        if (!AudioManager::instance) Engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        m_library = std::make_unique<AudioLibrary>(AudioLibrary::Shared());
        m_library->missionCollectSound = Engine::AudioClip::Create("collect", 44100 * 4, 1, 44100);
        return *m_library;
    }
    /// Collect sounds playing now.
    int CollectSounds() const {
        // Needs LongCollectSound to have run first, since m_library is empty until then. Comparing
        // the clip keeps other pooled sounds out of the count.
        int n = 0;
        for (const auto& s : AudioManager::instance->audioSourcePool)
            if (s && s->clip() == m_library->missionCollectSound && s->isPlaying()) ++n;
        return n;
    }
    // Counts from SetUp on; loading another mission set does not put it back to zero.
    int wins = 0;
    std::vector<RecipeItem> missions_;

private:
    int m_completeToken = 0;
    // Elements are given this library's address, so the fixture owns it; it is freed only after
    // TearDown has run.
    std::unique_ptr<AudioLibrary> m_library;
};

TEST_F(MissionListTest, ACleanUpOrCoinLevelLeavesTheListEmpty) {
    Load({{"Cone", 2}, {"Can", 1}});
    ASSERT_EQ(List().spawnedMissionUIElements.size(), 2u);
    Engine::GameObject* old = Element(0).gameObject();
    // The Ref is taken before the second load, because afterwards Element(0) no longer exists to
    // ask. It turns false once the object is destroyed, which the raw pointer could not tell.
    const Engine::Ref<Engine::GameObject> gone(old);
    Load({});
    EXPECT_TRUE(List().spawnedMissionUIElements.empty());
    EXPECT_EQ(List().missionInProgress, 0);
    EXPECT_FALSE(gone) << "the previous stage's elements are destroyed";
    EXPECT_EQ(wins, 0) << "an empty set is not a win";
}

TEST_F(MissionListTest, ElementsAppearOneAfterAnotherFromTwoSeconds) {
    Load({{"Cone", 2}, {"Can", 1}, {"Bottle", 3}});
    ASSERT_EQ(List().spawnedMissionUIElements.size(), 3u);
    auto alpha = [&](std::size_t i) {
        return Element(i).GetComponentInChildren<Fendrel::Runtime::UI::UIAppearFromSide>()->GetComponent<Engine::CanvasGroup>()->alpha;
    };
    struct Case {
        float at;
        bool shown[3];
    };
    // Each appears over 0.45 s after its delay (2.0, 2.2, 2.4 s from the load).
    const Case cases[] = {{1.95f, {false, false, false}}, {2.1f, {true, false, false}},
                          {2.3f, {true, true, false}},   {2.5f, {true, true, true}}};
    // Load has already run one frame, so the clock starts at 1/60 s. Each Run then covers only the
    // gap to the next case, for example 2.1 - 1.95 = 0.15 s.
    float now = 1.0f / 60.0f;
    for (const Case& c : cases) {
        Run(c.at - now);
        now = c.at;
        // Any alpha above zero counts as shown: at 2.1 s the first element is just 0.1 s into its
        // 0.45 s appearance, while the second does not start before 2.2 s.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(alpha(i) > 0.0f, c.shown[i]) << "element " << i << " at " << c.at;
    }
    // The label gives what is still to collect, so before any landing it equals the full amount of
    // the mission.
    EXPECT_EQ(Element(0).missionDes->text(), "2");
    EXPECT_EQ(Element(2).missionDes->text(), "3");
    EXPECT_NE(Element(1).icon->sprite(), nullptr) << "the edible's icon";
}

// An icon flies for about 0.9 s. Swallowed at 0 s, the cone and the first can land at 0.9 s; the
// second can, swallowed at 0.5 s, lands at 1.4 s. Completion sequences of about 1.9 s follow,
// ending near 2.8 s and 3.3 s, and only the later end may raise the win.
TEST_F(MissionListTest, TheSetIsWonWhenTheLaterCompletionSequenceEnds) {
    Load({{"Cone", 1}, {"Can", 2}});
    Edible* cone = MakeEdible("Cone");
    Edible* can = MakeEdible("Can");
    Swallow(cone);
    Swallow(can);
    Run(0.5f);
    // The same object goes in again and counts again, which brings the second mission to its two
    // cans.
    Swallow(can);
    EXPECT_EQ(Element(0).missionDes->text(), "1") << "counted when the icon lands";
    Run(0.5f);
    EXPECT_EQ(Element(0).missionDes->text(), "0");
    EXPECT_TRUE(Element(0).missionCompleted);
    Run(0.5f);
    EXPECT_EQ(Element(1).missionDes->text(), "0");
    EXPECT_TRUE(Element(1).missionCompleted);
    EXPECT_EQ(wins, 0) << "both counts are done, the sequences are not";
    // The first sequence reports about 1.9 s after its landing (t 0.9), the second after its own (t 1.4).
    Run(1.4f);
    // The clock stands at 2.9 s: the first sequence ended at about 2.8 s, the second still has
    // some 0.4 s to go.
    EXPECT_EQ(List().missionInProgress, 1);
    EXPECT_EQ(wins, 0);
    Run(0.6f);
    // At 3.5 s both sequences have reported, so the counter reaches zero and the win is raised
    // exactly once.
    EXPECT_EQ(List().missionInProgress, 0);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Element(1).checkmark->activeSelf());
    EXPECT_FALSE(Element(1).missionDes->gameObject()->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(Element(1).gameObject()->activeSelf()) << "it leaves the row";
    EXPECT_EQ(wins, 1);
}

// Three cones go in for a mission that needs one. The amount counts all three, the label stops at
// zero, and only the completing landing is heard.
TEST_F(MissionListTest, SurplusInFlightKeepsZeroAndPlaysNoMoreCollectSounds) {
    AudioLibrary& library = LongCollectSound();
    Load({{"Cone", 1}, {"Can", 3}});
    Element(0).audioLibrary = &library;
    Element(1).audioLibrary = &library;
    auto plays = [this] { return CollectSounds(); };
    for (int i = 0; i < 3; ++i) {
        Swallow(MakeEdible("Cone"));
        Run(0.2f);
    }
    // The swallows came at 0, 0.2 and 0.4 s, and the clock is at 0.6 s. With a flight of about 0.9
    // s none has landed, so the mission is still open and each cone got its icon.
    EXPECT_EQ(Flying(0), 3) << "a complete count is only known when the icon lands";
    Run(1.0f);
    EXPECT_EQ(Element(0).currentAmount, 3);
    EXPECT_EQ(Element(0).missionDes->text(), "0");
    EXPECT_EQ(plays(), 1) << "the landing that completes plays; later ones do not";
    Swallow(MakeEdible("Cone"));
    EXPECT_EQ(Flying(0), 0) << "a completed mission starts no flight";

    // The other mission, still open, plays a sound for every landing 0.2 s apart.
    for (int i = 0; i < 3; ++i) {
        Swallow(MakeEdible("Can"));
        Run(0.2f);
    }
    Run(1.0f);
    // One cone sound plus three can sounds. The cone's began at about 0.9 s and the clock is now
    // at 3.2 s, so the 4 s clip is still playing and remains in the count.
    EXPECT_EQ(plays(), 4);
    // The instance is static and would outlast the test; emptied, it makes the next
    // LongCollectSound create a manager of its own.
    AudioManager::instance.Reset();
}

// At 60 frames a second, 0.08 s is 4.8 frames. The cases lie on both sides of it: 3 frames must
// merge into one sound, 6 must give two.
TEST_F(MissionListTest, CollectSoundsOfAMissionComeAtLeastEightHundredthsOfASecondApart) {
    AudioLibrary& library = LongCollectSound();
    struct Case {
        int framesApart, sounds;
    };
    // Landings in one frame or 3 frames (0.05 s) apart sound once; 6 frames (0.1 s) apart, twice.
    const Case cases[] = {{0, 1}, {3, 1}, {6, 2}};
    for (const Case& c : cases) {
        Run(4.5f); // the sounds of the case before have ended
        // Ten cans are asked for so that two landings leave the mission open; a completed one
        // would fall silent for another reason and blur the result.
        Load({{"Can", 10}});
        Element(0).audioLibrary = &library;
        Swallow(MakeEdible("Can"));
        for (int frame = 0; frame < c.framesApart; ++frame) Step();
        Swallow(MakeEdible("Can"));
        Run(1.5f);
        // Both landings must be counted even when one of them makes no sound: the spacing limits
        // the audio, not the progress.
        ASSERT_EQ(Element(0).currentAmount, 2) << c.framesApart;
        EXPECT_EQ(CollectSounds(), c.sounds) << c.framesApart << " frames apart";
    }
    AudioManager::instance.Reset();
}

TEST_F(MissionListTest, AnEdibleOfNoMissionStartsNoFlight) {
    Load({{"Cone", 2}});
    Swallow(MakeEdible("Hydrant"));
    Swallow(nullptr);
    EXPECT_EQ(Flying(0), 0);
    // Longer than the 0.9 s flight, so an icon started by mistake would have landed and changed
    // the amount by now.
    Run(1.0f);
    EXPECT_EQ(Element(0).currentAmount, 0);
    EXPECT_EQ(Element(0).missionDes->text(), "2");
}

// Two routes to the same win: with a mission list, the hole's report is held back until the list
// raises onMissionSetComplete; without one, the report itself completes the stage.
TEST_F(MissionListTest, TheFlowWaitsForTheListButWinsAtOnceWithoutOne) {
    std::vector<std::shared_ptr<CompleteStageParameter>> results;
    flow->completeStage->AddListener([&](const std::shared_ptr<CompleteStageParameter>& r) { results.push_back(r); });
    ASSERT_TRUE(missions->HasMissionList());
    flow->OnHoleMissionsDone();
    EXPECT_TRUE(results.empty()) << "the list declares the win";
    flow->onMissionSetComplete->Raise();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->isWin);

    // Without screens the hole's report is the win.
    Engine::Object::DestroyImmediate(hud->gameObject());
    EXPECT_FALSE(missions->HasMissionList());
    // Clears the first half's result, so the second report starts from a stage that has none.
    flow->completeStageParameter = nullptr;
    flow->OnHoleMissionsDone();
    EXPECT_EQ(results.size(), 2u);
}

// --- counter boxes --------------------------------------------------------------------------------------

TEST_F(HudTest, CounterBoxHidesAtZeroAndEachLandingSetsItsOwnCount) {
    StartStage(Request(0), 60);
    BoxCollectionGameplayUI& coins = *hud->coinCollectionGameplayUI;
    EXPECT_FALSE(coins.gameObject()->activeSelf());
    Engine::GameObject* mouth = Engine::GameObject::Create("Mouth");
    const auto icon = UIKit::CoinSprite();
    coins.UpdateCollectionProgress(icon, 1, mouth->transform());
    Run(0.2f);
    coins.UpdateCollectionProgress(icon, 2, mouth->transform());
    // The box shows itself as soon as a count above zero arrives, but its number stays at 0 until
    // an icon lands.
    EXPECT_TRUE(coins.gameObject()->activeSelf());
    EXPECT_EQ(coins.icon->sprite(), icon);
    EXPECT_EQ(coins.collectedText->text(), "0");
    Run(0.75f);
    EXPECT_EQ(coins.collectedText->text(), "1") << "the first icon landed";
    Run(0.2f);
    EXPECT_EQ(coins.collectedText->text(), "2");
    EXPECT_EQ(coins.effectParent->transform()->childCount(), 0) << "landed icons are gone";

    // A count of zero starts no flight: the box is hidden and its number reset in the same call.
    coins.UpdateCollectionProgress(icon, 0, mouth->transform());
    EXPECT_FALSE(coins.gameObject()->activeSelf());
    EXPECT_EQ(coins.collectedText->text(), "0");

    // The core's counters reach the boxes; without a mouth the count shows at once.
    flow->gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress("icon_Cone", 4);
    EXPECT_TRUE(hud->boxCollectionGameplayUI->gameObject()->activeSelf());
    EXPECT_EQ(hud->boxCollectionGameplayUI->collectedText->text(), "4");
    EXPECT_NE(hud->boxCollectionGameplayUI->icon->sprite(), nullptr);
    flow->gameplayUI.boxCollectionGameplayUI.UpdateCollectionProgress("icon_Cone", 0);
    EXPECT_FALSE(hud->boxCollectionGameplayUI->gameObject()->activeSelf());
}

// A tier outside 1 to 3 must leave the sprites of the last good tier in place. That is why tier 2
// is set first: its sprites have to survive 0, 4 and -1.
TEST_F(HudTest, BlindBoxTakesOnlyTiersOneToThreeAndOpensItsLidOnce) {
    StartStage(Request(0), 60);
    BlindBoxAnimation& box = *hud->winStreakBonusVisual;
    flow->gameplayUI.winStreakBonusChanged.Raise(2);
    ASSERT_TRUE(box.gameObject()->activeSelf());
    EXPECT_EQ(box.upper->sprite(), box.upperTier2);
    EXPECT_EQ(box.under->sprite(), box.underTier2);
    EXPECT_EQ(box.middle->sprite(), box.middleTier2);
    for (int tier : {0, 4, -1}) {
        box.Init(tier);
        EXPECT_EQ(box.upper->sprite(), box.upperTier2) << tier;
        EXPECT_EQ(box.under->sprite(), box.underTier2) << tier;
        EXPECT_EQ(box.middle->sprite(), box.middleTier2) << tier;
    }
    box.Init(3);
    EXPECT_EQ(box.middle->sprite(), box.middleTier3);
    auto lid = [&] { return box.upperPivot->localEulerAngles().z; };
    // Checkpoints after Init(3) are 0.45 s closed, 0.9 s open at 110 degrees, 1.25 s still open
    // and 1.7 s closed again.
    Run(0.45f);
    EXPECT_NEAR(lid(), 0.0f, 0.01f);
    Run(0.45f);
    EXPECT_NEAR(lid(), 110.0f, 0.5f);
    Run(0.35f);
    EXPECT_NEAR(lid(), 110.0f, 0.5f) << "open for 0.5 s";
    Run(0.45f);
    EXPECT_NEAR(std::fmod(lid() + 360.0f, 360.0f), 0.0f, 0.5f);
    // Raising zero through the flow closes the box, but only after its closing effect, so a second
    // is given before it must be inactive.
    flow->gameplayUI.winStreakBonusChanged.Raise(0);
    Run(1.0f);
    EXPECT_FALSE(box.gameObject()->activeSelf()) << "closed by its side effect";
}

TEST_F(HudTest, GroundCanvasLiesUnderItsTargetAndGoesWithIt) {
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    target->transform()->SetPosition({3, 2, -4});
    Engine::GameObject* go = Engine::GameObject::Create("Ground canvas");
    auto* follow = go->AddComponent<CanvasFollowObject>();
    follow->targetTransform = target->transform();
    Step();
    // Only x and z come from the target. Its height of 2 is ignored and the canvas stays at
    // 0.0001, a hair above the plane y = 0; the 90 degree turn about x lays it flat.
    EXPECT_EQ(go->transform()->position(), Engine::Vector3(3, 0.0001f, -4));
    EXPECT_NEAR(go->transform()->eulerAngles().x, 90.0f, 0.01f);
    const Engine::Ref<Engine::GameObject> ref(go);
    Engine::Object::Destroy(target);
    // Two frames are allowed, since the canvas can react only once its target is gone and its own
    // removal may need another.
    Step();
    Step();
    EXPECT_FALSE(ref);
}

// --- player-record widgets ------------------------------------------------------------------------------

class PlayerWidgetsTest : public HudTest {
protected:
    // The save collection is shared by the whole process, so the player's record is set aside and
    // a fresh one put in its place. Widgets hold the model, not the record, and therefore see the
    // replacement.
    void SetUp() override {
        HudTest::SetUp();
        model = &LiveOps::Data::SaveDataCollection::Instance()->player;
        m_saved = model->data;
        model->data = std::make_shared<LiveOps::Data::PlayerData>();
        Engine::Haptics::ResetRecord();
    }
    void TearDown() override {
        // The kept record goes back before the base tear-down, so nothing written by a test
        // reaches the next one.
        model->data = m_saved;
        HudTest::TearDown();
    }
    LiveOps::Data::PlayerModel* model = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(PlayerWidgetsTest, ButtonEffectBouncesAndBuzzesOnlyWithHapticsOn) {
    Engine::RectTransform* rt = Engine::CreateUIObject("Button", canvas);
    rt->gameObject()->AddComponent<Engine::Image>();
    auto* button = rt->gameObject()->AddComponent<Zandu::UI::JustButton>();
    // The button's own bounce is switched off, so any change of scale can come only from
    // UIButtonEffect.
    button->scaleBounceEffect = false;
    auto* effect = rt->gameObject()->AddComponent<UIButtonEffect>();
    effect->playerModel = model;
    Step();
    for (bool haptic : {true, false}) {
        model->data->hapticOn = haptic;
        Engine::Haptics::ResetRecord();
        button->onClick.Invoke();
        // One click is sampled twice: at 0.06 s the button is below 0.99 of its size, at 0.26 s it
        // is back at exactly 1. The bounce runs with either haptic setting; only the buzz depends
        // on it.
        Run(0.06f);
        EXPECT_LT(rt->localScale().x, 0.99f) << "pressed in";
        Run(0.2f);
        EXPECT_FLOAT_EQ(rt->localScale().x, 1.0f);
        EXPECT_EQ(Engine::Haptics::Count(Engine::HapticImpact::Light), haptic ? 1 : 0);
    }
    // With the generic effect off, even a player who has haptics on gets neither bounce nor buzz.
    effect->useGenericButtonEffect = false;
    model->data->hapticOn = true;
    Engine::Haptics::ResetRecord();
    button->onClick.Invoke();
    Run(0.06f);
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.0f);
    EXPECT_EQ(Engine::Haptics::Count(Engine::HapticImpact::Light), 0);
}

TEST_F(PlayerWidgetsTest, NoAdsAndOwnedSkinPacksHideTheirObjects) {
    Engine::GameObject* banner = Engine::GameObject::Create("NoAdsOffer");
    banner->AddComponent<NoAdsDisabler>()->playerModel = model;
    Step();
    EXPECT_TRUE(banner->activeSelf());
    model->data->noAds = true;
    // The disabler is not told of the change; it picks up the new flag within the next frame.
    Step();
    EXPECT_FALSE(banner->activeSelf());

    // The shipped "skin_pack" holds skin 10 with coins and a power-up.
    auto pack = [&](bool owned) {
        model->data->unlockedSkins = owned ? std::vector<int32_t>{0, 10} : std::vector<int32_t>{0};
        Engine::RectTransform* rt = Engine::CreateUIObject("Pack", canvas);
        auto* shop = rt->gameObject()->AddComponent<ShopItemAllSkins>();
        shop->m_packId = "skin_pack";
        shop->playerModel = model;
        shop->m_txtName = UIKit::MakeLabel("Name", rt, "", 20, {0.5f, 0.5f}, {0, 0}, {200, 40});
        Step();
        return shop;
    };
    ShopItemAllSkins* owned = pack(true);
    EXPECT_FALSE(owned->gameObject()->activeSelf());
    ShopItemAllSkins* open = pack(false);
    EXPECT_TRUE(open->gameObject()->activeSelf());
    EXPECT_EQ(open->m_txtName->text(), "Royal Skin Pack");
    // The purchase service has granted the pack by then: the item only shows what it held and hides.
    const int coins = model->data->coin;
    std::vector<LiveOps::Config::RewardConfig> shown;
    // Stands in for the reward popup and keeps the list it was given, so the test can see what
    // would be shown.
    open->showPopupReward = [&](const std::vector<LiveOps::Config::RewardConfig>& rewards) { shown = rewards; };
    open->OnPurchased();
    EXPECT_EQ(model->data->coin, coins) << "granted a second time";
    EXPECT_EQ(model->data->unlockedSkins, std::vector<int32_t>{0});
    EXPECT_FALSE(shown.empty()) << "the pack holds more than skins";
    EXPECT_FALSE(open->gameObject()->activeSelf());
    Engine::RectTransform* rt = Engine::CreateUIObject("Unknown", canvas);
    auto* unknown = rt->gameObject()->AddComponent<ShopItemAllSkins>();
    // Neither a model nor a name label is set: an unknown id hides the item and logs the id
    // without needing them.
    unknown->m_packId = "no_such_pack";
    Step();
    EXPECT_FALSE(unknown->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("no_such_pack"));
}

} // namespace
} // namespace Quenza::Gulmora::Testing
