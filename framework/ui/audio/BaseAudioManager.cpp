/*
 * Plays effects through a pool of child audio sources and one shared unlimited source, and music
 * through a single source. An effect request is resolved to a clip, given a source by ChooseSource
 * and started there, or dropped when none is available. Loudness is the master volume times the
 * channel's own, and fades change the stored volumes step by step and push them to the sources.
 * Awake has to run first, since it supplies the music and unlimited sources. A playlist is a
 * coroutine that waits for each entry to end, and the derived manager keeps one instance and plays
 * effects in answer to events.
 */
#include "framework/ui/audio/BaseAudioManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/audio/UISfxTriggeredEvent.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Audio {

// The fades and the playlist handle are left out on purpose of the list: they stand for tweens and
// a coroutine of the object copied from, which a copy must not kill or stop. A new member that
// should carry over has to be added here.
BaseAudioManager::BaseAudioManager(const BaseAudioManager& other)
    : Cloneable(other),
      audioCollection(other.audioCollection),
      m_enabledSfx(other.m_enabledSfx),
      m_enabledMusic(other.m_enabledMusic),
      m_sfxSources(other.m_sfxSources),
      m_sfxSourceUnlimited(other.m_sfxSourceUnlimited),
      m_musicSource(other.m_musicSource),
      m_masterVolume(other.m_masterVolume),
      m_sfxVolume(other.m_sfxVolume),
      m_musicVolume(other.m_musicVolume) {}

// Acts on the listener, so the mute flags and volumes of the sources stay as they were and need no
// restoring.
void BaseAudioManager::MuteForAd(bool muted) { Engine::AudioListener::SetPause(muted); }

Engine::AudioSource* BaseAudioManager::MakeChildSource(const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name, transform());
    auto* source = child->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    return source;
}

void BaseAudioManager::Awake() {
    // Sources that are already set are kept; only missing ones are made.
    if (!m_musicSource) m_musicSource = MakeChildSource("Music");
    if (!m_sfxSourceUnlimited) m_sfxSourceUnlimited = MakeChildSource("Sfx_Unlimited");
}

void BaseAudioManager::Start() { ApplyVolumes(); }

void BaseAudioManager::OnDestroy() {
    m_masterFade.Kill();
    m_sfxFade.Kill();
    m_musicFade.Kill();
}

template <class F>
void BaseAudioManager::ForEachEffectSource(F&& f) {
    // Covers the pool and then the unlimited source, so that stopping, muting and volume changes
    // reach both. A reference whose source is gone is skipped, but its entry stays in the pool.
    for (auto& ref : m_sfxSources)
        if (Engine::AudioSource* s = ref.Get()) f(*s);
    if (Engine::AudioSource* s = m_sfxSourceUnlimited.Get()) f(*s);
}

// Works from the stored volumes each time, so repeated calls do not compound: master 0.5 and
// effects 0.8 give 0.4 however often it runs.
void BaseAudioManager::ApplyVolumes() {
    if (Engine::AudioSource* music = m_musicSource.Get()) music->SetVolume(m_masterVolume * m_musicVolume);
    const float effects = m_masterVolume * m_sfxVolume;
    ForEachEffectSource([effects](Engine::AudioSource& s) { s.SetVolume(effects); });
}

// --- effects -----------------------------------------------------------------------------------------------

Engine::AudioSource* BaseAudioManager::NewPoolSource() {
    // The number is the pool size before the new source is added, so the first one is Sfx_0.
    const std::string name = "Sfx_" + std::to_string(m_sfxSources.size());
    Engine::AudioSource* source = MakeChildSource(name.c_str());
    // A source made while effects are off joins the others in silence.
    source->SetMute(!m_enabledSfx);
    source->SetVolume(m_masterVolume * m_sfxVolume);
    m_sfxSources.emplace_back(source);
    return source;
}

// Returns null when the effect should not be played. A limit of zero or less means no limit and
// uses the shared source; a positive limit counts the pool sources now playing this clip. Loops
// ignore the limit.
Engine::AudioSource* BaseAudioManager::ChooseSource(const Clip& clip, int limit, bool loop) {
    try {
        // A loop never takes the shared source, because its loop flag and clip would then be
        // changed by the next unlimited effect.
        if (limit <= 0 && !loop) return m_sfxSourceUnlimited.Get();
        const int n = static_cast<int>(m_sfxSources.size());
        if (loop) {
            // A looped effect takes a free source, or the one already looping it; the pool does not grow.
            for (int i = n - 1; i >= 0; --i) {
                Engine::AudioSource* s = m_sfxSources[static_cast<std::size_t>(i)].Get();
                if (s && (!s->clip() || !s->isPlaying() || s->clip() == clip)) return s;
            }
            return nullptr;
        }
        // This pass does two jobs: it counts the plays of this clip and clears the clip of every
        // idle source. The search below relies on that, as it takes a source without a clip to be
        // free.
        int playing = 0;
        for (int i = n - 1; i >= 0; --i) {
            Engine::AudioSource* s = m_sfxSources[static_cast<std::size_t>(i)].Get();
            if (s == nullptr) continue;
            if (s->isPlaying()) {
                if (s->clip() == clip) ++playing;
            } else {
                s->SetClip(nullptr);
            }
        }
        // With a limit of 2 and the clip playing on two pool sources, the third request is dropped
        // here.
        if (playing >= limit) return nullptr;
        // Runs from the end, so the newest free source is taken first.
        for (int i = n - 1; i >= 0; --i) {
            Engine::AudioSource* s = m_sfxSources[static_cast<std::size_t>(i)].Get();
            if (s && !s->clip()) return s;
        }
        // The first limited effect makes three sources and uses the first; after that the pool
        // grows by one whenever all are busy.
        if (m_sfxSources.empty()) {
            Engine::AudioSource* first = NewPoolSource();
            NewPoolSource();
            NewPoolSource();
            return first;
        }
        return NewPoolSource();
    } catch (const std::exception& e) {
        // An exception costs only this effect: it is logged and the caller sees the same null as
        // for a dropped play.
        Zandu::Debug::LogError(std::string(e.what()));
        return nullptr;
    }
}

// Does not test m_enabledSfx, unlike the overloads by name and index. With effects off a clip
// passed directly is still started, on a source that has been muted.
Engine::AudioSource* BaseAudioManager::PlaySFX(const Clip& clip, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!clip) return nullptr;
    Engine::AudioSource* source = ChooseSource(clip, limitNumber, pLoop);
    if (source == nullptr) return nullptr;
    source->SetVolume(m_masterVolume * m_sfxVolume);
    source->SetLoop(pLoop);
    // Set for one-shots as well, although PlayOneShot is given the clip: ChooseSource counts plays
    // and StopSFX finds sources by the clip they hold.
    source->SetClip(clip);
    // Sources are reused, so the pitch of an earlier play has to be undone.
    source->SetPitch(1.0f);
    const float m = pPitchRandomMultiplier;
    // The multiplier must be positive. With 1.25 the pitch falls between 0.8 and 1 or between 1
    // and 1.25; exactly 1 skips the random draw.
    if (m != 1.0f) {
        // Half the plays go below the normal pitch, half above, within a factor m either way.
        if (Engine::Random::value() < 0.5f) source->SetPitch(Engine::Random::Range(1.0f / m, 1.0f));
        else source->SetPitch(Engine::Random::Range(1.0f, m));
    }
    // Looping works on the source's own clip and needs Play; one-shots can overlap on the shared
    // source.
    if (pLoop) source->Play();
    else source->PlayOneShot(clip);
    return source;
}

Engine::AudioSource* BaseAudioManager::PlaySFX(std::string_view pFileName, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    // Tested before the look-up, so nothing is searched and no source is made while effects are
    // off. An unknown name gives a null clip, which the call below turns into a null result.
    if (!m_enabledSfx || audioCollection == nullptr) return nullptr;
    return PlaySFX(audioCollection->GetSFXClip(pFileName), limitNumber, pLoop, pPitchRandomMultiplier);
}

Engine::AudioSource* BaseAudioManager::PlaySFX(int pIndex, int limitNumber, bool pLoop, float pPitchRandomMultiplier) {
    if (!m_enabledSfx || audioCollection == nullptr) return nullptr;
    return PlaySFX(audioCollection->GetSFXClip(pIndex), limitNumber, pLoop, pPitchRandomMultiplier);
}

void BaseAudioManager::StopSFX(const Clip& clip) {
    if (!clip) return;
    // Clearing the clip after the stop marks a pool source as free for ChooseSource.
    ForEachEffectSource([&clip](Engine::AudioSource& s) {
        if (s.clip() != clip) return;
        s.Stop();
        s.SetClip(nullptr);
    });
}

void BaseAudioManager::StopSFX(int index) {
    if (audioCollection) StopSFX(audioCollection->GetSFXClip(index));
}

void BaseAudioManager::StopSFXs() {
    ForEachEffectSource([](Engine::AudioSource& s) {
        s.Stop();
        s.SetClip(nullptr);
    });
}

void BaseAudioManager::EnableSFX(bool value) {
    m_enabledSfx = value;
    // Muting does not stop anything, so a loop still running is heard again once effects are back
    // on.
    ForEachEffectSource([value](Engine::AudioSource& s) { s.SetMute(!value); });
}

void BaseAudioManager::EnableMusic(bool value) {
    m_enabledMusic = value;
    if (Engine::AudioSource* music = m_musicSource.Get()) music->SetMute(!value);
}

// --- volumes -----------------------------------------------------------------------------------------------

float& BaseAudioManager::ChannelValue(Channel c) {
    // Returns a reference so that SetChannel and its fade write the member itself. Music takes the
    // return after the switch, as would a channel added without a case of its own, here and in
    // ChannelFade.
    switch (c) {
    case Channel::Master: return m_masterVolume;
    case Channel::Sfx: return m_sfxVolume;
    case Channel::Music: break;
    }
    return m_musicVolume;
}

Sdk::Tween::Tween& BaseAudioManager::ChannelFade(Channel c) {
    switch (c) {
    case Channel::Master: return m_masterFade;
    case Channel::Sfx: return m_sfxFade;
    case Channel::Music: break;
    }
    return m_musicFade;
}

void BaseAudioManager::SetChannel(Channel c, float value, float fade, Callback onComplete, bool atOnce) {
    // The old fade goes first, otherwise two tweens would write the same volume in turn.
    ChannelFade(c).Kill();
    float& field = ChannelValue(c);
    // On this path the callback runs before SetChannel returns, so callers must be ready for that.
    if (atOnce || fade <= 0.0f) {
        field = value;
        ApplyVolumes();
        if (onComplete) onComplete();
        return;
    }
    const float start = field;
    // The tween runs a progress value from 0 to 1, not the volume. It is shared because getter and
    // setter are separate closures that must see the same number.
    auto t = std::make_shared<float>(0.0f);
    // The tween may outlive this object; the setter then finds null and does nothing.
    Engine::Ref<BaseAudioManager> self(this);
    std::function<float()> getter = [t] { return *t; };
    std::function<void(float)> setter = [t, self, c, start, value](float v) {
        *t = v;
        BaseAudioManager* m = self.Get();
        if (m == nullptr) return;
        // Halfway through a fade from 0.2 to 1.0, k is 0.5 and the volume 0.6. The clamp keeps the
        // result between start and target.
        const float k = std::clamp(v, 0.0f, 1.0f);
        m->ChannelValue(c) = start + (value - start) * k;
        m->ApplyVolumes();
    };
    Sdk::Tween::Tween tween = Sdk::Tween::Tweens::To(std::move(getter), std::move(setter), 1.0f, fade).SetUpdate(true).SetTarget(this);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    ChannelFade(c) = tween;
}

void BaseAudioManager::SetMasterVolume(float pValue, float pFadeDuration, Callback pOnComplete) {
    // A running fade may be passing through this very value, so it is killed to hold the volume
    // there. The callback still runs, since the caller may be waiting for it.
    if (pValue == m_masterVolume) {
        m_masterFade.Kill();
        if (pOnComplete) pOnComplete();
        return;
    }
    SetChannel(Channel::Master, pValue, pFadeDuration, std::move(pOnComplete), false);
}

void BaseAudioManager::SetSFXVolume(float pValue, float pFadeDuration, Callback pOnComplete) {
    if (pValue == m_sfxVolume) {
        m_sfxFade.Kill();
        if (pOnComplete) pOnComplete();
        return;
    }
    SetChannel(Channel::Sfx, pValue, pFadeDuration, std::move(pOnComplete), false);
}

// The value is stored even while music is off, so the last volume asked for is in place when the
// source is unmuted. An equal value also goes through SetChannel, which ends any running fade.
void BaseAudioManager::SetMusicVolume(float pValue, float pFadeDuration, Callback pOnComplete) {
    // While music is off it never fades.
    SetChannel(Channel::Music, pValue, pFadeDuration, std::move(pOnComplete), !m_enabledMusic || pValue == m_musicVolume);
}

// --- music -------------------------------------------------------------------------------------------------

void BaseAudioManager::PlayMusic(float pFadeDuration, float pVolume) {
    // Starts whatever clip the source already holds. The fade begins at the present music volume,
    // not at zero.
    if (Engine::AudioSource* music = m_musicSource.Get())
        if (!music->isPlaying()) music->Play();
    SetMusicVolume(pVolume, pFadeDuration);
}

void BaseAudioManager::PlayMusic(const Clip& clip, bool pLoop, float pFadeDuration, float pVolume) {
    Engine::AudioSource* music = m_musicSource.Get();
    if (!clip || music == nullptr) return;
    // Has to be read before SetClip, after which the clips would match in any case. Asking for the
    // clip already playing changes its loop mode and volume without a restart.
    const bool alreadyPlaying = music->clip() == clip && music->isPlaying();
    music->SetClip(clip);
    music->SetLoop(pLoop);
    // With music off the source is prepared but not started; the overload without a clip can start
    // it later.
    if (!m_enabledMusic) return;
    if (!alreadyPlaying) music->Play();
    SetMusicVolume(pVolume, pFadeDuration);
}

void BaseAudioManager::PlayMusic(std::string_view pFileName, bool pLoop, float pFadeDuration) {
    if (audioCollection) PlayMusic(audioCollection->GetMusicClip(pFileName), pLoop, pFadeDuration, 1.0f);
}

void BaseAudioManager::PlayMusicById(int pId, bool pLoop, float pFadeDuration, float pVolume) {
    if (audioCollection) PlayMusic(audioCollection->GetMusicClip(pId), pLoop, pFadeDuration, pVolume);
}

void BaseAudioManager::PlayMusics(std::vector<Clip> clips, float pFadeDuration, float pVolume) {
    if (m_playlist) StopCoroutine(m_playlist);
    // Cleared before the early returns below, so that no handle to the stopped routine is left
    // behind.
    m_playlist = {};
    // A list without a single clip would only spin through its empty entries: it ends at once.
    if (std::none_of(clips.begin(), clips.end(), [](const Clip& c) { return static_cast<bool>(c); })) return;
    // A single clip loops on the source itself and needs no coroutine.
    if (clips.size() == 1) {
        PlayMusic(clips[0], true, pFadeDuration, pVolume);
        return;
    }
    m_playlist = StartCoroutine(Playlist(std::move(clips), pFadeDuration, pVolume));
}

void BaseAudioManager::PlayMusicByIds(const std::vector<int>& ids, float pFadeDuration, float pVolume) {
    std::vector<Clip> clips;
    clips.reserve(ids.size());
    // An id without a clip still takes a place: if only the first of two ids is known, the list
    // counts as two entries and runs as a playlist, not as one looped clip.
    for (int id : ids) clips.push_back(audioCollection ? audioCollection->GetMusicClip(id) : nullptr);
    PlayMusics(std::move(clips), pFadeDuration, pVolume);
}

// The clips are taken by value so that they live in the coroutine's frame; a reference would
// dangle once PlayMusics had returned.
Engine::IEnumerator BaseAudioManager::Playlist(std::vector<Clip> clips, float fade, float volume) {
    std::size_t index = 0;
    // Begins at the entry the source already holds, so music under way is not cut off: for a, b, c
    // with b playing, the order is b, c, a. With duplicates the first match counts.
    if (Engine::AudioSource* music = m_musicSource.Get())
        for (std::size_t i = 0; i < clips.size(); ++i)
            if (clips[i] && clips[i] == music->clip()) {
                index = i;
                break;
            }
    for (;;) {
        // Fetched anew in each round, because the source may have gone during the wait.
        Engine::AudioSource* music = m_musicSource.Get();
        if (music == nullptr) break;
        const Clip& entry = clips[index];
        if (music->clip() != entry || !music->isPlaying()) {
            music->SetClip(entry);
            // A looping source would not stop by itself, and the wait below would not end.
            music->SetLoop(false);
            music->Play();
        }
        // While music is off the entries still follow one another, at volume 0.
        if (m_enabledMusic) SetMusicVolume(volume, fade);
        else SetMusicVolume(0.0f);
        // A named wait: GCC 12 destroys a lambda built inside a co_yield operand twice.
        Engine::Ref<Engine::AudioSource> ref(music);
        Engine::WaitUntil ended([ref] {
            const Engine::AudioSource* s = ref.Get();
            // An empty entry leaves the source without a clip, which ends the wait and lets the
            // list move on. A source that is gone ends it too, and the loop then breaks at its
            // top.
            return s == nullptr || !s->isPlaying() || !s->clip();
        });
        co_yield std::move(ended);
        // Wraps round: with three entries, 2 is followed by 0.
        index = (index + 1) % clips.size();
    }
    // Drops the handle of the routine now ending, so that PlayMusics and StopMusic do not try to
    // stop it.
    m_playlist = {};
}

void BaseAudioManager::StopMusic(float pFadeDuration, Callback pOnComplete) {
    // A stopped playlist stays stopped: its routine would otherwise start the next entry once the source stops.
    if (m_playlist) StopCoroutine(m_playlist);
    m_playlist = {};
    Engine::Ref<BaseAudioManager> self(this);
    // The source is stopped only when the fade is complete, and the caller's callback comes after
    // that. The music volume stays at 0, so a later PlayMusic fades up from silence.
    SetMusicVolume(0.0f, pFadeDuration, [self, done = std::move(pOnComplete)] {
        if (BaseAudioManager* m = self.Get())
            if (Engine::AudioSource* music = m->m_musicSource.Get()) music->Stop();
        if (done) done();
    });
}

bool BaseAudioManager::IsPlayingMusic() const {
    // Asks the source alone; m_enabledMusic plays no part in the answer.
    const Engine::AudioSource* music = m_musicSource.Get();
    return music != nullptr && music->isPlaying();
}

// --- the single manager ------------------------------------------------------------------------------------

void AudioManager::Awake() {
    // The first instance wins. A later one destroys its own game object and returns before the
    // base Awake, so it makes no child sources.
    if (s_instance && s_instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    s_instance = this;
    BaseAudioManager::Awake();
}

void AudioManager::Start() {
    BaseAudioManager::Start();
    EventDispatcher::AddListener(this, &AudioManager::OnSfxTriggered);
}

void AudioManager::OnDestroy() {
    EventDispatcher::RemoveListener(this, &AudioManager::OnSfxTriggered);
    // A duplicate that destroyed itself also ends here and must not clear the reference to the
    // instance in use.
    if (s_instance.Get() == this) s_instance.Reset();
    BaseAudioManager::OnDestroy();
}

// Limit 0 without a loop selects the shared source, so events in quick succession are not limited,
// and multiplier 1 keeps the normal pitch. With effects off the event is ignored.
void AudioManager::OnSfxTriggered(const UISfxTriggeredEvent& e) { PlaySFX(std::string_view(e.sfx), 0, false, 1.0f); }

}  // namespace Zandu::Audio
