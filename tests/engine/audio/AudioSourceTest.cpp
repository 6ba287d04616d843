/*
 * Exercises audio sources through the frame loop: a source starts voices in the shared mixer, and
 * stepped frames decide when its time advances and its playing ends. With the device closed
 * nothing else pulls from the mixer, so a test can step frames or call Mix itself and get
 * repeatable numbers. The loop, the mixer and the listener's settings are shared state, so the
 * fixture puts them back around each test. The last test stands outside the fixture and opens
 * SDL's dummy driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// Sources step with a fixed frame delta; the device is closed so that only the test moves the mixer.
class AudioSourceTest : public ::testing::Test {
protected:
    // The listener's volume is restored before each test because one may leave it changed:
    // MuteAndVolumeReachTheMixer ends with it at 0.5.
    void SetUp() override {
        PlayerLoop::Reset();
        AudioSystem::SetDeviceEnabled(false);
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }
    // Some tests end with a voice still sounding in the shared mixer; stopping them here keeps
    // them out of the next test's voice count.
    void TearDown() override {
        PlayerLoop::Reset();
        AudioMixer::Shared().StopAll();
        AudioListener::SetPause(false);
    }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
    }
    // A mono clip at 1000 samples a second, so sample counts read as milliseconds: 0.25 s gives
    // 250 samples of 0.5.
    static std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "clip") {
        auto clip = AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
        clip->SetData(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f), 0);
        return clip;
    }
    static AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        int framesPlaying; // of 0.1 s, for a 1 s clip
    };
    // A 1 s clip lasts 1 / pitch seconds. At pitch 2 that is 0.5 s, or five frames of 0.1 s: still
    // playing after four, ended by the fifth.
    for (Case c : {Case{1.0f, 9}, Case{2.0f, 4}, Case{0.5f, 19}}) {
        AudioSource* s = Source(Clip(1.0f));
        s->SetPitch(c.pitch);
        s->Play();
        Frames(c.framesPlaying);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(s->time(), 0.0f);
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioSourceTest, LoopWrapsTimeAndKeepsPlaying) {
    AudioSource* s = Source(Clip(1.0f));
    s->SetLoop(true);
    s->Play();
    Frames(25);
    EXPECT_TRUE(s->isPlaying());
    // 25 frames are 2.5 s, so the 1 s clip has wrapped twice and stands at 0.5 s, which is sample
    // 500.
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    EXPECT_EQ(s->timeSamples(), 500);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopRewinds) {
    AudioSource* s = Source(Clip(2.0f));
    s->Play();
    Frames(5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Three seconds pass, more than the whole 2 s clip, so a position that crept on while paused
    // would show.
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    EXPECT_NEAR(s->time(), 1.0f, 1e-3f);
    s->SetTime(5.0f);
    EXPECT_NEAR(s->time(), 2.0f, 1e-3f) << "clamped into the clip";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource* s = Source();
    auto shortClip = Clip(0.25f, "short");
    auto longClip = Clip(0.65f, "long");
    s->PlayOneShot(longClip);
    s->PlayOneShot(shortClip, 0.5f);
    s->PlayOneShot(shortClip);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), nullptr) << "one-shots leave the clip alone";
    // One-shots get a voice each, even when the same clip is started twice.
    EXPECT_EQ(AudioMixer::Shared().activeVoiceCount(), 3);
    // At 0.3 s both 0.25 s voices have ended. The 0.65 s one ends within the seventh frame, at 0.7
    // s.
    Frames(3);
    EXPECT_TRUE(s->isPlaying()) << "the long one still plays";
    EXPECT_EQ(AudioMixer::Shared().activeVoiceCount(), 1);
    Frames(4);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioMixer::Shared().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheMixer) {
    AudioSource* s = Source(Clip(5.0f));
    s->SetVolume(0.5f);
    s->Play();
    std::vector<float> out(2 * 4);
    // No frame is stepped in this test, so each setter has to reach the running voice by itself.
    // The 0.5 samples at volume 0.5 give 0.25, and the listener's 0.5 on top gives 0.125.
    AudioMixer::Shared().Mix(out.data(), 4);
    EXPECT_NEAR(out[0], 0.25f, 1e-4f);
    s->SetMute(true);
    AudioMixer::Shared().Mix(out.data(), 4);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "a muted source still plays";
    s->SetMute(false);
    AudioListener::SetVolume(0.5f);
    AudioMixer::Shared().Mix(out.data(), 4);
    EXPECT_NEAR(out[0], 0.125f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerPauseFreezesEverySource) {
    AudioSource* s = Source(Clip(1.0f));
    s->Play();
    AudioListener::SetPause(true);
    Frames(50);
    // Unlike the source's own Pause, a listener pause leaves isPlaying true; the time stays at 0
    // through 5 s of frames.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    AudioListener::SetPause(false);
    Frames(10);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, LifecycleRules) {
    auto clip = Clip(1.0f);
    // Play on awake starts the clip as the source is enabled.
    GameObject* go = GameObject::Create("Auto");
    // The object is inactive while the clip is set, so that the source already has something to
    // play when it is enabled.
    go->SetActive(false);
    auto* automatic = go->AddComponent<AudioSource>();
    automatic->SetClip(clip);
    go->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying());
    // Disabling stops it; a disabled source refuses to play.
    automatic->SetEnabled(false);
    EXPECT_FALSE(automatic->isPlaying());
    LogCapture log;
    automatic->Play();
    EXPECT_FALSE(automatic->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
    // A new clip stops the old one; a null one-shot is an error.
    AudioSource* s = Source(clip);
    s->Play();
    s->SetClip(Clip(1.0f, "other"));
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null clip"));
    // Destroying a playing source frees its voice.
    s->Play();
    // The automatic source is disabled by now, so the one voice counted belongs to s.
    EXPECT_EQ(AudioMixer::Shared().activeVoiceCount(), 1);
    Object::DestroyImmediate(s->gameObject());
    EXPECT_EQ(AudioMixer::Shared().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
    AudioSource::PlayClipAtPoint(Clip(0.5f), Vector3(1, 2, 3));
    GameObject* go = GameObject::Find("One shot audio");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<AudioSource>()->isPlaying());
    // 0.7 s of frames for a 0.5 s clip leaves two frames of slack for the helper object to be
    // destroyed.
    Frames(7);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST(AudioDevice, HeadlessRunsOpenSdlsDummyDriver) {
    // Has to come before the device opens, because SDL reads the variable when it starts its audio
    // subsystem. The value stays set for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1); // what headless runs use
    PlayerLoop::Reset();
    AudioSystem::SetDeviceEnabled(true);
    GameObject::Create("Speaker")->AddComponent<AudioSource>();
    EXPECT_TRUE(AudioSystem::deviceOpen());
    EXPECT_EQ(AudioSystem::driverName(), "dummy");
    PlayerLoop::Reset();
    // Closed again so that no device pulls from the shared mixer in a test that runs after this
    // one.
    AudioSystem::SetDeviceEnabled(false);
    EXPECT_FALSE(AudioSystem::deviceOpen());
}

} // namespace
} // namespace Engine
