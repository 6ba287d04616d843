#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// Decoded samples of a clip, shared read-only with the mixer thread. Interleaved floats in [-1, 1].
struct AudioSampleData {
    /// Interleaved samples: frames × channels of them.
    std::vector<float> samples;
    /// Channels per frame (1 mono, 2 stereo).
    int channels = 1;
    /// Frames per second, in hertz.
    int frequency = 22050;
    /// Number of frames.
    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0; }
};

/// A sound: decoded PCM samples with a name, read from WAV or OGG bytes or made in code.
/// Shared through `std::shared_ptr`; sources compare clips by identity. Main thread only.
class AudioClip : public Object {
public:
    // --- creation ---------------------------------------------------------------------------------
    /// A silent clip of `lengthSamples` frames, `channels` (1 or 2) per frame at `frequency` hertz; null
    /// (with an error) for a bad argument.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    /// A clip read from WAV (PCM 8, 16, 24 or 32 bits, or 32-bit float) or OGG Vorbis bytes, told apart by
    /// their header; null, with an error naming `name`, when the bytes are neither or are broken.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, const std::uint8_t* data, std::size_t size);
    /// A clip read from a WAV or OGG file; its name is the file name without folder and extension.
    /// Null, with an error, when the file cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    /// A clip read from content/audio/<name>.wav or .ogg under `Application::dataPath()`; null when missing.
    static std::shared_ptr<AudioClip> LoadContent(const std::string& name);

    // --- properties -------------------------------------------------------------------------------
    /// Length in seconds (frames / frequency).
    float length() const;
    /// Length in frames ("samples" per channel).
    int samples() const { return m_data->frames(); }
    /// Channels per frame.
    int channels() const { return m_data->channels; }
    /// Sample rate in hertz.
    int frequency() const { return m_data->frequency; }

    // --- samples ----------------------------------------------------------------------------------
    /// Fills `out` (its size says how many values) with interleaved samples from frame `offsetSamples` on;
    /// false, leaving `out` alone, when that range does not lie inside the clip.
    bool GetData(std::vector<float>& out, int offsetSamples) const;
    /// Writes interleaved samples from frame `offsetSamples` on (values clamped to [-1, 1]); false, with an
    /// error, when they do not fit. Sounds already playing keep the samples they started with.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    /// The samples as the mixer reads them (engine use).
    const std::shared_ptr<const AudioSampleData>& sampleData() const { return m_data; }

    /// Use Create, FromBytes or LoadFile.
    AudioClip(std::string name, std::shared_ptr<const AudioSampleData> data);

private:
    std::shared_ptr<const AudioSampleData> m_data;
};

/// Reads WAV bytes into samples; false with `error` set when they are not a supported WAV.
bool DecodeWav(const std::uint8_t* data, std::size_t size, AudioSampleData& out, std::string& error);
/// Reads OGG Vorbis bytes into samples; false with `error` set when they cannot be decoded.
bool DecodeOgg(const std::uint8_t* data, std::size_t size, AudioSampleData& out, std::string& error);
/// WAV bytes (16-bit PCM) of `data`, for tools that write clips.
std::vector<std::uint8_t> EncodeWav16(const AudioSampleData& data);

} // namespace Engine
