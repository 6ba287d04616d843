// The hole's floating words, the ground materials' hole values, the swallow sounds, the menu pose and the
// design records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/text/TextLabel.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "game/play/PlayerConfigs.h"
#include "game/play/PlayerEffects.h"
#include "tests/support/LogCollector.h"

namespace Quenza::Gulmora {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// Tests the hole's side effects in bare scenes, without loading a stage. The base fixture resets
// the engine's loop, time scale and random seed, collects log messages and steps frames by hand.
// Derived fixtures add a word spawner with three anchors, or an audio manager whose playing
// sources can be counted. Tests change an object, run some frames and read the result, so what
// they see depends on how long they ran; the config records at the end need no engine loop.
class PlayerEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0f);
        // A fixed seed keeps random choices the same from run to run.
        Engine::Random::InitState(7);
        logs.Start(Engine::LogLevel::Info);
    }
    void TearDown() override {
        logs.Stop();
        Engine::PlayerLoop::Reset();
        Engine::AudioMixer::Shared().StopAll();
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.32 s is 19.2 frames and runs 19, and a
        // run of 1/60 s stays one frame even if the product falls just below 1.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    bool Logged(const std::string& text) const {
        for (const auto& m : messages)
            if (m == text) return true;
        return false;
    }
    // Has to stand before the collector, which is built on it: members are created in this order
    // and destroyed in reverse.
    std::vector<std::string> messages;
    ::Gulmora::Test::LogCollector logs{messages};
};

/// A word template: a label on its root and one inside.
GameObject* WordTemplate(const char* name) {
    GameObject* root = Engine::CreateUIObject(name)->gameObject();
    root->AddComponent<Engine::TextLabel>();
    Engine::CreateUIObject("Inner", root->transform())->gameObject()->AddComponent<Engine::TextLabel>();
    // The template itself stays switched off, so a word made from it has to be switched on to be
    // seen.
    root->SetActive(false);
    return root;
}

class WordSpawnerTest : public PlayerEffectsTest {
protected:
    void SetUp() override {
        PlayerEffectsTest::SetUp();
        spawner = GameObject::Create("Words")->AddComponent<PlayerWordEffectSpawner>();
        // The order matters: index 0 serves words without a blank and index 1 those with one.
        spawner->wordTemplates = {Engine::Ref<GameObject>(WordTemplate("Single")), Engine::Ref<GameObject>(WordTemplate("Spaced"))};
        for (int i = 0; i < 3; ++i)
            spawner->spawnPoses.emplace_back(GameObject::Create("Anchor" + std::to_string(i), spawner->transform())->transform());
    }
    /// The anchor index a word was shown under.
    int AnchorOf(const GameObject* word) const {
        for (std::size_t i = 0; i < spawner->spawnPoses.size(); ++i)
            if (word->transform()->parent() == spawner->spawnPoses[i].Get()) return static_cast<int>(i);
        // Not under any anchor.
        return -1;
    }
    PlayerWordEffectSpawner* spawner = nullptr;
};

TEST_F(WordSpawnerTest, WordsTakeTheAnchorsInTurnAndStartOverOnceAllHaveGone) {
    spawner->SpawnWord("Magnet");
    Run(0.5f);
    spawner->SpawnWord("Freeze");
    ASSERT_EQ(spawner->spawnedWords.size(), 2u);
    EXPECT_EQ(AnchorOf(spawner->spawnedWords[0].Get()), 0);
    EXPECT_EQ(AnchorOf(spawner->spawnedWords[1].Get()), 1);
    // Now at 2.1 s: the first word is 2.1 s old and the second 1.6 s.
    Run(1.6f); // the first has gone, the second not: the turn goes on
    EXPECT_EQ(spawner->spawnedWords.size(), 1u);
    // The next anchor stays 2 although anchor 0 is free again, because one word is still showing.
    EXPECT_EQ(spawner->currentSpawnIndex, 2);
    Run(0.6f);
    EXPECT_TRUE(spawner->spawnedWords.empty());
    // The turn goes back to the first anchor when the last word leaves, here at an age of at most
    // 2.2 s.
    EXPECT_EQ(spawner->currentSpawnIndex, 0);
    spawner->SpawnWord("Size");
    EXPECT_EQ(AnchorOf(spawner->spawnedWords[0].Get()), 0);
}

TEST_F(WordSpawnerTest, ABlankPicksTheSecondTemplateAndOnlyTheInnerTextKeepsTheFontTag) {
    const std::string tag = PlayerWordEffectSpawner::kEffectFontTag;
    // The blank after "Time" selects the second template. The tag must not be shown by the root
    // label, while the inner one needs it.
    spawner->SpawnWord("Time " + tag + "+10s");
    spawner->SpawnWord("Lightning");
    GameObject* spaced = spawner->spawnedWords[0].Get();
    GameObject* single = spawner->spawnedWords[1].Get();
    EXPECT_TRUE(spaced->activeSelf());
    // rfind with position 0 tests for a prefix, so anything added to the name of a copy does not
    // matter.
    EXPECT_EQ(spaced->name().rfind("Spaced", 0), 0u) << spaced->name();
    EXPECT_EQ(single->name().rfind("Single", 0), 0u) << single->name();
    EXPECT_EQ(spaced->GetComponent<Engine::TextLabel>()->text(), "Time +10s");
    EXPECT_EQ(spaced->transform()->GetChild(0)->gameObject()->GetComponent<Engine::TextLabel>()->text(), "Time " + tag + "+10s");
}

TEST_F(WordSpawnerTest, DisablingRemovesEveryWordAndMissingPartsAreLogged) {
    spawner->SpawnWord("Magnet");
    spawner->SpawnWord("Freeze");
    // Held as a Ref, since the word will be destroyed while the test still asks about it.
    Engine::Ref<GameObject> first = spawner->spawnedWords[0];
    spawner->SetEnabled(false);
    EXPECT_TRUE(Logged("OnDisable"));
    EXPECT_TRUE(spawner->spawnedWords.empty());
    EXPECT_EQ(spawner->currentSpawnIndex, 0);
    Run(2.5f); // their removal routines find nothing left to do
    EXPECT_FALSE(first);
    spawner->SetEnabled(true);
    // With one template left there is no second one for a text with a blank, so no word may be
    // added.
    spawner->wordTemplates.resize(1);
    spawner->SpawnWord("Two words");
    EXPECT_TRUE(spawner->spawnedWords.empty());
}

TEST_F(PlayerEffectsTest, GroundMaterialsFollowTheHoleAndKeepAZeroScaleOnceTheComponentIsGone) {
    GameObject* hole = GameObject::Create("Hole");
    hole->transform()->SetPosition(Vector3(3, 0, -2));
    hole->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto ground = std::make_shared<Engine::Material>();
    auto side = std::make_shared<Engine::Material>();
    GameObject* owner = GameObject::Create("Ground");
    // Inactive while the component is added, so that it does not wake before its hole and
    // materials are set. Switching the owner on then wakes it fully configured.
    owner->SetActive(false);
    auto* m = owner->AddComponent<ModuleManage>();
    m->Hole = hole;
    // The empty slot in the middle must be skipped without stopping the ones after it; that is why
    // the last material is checked too.
    m->moduleMaterials = {ground, nullptr, side};
    owner->SetActive(true);
    EXPECT_EQ(ground->GetVector("_Position"), Engine::Vector4(3, 0, -2, 0)) << "at creation";
    hole->transform()->SetPosition(Vector3(5, 1, 0));
    // One frame is enough to carry a new position over to the materials.
    Run(1.0f / 60.0f);
    EXPECT_EQ(side->GetVector("_Position"), Engine::Vector4(5, 1, 0, 0));
    EXPECT_EQ(side->GetVector("_Scale"), Engine::Vector4(2, 2, 2, 0));
    // Destruction takes effect with the frame that follows, so the zeros are read after one more
    // step. Materials outlive the component and would otherwise keep the last hole values.
    Engine::Object::Destroy(m);
    Run(1.0f / 60.0f);
    EXPECT_EQ(ground->GetVector("_Scale"), Engine::Vector4(0, 0, 0, 0));
    EXPECT_EQ(side->GetVector("_Scale"), Engine::Vector4(0, 0, 0, 0));
    EXPECT_TRUE(hole->activeSelf());
}

class SwallowSoundTest : public PlayerEffectsTest {
protected:
    void SetUp() override {
        PlayerEffectsTest::SetUp();
        // No sound device is needed: the test looks at the state of the sources.
        Engine::AudioSystem::SetDeviceEnabled(false);
        library = std::make_unique<AudioLibrary>();
        // 44100 * 5 samples at 44100 per second on one channel last 5 s. The test below runs for
        // less than 3 s, so no play ends before it is counted.
        library->slimeEat = Engine::AudioClip::Create("eat", 44100 * 5, 1, 44100);
        manager = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        manager->audioLibrary = library.get();
        Run(1.0f / 60.0f);
    }
    /// Plays of the swallow clip so far (each holds a source while its 5 s clip plays).
    int Plays() const {
        int n = 0;
        for (const auto& s : manager->audioSourcePool)
            if (s && s->clip() == library->slimeEat && s->isPlaying()) ++n;
        return n;
    }
    // The fixture owns the library, while the manager and the components under test are given its
    // address.
    std::unique_ptr<AudioLibrary> library;
    AudioManager* manager = nullptr;
};

TEST_F(SwallowSoundTest, AShrunkObjectPlaysOnceWithinTheWaitAndAgainAfterBeingSwitchedOff) {
    GameObject* edible = GameObject::Create("Edible");
    auto* sound = edible->AddComponent<PlayAudioWhenScaleIsZero>();
    sound->audioLibrary = library.get();
    Run(0.5f);
    EXPECT_EQ(Plays(), 0) << "full size";
    // Just under the threshold of 0.011, and on x alone: y and z stay at 1, so the x scale
    // decides.
    edible->transform()->SetLocalScale(Vector3(0.0105f, 1, 1));
    Run(0.32f);
    EXPECT_EQ(Plays(), 1) << "within 0.3 s";
    Run(1.0f);
    EXPECT_EQ(Plays(), 1) << "however long it stays small";
    edible->SetActive(false);
    // The scale is not touched in between. Switching off and on is enough to arm the sound again,
    // even without growing back first.
    edible->SetActive(true);
    Run(0.32f);
    EXPECT_EQ(Plays(), 2) << "switched off and on: the next shrink plays again";

    GameObject* small = GameObject::Create("AtThreshold");
    small->transform()->SetLocalScale(Vector3(PlayAudioWhenScaleIsZero::kThreshold, 1, 1));
    small->AddComponent<PlayAudioWhenScaleIsZero>()->audioLibrary = library.get();
    Run(0.5f);
    EXPECT_EQ(Plays(), 2) << "0.011 itself is not below the threshold";

    auto* receiver = GameObject::Create("Receiver")->AddComponent<PlayEatSoundReceiver>();
    receiver->audioLibrary = library.get();
    receiver->transform()->SetPosition(Vector3(1, 2, 3));
    // Plays at once, with no frame needed: the two earlier plays are still running and this makes
    // the third.
    receiver->PlayEatSound();
    EXPECT_EQ(Plays(), 3);
}

TEST_F(PlayerEffectsTest, MenuPoseTurnsTheModelAndClipsItsMaterial) {
    GameObject* model = GameObject::Create("Slime");
    auto* renderer = model->AddComponent<Engine::MeshRenderer>();
    auto shared = std::make_shared<Engine::Material>();
    // The shared material is kept at hand to show that the pose leaves it alone; other renderers
    // using it would be clipped as well.
    renderer->SetSharedMaterial(shared);
    auto* skin = model->AddComponent<SlimeSkin>();
    skin->slimeRenderer = renderer;
    skin->previewYRotation = 150;
    skin->SetMenuRenderMode();
    EXPECT_NEAR(model->transform()->localEulerAngles().y, 150.0f, 1e-3f);
    EXPECT_EQ(renderer->material()->GetInt("_ClipPos"), 1);
    EXPECT_EQ(shared->GetInt("_ClipPos"), 0) << "the model's own material, not the shared one";
}

TEST(PlayerConfigsTest, RecordsWriteTheirFieldsByNameAndReadThemBack) {
    PlayerConfig config;
    config.eatSFXDelay = 0.05f;
    config.eatComboTime = 1.5f;
    config.expToNextLevel = {10, 25, 60};
    // The exact text is compared, so field order counts, and 0.05f has to be written in its short
    // form without the extra digits of a float.
    EXPECT_EQ(config.Serialize(), R"({"eatSFXDelay":0.05,"eatComboTime":1.5,"expToNextLevel":[10,25,60]})");
    PlayerConfig copy;
    ASSERT_TRUE(copy.Deserialize(config.Serialize()));
    EXPECT_EQ(copy.expToNextLevel, config.expToNextLevel);
    EXPECT_FLOAT_EQ(copy.eatComboTime, 1.5f);

    PlayerLevelConfig level;
    // Set before reading, so that a reader which resets absent fields would be caught.
    level.maxSpeed = 7.0f;
    ASSERT_TRUE(level.Deserialize(R"({"expToNextLevel":40,"cameraDistance":12.5})"));
    EXPECT_EQ(level.expToNextLevel, 40);
    EXPECT_FLOAT_EQ(level.cameraDistance, 12.5f);
    EXPECT_FLOAT_EQ(level.maxSpeed, 7.0f) << "absent fields keep their value";
    std::vector<std::string> errors;
    ::Gulmora::Test::LogCollector logs(errors);
    logs.Start(Engine::LogLevel::Error);
    EXPECT_FALSE(level.Deserialize(R"({"expToNextLevel":"many"})"));
    // The first text is valid JSON with the wrong type, the second cannot be parsed. Both must
    // return false, and each accounts for one of the two errors logged.
    EXPECT_FALSE(level.Deserialize("not json"));
    logs.Stop();
    EXPECT_EQ(level.expToNextLevel, 40) << "bad data changes nothing";
    EXPECT_EQ(errors.size(), 2u);
    int told = 0;
    level.onConfigDataChange = [&] { ++told; };
    level.InvokeConfigChange();
    EXPECT_EQ(told, 1);
    PlayerLevelConfig silent;
    // No callback is set on this record, and the call has to come back without one.
    silent.InvokeConfigChange();
}

} // namespace
} // namespace Quenza::Gulmora
