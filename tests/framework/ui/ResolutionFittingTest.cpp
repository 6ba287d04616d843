/*
 * Checks two components that adapt a layout to its surroundings. One picks a canvas scaler's match
 * mode by comparing the screen's proportions with a reference; the other clamps grid cells to
 * percentages of the grid's size. Both do their work when their object is enabled, so the table
 * cases set the fields on an inactive object and then switch it on.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/widgets/ResolutionFixer.h"
#include "framework/ui/widgets/UIGridScaler.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;
using Mode = Engine::CanvasScaler::ScreenMatchMode;

namespace {

class ResolutionFittingTest : public UIFrameworkTest::UIFrameworkFixture {};

TEST_F(ResolutionFittingTest, MatchModeFollowsTheScreenShapeAgainstTheReference) {
    struct Case {
        int w, h;
        Mode mode;
    };
    // The reference is 16:9, about 1.78. 2400 / 1080 is 2.22 and expands, while 1024 / 768 is 1.33
    // and shrinks. An equal shape counts as not wider.
    const Case cases[] = {
        {1080, 2340, Mode::Shrink}, // portrait phone
        {2400, 1080, Mode::Expand}, // wider than 16:9
        {1920, 1080, Mode::Shrink}, // exactly the reference
        {1024, 768, Mode::Shrink},  // a tablet
    };
    auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
    for (const Case& c : cases) {
        Engine::Screen::SetResolution(c.w, c.h);
        // Set to a mode that no case expects, so a fixer that did nothing would fail, and no
        // result carries over from the case before.
        scaler->screenMatchMode = Mode::MatchWidthOrHeight;
        Engine::GameObject* go = Engine::GameObject::Create("Fixer");
        // Kept inactive until the scaler is assigned, because enabling is what triggers the fix.
        go->SetActive(false);
        auto* fixer = go->AddComponent<ResolutionFixer>();
        fixer->canvasScaler = scaler;
        go->SetActive(true); // it fixes when enabled
        EXPECT_EQ(scaler->screenMatchMode, c.mode) << c.w << " x " << c.h;
    }
    // A reference of its own: 4:3 makes a 16:9 screen wider.
    Engine::Screen::SetResolution(1920, 1080);
    // This object is active from the start, so the component is enabled before its fields are set.
    // Fix is therefore called by hand afterwards.
    auto* fixer = Engine::GameObject::Create("Custom")->AddComponent<ResolutionFixer>();
    fixer->canvasScaler = scaler;
    fixer->screenWithStandard = 1024;
    fixer->screenHeightStandard = 768;
    fixer->Fix();
    EXPECT_EQ(scaler->screenMatchMode, Mode::Expand);
}

TEST_F(ResolutionFittingTest, GridCellsAreClampedToPercentagesOfTheGrid) {
    struct Case {
        const char* name;
        bool width, height;
        float minW, maxW, minH, maxH;
        Vector2 cell, expected;
    };
    // The limits are percentages of the 1000 x 500 grid: 20 to 30 of the width allows 200 to 300,
    // and 10 to 25 of the height allows 50 to 125. An axis whose flag is off keeps its cell size.
    // When the limits cross, the minimum decides: 40 percent gives 400 although the maximum is
    // 300.
    const Case cases[] = {
        {"above the maximum", true, false, 20, 30, 0, 0, {400, 50}, {300, 50}},
        {"below the minimum", true, false, 20, 30, 0, 0, {100, 50}, {200, 50}},
        {"a minimum above the maximum wins", true, false, 40, 30, 0, 0, {100, 50}, {400, 50}},
        {"height only, of the grid's height", false, true, 20, 30, 10, 25, {400, 500}, {400, 125}},
        {"both axes", true, true, 20, 30, 10, 25, {50, 10}, {200, 50}},
        {"off: untouched", false, false, 20, 30, 10, 25, {999, 999}, {999, 999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RectTransform* rt = Rect("Grid", {}, {1000.0f, 500.0f});
        auto* grid = rt->gameObject()->AddComponent<Engine::GridLayoutGroup>();
        grid->cellSize = c.cell;
        // Switched off before the scaler is added, so that it first runs with all its limits in
        // place.
        rt->gameObject()->SetActive(false);
        auto* scaler = rt->gameObject()->AddComponent<UIGridScaler>(); // finds the grid on its object
        scaler->autoScaleWidth = c.width;
        scaler->autoScaleHeight = c.height;
        scaler->cellMinWidth = c.minW;
        scaler->cellMaxWidth = c.maxW;
        scaler->cellMinHeight = c.minH;
        scaler->cellMaxHeight = c.maxH;
        rt->gameObject()->SetActive(true);
        EXPECT_EQ(grid->cellSize, c.expected);
    }
}

} // namespace
