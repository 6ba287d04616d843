/*
 * Drives a mixer directly, with no device or scene, by starting voices on constant-valued clips
 * and reading back the interleaved stereo floats that Mix writes. Since such a clip holds one
 * level throughout, the expected output is plain arithmetic on level, volume and master, and a
 * voice's length can be counted in non-zero frames. Mixing moves playback on, so the order of the
 * mix calls matters. Tests build their own mixers, so no voice carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace Engine {
namespace {

constexpr int kRate = 8000;

// A mono clip of constant value `level`, `frames` long, at the mixer's rate (no resampling blur).
std::shared_ptr<const AudioSampleData> Constant(float level, int frames, int frequency = kRate) {
    auto d = std::make_shared<AudioSampleData>();
    d->channels = 1;
    d->frequency = frequency;
    d->samples.assign(static_cast<std::size_t>(frames), level);
    return d;
}

// Prefills the buffer with 99 so that a frame Mix fails to write shows up as neither silence nor a
// legal level. Frame f has its left sample at 2 * f and its right one at 2 * f + 1.
std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(AudioMixer, OneShotProducesItsSamplesInBothChannelsThenEnds) {
    AudioMixer mixer(kRate);
    int voice = mixer.StartVoice(Constant(0.5f, 100), {});
    ASSERT_NE(voice, 0);
    auto out = MixFrames(mixer, 150);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 120], 0.0f) << "silence after the clip's end";
    EXPECT_FALSE(mixer.IsVoiceActive(voice));
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(AudioMixer, VolumeMuteAndMasterScaleTheOutput) {
    struct Case {
        VoiceSettings settings;
        float master;
        float expected;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, false, false, false}, 1.0f, 0.5f},
        {{0.5f, 1.0f, false, false, false}, 1.0f, 0.25f},
        {{0.5f, 1.0f, false, false, false}, 0.5f, 0.125f},
        {{1.0f, 1.0f, false, true, false}, 1.0f, 0.0f},  // muted
        {{1.0f, 1.0f, false, false, true}, 1.0f, 0.0f},  // paused
        {{7.0f, 1.0f, false, false, false}, 1.0f, 0.5f}, // volume clamped to 1
    };
    for (const Case& c : cases) {
        AudioMixer mixer(kRate);
        mixer.SetMasterVolume(c.master);
        mixer.StartVoice(Constant(0.5f, 1000), c.settings);
        auto out = MixFrames(mixer, 10);
        EXPECT_FLOAT_EQ(out[10], c.expected) << "volume " << c.settings.volume << " master " << c.master;
    }
}

TEST(AudioMixer, OverlappingVoicesSumAndClamp) {
    AudioMixer mixer(kRate);
    mixer.StartVoice(Constant(0.3f, 100), {});
    mixer.StartVoice(Constant(0.3f, 100), {});
    EXPECT_NEAR(MixFrames(mixer, 4)[0], 0.6f, 1e-6f);
    mixer.StartVoice(Constant(0.9f, 100), {});
    // Each mix takes 4 of the 100 frames, so the first two voices still sound when the third
    // joins: 0.3 + 0.3 + 0.9 = 1.5, clamped to 1.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 1.0f);
}

TEST(AudioMixer, PitchAndRateChangeHowLongAVoiceLasts) {
    struct Case {
        int clipRate;
        float pitch;
        int framesHeard; // of a 100-frame clip
    };
    // Frames heard are 100 * (mixer rate / clip rate) / pitch. A half-rate clip gives 100 * 8000 /
    // 4000 = 200, and pitch 2 gives 50.
    const Case cases[] = {{kRate, 1.0f, 100}, {kRate, 2.0f, 50}, {kRate / 2, 1.0f, 200}, {kRate, 0.5f, 200}};
    for (const Case& c : cases) {
        AudioMixer mixer(kRate);
        VoiceSettings s;
        s.pitch = c.pitch;
        mixer.StartVoice(Constant(0.5f, 100, c.clipRate), s);
        auto out = MixFrames(mixer, 400);
        int heard = 0;
        for (int f = 0; f < 400; ++f) heard += out[2 * f] != 0.0f;
        EXPECT_EQ(heard, c.framesHeard) << "rate " << c.clipRate << " pitch " << c.pitch;
    }
}

TEST(AudioMixer, LoopingVoiceKeepsSoundingUntilStopped) {
    AudioMixer mixer(kRate);
    VoiceSettings s;
    s.loop = true;
    int voice = mixer.StartVoice(Constant(0.5f, 10), s);
    auto out = MixFrames(mixer, 95);
    // Frame 94 falls in the tenth pass over the 10-frame clip, so the loop has wrapped nine times
    // by then.
    EXPECT_FLOAT_EQ(out[2 * 94], 0.5f);
    EXPECT_TRUE(mixer.IsVoiceActive(voice));
    mixer.StopVoice(voice);
    EXPECT_EQ(Peak(MixFrames(mixer, 10)), 0.0f);
}

TEST(AudioMixer, PausedMixerIsSilentAndHoldsPositions) {
    AudioMixer mixer(kRate);
    int voice = mixer.StartVoice(Constant(0.5f, 20), {});
    MixFrames(mixer, 10);
    mixer.SetPaused(true);
    EXPECT_EQ(Peak(MixFrames(mixer, 100)), 0.0f);
    mixer.SetPaused(false);
    // Ten of the 20 frames were used before the pause and none of the 100 paused ones count, so
    // frames 0 to 9 sound here and frame 10 is silent.
    auto out = MixFrames(mixer, 20);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.5f) << "the other half of the clip is still there";
    EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);
    EXPECT_FALSE(mixer.IsVoiceActive(voice));
}

TEST(AudioMixer, StereoClipsKeepTheirChannelsAndEmptyDataIsRefused) {
    AudioMixer mixer(kRate);
    auto d = std::make_shared<AudioSampleData>();
    d->channels = 2;
    d->frequency = kRate;
    d->samples = {0.25f, -0.5f, 0.25f, -0.5f};
    mixer.StartVoice(d, {});
    auto out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.5f);
    // Voice id 0 means the start was refused, here for a clip with no samples and then for no clip
    // at all.
    EXPECT_EQ(mixer.StartVoice(Constant(0.5f, 0), {}), 0);
    EXPECT_EQ(mixer.StartVoice(nullptr, {}), 0);
}

} // namespace
} // namespace Engine
