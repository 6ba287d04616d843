/*
 * Checks how a scroll content is sized to the bounds of its children and how it is moved to bring
 * a chosen child to the view's centre. The fixture builds a view, a content inside it and the
 * filter on the view; each test adds children to the content and then calls the filter by hand.
 */
#include <gtest/gtest.h>

#include "framework/ui/scroll/ContentRectSizeFilter.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::Vector2;

namespace {

class ContentSizeFilterTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    ContentRectSizeFilter* Filter() {
        view = Rect("View", {}, {400.0f, 200.0f});
        content = Rect("Content", {}, {10.0f, 10.0f}, view);
        auto* f = view->gameObject()->AddComponent<ContentRectSizeFilter>();
        // The content has to be assigned before a test calls the filter, since it is the rect that
        // gets measured and moved.
        f->m_Content = content;
        return f;
    }
    Engine::RectTransform* view = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ContentSizeFilterTest, BoundsComeFromTheChildrenAlone) {
    auto* f = Filter();
    // A covers x from -200 to -100 and B from 100 to 200, so the union is 400 wide and 100 high.
    auto* a = Rect("A", {-150.0f, 0.0f}, {100.0f, 100.0f}, content);
    Rect("B", {150.0f, 0.0f}, {100.0f, 100.0f}, content);
    f->AutoSize();
    EXPECT_EQ(content->sizeDelta(), Vector2(400.0f, 100.0f));

    Engine::Object::DestroyImmediate(a->gameObject());
    auto* b = dynamic_cast<Engine::RectTransform*>(content->GetChild(0));
    b->SetAnchoredPosition(Vector2(300.0f, 40.0f));
    f->AutoSize();
    EXPECT_EQ(content->sizeDelta(), Vector2(100.0f, 100.0f)) << "the content's origin does not widen the bounds";
    f->RepositionChildren();
    EXPECT_EQ(b->anchoredPosition(), Vector2(0.0f, 0.0f)) << "the bounds are centred on the origin";
    EXPECT_EQ(content->sizeDelta(), Vector2(100.0f, 100.0f));

    // C is 300 by 20 and B, now at the origin, 100 by 100: the union is 300 by 100 before the
    // bonus of 10 and 6.
    Rect("C", {0.0f, 0.0f}, {300.0f, 20.0f}, content);
    f->m_ContentSizeBonus = Vector2(10.0f, 6.0f);
    f->AutoSize();
    EXPECT_EQ(content->sizeDelta(), Vector2(310.0f, 106.0f)) << "a child added later is measured; the bonus adds";
}

TEST_F(ContentSizeFilterTest, MovesToAChildEvenWhilePausedAndRefusesABadIndex) {
    auto* f = Filter();
    Rect("A", {0.0f, 0.0f}, {100.0f, 100.0f}, content);
    Rect("B", {300.0f, 0.0f}, {100.0f, 100.0f}, content);
    f->AutoSize();
    f->MoveContentToChild(1, false);
    const Vector2 target = content->anchoredPosition();
    EXPECT_FLOAT_EQ(target.x, -300.0f) << "child 1 sits at the view's centre";
    // Going back to child 0 gives the tween below a start that differs from its target.
    f->MoveContentToChild(0, false);
    const Vector2 home = content->anchoredPosition();

    Frames(1);
    Engine::Time::SetTimeScale(0.0f);
    f->MoveContentToChild(1, true);
    Seconds(0.1f);
    EXPECT_NE(content->anchoredPosition(), home) << "under way";
    Seconds(0.7f);
    EXPECT_EQ(content->anchoredPosition(), target);
    EXPECT_EQ(f->index(), 1);

    f->MoveContentToChild(5, false);
    EXPECT_EQ(f->index(), 1) << "an invalid index changes nothing";
    EXPECT_EQ(content->anchoredPosition(), target);
}

} // namespace
