/*
 * Checks that glyphs in a GlyphAtlas keep their place and pixels while it grows, and that unusable
 * font data gives no face. Latin and Korean glyphs go into one atlas, told apart by the face
 * number handed to Get, and bytes copied before the growth are compared with those read after it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

namespace Engine {
namespace {

std::shared_ptr<FontFace> Face(const char* file) {
    return FontFace::Load(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/fonts/" + file);
}

int At(const GlyphAtlas& a, int x, int y) { return a.pixels()[static_cast<std::size_t>(y) * a.width() + x]; }

TEST(GlyphAtlas, HoldsADistanceFieldAndGrowsWithoutMovingGlyphs) {
    auto latin = Face("NotoSans-Subset.ttf");
    auto korean = Face("NotoSansCJKkr-Subset.otf");
    ASSERT_TRUE(latin && korean);
    GlyphAtlas atlas;
    const AtlasGlyph dot = atlas.Get(*latin, 0, latin->GlyphIndex('.'), false);
    // Wider than both margins together, so the centre read below lies on the dot itself.
    ASSERT_GT(dot.width, 2 * GlyphAtlas::kSpread);
    EXPECT_GT(At(atlas, dot.x + dot.width / 2, dot.y + dot.height / 2), 128) << "inside the dot";
    EXPECT_LT(At(atlas, dot.x, dot.y), 128) << "the margin is outside";
    const std::vector<std::uint8_t> before(atlas.pixels());
    const int height = atlas.height();
    const std::uint64_t version = atlas.version();

    // The font is a subset, so syllables it lacks (glyph index 0) are skipped.
    for (std::uint32_t cp = 0xAC00; cp < 0xAC00 + 600; ++cp) {
        if (std::uint32_t g = korean->GlyphIndex(cp)) atlas.Get(*korean, 1, g, false);
    }
    EXPECT_GT(atlas.height(), height);
    EXPECT_GT(atlas.version(), version);
    EXPECT_EQ(atlas.generation(), 2u) << "no restart";
    const AtlasGlyph again = atlas.Get(*latin, 0, latin->GlyphIndex('.'), false);
    EXPECT_EQ(again.x, dot.x);
    EXPECT_EQ(again.y, dot.y);
    // The old copy is indexed with the present width, which holds only if growth adds rows and
    // leaves the width alone.
    for (int r = 0; r < dot.height; ++r)
        for (int c = 0; c < dot.width; ++c)
            ASSERT_EQ(At(atlas, dot.x + c, dot.y + r), before[static_cast<std::size_t>(dot.y + r) * atlas.width() + dot.x + c]);

    const AtlasGlyph space = atlas.Get(*latin, 0, latin->GlyphIndex(' '), false);
    EXPECT_EQ(space.width, 0) << "nothing to draw for a space";
}

TEST(GlyphAtlas, BrokenFontFilesAreRefused) {
    EXPECT_FALSE(FontFace::Load("/nonexistent/font.ttf"));
    EXPECT_FALSE(FontFace::FromBytes("junk", {1, 2, 3, 4, 5}));
    EXPECT_FALSE(FontFace::FromBytes("empty", {}));
}

} // namespace
} // namespace Engine
