#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// Plays clips on a game object: one main clip (`clip`, with Play, Pause, Stop, looping and a play
/// position) plus any number of overlapping one-shots. Its play position advances with unscaled frame
/// time × pitch, so `isPlaying` and `time` follow the frame loop exactly, with or without a sound device
/// (headless runs use SDL's dummy driver). Sound goes through `AudioMixer::Shared()`.
class AudioSource : public Cloneable<AudioSource, Behaviour> {
public:
    AudioSource() = default;
    /// Copies the settings (clip, volume, pitch, loop, mute, play on awake); nothing plays in the copy.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    // --- settings ---------------------------------------------------------------------------------
    /// The main clip (may be null).
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Sets the main clip; a different clip stops the main clip's playback (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Loudness, 0..1 (one-shots are heard at volume × their scale).
    float volume() const { return m_volume; }
    /// Sets the loudness (clamped to 0..1).
    void SetVolume(float volume);
    /// Playback speed factor, 0..3 (1 normal); 0 holds the sound.
    float pitch() const { return m_pitch; }
    /// Sets the speed factor (clamped to 0..3).
    void SetPitch(float pitch);
    /// Whether the main clip starts over when it ends.
    bool loop() const { return m_loop; }
    /// Sets looping of the main clip.
    void SetLoop(bool loop);
    /// Whether the source is silenced (it keeps playing and advancing).
    bool mute() const { return m_mute; }
    /// Silences or unsilences the source.
    void SetMute(bool mute);
    /// Whether the main clip starts when the source is enabled (default true).
    bool playOnAwake() const { return m_playOnAwake; }
    /// Sets whether the main clip starts when the source is enabled.
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }

    // --- playback ---------------------------------------------------------------------------------
    /// Plays the main clip from the beginning (restarting it when it plays). Refused with a warning while
    /// the source is disabled; does nothing without a clip.
    void Play();
    /// Stops the main clip and every one-shot; the play position goes back to 0.
    void Stop();
    /// Holds the main clip and every one-shot where they are.
    void Pause();
    /// Resumes what Pause held.
    void UnPause();
    /// Plays `clip` once at volume × `volumeScale`, overlapping whatever plays; does not touch `clip()`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Whether the main clip or a one-shot is playing and not paused.
    bool isPlaying() const;
    /// Play position of the main clip, in seconds of the clip.
    float time() const { return static_cast<float>(m_main.position); }
    /// Moves the main clip's play position (clamped into the clip), in seconds.
    void SetTime(float seconds);
    /// Play position of the main clip, in frames of the clip.
    int timeSamples() const;
    /// Plays `clip` once at `position` on a new object "One shot audio", destroyed when the clip ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    // --- engine -----------------------------------------------------------------------------------
    /// Advances the play positions by `seconds` of unscaled time (called by the audio system each frame).
    void Advance(float seconds);
    /// Every enabled source, in the order they were enabled.
    static const std::vector<AudioSource*>& AllSources();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Playback {
        int voice = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0; // seconds of the clip
        float scale = 1.0f;
        bool playing = false;
        bool paused = false;
    };

    VoiceSettings SettingsFor(const Playback& p, bool loop) const;
    void PushSettings();
    void StopPlayback(Playback& p);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;

    Playback m_main;
    std::vector<Playback> m_oneShots;
};

/// The ear of the scene: the listener's volume and pause apply to every source.
class AudioListener : public Cloneable<AudioListener, Behaviour> {
public:
    /// Volume applied to everything heard, 0..1.
    static float volume();
    /// Sets the volume applied to everything heard (clamped to 0..1).
    static void SetVolume(float volume);
    /// Whether every sound is held (their play positions stop advancing).
    static bool pause();
    /// Holds or releases every sound.
    static void SetPause(bool paused);
};

} // namespace Engine
