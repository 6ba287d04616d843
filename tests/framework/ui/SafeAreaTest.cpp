/*
 * Checks how a panel's anchors follow the screen's safe rectangle and the room taken by banner
 * ads. The fixture builds a stretched inner canvas with one panel, and the tests change the screen
 * or the shared banner offsets and read the result. The safe rectangle and a top banner show up in
 * the panel's anchors, a bottom banner in the size and position of the inner canvas. The offsets
 * are static and so outlast a single fitter.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "framework/ui/widgets/ScreenSafeArea.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;

namespace {

class SafeAreaTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        // The banner offsets are static, so they are reset on both sides of each test; otherwise
        // one test's banner would shift the next one's anchors.
        ScreenSafeArea::ResetShared();
    }
    void TearDown() override {
        ScreenSafeArea::ResetShared();
        UIFrameworkFixture::TearDown();
    }
    /// A nested canvas stretched over the root, holding one fitted panel.
    ScreenSafeArea* Fitter(bool fixedTop = false, bool fixedBottom = false) {
        Engine::RectTransform* inner = Rect("Inner", {}, {0.0f, 0.0f});
        // Anchors at the corners with a zero size delta make the canvas as large as its parent at
        // whatever resolution is set.
        inner->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        inner->SetSizeDelta(Vector2(0, 0));
        auto* nested = inner->gameObject()->AddComponent<Engine::Canvas>();
        panel = Rect("Panel", {}, {0.0f, 0.0f}, inner);
        auto* fit = inner->gameObject()->AddComponent<ScreenSafeArea>();
        fit->canvas = nested;
        fit->safeRects = {panel};
        fit->fixedTop = fixedTop;
        fit->fixedBottom = fixedBottom;
        // The component was added to an active object before its canvas and panel were known, so
        // the fit is asked for explicitly once they are.
        fit->CheckSafeArea();
        Frames(1);
        return fit;
    }
    void ExpectAnchors(Vector2 min, Vector2 max, const char* what) {
        EXPECT_NEAR(panel->anchorMin().x, min.x, 1e-4f) << what;
        EXPECT_NEAR(panel->anchorMin().y, min.y, 1e-4f) << what;
        EXPECT_NEAR(panel->anchorMax().x, max.x, 1e-4f) << what;
        EXPECT_NEAR(panel->anchorMax().y, max.y, 1e-4f) << what;
    }
    Engine::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, AnchorsOverScreenShapesAndFlags) {
    struct Case { const char* name; int w, h; Engine::Rect safe; bool top, bottom; Vector2 min, max; };
    // Anchors are fractions of the screen. The bottom inset is 60 / 2400 = 0.025 and the safe top
    // is (60 + 2220) / 2400 = 0.95. The top flag adds the bottom inset, giving 0.975, and the
    // bottom flag sets the lower anchor to 0. The side notch gives 120 / 2400 = 0.05 and 2280 /
    // 2400 = 0.95.
    const Case cases[] = {
        {"no insets", 800, 600, Engine::Rect(0, 0, 800, 600), false, false, {0, 0}, {1, 1}},
        {"notch and home bar", 1080, 2400, Engine::Rect(0, 60, 1080, 2220), false, false, {0, 0.025f}, {1, 0.95f}},
        {"bottom reaches the edge", 1080, 2400, Engine::Rect(0, 60, 1080, 2220), false, true, {0, 0}, {1, 0.95f}},
        {"top raised by the bottom inset", 1080, 2400, Engine::Rect(0, 60, 1080, 2220), true, false, {0, 0.025f}, {1, 0.975f}},
        {"both", 1080, 2400, Engine::Rect(0, 60, 1080, 2220), true, true, {0, 0}, {1, 0.975f}},
        {"landscape side notch", 2400, 1080, Engine::Rect(120, 0, 2160, 1080), false, false, {0.05f, 0}, {0.95f, 1}},
    };
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.w, c.h);
        Engine::Screen::SetSafeArea(c.safe);
        auto* fit = Fitter(c.top, c.bottom);
        ExpectAnchors(c.min, c.max, c.name);
        Engine::Object::DestroyImmediate(fit->gameObject());
    }
}

TEST_F(SafeAreaTest, FollowsTheScreensSafeRectangleWhenItChanges) {
    Engine::Screen::SetResolution(1080, 2400);
    Fitter();
    ExpectAnchors({0, 0}, {1, 1}, "full screen");
    Engine::Screen::SetSafeArea(Engine::Rect(0, 60, 1080, 2220));
    // No call to CheckSafeArea here: one frame has to be enough for the fitter to notice the new
    // rectangle.
    Frames(1);
    ExpectAnchors({0, 0.025f}, {1, 0.95f}, "after the notch appears");
}

TEST_F(SafeAreaTest, BannerOffsetsRefitAndResetWhenTheBannerHides) {
    Engine::Screen::SetResolution(1080, 2400);
    // The safe area ends 120 pixels below the top and has no bottom inset.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 1080, 2280));
    auto* fit = Fitter();
    auto* inner = fit->canvas->GetComponent<Engine::RectTransform>();
    int raised = 0;
    ScreenSafeArea::OnOffsetChanged.Add([&] { ++raised; });

    ScreenSafeArea::SetBottomOffsetForBannerAd(158.0f, false);
    // With false the 2400 - 2280 = 120 pixel margin is taken off the banner, leaving 158 - 120 =
    // 38. With true the full height counts.
    EXPECT_FLOAT_EQ(ScreenSafeArea::bottomBannerOffset, 38.0f) << "120 pixels of the banner sit in the margin";
    ScreenSafeArea::SetBottomOffsetForBannerAd(158.0f, true);
    EXPECT_FLOAT_EQ(ScreenSafeArea::bottomBannerOffset, 158.0f);
    EXPECT_EQ(inner->sizeDelta(), Vector2(0.0f, -158.0f)) << "the canvas gives up the banner's height";
    // Half of 158: with a central pivot, moving up by half the lost height lifts the bottom edge
    // by 158 and leaves the top edge in place.
    EXPECT_EQ(inner->anchoredPosition(), Vector2(0.0f, 79.0f));

    ScreenSafeArea::SetTopOffsetForBannerAd(100.0f, true);
    // The safe top of 2280 less 100 gives 2180. The lower anchor stays at 0 because the bottom
    // banner is taken from the canvas instead.
    ExpectAnchors({0, 0}, {1, 2180.0f / 2400.0f}, "the top banner lowers the top edge");

    ScreenSafeArea::SetBottomOffsetForBannerAd(0.0f, true);
    ScreenSafeArea::SetTopOffsetForBannerAd(0.0f, true);
    EXPECT_EQ(inner->sizeDelta(), Vector2(0.0f, 0.0f)) << "hiding the banner gives the room back";
    ExpectAnchors({0, 0}, {1, 0.95f}, "back to the safe area");
    // One for each of the five setter calls so far, including the two that set an offset back to
    // 0.
    EXPECT_EQ(raised, 5);

    fit->gameObject()->SetActive(false);
    ScreenSafeArea::SetBottomOffsetForBannerAd(158.0f, true);
    EXPECT_EQ(inner->sizeDelta(), Vector2(0.0f, 0.0f)) << "an inactive fitter is not refitted";
    Engine::Object::DestroyImmediate(fit->gameObject());
    // Nothing is checked after this call; it only has to return although the fitter it once served
    // is gone.
    ScreenSafeArea::SetBottomOffsetForBannerAd(0.0f, true); // a destroyed one is skipped
}

} // namespace
