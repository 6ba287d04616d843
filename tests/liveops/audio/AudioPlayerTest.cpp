// The meta-game's sound player follows the player's settings and answers the UI's sound requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/audio/AudioPlayer.h"
#include "liveops/audio/SfxIDs.h"
#include "liveops/models/PlayerModel.h"

namespace LiveOps {
namespace {

// Holds a player record and a clip list with one clip per name in SfxIDs, in id order, so that an
// id is also an index into sfxClips. The player gets raw pointers to both, so they must live as
// long as it is in use.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // The tests read the state of the audio sources, so no sound hardware is needed.
        Engine::AudioSystem::SetDeviceEnabled(false);
        Engine::Haptics::ResetRecord();
        model.data = std::make_shared<Data::PlayerData>();
        for (auto name : SfxIDs::idStrings) {
            auto clip = Engine::AudioClip::Create(std::string(name), 500, 1, 1000);
            collection.sfxClips.push_back(clip);
        }
        // Added after the loop, since a clip put in earlier would shift the ids that follow it.
        collection.sfxClips.push_back(Engine::AudioClip::Create("play_button", 500, 1, 1000));
    }
    void TearDown() override {
        // The fixture's model and collection are destroyed after TearDown, so the loop is reset
        // while the player's pointers to them are still valid.
        Engine::PlayerLoop::Reset();
        Engine::AudioMixer::Shared().StopAll();
    }
    AudioPlayer* Player() {
        auto* p = Engine::GameObject::Create("AudioPlayer")->AddComponent<AudioPlayer>();
        p->PlayerModel = &model;
        p->audioCollection = &collection;
        // The model and collection are assigned before this first step, in which the player starts
        // up and reads its switches from the record.
        Engine::PlayerLoop::Step(0.1f);
        return p;
    }
    const std::shared_ptr<Engine::AudioClip>& Clip(int id) const { return collection.sfxClips[static_cast<std::size_t>(id)]; }

    Data::PlayerModel model;
    Zandu::Audio::AudioCollection collection;
};

TEST_F(AudioPlayerTest, SwitchesFollowThePlayerRecordAtStartAndOnEverySettingsChange) {
    // Set before the player exists, so the checks below see what it read at start rather than a
    // change it was told about.
    model.data->musicOn = false;
    AudioPlayer* p = Player();
    EXPECT_EQ(AudioPlayer::Instance(), p);
    EXPECT_FALSE(p->EnabledMusic());
    EXPECT_TRUE(p->EnabledSFX());
    EXPECT_TRUE(p->m_musicSource->mute());

    model.data->musicOn = true;
    model.data->sfxOn = false;
    EXPECT_FALSE(p->EnabledMusic()) << "a record change alone is not heard";
    // The event carries no values: the player reads the record again, and has done so by the time
    // Raise returns.
    Zandu::EventDispatcher::Raise(Config::SettingsChangedEvent{});
    EXPECT_TRUE(p->EnabledMusic());
    EXPECT_FALSE(p->EnabledSFX());
    EXPECT_TRUE(p->m_sfxSourceUnlimited->mute());

    // A second player destroys its own object; the first one keeps listening.
    Engine::Ref<AudioPlayer> second(Engine::GameObject::Create("Second")->AddComponent<AudioPlayer>());
    Engine::PlayerLoop::Step(0.1f);
    EXPECT_FALSE(second);
    // Shows that the second player's destruction did not take away the first one's subscription.
    model.data->sfxOn = true;
    Zandu::EventDispatcher::Raise(Config::SettingsChangedEvent{});
    EXPECT_TRUE(p->EnabledSFX());
}

TEST_F(AudioPlayerTest, UiSoundsPlayByNameAndEveryButtonPlaysTheButtonSound) {
    AudioPlayer* p = Player();
    struct Case {
        const char* sfx;
        int clip; // index into the list, -1: nothing plays
    };
    // An ending of "button" is tested before the clip name, which is why "play_button" does not
    // reach its own clip. Otherwise the name is looked up without regard to case, as
    // "SFX_ITEM_POP" shows.
    const Case cases[] = {
        {"sfx_coin_collect", SfxIDs::sfx_coin_collect},
        {"SFX_ITEM_POP", SfxIDs::sfx_item_pop},
        {"sfx_button", SfxIDs::sfx_button},
        {"play_button", SfxIDs::sfx_button}, // a clip of its own name exists, and still the button sound plays
        {"button", SfxIDs::sfx_button},
        {"Button", -1},                      // the ending is compared as written
        {"no_such_sound", -1},
    };
    for (const Case& c : cases) {
        // Silences the previous case, whose sound would otherwise still be playing when a case
        // expects none.
        p->StopSFXs();
        Zandu::EventDispatcher::Raise(Zandu::Audio::UISfxTriggeredEvent(c.sfx));
        Engine::AudioSource* unlimited = p->m_sfxSourceUnlimited.Get();
        if (c.clip < 0) {
            EXPECT_FALSE(unlimited->isPlaying()) << c.sfx;
        } else {
            EXPECT_TRUE(unlimited->isPlaying()) << c.sfx;
            EXPECT_EQ(unlimited->clip(), Clip(c.clip)) << c.sfx;
        }
        EXPECT_TRUE(p->m_sfxSources.empty()) << "no limit: the unlimited source only";
    }
}

TEST_F(AudioPlayerTest, EachUiSoundTapsLightlyWhenVibrationIsOnWhateverTheSoundSwitch) {
    AudioPlayer* p = Player();
    struct Case {
        bool sfxOn, hapticOn;
        bool sounds, taps;
    };
    // The four rows cover each combination of the two switches. With sound off and vibration on,
    // the source stays silent and one tap is still counted.
    for (Case c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{true, false, true, false},
                   Case{false, false, false, false}}) {
        model.data->sfxOn = c.sfxOn;
        model.data->hapticOn = c.hapticOn;
        Zandu::EventDispatcher::Raise(Config::SettingsChangedEvent{});
        p->StopSFXs();
        Engine::Haptics::ResetRecord();
        // Calls the handler directly instead of raising an event. No clip has this name, so the
        // sound comes from the "button" ending.
        p->OnSFXTriggered("close_button");
        EXPECT_EQ(p->m_sfxSourceUnlimited->isPlaying(), c.sounds) << c.sfxOn << c.hapticOn;
        EXPECT_EQ(Engine::Haptics::Count(Engine::HapticImpact::Light), c.taps ? 1 : 0) << c.sfxOn << c.hapticOn;
        // Equal to the light count above, so no tap of another strength was made.
        EXPECT_EQ(Engine::Haptics::TotalCount(), c.taps ? 1 : 0);
    }
}

TEST_F(AudioPlayerTest, TheShippedCollectionListsTheUiSoundsInIdOrder) {
    Engine::Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    // Clearing after the path is set makes the next Get load the collection from the content
    // directory instead of returning a cached one.
    Engine::SettingsAssets::Clear();
    auto* shipped = Engine::SettingsAssets::Get<Zandu::Audio::AudioCollection>("AudioCollection");
    ASSERT_NE(shipped, nullptr);
    const auto names = shipped->GetSFXNames();
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(names.size(), SfxIDs::idStrings.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], SfxIDs::idStrings[i]) << "every clip is in content/audio";
    EXPECT_NE(shipped->GetMusicClip(0), nullptr);
    // Keeps this collection from reaching later tests; shipped must not be used after it.
    Engine::SettingsAssets::Clear();
}

}  // namespace
}  // namespace LiveOps
