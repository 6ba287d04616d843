/*
 * Plays clips for a game object through the shared mixer, with one main sound and a list of
 * overlapping one-shots. Each playback pairs a mixer voice, which makes the sound, with a position
 * in seconds that `Advance` moves on its own; the mixer is not asked where a voice is. Setting
 * changes are stored in the source and then pushed to its live voices. Enabled sources are listed
 * in a shared registry, and the listener's volume and pause apply to the whole mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {

// The pointers do not own their sources, so a source has to leave the list before it dies;
// disabling, destruction and the destructor each remove it.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

float g_listenerVolume = 1.0f;
bool g_listenerPaused = false;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

double LengthOf(const std::shared_ptr<AudioClip>& clip) { return clip ? static_cast<double>(clip->length()) : 0.0; }

} // namespace

// Settings are copied and the clip is shared, but playback is not: a copied voice id would let
// stopping the copy silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource, Behaviour>(other), m_clip(other.m_clip), m_volume(other.m_volume), m_pitch(other.m_pitch),
      m_loop(other.m_loop), m_mute(other.m_mute), m_playOnAwake(other.m_playOnAwake) {}

AudioSource::~AudioSource() {
    // The mixer keeps the sample data alive itself, so voices would play on after the source is
    // gone unless stopped here.
    StopPlayback(m_main);
    for (Playback& p : m_oneShots) StopPlayback(p);
    std::erase(Registry(), this);
}

const std::vector<AudioSource*>& AudioSource::AllSources() { return Registry(); }

// --- settings -------------------------------------------------------------------------------------

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves the current sound running; a different one stops it and
    // rewinds.
    if (clip == m_clip) return;
    StopPlayback(m_main);
    m_main.position = 0.0;
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    PushSettings();
}

// The volume is the source's times the playback's own scale, so 0.5 and 0.5 are heard at 0.25. A
// product above 1 is cut to 1 by the mixer.
VoiceSettings AudioSource::SettingsFor(const Playback& p, bool loop) const {
    VoiceSettings s;
    s.volume = m_volume * p.scale;
    s.pitch = m_pitch;
    s.loop = loop;
    s.mute = m_mute;
    s.paused = p.paused;
    return s;
}

// One-shots are pushed with looping off, so `SetLoop` affects only the main sound.
void AudioSource::PushSettings() {
    AudioMixer& mixer = AudioMixer::Shared();
    if (m_main.voice != 0) mixer.UpdateVoice(m_main.voice, SettingsFor(m_main, m_loop));
    for (const Playback& p : m_oneShots)
        if (p.voice != 0) mixer.UpdateVoice(p.voice, SettingsFor(p, false));
}

void AudioSource::StopPlayback(Playback& p) {
    if (p.voice != 0) AudioMixer::Shared().StopVoice(p.voice);
    // Zero means no voice, so stopping the same playback twice has no further effect.
    p.voice = 0;
    p.playing = false;
    p.paused = false;
}

// --- playback -------------------------------------------------------------------------------------

void AudioSource::Play() {
    if (!participating()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // The old voice is stopped first, so a repeated call restarts the sound and does not layer a
    // second one over it.
    StopPlayback(m_main);
    m_main.position = 0.0;
    if (!m_clip || m_clip->samples() == 0) return;
    m_main.clip = m_clip;
    m_main.scale = 1.0f;
    m_main.playing = true;
    m_main.voice = AudioMixer::Shared().StartVoice(m_clip->sampleData(), SettingsFor(m_main, m_loop));
}

void AudioSource::Stop() {
    StopPlayback(m_main);
    m_main.position = 0.0;
    for (Playback& p : m_oneShots) StopPlayback(p);
    m_oneShots.clear();
}

void AudioSource::Pause() {
    // An idle main sound is not marked paused, while each listed one-shot is.
    if (m_main.playing) m_main.paused = true;
    for (Playback& p : m_oneShots) p.paused = true;
    PushSettings();
}

void AudioSource::UnPause() {
    m_main.paused = false;
    for (Playback& p : m_oneShots) p.paused = false;
    PushSettings();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Error("PlayOneShot was called with a null clip");
        return;
    }
    if (!participating()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (clip->samples() == 0) return;
    Playback p;
    p.clip = std::move(clip);
    // There is no upper limit here: a scale of 2 can make up for a source volume of 0.5.
    p.scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    p.playing = true;
    // The scale must be set before this call because the starting volume is computed from it.
    p.voice = AudioMixer::Shared().StartVoice(p.clip->sampleData(), SettingsFor(p, false));
    m_oneShots.push_back(std::move(p));
}

bool AudioSource::isPlaying() const {
    if (m_main.playing && !m_main.paused) return true;
    // Finished one-shots are taken off the list by `Advance`, so any entry that is not paused
    // counts as playing.
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [](const Playback& p) { return !p.paused; });
}

void AudioSource::SetTime(float seconds) {
    const double length = LengthOf(m_main.playing ? m_main.clip : m_clip);
    m_main.position = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
    // Positions here are in seconds and the mixer's in clip frames: 1.5 s at 44100 Hz seeks to
    // frame 66150.
    if (m_main.voice != 0 && m_main.clip)
        AudioMixer::Shared().SeekVoice(m_main.voice, m_main.position * m_main.clip->frequency());
}

int AudioSource::timeSamples() const {
    const auto& clip = m_main.playing ? m_main.clip : m_clip;
    return clip ? static_cast<int>(m_main.position * clip->frequency()) : 0;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) {
        Log::Error("PlayClipAtPoint was called with a null clip");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    // The delay is the clip length times the time scale: 2 s at scale 0.5 gives 1. The floor of
    // 0.01 keeps the delay of a non-empty clip above zero when time is stopped.
    Object::Destroy(go, clip->length() * std::max(0.01f, Time::timeScale()));
}

void AudioSource::Advance(float seconds) {
    // The negated comparison also turns away NaN, which would otherwise end up in the positions.
    if (g_listenerPaused || !(seconds > 0.0f)) return;
    // Pitch scales the step as it does in the mixer, so 0.1 s at pitch 2 moves the position by 0.2
    // s.
    const double step = static_cast<double>(seconds) * m_pitch;
    if (m_main.playing && !m_main.paused) {
        const double length = LengthOf(m_main.clip);
        m_main.position += step;
        if (m_main.position >= length) {
            if (m_loop && length > 0.0) {
                // Wrapping keeps the overshoot, as the mixer does: 2.1 s in a 2 s clip becomes 0.1
                // s.
                m_main.position = std::fmod(m_main.position, length);
            } else {
                StopPlayback(m_main);
                m_main.position = 0.0;
            }
        }
    }
    for (Playback& p : m_oneShots) {
        if (p.paused) continue;
        p.position += step;
        if (p.position >= LengthOf(p.clip)) StopPlayback(p);
    }
    // Ended one-shots were only marked in the loop above; removing them here leaves that iteration
    // undisturbed.
    std::erase_if(m_oneShots, [](const Playback& p) { return !p.playing; });
}

// --- lifecycle ------------------------------------------------------------------------------------

void AudioSource::OnEnable() {
    AudioSystem::Ensure();
    auto& sources = Registry();
    // The search keeps a source from being listed twice if it is enabled again while still
    // registered.
    if (std::find(sources.begin(), sources.end(), this) == sources.end()) sources.push_back(this);
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(Registry(), this);
}

// Repeats the work of `OnDisable`; if that has already run, nothing is left to stop or remove.
void AudioSource::OnDestroy() {
    Stop();
    std::erase(Registry(), this);
}

// --- listener -------------------------------------------------------------------------------------

float AudioListener::volume() { return g_listenerVolume; }

void AudioListener::SetVolume(float volume) {
    // A non-finite volume becomes 0 here, so the mixer's own fallback of 1 does not apply.
    g_listenerVolume = Clamp01(volume);
    AudioMixer::Shared().SetMasterVolume(g_listenerVolume);
}

bool AudioListener::pause() { return g_listenerPaused; }

void AudioListener::SetPause(bool paused) {
    // The flag halts `Advance` and the mixer call halts the voices; both are needed to keep the
    // tracked positions in step with what is heard.
    g_listenerPaused = paused;
    AudioMixer::Shared().SetPaused(paused);
}

} // namespace Engine
