/*
 * Turns WAV or OGG Vorbis bytes into interleaved float samples, wraps them in named clips, and can
 * write samples back as 16-bit WAV. Loading by content name finds a file, reads its bytes, picks a
 * decoder from the leading bytes and builds the clip around the result. The decoders report
 * failure through an error string, and the clip functions log it and answer null. A clip's sample
 * block is never changed once shared: writing samples builds a new block and swaps the pointer, so
 * a holder of the old block is undisturbed.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/log/Log.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Application.h"

namespace Engine {

namespace {

constexpr int kMaxChannels = 2;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;

// Assembling the value byte by byte reads little-endian data on any host and needs no alignment of
// `p`.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void WriteU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Leaves `error` untouched on success; `Create` depends on that, since it takes an empty string to
// mean valid arguments.
bool ValidFormat(int channels, int frequency, std::string& error) {
    if (channels < 1 || channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    if (frequency < kMinFrequency || frequency > kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return false;
    }
    return true;
}

// Only the last extension goes: "sfx/door.open.wav" gives "door.open". A leading dot is not an
// extension, so ".wav" stays whole.
std::string StemOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

// Walks the RIFF chunks until the data chunk, validates the format, then converts each sample to
// float. `out` is not written until all checks have passed, so a failed call leaves it as it was.
bool DecodeWav(const std::uint8_t* data, std::size_t size, AudioSampleData& out, std::string& error) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int format = 0, channels = 0, frequency = 0, bits = 0, blockAlign = 0;
    bool haveFormat = false;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    // The first chunk follows the 12-byte RIFF header: "RIFF", a size that is not checked here,
    // and "WAVE".
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::uint32_t chunkSize = ReadU32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both the declared size and the bytes really present must cover the 16 bytes read
            // below.
            if (chunkSize < 16 || available < 16) {
                error = "truncated format chunk";
                return false;
            }
            format = ReadU16(data + body);
            channels = ReadU16(data + body + 2);
            // A rate too large for an int turns negative here and is then refused by
            // `ValidFormat`.
            frequency = static_cast<int>(ReadU32(data + body + 4));
            blockAlign = ReadU16(data + body + 12);
            bits = ReadU16(data + body + 14);
            // 0xFFFE marks the extensible format, where the real encoding code is the first two
            // bytes of the sub-format field at offset 24.
            if (format == 0xFFFE && chunkSize >= 40 && available >= 40) format = ReadU16(data + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = std::min<std::size_t>(chunkSize, available); // a short last chunk keeps what is there
            // The walk ends at the data chunk, so a format chunk has to come before it; one placed
            // after is not seen and the file is refused.
            break;
        }
        // Testing the size before advancing keeps `pos` within the buffer, apart from a possible
        // pad byte, which the loop condition handles.
        if (chunkSize > available) break;
        // Chunks are padded to an even length: a body of 5 bytes advances by 6.
        pos = body + chunkSize + (chunkSize & 1u);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (samples == nullptr) {
        error = "no data chunk";
        return false;
    }
    if (!ValidFormat(channels, frequency, error)) return false;
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = format == 3 && bits == 32;
    if (!pcm && !ieee) {
        error = "unsupported encoding " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    const int bytesPerSample = bits / 8;
    // Samples are read tightly packed, so 16-bit stereo must have an alignment of 4. With channels
    // and bits already checked, this also guarantees a nonzero divisor below.
    if (blockAlign != bytesPerSample * channels) {
        error = "inconsistent block alignment";
        return false;
    }
    // The division drops an incomplete last frame: 10 bytes at 4 bytes per frame give 2 frames.
    const std::size_t frames = sampleBytes / static_cast<std::size_t>(blockAlign);
    out.channels = channels;
    out.frequency = frequency;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const std::uint8_t* p = samples + i * static_cast<std::size_t>(bytesPerSample);
        float v = 0.0f;
        if (ieee) {
            std::uint32_t bitsValue = ReadU32(p);
            // Copying the bytes reinterprets the bit pattern as a float without breaking the
            // aliasing rules.
            std::memcpy(&v, &bitsValue, sizeof v);
            if (!(v == v)) v = 0.0f; // NaN
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
            // about 0.992.
            v = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go into the top of the word so that the right shift below extends
            // the sign: FF FF FF becomes 0xFFFFFF00, which is -256, and shifting by 8 gives -1.
            std::int32_t s = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                       (static_cast<std::uint32_t>(p[1]) << 16) |
                                                       (static_cast<std::uint32_t>(p[2]) << 24));
            v = static_cast<float>(s >> 8) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
        }
        // Float files may hold values beyond full scale; integer formats already lie within the
        // range.
        out.samples[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return true;
}

bool DecodeOgg(const std::uint8_t* data, std::size_t size, AudioSampleData& out, std::string& error) {
    // The decoder takes its length as an int, so larger inputs are refused before the cast below.
    if (data == nullptr || size < 4 || std::memcmp(data, "OggS", 4) != 0 || size > 0x7fffffff) {
        error = "not an OGG file";
        return false;
    }
    int channels = 0, frequency = 0;
    short* decoded = nullptr;
    // The count returned is frames per channel, negative on failure. The decoder allocates
    // `decoded` with malloc, so every path from here on has to free it.
    int frames = stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &frequency, &decoded);
    if (frames < 0 || decoded == nullptr) {
        std::free(decoded);
        error = "broken OGG Vorbis stream";
        return false;
    }
    if (!ValidFormat(channels, frequency, error)) {
        std::free(decoded);
        return false;
    }
    out.channels = channels;
    out.frequency = frequency;
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = decoded[i] / 32768.0f;
    std::free(decoded);
    return true;
}

// Writes a 44-byte header followed by the samples, in a form that `DecodeWav` reads back. Channels
// and frequency are taken from `data` without validation.
std::vector<std::uint8_t> EncodeWav16(const AudioSampleData& data) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 leading bytes, hence 36 rather than 44 plus the data.
    WriteU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    WriteU32(out, 16);
    WriteU16(out, 1);
    WriteU16(out, static_cast<std::uint16_t>(data.channels));
    WriteU32(out, static_cast<std::uint32_t>(data.frequency));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    WriteU32(out, static_cast<std::uint32_t>(data.frequency * data.channels * 2));
    WriteU16(out, static_cast<std::uint16_t>(data.channels * 2));
    WriteU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    WriteU32(out, dataBytes);
    for (float s : data.samples) {
        float c = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        // The cast truncates toward zero, so adding half with the sign of the value rounds to
        // nearest: 0.5 scales to 16383.5 and is stored as 16384.
        WriteU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(c < 0 ? c - 0.5f : c + 0.5f)));
    }
    return out;
}

// Null data is replaced by an empty block, so `m_data` is never null and the accessors can
// dereference it unchecked.
AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioSampleData> data)
    : Object(std::move(name)), m_data(data ? std::move(data) : std::make_shared<const AudioSampleData>()) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    std::string error;
    if (lengthSamples < 0) error = "negative length";
    else ValidFormat(channels, frequency, error);
    if (!error.empty()) {
        Log::Error("AudioClip.Create(" + name + "): " + error);
        return nullptr;
    }
    auto data = std::make_shared<AudioSampleData>();
    data->channels = channels;
    data->frequency = frequency;
    data->samples.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

// Anything without the OGG signature goes to the WAV decoder, whose header check then rejects
// unknown data and supplies the reason.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, const std::uint8_t* data, std::size_t size) {
    auto decoded = std::make_shared<AudioSampleData>();
    std::string error;
    bool ok = size >= 4 && data != nullptr && std::memcmp(data, "OggS", 4) == 0 ? DecodeOgg(data, size, *decoded, error)
                                                                                 : DecodeWav(data, size, *decoded, error);
    if (!ok) {
        Log::Error("AudioClip '" + name + "' could not be read: " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(decoded));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = FileReader::ReadBytes(path, &error);
    if (!bytes) {
        Log::Error("AudioClip: " + error);
        return nullptr;
    }
    return FromBytes(StemOf(path), bytes->data(), bytes->size());
}

std::shared_ptr<AudioClip> AudioClip::LoadContent(const std::string& name) {
    const std::string base = Application::dataPath() + "/audio/" + name;
    // The order decides which file wins: with both present, the .wav is loaded.
    for (const char* ext : {".wav", ".ogg"}) {
        // With an error code given, a failing lookup counts as absent and does not throw.
        std::error_code ec;
        // The first name that exists is the sound; the reader refuses it there if it is no regular file.
        if (std::filesystem::exists(base + ext, ec)) return LoadFile(base + ext);
    }
    Log::Error("AudioClip: no sound named '" + name + "' in content/audio");
    return nullptr;
}

float AudioClip::length() const {
    return m_data->frequency > 0 ? static_cast<float>(m_data->frames()) / static_cast<float>(m_data->frequency) : 0.0f;
}

// The offset counts frames while `out.size()` counts single values: in a stereo clip, offset 10
// starts at value 20. The caller sizes `out` beforehand.
bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_data->channels);
    if (start + out.size() > m_data->samples.size()) return false;
    std::copy_n(m_data->samples.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    std::size_t start = offsetSamples < 0 ? 0 : static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_data->channels);
    if (offsetSamples < 0 || start + data.size() > m_data->samples.size()) {
        Log::Error("AudioClip.SetData(" + name() + "): the samples do not fit in the clip");
        return false;
    }
    // The current block may be in use by the mixer thread, so the change goes into a full copy.
    // Each call therefore costs the whole clip, however few samples it writes.
    auto copy = std::make_shared<AudioSampleData>(*m_data);
    for (std::size_t i = 0; i < data.size(); ++i) {
        float v = data[i];
        // NaN is not equal to itself and would pass through the clamp, so it is stored as silence.
        copy->samples[start + i] = v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    m_data = std::move(copy);
    return true;
}

} // namespace Engine
