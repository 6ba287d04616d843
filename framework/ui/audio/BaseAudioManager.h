#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/audio/AudioCollection.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"
#include "sdk/tween/Tween.h"

namespace Zandu::Audio {

/// The framework's audio layer: music on one source, effects on a pool of sources plus one unlimited source
/// that plays overlapping one-shots. Volumes compose by multiplication (music: master × music; effects:
/// master × effect). The two switches mute the sources without stopping them. Fades run on unscaled time,
/// so they go on while the game is paused. Nothing is stored: an owner that wants the settings kept saves them.
///
/// The sources may be set where the manager is placed; any that is missing when it wakes is made as a child
/// ("Music", "Sfx_Unlimited"). An ad silences the game through `SetMasterVolume` (0, then back) or
/// `MuteForAd`, which holds every sound of the process.
class BaseAudioManager : public Engine::Cloneable<BaseAudioManager, Engine::MonoBehaviour> {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using Callback = std::function<void()>;

    BaseAudioManager() = default;
    /// Copies the settings and sources; no fade or playlist is copied.
    BaseAudioManager(const BaseAudioManager& other);

    // --- scene settings --------------------------------------------------------------------------------
    AudioCollection* audioCollection = nullptr;            ///< the clip source (not owned)
    bool m_enabledSfx = true;                              ///< effect switch
    bool m_enabledMusic = true;                            ///< music switch
    std::vector<Engine::Ref<Engine::AudioSource>> m_sfxSources; ///< the effect pool; it grows at run time
    Engine::Ref<Engine::AudioSource> m_sfxSourceUnlimited; ///< every effect without limit or loop
    Engine::Ref<Engine::AudioSource> m_musicSource;        ///< the one music source
    float m_masterVolume = 1.0f;                           ///< 0..1
    float m_sfxVolume = 1.0f;                              ///< 0..1
    float m_musicVolume = 1.0f;                            ///< 0..1

    // --- effects ---------------------------------------------------------------------------------------
    /// Plays `clip` on a source chosen by `limitNumber` (at most that many copies of the clip at once; 0 or
    /// less: no limit, on the unlimited source) and `pLoop`, at a random pitch between 1/m and m for
    /// `pPitchRandomMultiplier` m ≠ 1. Ignores the effect switch. Answers the source, or null.
    Engine::AudioSource* PlaySFX(const Clip& clip, int limitNumber = 0, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    /// The clip named `pFileName` (ignoring case); null while effects are off or when it is not found.
    Engine::AudioSource* PlaySFX(std::string_view pFileName, int limitNumber = 0, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    /// The clip at `pIndex`; null while effects are off or outside the list.
    Engine::AudioSource* PlaySFX(int pIndex, int limitNumber = 0, bool pLoop = false, float pPitchRandomMultiplier = 1.0f);
    /// Stops every effect source holding `clip` and clears its clip.
    void StopSFX(const Clip& clip);
    /// The same for the clip at `index`.
    void StopSFX(int index);
    /// Stops every effect source and clears its clip.
    void StopSFXs();
    /// Sets the effect switch: mutes (off) or unmutes (on) the pool and the unlimited source.
    void EnableSFX(bool value);
    /// Sets the music switch: mutes or unmutes the music source.
    void EnableMusic(bool value);

    // --- volumes ---------------------------------------------------------------------------------------
    /// Sets the master volume, at once or over `pFadeDuration` seconds of unscaled time; `pOnComplete` runs
    /// when it is reached. A new call stops a running master fade where it is (its callback never runs).
    void SetMasterVolume(float pValue, float pFadeDuration = 0.0f, Callback pOnComplete = nullptr);
    /// The same for the effect volume.
    void SetSFXVolume(float pValue, float pFadeDuration = 0.0f, Callback pOnComplete = nullptr);
    /// The same for the music volume; while music is off it is set at once.
    void SetMusicVolume(float pValue, float pFadeDuration = 0.0f, Callback pOnComplete = nullptr);

    // --- music -----------------------------------------------------------------------------------------
    /// Starts the music source when it is not playing (whatever the switch), then sets the music volume.
    void PlayMusic(float pFadeDuration = 0.0f, float pVolume = 1.0f);
    /// Gives the music source `clip` and `pLoop`; with music on it starts (unless it already plays that
    /// clip) and the music volume goes to `pVolume` with the fade.
    void PlayMusic(const Clip& clip, bool pLoop, float pFadeDuration = 0.0f, float pVolume = 1.0f);
    /// The music clip named `pFileName`, at volume 1.
    void PlayMusic(std::string_view pFileName, bool pLoop = false, float pFadeDuration = 0.0f);
    /// The music clip at `pId`.
    void PlayMusicById(int pId, bool pLoop = false, float pFadeDuration = 0.0f, float pVolume = 1.0f);
    /// Plays `clips` one after the other, round and round, from the one the music source holds (else the
    /// first); one clip loops. Replaces a running playlist; an empty list plays nothing and ends at once.
    void PlayMusics(std::vector<Clip> clips, float pFadeDuration = 0.0f, float pVolume = 1.0f);
    /// The playlist of the music clips at `ids` (an index outside the list gives an empty entry).
    void PlayMusicByIds(const std::vector<int>& ids, float pFadeDuration = 0.0f, float pVolume = 1.0f);
    /// Ends a running playlist, fades the music volume to 0, then stops the source and calls `pOnComplete`.
    void StopMusic(float pFadeDuration = 0.0f, Callback pOnComplete = nullptr);
    /// Whether the music source plays.
    bool IsPlayingMusic() const;
    /// Whether a playlist runs.
    bool IsPlayingPlaylist() const { return static_cast<bool>(m_playlist); }

    // --- state -----------------------------------------------------------------------------------------
    bool EnabledSFX() const { return m_enabledSfx; }
    bool EnabledMusic() const { return m_enabledMusic; }
    float MasterVolume() const { return m_masterVolume; }
    float SFXVolume() const { return m_sfxVolume; }
    float MusicVolume() const { return m_musicVolume; }

    /// Holds (true) or releases every sound of the process, music and effects of every manager alike, for
    /// the length of a full-screen ad.
    static void MuteForAd(bool muted);

protected:
    void Awake() override;
    /// Applies the composed volumes to every source (not the switches). Subclasses call it first.
    void Start() override;
    void OnDestroy() override;

private:
    enum class Channel { Master, Sfx, Music };
    float& ChannelValue(Channel c);
    Sdk::Tween::Tween& ChannelFade(Channel c);
    void SetChannel(Channel c, float value, float fade, Callback onComplete, bool atOnce);
    void ApplyVolumes();
    Engine::AudioSource* ChooseSource(const Clip& clip, int limit, bool loop);
    Engine::AudioSource* NewPoolSource();
    Engine::AudioSource* MakeChildSource(const char* name);
    Engine::IEnumerator Playlist(std::vector<Clip> clips, float fade, float volume);
    template <class F>
    void ForEachEffectSource(F&& f);

    Sdk::Tween::Tween m_masterFade, m_sfxFade, m_musicFade;
    Engine::Coroutine m_playlist;
};

/// The single framework audio manager, which plays the sound every button and toggle asks for.
class AudioManager : public Engine::Cloneable<AudioManager, BaseAudioManager> {
public:
    /// The instance (null while none is awake).
    static AudioManager* Instance() { return s_instance.Get(); }
    /// Plays the named clip on the unlimited source (limit 0, no loop, pitch 1).
    void OnSfxTriggered(const UISfxTriggeredEvent& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<AudioManager> s_instance;
};

/// A manager of its own, outside the single instance.
class StandaloneAudioManager : public Engine::Cloneable<StandaloneAudioManager, BaseAudioManager> {};

}  // namespace Zandu::Audio
