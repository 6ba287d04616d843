/*
 * Mixes active voices into a stereo float buffer. Control calls add, change or remove entries in
 * the voice list, and each `Mix` call reads that list, advances the positions and drops voices
 * that have ended. One mutex guards the voices, master volume and pause flag, so a control call
 * waits while a buffer is being mixed. Each voice shares ownership of its samples, which stay
 * alive even if the clip is released.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float kMaxPitch = 3.0f;

// The clamp alone would let NaN through, and a NaN pitch would spoil the position used as a sample
// index. A non-finite volume becomes silence, a non-finite pitch normal speed.
VoiceSettings Sanitised(VoiceSettings s) {
    s.volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
    s.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, kMaxPitch) : 1.0f;
    return s;
}

} // namespace

// The lower bound keeps the division by the output rate in `Mix` valid.
AudioMixer::AudioMixer(int outputRate) : m_outputRate(std::max(1000, outputRate)) {}

AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer(44100);
    return mixer;
}

int AudioMixer::StartVoice(std::shared_ptr<const AudioSampleData> data, const VoiceSettings& settings, double startFrame) {
    // Refusing empty clips here means `Mix` can wrap by the frame count without dividing by zero.
    if (!data || data->frames() == 0) return 0;
    std::lock_guard lock(m_mutex);
    Voice v;
    v.id = m_nextId++;
    if (m_nextId <= 0) m_nextId = 1;
    v.settings = Sanitised(settings);
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(data->frames()));
    v.data = std::move(data);
    m_voices.push_back(std::move(v));
    return m_voices.back().id;
}

void AudioMixer::UpdateVoice(int voice, const VoiceSettings& settings) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice) v.settings = Sanitised(settings);
}

void AudioMixer::SeekVoice(int voice, double frame) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        if (v.id == voice) v.position = std::clamp(frame, 0.0, static_cast<double>(v.data->frames()));
}

void AudioMixer::StopVoice(int voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

bool AudioMixer::IsVoiceActive(int voice) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::activeVoiceCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(m_mutex);
    return m_masterVolume;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void AudioMixer::Mix(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // Clearing comes before the pause check, so a paused mixer hands out silence and not stale
    // buffer contents.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(m_mutex);
    if (m_paused) return;
    for (Voice& v : m_voices) {
        const AudioSampleData& d = *v.data;
        const int count = d.frames();
        const int ch = d.channels;
        // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output and pitch 2 advances by
        // 0.5 * 2 = 1.
        const double step = static_cast<double>(d.frequency) / m_outputRate * v.settings.pitch;
        const float gain = v.settings.mute || v.settings.paused ? 0.0f : v.settings.volume * m_masterVolume;
        if (v.settings.paused || step <= 0.0) continue;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= count) {
                if (!v.settings.loop) break;
                // The remainder keeps the overshoot, so loops stay in time: position 100.5 in a
                // 100-frame clip continues at 0.5.
                v.position = std::fmod(v.position, static_cast<double>(count));
            }
            const int i0 = static_cast<int>(v.position);
            const float t = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // The last frame blends into the first when looping; otherwise it is held, which
            // avoids reading past the end.
            if (i1 >= count) i1 = v.settings.loop ? 0 : i0;
            const float* a = &d.samples[static_cast<std::size_t>(i0) * ch];
            const float* b = &d.samples[static_cast<std::size_t>(i1) * ch];
            const float left = a[0] + (b[0] - a[0]) * t;
            const float right = ch > 1 ? a[1] + (b[1] - a[1]) * t : left;
            out[2 * f] += left * gain;
            out[2 * f + 1] += right * gain;
            v.position += step;
        }
    }
    // Ended voices go after the loop because erasing inside it would disturb the iteration. Muted
    // voices advance and end normally; a paused one goes too if it was moved to its end.
    std::erase_if(m_voices, [](const Voice& v) { return !v.settings.loop && v.position >= v.data->frames(); });
    // Clamping follows the summing: voices at 0.8 and 0.7 give 1.5, cut to 1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace Engine
