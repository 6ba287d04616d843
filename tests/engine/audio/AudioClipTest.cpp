/*
 * Tests decoding of sound files into float samples, reading and writing those samples, and refusal
 * of damaged input. Most input is built in memory by a helper that patches the header of an empty
 * encoded WAV, so one field can be wrong while the rest stays valid. The last test walks the
 * shipped audio folder and holds each sound to limits on format, length and loudness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

// A file that cannot be opened gives an empty vector and no error, so the caller has to check the
// size.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WAV file with the given header fields around `payload`.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& payload) {
    // Encoding a clip without samples yields just the header, whose fields are then patched at
    // their fixed WAV offsets: format at 20, block alignment at 32, bits at 34 and data size at
    // 40. The RIFF size and the byte rate keep their encoded values.
    AudioSampleData empty;
    empty.channels = channels;
    empty.frequency = rate;
    std::vector<std::uint8_t> out = EncodeWav16(empty);
    out[20] = static_cast<std::uint8_t>(format);
    out[21] = static_cast<std::uint8_t>(format >> 8);
    // Bytes per frame: 2 channels of 16 bits give 4. Only the low byte is written, which is enough
    // for the small formats used here.
    int align = channels * bits / 8;
    out[32] = static_cast<std::uint8_t>(align);
    out[34] = static_cast<std::uint8_t>(bits);
    std::uint32_t size = static_cast<std::uint32_t>(payload.size());
    std::memcpy(&out[40], &size, 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

TEST(AudioClip, WavRoundTripKeepsFormatAndSamples) {
    AudioSampleData d;
    d.channels = 2;
    d.frequency = 22050;
    d.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto bytes = EncodeWav16(d);
    auto clip = AudioClip::FromBytes("tone", bytes.data(), bytes.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Length is counted in frames, not values: 6 values in 2 channels make 3.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
    std::vector<float> back(6);
    ASSERT_TRUE(clip->GetData(back, 0));
    // A 16-bit step is 1/32768, so the tolerance is just over one step.
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], d.samples[i], 1.0 / 32000) << i;
}

TEST(AudioClip, ReadsEveryPcmWidthAndFloat) {
    float half = 0.5f;
    std::uint8_t f[4];
    std::memcpy(f, &half, 4);
    struct Case {
        int format, bits;
        std::vector<std::uint8_t> payload; // one mono sample of +0.5
    };
    // Each payload is +0.5 at its width. 8-bit WAV is unsigned around 128, so 192 gives 64/128;
    // the wider integers are signed and little-endian, so 0x4000 gives 16384/32768.
    const Case cases[] = {
        {1, 8, {192}}, {1, 16, {0x00, 0x40}}, {1, 24, {0x00, 0x00, 0x40}}, {1, 32, {0, 0, 0, 0x40}}, {3, 32, {f[0], f[1], f[2], f[3]}},
    };
    for (const Case& c : cases) {
        auto bytes = Wav(c.format, 1, 11025, c.bits, c.payload);
        auto clip = AudioClip::FromBytes("w", bytes.data(), bytes.size());
        ASSERT_TRUE(clip) << c.bits << " bits";
        std::vector<float> v(1);
        ASSERT_TRUE(clip->GetData(v, 0));
        EXPECT_NEAR(v[0], 0.5f, 1e-6f) << c.bits << " bits";
    }
}

TEST(AudioClip, BrokenFilesAreRefusedWithAnError) {
    const std::vector<std::uint8_t> good = Wav(1, 1, 22050, 16, {0, 0, 0, 0});
    // Byte 36 is where the data chunk's header starts, so the cut leaves a complete format chunk
    // and nothing after it.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    std::vector<std::uint8_t> badAlign = good;
    // Mono 16-bit audio has 2 bytes per frame, so 7 contradicts the other fields.
    badAlign[32] = 7;
    auto ogg = ReadFile(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/audio/music_loop.ogg");
    // Stops here if the file is missing or too short, before the 60-byte cut reads from it.
    ASSERT_GT(ogg.size(), 200u);
    std::vector<std::uint8_t> cutOgg(ogg.begin(), ogg.begin() + 60);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"random bytes", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
        {"no data chunk", noData},
        {"three channels", Wav(1, 3, 22050, 16, {0, 0, 0, 0, 0, 0})},
        {"ADPCM", Wav(2, 1, 22050, 4, {0, 0})},
        {"rate 0", Wav(1, 1, 0, 16, {0, 0})},
        {"block alignment", badAlign},
        {"cut OGG", cutOgg},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromBytes("bad", c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad' could not be read")) << c.what;
    }
}

TEST(AudioClip, TruncatedDataChunkKeepsTheWholeFramesThere) {
    // Five bytes hold two 2-byte frames and one odd byte. The claimed size of 1000 runs past the
    // end, so the reader keeps the 2 whole frames.
    auto bytes = Wav(1, 1, 22050, 16, {0, 0x40, 0, 0x40, 0});
    std::uint32_t claimed = 1000;
    std::memcpy(&bytes[40], &claimed, 4);
    auto clip = AudioClip::FromBytes("short", bytes.data(), bytes.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClip, CreateSetDataAndGetData) {
    auto clip = AudioClip::Create("made", 4, 1, 22050);
    ASSERT_TRUE(clip);
    // Holds the sample buffer as it was; SetData must put a new buffer in place and leave this one
    // unchanged.
    auto before = clip->sampleData();
    // The offset is in frames, so the two values land in frames 2 and 3 of 4, and 2.0 is limited
    // to 1.0.
    EXPECT_TRUE(clip->SetData({0.5f, 2.0f}, 2));
    std::vector<float> all(4);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f})) << "values are clamped";
    EXPECT_EQ(before->samples[2], 0.0f) << "a sound already playing keeps its samples";
    LogCapture log;
    // Two frames from offset 3 end at 5, past the clip's 4. The range is refused, not wrapped or
    // cut short.
    EXPECT_FALSE(clip->SetData({0.1f, 0.1f}, 3));
    EXPECT_FALSE(clip->GetData(all, 1));
    EXPECT_FALSE(AudioClip::Create("bad", 10, 0, 22050));
    EXPECT_FALSE(AudioClip::Create("bad", -1, 1, 22050));
    // Four calls were refused but three errors are expected; the test fixes the total, not which
    // calls log.
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 3u);
}

// Every shipped sound reads back as short mono 22,050 Hz audio that is not silent.
TEST(AudioClip, ShippedSoundsLoad) {
    const std::filesystem::path dir = std::filesystem::path(GULMORA_TEST_SOURCE_DIR) / "content/audio";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        auto clip = AudioClip::LoadFile(entry.path().string());
        ASSERT_TRUE(clip) << entry.path();
        ++count;
        EXPECT_EQ(clip->frequency(), 22050) << clip->name();
        EXPECT_EQ(clip->channels(), 1) << clip->name();
        // The music loop may last 8 seconds, the other sounds 1.5.
        EXPECT_LE(clip->length(), clip->name() == "music_loop" ? 8.0f : 1.5f) << clip->name();
        std::vector<float> all(static_cast<std::size_t>(clip->samples()));
        ASSERT_TRUE(clip->GetData(all, 0));
        float peak = 0;
        for (float v : all) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f) << clip->name();
    }
    // Without a lower bound on the count, an empty folder would pass, since the loop would check
    // nothing.
    EXPECT_GE(count, 14);
}

} // namespace
} // namespace Engine
