// The framework audio layer on the silent device: sources step with the frame loop, the mixer is not played.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/BaseAudioManager.h"
#include "framework/ui/audio/SfxSource.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Audio {
namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

Clip MakeClip(const std::string& name, float seconds) {
    auto clip = Engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f), 0);
    return clip;
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::AudioSystem::SetDeviceEnabled(false);
        Engine::Random::InitState(7);
        collection.sfxClips = {MakeClip("Click", 0.5f), nullptr, MakeClip("coin", 1.0f), MakeClip("long", 3.0f)};
        collection.musicClips = {MakeClip("m0", 1.0f), MakeClip("m1", 1.0f), MakeClip("m2", 1.0f)};
        m_log = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& message) {
            if (level == Engine::LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::PlayerLoop::Reset();
        Engine::AudioMixer::Shared().StopAll();
        Engine::Log::RemoveListener(m_log);
        Zandu::Debug::SetEnabled(false);
    }
    template <class T = StandaloneAudioManager>
    T* Manager() {
        auto* m = Engine::GameObject::Create("Audio")->AddComponent<T>();
        m->audioCollection = &collection;
        Frames(1); // its start-up step
        return m;
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(dt);
    }
    static std::vector<std::string> PoolNames(const BaseAudioManager& m) {
        std::vector<std::string> names;
        for (const auto& s : m.m_sfxSources) names.push_back(s ? s->gameObject()->name() : "(gone)");
        return names;
    }

    AudioCollection collection;
    std::vector<std::string> errors;

private:
    int m_log = 0;
};

TEST_F(AudioManagerTest, EffectsFindTheirSourceByLimitAndLoop) {
    BaseAudioManager* m = Manager();
    const Clip a = collection.sfxClips[0], b = collection.sfxClips[2];

    // No limit, no loop: the one unlimited source, whatever plays there; the pool does not grow.
    EXPECT_EQ(m->PlaySFX(a), m->m_sfxSourceUnlimited.Get());
    EXPECT_EQ(m->PlaySFX(b), m->m_sfxSourceUnlimited.Get());
    EXPECT_TRUE(m->m_sfxSources.empty());
    // A looped effect never grows the pool, whatever its limit: with no pooled source nothing plays.
    EXPECT_EQ(m->PlaySFX(a, 0, true), nullptr);
    EXPECT_EQ(m->PlaySFX(a, 3, true), nullptr);
    EXPECT_TRUE(m->m_sfxSources.empty());

    // The first limited play makes three sources and plays on the first; the next takes the last free one.
    Engine::AudioSource* first = m->PlaySFX(a, 1);
    EXPECT_EQ(PoolNames(*m), (std::vector<std::string>{"Sfx_0", "Sfx_1", "Sfx_2"}));
    EXPECT_EQ(first, m->m_sfxSources[0].Get());
    EXPECT_EQ(first->gameObject()->transform()->parent(), m->transform());
    EXPECT_EQ(m->PlaySFX(b, 1), m->m_sfxSources[2].Get());
    // Limit reached for `a`; the third free source takes `b` again, then the pool grows one at a time.
    EXPECT_EQ(m->PlaySFX(a, 1), nullptr);
    EXPECT_EQ(m->PlaySFX(b, 2), m->m_sfxSources[1].Get());
    EXPECT_NE(m->PlaySFX(b, 3), nullptr);
    EXPECT_EQ(PoolNames(*m), (std::vector<std::string>{"Sfx_0", "Sfx_1", "Sfx_2", "Sfx_3"}));
    // A looped effect takes a source already holding its clip, scanning from the last.
    EXPECT_EQ(m->PlaySFX(b, 0, true), m->m_sfxSources[3].Get());
    EXPECT_TRUE(m->m_sfxSources[3]->loop());
}

TEST_F(AudioManagerTest, LimitedClipIsRefusedUntilOneOfItsCopiesHasEnded) {
    BaseAudioManager* m = Manager();
    const Clip a = collection.sfxClips[0];    // 0.5 s
    const Clip lng = collection.sfxClips[3];  // 3 s
    ASSERT_NE(m->PlaySFX(a, 2), nullptr);
    Frames(3);
    ASSERT_NE(m->PlaySFX(a, 2), nullptr);
    ASSERT_NE(m->PlaySFX(lng, 1), nullptr);
    EXPECT_EQ(m->PlaySFX(a, 2), nullptr) << "two copies play";
    Frames(3); // the first copy has ended
    Engine::AudioSource* again = m->PlaySFX(a, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->clip(), a);
    // The idle source was cleared and reused; the one still playing the long clip was left alone.
    EXPECT_EQ(m->m_sfxSources.size(), 3u);
    int holdingLong = 0;
    for (const auto& s : m->m_sfxSources) holdingLong += s->clip() == lng ? 1 : 0;
    EXPECT_EQ(holdingLong, 1);
}

TEST_F(AudioManagerTest, VolumesComposeByMultiplication) {
    BaseAudioManager* m = Manager();
    m->PlaySFX(collection.sfxClips[0], 1);
    m->PlayMusic(collection.musicClips[0], true);
    m->SetMasterVolume(0.5f);
    m->SetSFXVolume(0.4f);
    m->SetMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(m->m_musicSource->volume(), 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(m->m_sfxSourceUnlimited->volume(), 0.5f * 0.4f);
    for (const auto& s : m->m_sfxSources) EXPECT_FLOAT_EQ(s->volume(), 0.5f * 0.4f);
    // A pooled source made later, and every play, start at the composed volume.
    for (int i = 0; i < 3; ++i) m->PlaySFX(collection.sfxClips[3], 5);
    EXPECT_FLOAT_EQ(m->m_sfxSources.back()->volume(), 0.5f * 0.4f);
}

TEST_F(AudioManagerTest, FadesRunOnUnscaledTimeAndANewFadeStopsTheRunningOne) {
    BaseAudioManager* m = Manager();
    m->PlayMusic(collection.musicClips[0], true);
    Engine::Time::SetTimeScale(0.0f); // the game is paused; fades go on
    int firstDone = 0, secondDone = 0;
    m->SetMusicVolume(0.0f, 1.0f, [&] { ++firstDone; });
    Frames(5);
    const float midway = m->MusicVolume();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    EXPECT_FLOAT_EQ(m->m_musicSource->volume(), midway);
    // The second fade starts where the first stands, and the first never completes.
    m->SetMusicVolume(1.0f, 0.5f, [&] { ++secondDone; });
    EXPECT_FLOAT_EQ(m->MusicVolume(), midway);
    Frames(7);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    // Master and effects fade the same way; setting the value in force only calls back.
    int masterDone = 0;
    m->SetMasterVolume(0.5f, 0.5f, [&] { ++masterDone; });
    Frames(7);
    EXPECT_FLOAT_EQ(m->MasterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(m->m_sfxSourceUnlimited->volume(), 0.5f);
    m->SetSFXVolume(1.0f, 2.0f, [&] { ++masterDone; });
    EXPECT_EQ(masterDone, 2) << "the effect volume is already 1";

    // With music off the volume never fades: it is set, and the callback runs, at once.
    m->EnableMusic(false);
    int offDone = 0;
    m->SetMusicVolume(0.5f, 2.0f, [&] { ++offDone; });
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.5f);
    EXPECT_EQ(offDone, 1);
}

TEST_F(AudioManagerTest, SwitchesMuteWithoutStopping) {
    BaseAudioManager* m = Manager();
    Engine::AudioSource* pooled = m->PlaySFX(collection.sfxClips[3], 1);
    m->PlayMusic(collection.musicClips[0], true);
    m->EnableSFX(false);
    m->EnableMusic(false);
    EXPECT_TRUE(pooled->mute());
    EXPECT_TRUE(m->m_sfxSourceUnlimited->mute());
    EXPECT_TRUE(m->m_musicSource->mute());
    EXPECT_TRUE(pooled->isPlaying());
    EXPECT_TRUE(m->IsPlayingMusic());
    // Off: by name or index nothing plays; by clip it still plays, and a source made now starts muted too.
    EXPECT_EQ(m->PlaySFX("click"), nullptr);
    EXPECT_EQ(m->PlaySFX(0), nullptr);
    for (int i = 0; i < 3; ++i) m->PlaySFX(collection.sfxClips[3], 5);
    ASSERT_EQ(m->m_sfxSources.size(), 4u);
    EXPECT_TRUE(m->m_sfxSources.back()->mute());
    EXPECT_TRUE(m->m_sfxSources.back()->isPlaying());
    m->EnableSFX(true);
    for (const auto& s : m->m_sfxSources) EXPECT_FALSE(s->mute());
    EXPECT_TRUE(m->m_musicSource->mute()) << "each switch mutes its own sources only";
    // On again, by name (any case) and by index; an empty slot or an unknown name plays nothing.
    EXPECT_EQ(m->PlaySFX("CLICK"), m->m_sfxSourceUnlimited.Get());
    EXPECT_EQ(m->PlaySFX(2), m->m_sfxSourceUnlimited.Get());
    EXPECT_EQ(m->PlaySFX(1), nullptr);
    EXPECT_EQ(m->PlaySFX(9), nullptr);
    EXPECT_EQ(m->PlaySFX("nothing"), nullptr);
}

TEST_F(AudioManagerTest, RandomPitchStaysWithinTheMultiplierAndIsBelowOneAboutHalfTheTime) {
    BaseAudioManager* m = Manager();
    EXPECT_EQ(m->PlaySFX(collection.sfxClips[0], 0, false, 1.0f)->pitch(), 1.0f);
    struct Case {
        float multiplier, low, high;
    };
    for (Case c : {Case{2.0f, 0.5f, 2.0f}, Case{0.5f, 0.5f, 2.0f}, Case{1.2f, 1.0f / 1.2f, 1.2f}}) {
        int below = 0;
        const int n = 400;
        for (int i = 0; i < n; ++i) {
            const float p = m->PlaySFX(collection.sfxClips[0], 0, false, c.multiplier)->pitch();
            m->StopSFXs();
            EXPECT_GE(p, c.low - 1e-6f) << c.multiplier;
            EXPECT_LE(p, c.high + 1e-6f) << c.multiplier;
            below += p < 1.0f ? 1 : 0;
        }
        EXPECT_NEAR(below, n / 2, n / 8) << c.multiplier;
    }
}

TEST_F(AudioManagerTest, StoppingEffectsClearsTheSourcesThatHoldTheClip) {
    BaseAudioManager* m = Manager();
    Engine::AudioSource* a = m->PlaySFX(collection.sfxClips[3], 2);
    Engine::AudioSource* b = m->PlaySFX(collection.sfxClips[2], 2);
    m->StopSFX(3);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->clip(), nullptr);
    EXPECT_TRUE(b->isPlaying());
    m->StopSFX(Clip());
    m->StopSFXs();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(b->clip(), nullptr);
}

TEST_F(AudioManagerTest, PlaylistResumesFromTheHeldClipAndWrapsAround) {
    BaseAudioManager* m = Manager();
    const auto& music = collection.musicClips;
    m->m_musicSource->SetClip(music[1]);
    m->PlayMusicByIds({0, 1, 2});
    EXPECT_TRUE(m->IsPlayingPlaylist());
    std::vector<Clip> heard{m->m_musicSource->clip()};
    for (int i = 0; i < 40 && heard.size() < 4; ++i) {
        Frames(1);
        if (m->m_musicSource->clip() != heard.back()) heard.push_back(m->m_musicSource->clip());
    }
    EXPECT_EQ(heard, (std::vector<Clip>{music[1], music[2], music[0], music[1]}));
    EXPECT_FALSE(m->m_musicSource->loop());

    // A list of one clip loops it and ends; an empty list, or one of empty entries only, ends at once.
    m->PlayMusics({music[2]});
    EXPECT_FALSE(m->IsPlayingPlaylist());
    EXPECT_EQ(m->m_musicSource->clip(), music[2]);
    EXPECT_TRUE(m->m_musicSource->loop());
    m->PlayMusics({});
    EXPECT_FALSE(m->IsPlayingPlaylist());
    m->PlayMusicByIds({7, -1});
    EXPECT_FALSE(m->IsPlayingPlaylist());
    EXPECT_EQ(m->m_musicSource->clip(), music[2]) << "nothing to play leaves the music alone";
}

TEST_F(AudioManagerTest, StopMusicFadesOutStopsTheSourceAndEndsThePlaylist) {
    BaseAudioManager* m = Manager();
    m->PlayMusicByIds({0, 1});
    Engine::Time::SetTimeScale(0.0f);
    int done = 0;
    m->StopMusic(1.0f, [&] { ++done; });
    EXPECT_FALSE(m->IsPlayingPlaylist());
    Frames(5);
    EXPECT_TRUE(m->IsPlayingMusic()) << "still fading";
    Frames(15);
    EXPECT_FALSE(m->IsPlayingMusic());
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 0.0f);
    Frames(20);
    EXPECT_FALSE(m->IsPlayingMusic()) << "a stopped playlist stays stopped";
    // The next play sets the volume again, with a fade from 0.
    m->PlayMusic(collection.musicClips[0], true, 0.5f, 1.0f);
    Frames(7);
    EXPECT_FLOAT_EQ(m->MusicVolume(), 1.0f);
    // With music off a clip is given to the source but does not start.
    m->StopMusic();
    m->EnableMusic(false);
    m->PlayMusic(collection.musicClips[1], false);
    EXPECT_EQ(m->m_musicSource->clip(), collection.musicClips[1]);
    EXPECT_FALSE(m->IsPlayingMusic());
    // Resume starts it whatever the switch.
    m->PlayMusic();
    EXPECT_TRUE(m->IsPlayingMusic());
}

TEST_F(AudioManagerTest, CollectionLooksUpByIndexAndByNameIgnoringCase) {
    const auto& c = collection;
    EXPECT_EQ(c.GetSFXClip(0), c.sfxClips[0]);
    EXPECT_EQ(c.GetSFXClip(-1), nullptr);
    EXPECT_EQ(c.GetSFXClip(4), nullptr);
    EXPECT_EQ(c.GetSFXClip("cLiCk"), c.sfxClips[0]);
    EXPECT_EQ(c.GetSFXClip("COIN"), c.sfxClips[2]);
    int index = 5;
    EXPECT_EQ(c.GetSFXClip("missing", index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(c.GetSFXClip("long", index), c.sfxClips[3]);
    EXPECT_EQ(index, 3);
    int music = 9;
    EXPECT_EQ(c.GetMusicClip("none", music), nullptr);
    EXPECT_EQ(music, 9) << "kept when nothing is found";
    EXPECT_EQ(c.GetMusicClip("M2", music), c.musicClips[2]);
    EXPECT_EQ(music, 2);
    EXPECT_EQ(c.GetSFXNames(), (std::vector<std::string>{"Click", "", "coin", "long"}));
}

TEST_F(AudioManagerTest, CollectionSettingsNameContentClipsAndLeaveMissingOnesEmpty) {
    Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    AudioCollection loaded;
    std::string error;
    ASSERT_TRUE(loaded.LoadSettings(R"({"sfxClips": ["click", "no_such_sound", ""], "musicClips": ["music_loop"]})", error)) << error;
    ASSERT_EQ(loaded.sfxClips.size(), 3u);
    ASSERT_NE(loaded.sfxClips[0], nullptr);
    EXPECT_EQ(loaded.sfxClips[0]->name(), "click");
    EXPECT_EQ(loaded.sfxClips[1], nullptr);
    EXPECT_EQ(loaded.sfxClips[2], nullptr);
    ASSERT_NE(loaded.GetMusicClip(0), nullptr);
    EXPECT_FALSE(loaded.LoadSettings(R"({"sfxClips": "click"})", error));
    EXPECT_FALSE(loaded.LoadSettings(R"([1, 2])", error));
}

TEST_F(AudioManagerTest, SlotsLoadFromTheirReferencesOnDemandAndUnloadAgain) {
    Engine::Addressables::Reset();
    Engine::Addressables::RegisterAsset("audio/boom", [] {
        auto data = std::make_shared<Engine::AudioSampleData>();
        data->samples.assign(100, 0.1f);
        return std::make_unique<Engine::AudioClip>("boom", data);
    });
    AudioCollection c;
    c.sfxClips = {nullptr, nullptr, MakeClip("kept", 0.1f)};
    c.abSfxClips = {Engine::AssetReference("audio/boom"), Engine::AssetReference("audio/none"), Engine::AssetReference("audio/boom")};
    c.musicClips = {nullptr};
    c.abMusicClips = {Engine::AssetReference("audio/boom")};
    c.LoadABSfx(0);
    c.LoadABSfx(1);
    c.LoadABSfx(2); // the slot holds a clip already
    c.LoadABSfx(5);
    c.LoadABMusic(0);
    EXPECT_EQ(c.GetSFXClip(0), nullptr) << "the load ends on a later frame";
    Frames(2);
    ASSERT_NE(c.GetSFXClip(0), nullptr);
    EXPECT_EQ(c.GetSFXClip(0)->name(), "boom");
    EXPECT_EQ(c.GetSFXClip(1), nullptr) << "a failed load leaves the slot empty";
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(c.GetSFXClip(2)->name(), "kept");
    ASSERT_NE(c.GetMusicClip(0), nullptr);
    const auto loaded = c.GetSFXClip(0);
    c.UnloadABSfx(0);
    c.UnloadABMusic(0);
    EXPECT_EQ(c.GetSFXClip(0), nullptr);
    EXPECT_EQ(c.GetMusicClip(0), nullptr);
    EXPECT_FALSE(c.abSfxClips[0].IsValid());
    EXPECT_EQ(loaded->samples(), 100) << "a clip handed out stays whole after the unload";
    Engine::Addressables::Reset();
}

TEST_F(AudioManagerTest, SingleManagerPlaysEveryUiSoundOnTheUnlimitedSource) {
    AudioManager* m = Manager<AudioManager>();
    ASSERT_EQ(AudioManager::Instance(), m);
    auto* second = Engine::GameObject::Create("Second")->AddComponent<AudioManager>();
    Engine::Ref<AudioManager> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef) << "a second manager destroys its own object";
    EXPECT_EQ(AudioManager::Instance(), m);

    Zandu::EventDispatcher::Raise(UISfxTriggeredEvent("COIN"));
    EXPECT_EQ(m->m_sfxSourceUnlimited->clip(), collection.sfxClips[2]);
    EXPECT_TRUE(m->m_sfxSourceUnlimited->isPlaying());
    EXPECT_TRUE(m->m_sfxSources.empty());
    Zandu::Debug::SetEnabled(true);
    Zandu::EventDispatcher::Raise(UISfxTriggeredEvent("no_such_sound"));
    EXPECT_EQ(m->m_sfxSourceUnlimited->clip(), collection.sfxClips[2]);
    EXPECT_TRUE(errors.empty());
    Engine::Object::DestroyImmediate(m->gameObject());
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, SfxSourceNeedsTheManagerAndPlaysOneOfItsNames) {
    Zandu::Debug::SetEnabled(true);
    auto* early = Engine::GameObject::Create("Early")->AddComponent<SfxSource>();
    EXPECT_FALSE(early->initialized());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Not found Audio Manager!"), std::string::npos);
    early->StopSFX();
    EXPECT_NE(errors.back().find("This AudioSFX must have independent to able to stop, Early"), std::string::npos);

    AudioManager* m = Manager<AudioManager>();
    auto* sfx = Engine::GameObject::Create("Sfx")->AddComponent<SfxSource>();
    ASSERT_TRUE(sfx->initialized()) << "built when it wakes, the manager being there";
    sfx->SetUp({"coin"}, false);
    sfx->m_Limit = 1;
    EXPECT_EQ(sfx->indexes(), std::vector<int>{2});
    sfx->PlaySFX();
    ASSERT_EQ(m->m_sfxSources.size(), 3u) << "a limit goes through the pool";
    EXPECT_EQ(m->m_sfxSources[0]->clip(), collection.sfxClips[2]);

    // A longer list rebuilds the table, so every pick has an entry; unknown names play nothing.
    sfx->SetUp({"nothing", "long", "click"}, false);
    EXPECT_EQ(sfx->indexes(), (std::vector<int>{-1, 3, 0}));
    for (int i = 0; i < 30; ++i) sfx->PlaySFX();

    // With its own source it plays there at effect × master × its own volume, and stops there.
    auto* own = Engine::GameObject::Create("Own")->AddComponent<Engine::AudioSource>();
    own->SetPlayOnAwake(false);
    sfx->m_AudioSource = own;
    sfx->SetUp({"long"}, true);
    sfx->SetVolume(0.5f);
    m->SetMasterVolume(0.8f);
    m->SetSFXVolume(0.5f);
    sfx->PlaySFX();
    EXPECT_FLOAT_EQ(own->volume(), 0.5f * 0.8f * 0.5f);
    EXPECT_TRUE(own->loop());
    EXPECT_TRUE(own->isPlaying());
    sfx->StopSFX();
    EXPECT_FALSE(own->isPlaying());
    // Nothing while effects are off.
    m->EnableSFX(false);
    sfx->PlaySFX();
    EXPECT_FALSE(own->isPlaying());
}

}  // namespace
}  // namespace Zandu::Audio
