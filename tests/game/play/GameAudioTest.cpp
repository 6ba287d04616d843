// The game's audio manager and the sounds a stage gives, on the silent device.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "framework/runtime/EventDispatcher.h"
#include "game/play/AudioLibrary.h"
#include "game/play/AudioManager.h"
#include "game/play/BoomEdible.h"
#include "game/play/Booster.h"
#include "game/play/DeveloperKeys.h"
#include "game/play/StageSounds.h"
#include "liveops/audio/AudioPlayer.h"
#include "liveops/models/SaveDataCollection.h"
#include "tests/game/StageFixture.h"

namespace Quenza::Gulmora::Testing {
namespace {

using Clip = std::shared_ptr<Engine::AudioClip>;

// Gives each test fresh player data in place of the loaded one and keeps sound off the real
// device. Tests change `sfxOn` and `musicOn` freely because the original data is put back
// afterwards.
class GameAudioTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::AudioSystem::SetDeviceEnabled(false);
        Engine::Haptics::ResetRecord();
        model = &LiveOps::Data::SaveDataCollection::Instance()->player;
        // Keeps the shared pointer itself, so TearDown restores the very same object, untouched by
        // the test.
        m_saved = model->data;
        model->data = std::make_shared<LiveOps::Data::PlayerData>();
    }
    void TearDown() override {
#if GULMORA_DEVELOPER
        // Done here rather than at the end of the test that turns the keys on, since a failed
        // ASSERT leaves that test early and the switch is static.
        DeveloperKeys::SetEnabled(false);
#endif
        // Restored before the base fixture is torn down, so its teardown already sees the original
        // data again.
        model->data = m_saved;
        StageTest::TearDown();
        // The mixer is shared by the whole process; a voice left playing would carry over into the
        // next test.
        Engine::AudioMixer::Shared().StopAll();
    }
    static AudioLibrary& Lib() { return AudioLibrary::Shared(); }
    static AudioManager& Audio() { return *AudioManager::instance; }
    /// Whether a pooled source of the game's audio manager plays `clip`.
    static bool Playing(const Clip& clip) {
        // Pool entries can be empty, so each is tested before use. The clip is compared by
        // pointer, so two library fields that hold the same clip cannot be told apart.
        for (const auto& s : Audio().audioSourcePool)
            if (s && s->clip() == clip && s->isPlaying()) return true;
        return false;
    }
    /// A bare manager on its own object, started.
    AudioManager* BareManager() {
        auto* m = Engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        // The model must be set before the first frame, because the manager's start reads the
        // music switch from it to decide whether to play.
        m->m_playerModel = model;
        Run(1.0f / 60.0f);
        return m;
    }

    LiveOps::Data::PlayerModel* model = nullptr;

private:
    std::shared_ptr<LiveOps::Data::PlayerData> m_saved;
};

TEST_F(GameAudioTest, TheShippedLibraryHasEverySoundAStagePlays) {
    for (const char* field : {"bgMusic", "bgMusicInGame", "coinCollectSound", "buttonTap", "missionCollectSound",
                              "missionCompleteSound", "levelUp", "lose", "win", "explosionSound", "slimeEat",
                              "collectSpecial", "boosterUse", "magnetBooster", "freezeBooster", "expPowerUp",
                              "timePowerUp"}) {
        // Field returns a pointer to the slot and not the clip. Null means that no field has this
        // name, while an empty slot means that the field exists but its clip was not loaded, so
        // the two are checked separately.
        const Clip* clip = Lib().Field(field);
        ASSERT_NE(clip, nullptr) << field;
        EXPECT_NE(*clip, nullptr) << field << " names a clip of content/audio";
    }
    EXPECT_EQ(Lib().Field("nothing"), nullptr);
}

TEST_F(GameAudioTest, PooledEffectsReuseIdleSourcesAndStaySilentWithSoundOff) {
    AudioManager* m = BareManager();
    const Clip coin = Lib().coinCollectSound;
    // The last argument chooses between a pooled 2D source and a temporary 3D one. The three calls
    // overlap, so no source is idle and the pool has to grow with each.
    Engine::AudioSource* a = m->PlayClipAtPoint(coin, {1, 2, 3}, 1.0f, false);
    Engine::AudioSource* b = m->PlayClipAtPoint(coin, {}, 1.0f, false);
    Engine::AudioSource* c = m->PlayClipAtPoint(coin, {}, 0.5f, false);
    ASSERT_EQ(m->audioSourcePool.size(), 3u) << "three overlapping effects, three sources";
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(a->transform()->position(), Engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(c->volume(), 0.5f);
    // Lets all three effects end. Every source is idle then, and the next call must take the first
    // one instead of adding a fourth.
    Run(coin->length() + 0.1f);
    EXPECT_EQ(m->PlayClipAtPoint(coin, {}, 1.0f, false), a) << "after they ended the first is reused";
    // A null clip gives no source, unlike muted sound, which still gives one.
    EXPECT_EQ(m->PlayClipAtPoint(nullptr, {}, 1.0f, false), nullptr);

    // Sound off: still a source, placed and loaded, that does not play.
    Run(coin->length() + 0.1f);
    // No event is raised for this switch: effects look it up at each call, whereas music changes
    // only when the settings event arrives.
    model->data->sfxOn = false;
    Engine::AudioSource* silent = m->PlayClipAtPoint(Lib().win, {4, 0, 0}, 1.0f, false);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->clip(), Lib().win);
    EXPECT_EQ(silent->transform()->position(), Engine::Vector3(4, 0, 0));
    EXPECT_FALSE(silent->isPlaying());
    // In 3D with sound on it plays on a temporary object and answers none.
    model->data->sfxOn = true;
    EXPECT_EQ(m->PlayClipAtPoint(Lib().win, {}, 1.0f, true), nullptr);
    EXPECT_NE(Engine::GameObject::Find("One shot audio"), nullptr);
}

TEST_F(GameAudioTest, MusicFollowsTheMusicSwitchAndResumesWhereItWas) {
    AudioManager* m = BareManager();
    Engine::AudioSource* bg = m->bgPlayer.Get();
    EXPECT_EQ(bg->clip(), Lib().bgMusic);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_TRUE(bg->loop());
    EXPECT_FLOAT_EQ(bg->volume(), 0.25f);
    m->SetBGMusicTrack(Lib().bgMusicInGame, 0.6f);
    EXPECT_FLOAT_EQ(bg->volume(), 0.6f);
    Run(1.0f);
    // The position is noted before the pause, about one second into the track, to compare with the
    // one after resuming.
    const float at = bg->time();
    model->data->musicOn = false;
    Zandu::EventDispatcher::Raise(LiveOps::Config::SettingsChangedEvent{});
    EXPECT_FALSE(bg->isPlaying());
    // Time passes while the music is paused. A track that kept running silently would be half a
    // second ahead and miss the 0.05 tolerance below.
    Run(0.5f);
    model->data->musicOn = true;
    Zandu::EventDispatcher::Raise(LiveOps::Config::SettingsChangedEvent{});
    EXPECT_TRUE(bg->isPlaying());
    // Resuming goes back to the default volume of 0.25 and does not keep the 0.6 given with the
    // track.
    EXPECT_FLOAT_EQ(bg->volume(), 0.25f);
    EXPECT_NEAR(bg->time(), at, 0.05f) << "the track goes on from where the pause held it";
    // A change of another setting does not restart it either.
    Run(0.5f);
    Zandu::EventDispatcher::Raise(LiveOps::Config::SettingsChangedEvent{});
    // A restarted track would stand near 0 here, but `at` is about one second in, so only
    // uninterrupted playing passes.
    EXPECT_GT(bg->time(), at + 0.3f);
    // Music off at start: nothing plays.
    Engine::Object::DestroyImmediate(m->gameObject());
    model->data->musicOn = false;
    EXPECT_FALSE(BareManager()->bgPlayer->isPlaying());
}

TEST_F(GameAudioTest, AStagePlaysItsSoundsAtItsEvents) {
    StageSession& s = NewSession(false);
    // Load is called without waiting for the start, because the count-in is itself under test and
    // LoadAndStart would run past it.
    s.Load(s.MakeRequest(0));
    // The count-in: the stage music, and a sound with the level's name and with "Start!".
    ASSERT_TRUE(RunUntil([&] { return screens->countInText.rfind("Level", 0) == 0; }, 5.0f));
    EXPECT_EQ(Audio().bgPlayer->clip(), Lib().bgMusicInGame);
    EXPECT_FLOAT_EQ(Audio().bgPlayer->volume(), 0.6f);
    EXPECT_TRUE(Playing(Lib().missionCompleteSound));
    ASSERT_TRUE(RunUntil([&] { return s.manager->levelPlaying; }, 5.0f));
    Run(0.5f);
    Player& p = hole();

    // A swallow: the eat sound on the hole, its pitch rising through a combo; a medium tap.
    Engine::Haptics::ResetRecord();
    // Looks for an edible that does not belong to the first mission, so that its swallow is a
    // plain one without mission progress.
    Edible* first = nullptr;
    for (auto& e : stage().allEdibles)
        if (e && !e->isEaten && e->EdibleDefinition()->id != p.missions.at(0).Id) {
            first = e.Get();
            break;
        }
    ASSERT_NE(first, nullptr);
    p.CollectItem(first);
    ASSERT_TRUE(p.eatSFX);
    EXPECT_EQ(p.eatSFX->clip(), Lib().slimeEat);
    EXPECT_TRUE(p.eatSFX->isPlaying());
    EXPECT_FLOAT_EQ(p.eatSFX->pitch(), 0.8f);
    EXPECT_EQ(Engine::Haptics::Count(Engine::HapticImpact::Medium), 1);
    // A short gap that keeps the combo alive. The next swallow is the second in it, so its pitch
    // goes up one step from 0.8 to 0.8 × 1.04 = 0.832.
    Run(0.1f);
    for (auto& e : stage().allEdibles)
        if (e && !e->isEaten && e->EdibleDefinition()->id != p.missions.at(0).Id) {
            p.CollectItem(e.Get());
            break;
        }
    EXPECT_FLOAT_EQ(p.eatSFX->pitch(), 0.8f * 1.04f);

    // A mission item: the quiet collect sound; the last one of a mission: the mission-done sound.
    const std::string missionId = p.missions.at(0).Id;
    // Counts down beside the mission's own count, so the loop knows before the next item whether
    // this was the last one.
    int left = p.missions.at(0).Count;
    for (auto& e : stage().allEdibles) {
        // Once `left` is 0 the remaining edibles are passed over: the mission is done, and its
        // completion sound should still be playing when it is checked after the loop.
        if (!e || e->isEaten || e->EdibleDefinition()->id != missionId || left == 0) continue;
        Run(0.1f);
        p.CollectItem(e.Get());
        --left;
        // The last item is left out here, since it is answered by the mission-complete sound
        // instead of the quiet one.
        if (left > 0) {
            EXPECT_TRUE(Playing(Lib().missionCollectSound));
        }
    }
    ASSERT_EQ(p.missions.at(0).Count, 0);
    EXPECT_TRUE(Playing(Lib().missionCompleteSound));

    // A coin, a level gained and a bomb.
    Edible* coin = Place("Coin", {30, 0, 30});
    p.CollectItem(coin);
    EXPECT_TRUE(Playing(Lib().coinCollectSound));
    // Grants the full amount that the current level requires, so a level is gained whatever
    // experience the hole already has.
    p.AddExp(static_cast<float>(database->playerConfig.GetRequiredXp(p.level, false)), GameSettings::FallingItemSetType::TOYS, false);
    EXPECT_TRUE(Playing(Lib().levelUp));
    // Forget lets the explosion go on by itself while the test steps the frames. The sound must
    // still be missing right after the call and present 0.3 s later, past the 200 ms delay.
    BoomEdible::ExplodeAsync(Engine::Ref<Player>(&p), {}, 1.0f).Forget();
    EXPECT_FALSE(Playing(Lib().explosionSound)) << "the blast comes 200 ms after the swallow";
    Run(0.3f);
    EXPECT_TRUE(Playing(Lib().explosionSound));
    // The loss that follows plays the lose sound.
    ASSERT_TRUE(RunUntil([&] { return Playing(Lib().lose); }, 8.0f));
}

TEST_F(GameAudioTest, AWinPlaysTheWinSoundAndButtonsClickThroughTheSoundPlayer) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    EXPECT_FALSE(Playing(Lib().win));
    // Reports the missions as done directly, which wins the stage without having to collect
    // anything.
    manager().OnMissionSetComplete();
    EXPECT_TRUE(Playing(Lib().win));
    EXPECT_FALSE(Playing(Lib().lose));

    LiveOps::AudioPlayer* ui = LiveOps::AudioPlayer::Instance();
    ASSERT_NE(ui, nullptr);
    // The event carries the name of the button and not of a sound; the player turns it into the
    // clip checked below.
    Zandu::EventDispatcher::Raise(Zandu::Audio::UISfxTriggeredEvent("settings_button"));
    EXPECT_TRUE(ui->m_sfxSourceUnlimited->isPlaying());
    EXPECT_EQ(ui->m_sfxSourceUnlimited->clip()->name(), "sfx_button");
    // The player's switches reach both managers at once.
    model->data->sfxOn = false;
    model->data->musicOn = false;
    Zandu::EventDispatcher::Raise(LiveOps::Config::SettingsChangedEvent{});
    EXPECT_FALSE(ui->EnabledSFX());
    EXPECT_FALSE(Audio().bgPlayer->isPlaying());
    // Calling through the result works because muted sound still returns a source, one that does
    // not play.
    EXPECT_FALSE(Audio().PlayClipAtPoint(Lib().win, {}, 1.0f, false)->isPlaying());
}

TEST_F(GameAudioTest, BoostersAndPowerUpsSoundWhenTheyFireAndTheHeldOnesStopWithThem) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    Run(0.5f);
    Player& p = hole();
    // Each sound its own long clip here, so that what plays tells which one it is.
    AudioLibrary& lib = Lib();
    struct Case {
        bool booster;
        int index;
        // A pointer to member, so the table can name the library slot whose clip is swapped,
        // played and put back.
        Clip AudioLibrary::*field;
        bool stopsWithIt;
    };
    const Case cases[] = {
        {true, 0, &AudioLibrary::boosterUse, false},
        {true, 1, &AudioLibrary::magnetBooster, true},
        {true, 3, &AudioLibrary::freezeBooster, true},
        {false, 0, &AudioLibrary::expPowerUp, false},
        {false, 1, &AudioLibrary::timePowerUp, false},
    };
    std::vector<Clip> saved;
    for (const Case& c : cases) {
        // The library is shared between tests, so each original clip is kept, in the order of
        // `cases`, before its slot is overwritten.
        saved.push_back(lib.*c.field);
        // 3 × 22050 mono samples at 22050 Hz last 3 s. That is longer than the 1.2 s run below, so
        // a clip that has gone quiet by then was stopped and did not simply end.
        auto clip = Engine::AudioClip::Create("test_sound", 3 * 22050, 1, 22050);
        clip->SetData(std::vector<float>(3 * 22050, 0.1f), 0);
        lib.*c.field = clip;
    }
    for (const Case& c : cases) {
        const Clip clip = lib.*c.field;
        if (c.booster) {
            p.boosters.at(static_cast<std::size_t>(c.index))->duration->SetValue(1.0f);
            p.ActivateBooster(c.index);
        } else {
            p.ActivatePowerUp(c.index);
        }
        EXPECT_TRUE(Playing(clip)) << c.booster << c.index;
        // Power-ups are checked only for sounding when they fire; the rest of the loop concerns
        // the end of a booster.
        if (!c.booster) continue;
        Run(1.2f); // the booster has run out
        // After 1.2 s the 1 s booster is over. The size sound plays on through its 3 s, while the
        // magnet and freeze sounds must have stopped with their boosters.
        EXPECT_EQ(Playing(clip), !c.stopsWithIt) << c.booster << c.index;
    }
    // Only EXPECT checks stand between the swap and this loop, so a failed check still gets here.
    // An ASSERT added above would return early and leave the test clips in the shared library.
    for (std::size_t i = 0; i < std::size(cases); ++i) lib.*cases[i].field = saved[i];
}

// What a player hears: the mixer's output over a stage played by the autopilot, kept as a WAV file.
TEST_F(GameAudioTest, AStagePlayedThroughIsHeardWithoutClipping) {
    Engine::AudioMixer& mixer = Engine::AudioMixer::Shared();
    mixer.StopAll();
    StageSession& s = NewSession(true);
    s.Play(0);
    // Sample frames for one game step: at an output rate of 48000 that is 800, and the stereo
    // buffer below holds 1600 floats.
    const int perFrame = mixer.outputRate() / 60;
    std::vector<float> frame(static_cast<std::size_t>(perFrame) * 2);
    Engine::AudioSampleData heard;
    heard.channels = 2;
    heard.frequency = mixer.outputRate();
    // At most 60 × 90 steps, or 90 s of game time, so a stage that never finishes fails the ASSERT
    // below instead of hanging.
    for (int i = 0; i < 60 * 90 && !s.Finished(); ++i) {
        // The game steps first and the mixer then renders the same 1/60 s. This keeps sound and
        // game in step without a device, and a sound started in a step is heard in that step's
        // block.
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        mixer.Mix(frame.data(), perFrame);
        heard.samples.insert(heard.samples.end(), frame.begin(), frame.end());
    }
    ASSERT_TRUE(s.result) << "the autopilot plays stage 1 to its end";
    Run(2.0f);
    double sum = 0.0;
    float peak = 0.0f;
    std::size_t atLimit = 0;
    for (float v : heard.samples) {
        // Summed in double, because adding millions of small squares in float would lose the later
        // ones.
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::abs(v));
        atLimit += std::abs(v) >= 0.999f ? 1 : 0;
    }
    const double rms = std::sqrt(sum / static_cast<double>(heard.samples.size()));
    const std::vector<std::uint8_t> wav = Engine::EncodeWav16(heard);
    // Written to the working directory as a file to listen to. If it cannot be opened the test
    // goes on, as the checks use the samples in memory.
    std::FILE* f = std::fopen("stage_1_mix.wav", "wb");
    if (f) {
        std::fwrite(wav.data(), 1, wav.size(), f);
        std::fclose(f);
    }
    RecordProperty("rms", std::to_string(rms));
    RecordProperty("peak", std::to_string(peak));
    // The length divides by 2 for the interleaved channels and then by the rate: 96000 samples at
    // 48000 Hz are 1.0 s.
    std::printf("stage 1 heard: %.1f s, rms %.3f, peak %.3f, %zu samples at full scale\n",
                static_cast<double>(heard.samples.size()) / 2.0 / heard.frequency, rms, static_cast<double>(peak), atLimit);
    // The lower bound on the average level catches a silent mix, which the peak checks alone would
    // let through.
    EXPECT_GT(rms, 0.02) << "the stage is heard";
    EXPECT_LT(peak, 0.999f) << "nothing reaches full scale";
    EXPECT_EQ(atLimit, 0u);
}

// The developer keys: only a developer build has them, and there only while their switch is on.
TEST_F(GameAudioTest, DeveloperKeysSteerTheStageOnlyInADeveloperBuild) {
    StageSession& s = NewSession(false);
    ASSERT_TRUE(LoadAndStart(s.MakeRequest(0)));
    const int timer = manager().stageTimer->Value();
    // The shift key sets the timer to 5, so the timer has to start well above that. In a player's
    // build the same margin lets the check for more than 5 hold although the countdown runs on
    // meanwhile.
    ASSERT_GT(timer, 6);
#if GULMORA_DEVELOPER
    CheatManager* cheats = Engine::GameObject::Create("Cheats")->AddComponent<CheatManager>();
    cheats->sizeBoosterCount = std::make_shared<IntVariable>("size");
    cheats->timePowerUpCount = std::make_shared<IntVariable>("time");
    // Starts at 3 rather than 0 to show that the key adds to the count and does not set it.
    cheats->timePowerUpCount->SetValue(3);
    ASSERT_FALSE(DeveloperKeys::Enabled()) << "off until the game turns it on";
    for (auto key : {Engine::KeyCode::LeftShift, Engine::KeyCode::Space, Engine::KeyCode::Alpha2}) {
        Engine::ScriptedInput::PressKey(key);
        Run(0.05f);
    }
    EXPECT_FALSE(manager().completeStageParameter) << "switched off, the keys do nothing";
    EXPECT_EQ(cheats->sizeBoosterCount->Value(), 0);
    DeveloperKeys::SetEnabled(true);

    // Two separate presses add 10 each to both counts: 0 becomes 20 and 3 becomes 23.
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Alpha2);
    Run(0.05f);
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Alpha2);
    Run(0.05f);
    EXPECT_EQ(cheats->sizeBoosterCount->Value(), 20);
    EXPECT_EQ(cheats->timePowerUpCount->Value(), 23);
    Engine::ScriptedInput::PressKey(Engine::KeyCode::LeftShift);
    Run(0.05f);
    EXPECT_EQ(manager().stageTimer->Value(), 5);
    const int breaks = DeveloperKeys::debugBreaks();
    // The key is held for 3 frames and asks for a break on each, so the counter goes up by 3 and
    // not by 1.
    Engine::ScriptedInput::PressKey(Engine::KeyCode::H, 3);
    Run(0.05f);
    EXPECT_EQ(DeveloperKeys::debugBreaks(), breaks + 3) << "asked for while H is held";
    // Backspace: the settle wait as for an explosion, then the loss.
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Backspace);
    ASSERT_TRUE(RunUntil([&] { return manager().completeStageParameter != nullptr; }, 6.0f));
    EXPECT_FALSE(manager().completeStageParameter->isWin);
    EXPECT_EQ(manager().completeStageParameter->loseReason, LoseReason::Exploded);
    // Space: the win at once.
    s.End();
    s.Play(0);
    // Waits for the result of the loss to be cleared as well, otherwise the check after Space
    // could find the old one.
    ASSERT_TRUE(RunUntil([&] { return manager().levelPlaying && manager().player && !manager().completeStageParameter; }, 10.0f));
    Engine::ScriptedInput::PressKey(Engine::KeyCode::Space);
    Run(0.05f);
    ASSERT_TRUE(manager().completeStageParameter);
    EXPECT_TRUE(manager().completeStageParameter->isWin);
#else
    for (auto key : {Engine::KeyCode::LeftShift, Engine::KeyCode::Space, Engine::KeyCode::Backspace, Engine::KeyCode::H}) {
        Engine::ScriptedInput::PressKey(key);
        Run(0.05f);
    }
    EXPECT_FALSE(manager().completeStageParameter) << "a player's build has no developer keys";
    EXPECT_TRUE(manager().levelPlaying);
    EXPECT_GT(manager().stageTimer->Value(), 5);
#endif
}

} // namespace
} // namespace Quenza::Gulmora::Testing
