#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

/// How one playing sound is heard.
struct VoiceSettings {
    /// Loudness factor, 0..1.
    float volume = 1.0f;
    /// Playback speed factor (1 normal, 2 an octave up), 0..3; 0 holds the sound where it is.
    float pitch = 1.0f;
    /// Whether it starts again from the beginning when it reaches the end.
    bool loop = false;
    /// Whether it is silenced (it keeps advancing).
    bool mute = false;
    /// Whether it is held where it is.
    bool paused = false;
};

/// Our own software mixer: sums the playing voices into interleaved stereo floats at `outputRate`, with
/// linear resampling for the clip's rate and pitch, and clamps the result to [-1, 1]. Mono clips are heard
/// in both channels. Safe to call from the audio device's thread and the main thread at once.
class AudioMixer {
public:
    /// A mixer producing `outputRate` frames per second (hertz).
    explicit AudioMixer(int outputRate = 44100);

    // --- voices -----------------------------------------------------------------------------------
    /// Starts `data` at frame `startFrame` of the clip; answers the voice id (never 0), or 0 for empty data.
    int StartVoice(std::shared_ptr<const AudioSampleData> data, const VoiceSettings& settings, double startFrame = 0.0);
    /// Changes how a voice is heard; unknown or ended voices are ignored.
    void UpdateVoice(int voice, const VoiceSettings& settings);
    /// Moves a voice to frame `frame` of its clip.
    void SeekVoice(int voice, double frame);
    /// Stops a voice at once.
    void StopVoice(int voice);
    /// Stops every voice.
    void StopAll();
    /// Whether a voice is still sounding (it ends by itself at the end of a clip that does not loop).
    bool IsVoiceActive(int voice) const;
    /// Number of voices sounding.
    int activeVoiceCount() const;

    // --- output -----------------------------------------------------------------------------------
    /// Factor applied to every voice, 0..1 (the listener's volume).
    void SetMasterVolume(float volume);
    /// Master factor.
    float masterVolume() const;
    /// Holds every voice (the listener's pause): the output is silence and nothing advances.
    void SetPaused(bool paused);
    /// Whether every voice is held.
    bool paused() const;
    /// Output frames per second, in hertz.
    int outputRate() const { return m_outputRate; }
    /// Writes `frames` stereo frames (2 × frames floats) into `out`, advancing the voices.
    void Mix(float* out, int frames);

    /// The mixer the audio device plays.
    static AudioMixer& Shared();

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioSampleData> data;
        VoiceSettings settings;
        double position = 0.0; // in clip frames
    };

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    int m_outputRate;
    int m_nextId = 1;
    float m_masterVolume = 1.0f;
    bool m_paused = false;
};

} // namespace Engine
