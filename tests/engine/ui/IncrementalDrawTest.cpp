// The UI does only what changed in a frame, and draws what doing everything afresh would draw.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/Application.h"
#include "tests/engine/ui/HudScenario.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;

namespace {

/// A plain quad that counts how often it is asked for its quads.
class CountingGraphic : public Cloneable<CountingGraphic, Graphic> {
public:
    mutable int populated = 0;
    void OnPopulateMesh(std::vector<UIQuad>& quads) const override {
        ++populated;
        Graphic::OnPopulateMesh(quads);
    }
};

/// A vertical layout that counts its placements.
class CountingLayout : public VerticalLayoutGroup {
public:
    int placed = 0;
    void SetLayoutVertical() override {
        ++placed;
        VerticalLayoutGroup::SetLayoutVertical();
    }
};

std::vector<UITest::DrawnFrame> RunHud(bool full) {
    PlayerLoop::Reset();
    UISystem::SetFullRebuild(full);
    std::vector<UITest::DrawnFrame> frames;
    {
        UITest::HudScenario hud;
        for (int i = 0; i < UITest::HudScenario::kFrames; ++i) {
            hud.Change(i);
            PlayerLoop::Step(1.0f / 60.0f);
            UISystem::BuildDrawLists(); // what the renderer's overlay does in a window
            frames.push_back(UITest::DrawnFrame::Capture());
        }
    }
    UISystem::SetFullRebuild(false);
    PlayerLoop::Reset();
    return frames;
}

TEST(IncrementalDrawTest, DrawsBitForBitWhatAFullRebuildDrawsWhileAHudChanges) {
    Application::SetDataPath(std::string(GULMORA_TEST_SOURCE_DIR) + "/content");
    RunHud(true); // the glyph atlas takes in every character first, so both runs see the same atlas
    const std::vector<UITest::DrawnFrame> full = RunHud(true);
    const std::vector<UITest::DrawnFrame> dirty = RunHud(false);
    ASSERT_EQ(full.size(), dirty.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        const std::string difference = dirty[i].DifferenceFrom(full[i]);
        EXPECT_EQ(difference, "") << "frame " << i;
        if (!difference.empty()) break;
    }
    // The run does change what is drawn (the comparison is not between two empty or frozen pictures).
    int changedFrames = 0;
    for (std::size_t i = 1; i < full.size(); ++i) changedFrames += full[i].DifferenceFrom(full[i - 1]).empty() ? 0 : 1;
    EXPECT_GE(changedFrames, UITest::HudScenario::kFrames - 4);
}

class IncrementalWorkTest : public UITest::UIFixture {
protected:
    /// Frames stepped and drawn (headless, the draw lists are built by hand).
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            PlayerLoop::Step(1.0f / 60.0f);
            UISystem::BuildDrawLists();
        }
    }
};

TEST_F(IncrementalWorkTest, AStillFrameMakesNoQuadsAndAChangeRemakesOnlyTheGraphicItReaches) {
    auto make = [&](const char* name, Vector2 at) {
        return Rect(name, at, Vector2(20, 20))->gameObject()->AddComponent<CountingGraphic>();
    };
    CountingGraphic* a = make("A", Vector2(-100, 0));
    CountingGraphic* b = make("B", Vector2(0, 0));
    CountingGraphic* c = make("C", Vector2(100, 0));
    Frames(1);
    ASSERT_EQ(a->populated, 1);
    const UITest::DrawnFrame first = UITest::DrawnFrame::Capture();
    Frames(3);
    EXPECT_EQ(a->populated + b->populated + c->populated, 3) << "still frames";
    EXPECT_EQ(UITest::DrawnFrame::Capture().DifferenceFrom(first), "");

    b->SetColor(Color(1, 0, 0, 1));
    Frames(1);
    EXPECT_EQ(a->populated, 1);
    EXPECT_EQ(b->populated, 2) << "a colour is in the quads";
    EXPECT_EQ(c->populated, 1);

    // A move keeps the quads and moves them; a new size makes them again.
    c->rectTransform()->SetAnchoredPosition(Vector2(150, 0));
    Frames(1);
    EXPECT_EQ(c->populated, 1);
    const auto& vertices = UISystem::drawLists()[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_FLOAT_EQ(vertices[8].position.x, 400.0f + 150.0f - 10.0f);
    c->rectTransform()->SetSizeDelta(Vector2(40, 20));
    Frames(1);
    EXPECT_EQ(c->populated, 2);
    EXPECT_FLOAT_EQ(UISystem::drawLists()[0].vertices[8].position.x, 400.0f + 150.0f - 20.0f);

    // A tint, an alpha and a material change the batches only.
    a->SetTintColor(Color(0.5f, 0.5f, 0.5f, 1));
    a->material = UIMaterial::Greyscale();
    Frames(1);
    EXPECT_EQ(a->populated, 1);
    EXPECT_EQ(UISystem::drawLists()[0].batches[0].material, UIMaterial::Greyscale());
    EXPECT_EQ(UISystem::drawLists()[0].vertices[0].color.r, 128);
}

// A copy made of a template built in the same frame (a panel loaded on demand) takes in its later changes:
// a child shown after the first draw is drawn.
TEST_F(IncrementalWorkTest, ACopyOfAFreshTemplateDrawsAChildShownLater) {
    GameObject* tree = GameObject::CreatePrefab("Template");
    tree->AddComponent<RectTransform>()->SetSizeDelta(Vector2(200, 200));
    RectTransform* child = CreateUIObject("Child", tree->transform());
    child->SetSizeDelta(Vector2(20, 20));
    child->gameObject()->AddComponent<Image>();
    child->gameObject()->SetActive(false);
    GameObject* copy = Object::Instantiate(tree, canvasRect);
    Frames(1);
    ASSERT_TRUE(UISystem::drawLists().empty() || UISystem::drawLists()[0].vertices.empty());
    copy->transform()->Find("Child")->gameObject()->SetActive(true);
    Frames(1);
    ASSERT_FALSE(UISystem::drawLists().empty());
    EXPECT_EQ(UISystem::drawLists()[0].vertices.size(), 4u);
    Object::DestroyImmediate(tree);
}

TEST_F(IncrementalWorkTest, BatchesFollowTheMaterialsTheyJoinOn) {
    // Two materials alike draw as one batch: a change to one of them splits the batch, and undoing it joins it.
    auto first = std::make_shared<UIMaterial>();
    auto second = std::make_shared<UIMaterial>();
    ImageAt("A", Vector2(-50, 0), Vector2(20, 20))->material = first;
    ImageAt("B", Vector2(50, 0), Vector2(20, 20))->material = second;
    Frames(1);
    EXPECT_EQ(UISystem::drawLists()[0].batches.size(), 1u);
    second->color = Color(1, 0, 0, 1);
    Frames(1);
    EXPECT_EQ(UISystem::drawLists()[0].batches.size(), 2u);
    second->color = Color::white();
    Frames(1);
    EXPECT_EQ(UISystem::drawLists()[0].batches.size(), 1u);
}

TEST_F(IncrementalWorkTest, ALayoutRunsWhenSomethingInItChangesAndOnlyThatLayout) {
    auto column = [&](const char* name, float x) {
        RectTransform* rt = Rect(name, Vector2(x, 0), Vector2(100, 300));
        auto* layout = rt->gameObject()->AddComponent<CountingLayout>();
        layout->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i)
            ImageAt("Cell", Vector2::zero(), Vector2::zero(), rt)->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20);
        return layout;
    };
    CountingLayout* left = column("Left", -200);
    CountingLayout* right = column("Right", 200);
    Frames(2);
    const int leftRuns = left->placed, rightRuns = right->placed;
    Frames(3);
    EXPECT_EQ(left->placed, leftRuns) << "nothing changed";
    EXPECT_EQ(right->placed, rightRuns);

    struct Case {
        const char* what;
        std::function<void()> change;
        float firstCellTop; // the first cell's top edge below the column's top after the change
    };
    auto cell = [&](int i) { return static_cast<RectTransform*>(left->transform()->GetChild(i)); };
    const std::vector<Case> cases = {
        {"a child moved by hand is put back", [&] { cell(0)->SetAnchoredPosition(Vector2(30, -80)); }, 0.0f},
        {"a child's layout size", [&] { cell(0)->gameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(40); }, 0.0f},
        {"a setting written directly", [&] { left->padding.top = 10; }, 10.0f},
        {"a child deactivated", [&] { cell(0)->gameObject()->SetActive(false); }, 10.0f},
        {"a child reordered", [&] { cell(2)->SetAsFirstSibling(); }, 10.0f},
        {"a child added", [&] { ImageAt("New", Vector2(0, 0), Vector2::zero(), left->transform())->rectTransform()->SetAsFirstSibling(); }, 10.0f},
    };
    for (const Case& c : cases) {
        const int before = left->placed, otherBefore = right->placed;
        c.change();
        Frames(1);
        EXPECT_GT(left->placed, before) << c.what;
        EXPECT_EQ(right->placed, otherBefore) << c.what << ": the other column did not change";
        // What the pass placed: the first active cell sits at the top, below the padding.
        RectTransform* first = nullptr;
        for (Transform* t : left->transform()->children())
            if (t->gameObject()->activeSelf() && first == nullptr) first = static_cast<RectTransform*>(t);
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->anchoredPosition().y + first->rect().height * (1.0f - first->pivot().y), -c.firstCellTop)
            << c.what;
        EXPECT_FLOAT_EQ(first->anchoredPosition().x - first->rect().width * first->pivot().x, 0.0f) << c.what;
        Frames(2);
        const int settled = left->placed;
        Frames(2);
        EXPECT_EQ(left->placed, settled) << c.what << ": the layout settles";
    }
}

TEST_F(IncrementalWorkTest, PointerHitsFollowARectangleMovedSinceTheLastFrame) {
    Image* target = ImageAt("Target", Vector2(-200, 0), Vector2(40, 40));
    Frames(1);
    target->rectTransform()->SetAnchoredPosition(Vector2(200, 0));
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(Screen(200, 0), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, target->gameObject());
    EventSystem::current()->RaycastAll(Screen(-200, 0), hits);
    EXPECT_TRUE(hits.empty());
}

} // namespace
