#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Gulmora::Test {

/// Checks a frame read back with `Engine::Graphics::ReadPixels` (RGBA, rows from the top, `width` x `height`
/// pixels) against the committed PNG at `path`: at most one pixel in 200 may be off by more than 8 in a colour
/// channel. Where GULMORA_UPDATE_REFERENCES is set, or there is no reference yet, `write` writes the reference
/// at `path` instead and the test is skipped, so that the new picture is looked at before it is committed.
inline void ExpectMatchesReference(const std::vector<std::uint8_t>& pixels, int width, int height, const std::string& path,
                                   const std::function<bool(const std::string& path)>& write) {
    if (std::getenv("GULMORA_UPDATE_REFERENCES") != nullptr || !std::filesystem::exists(path)) {
        ASSERT_TRUE(write(path));
        GTEST_SKIP() << "reference picture written to " << path << "; review it and run again";
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::shared_ptr<Engine::Texture2D> reference = Engine::Texture2D::LoadImage(bytes.data(), bytes.size());
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->width(), width);
    ASSERT_EQ(reference->height(), height);
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; // rows from the top
            const Engine::Color32 r = reference->GetPixel(x, height - 1 - y);              // rows from the bottom
            if (std::abs(p[0] - r.r) > 8 || std::abs(p[1] - r.g) > 8 || std::abs(p[2] - r.b) > 8) ++off;
        }
    EXPECT_LE(off, width * height / 200) << off << " pixels differ from the reference";
}

} // namespace Gulmora::Test
