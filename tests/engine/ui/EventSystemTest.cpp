/*
 * Sends scripted clicks, touches and drags at overlapping graphics and checks which objects get
 * which pointer events, and in what order. Target puts a Recorder on an image, and it writes
 * "label:event" lines to the log shared within a test; Only keeps the kinds a check is about, so
 * hover events and the like do not disturb it. Input is handled as Frames advances the loop, and
 * the log is cleared before a new gesture is judged on its own. Among siblings the one created
 * later lies on top, so the order of the ImageAt calls matters.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UICamera.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace Engine;
using UITest::Only;
using UITest::Recorder;

namespace {

class EventSystemTest : public UITest::UIFixture {
protected:
    // The recorder keeps a pointer to the fixture's log, so it must not receive events once the
    // fixture is gone. One image may be given several recorders.
    Recorder* Target(Image* image, const std::string& label) {
        auto* r = image->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        r->label = label;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    Image* a = ImageAt("A", Vector2(-100.0f, 0.0f), Vector2(100.0f, 100.0f));
    Image* b = ImageAt("B", Vector2(100.0f, 0.0f), Vector2(100.0f, 100.0f));
    Target(a, "A");
    Target(b, "B");

    ScriptedInput::Click(Screen(-100.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"down", "up", "click"}), (std::vector<std::string>{"A:down", "A:up", "A:click"}));

    log.clear();
    ScriptedInput::MouseDown(0, Screen(-100.0f, 0.0f));
    Frames(1);
    ScriptedInput::MouseUp(0, Screen(100.0f, 0.0f)); // released over B
    Frames(2);
    // The release is still reported to A, where the press began, although the pointer is over B; B
    // gets neither an up nor a click.
    EXPECT_EQ(Only(log, {"down", "up", "click"}), (std::vector<std::string>{"A:down", "A:up"}));

    log.clear();
    ScriptedInput::Tap(Screen(100.0f, 0.0f)); // touches feed the same events
    Frames(3);
    EXPECT_EQ(Only(log, {"down", "up", "click"}), (std::vector<std::string>{"B:down", "B:up", "B:click"}));
    // The first touch has pointer id 0 and the mouse has -1, which is what A, reached just by the
    // mouse, still holds.
    EXPECT_EQ(b->GetComponent<Recorder>()->pointerId, 0);
    EXPECT_EQ(a->GetComponent<Recorder>()->pointerId, -1);
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
    Image* a = ImageAt("A", Vector2::zero(), Vector2(400.0f, 400.0f));
    Target(a, "A");
    ScriptedInput::Drag(Screen(0.0f, 0.0f), Screen(6.0f, 0.0f), 3); // under 10 pixels
    Frames(6);
    EXPECT_TRUE(Only(log, {"begindrag", "drag", "enddrag"}).empty());
    // A movement too short for a drag still counts as a click.
    EXPECT_EQ(Only(log, {"click"}).size(), 1u);

    log.clear();
    ScriptedInput::Drag(Screen(0.0f, 0.0f), Screen(60.0f, 0.0f), 6); // 10 pixels per frame
    Frames(9);
    auto drags = Only(log, {"begindrag", "drag", "enddrag"});
    // Asserted because front() and back() are undefined on an empty vector.
    ASSERT_GE(drags.size(), 3u);
    EXPECT_EQ(drags.front(), "A:begindrag");
    EXPECT_EQ(drags.back(), "A:enddrag");
    // Six moves give six drag events: the move that starts the drag is also reported as a drag,
    // and reaching exactly 10 pixels is enough.
    EXPECT_EQ(std::count(drags.begin(), drags.end(), "A:drag"), 6);
}

TEST_F(EventSystemTest, DraggingAwayFromAPressedChildCancelsItsClickAndDropsOnTheTarget) {
    Image* list = ImageAt("List", Vector2::zero(), Vector2(400.0f, 400.0f));
    Target(list, "List"); // takes the drag
    Image* item = ImageAt("Item", Vector2(-100.0f, 0.0f), Vector2(100.0f, 100.0f), list->transform());
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Image* slot = ImageAt("Slot", Vector2(100.0f, 0.0f), Vector2(100.0f, 100.0f), list->transform());
    Target(slot, "Slot");
    // The press lands on Item, which takes clicks but no drags, so the drag goes to List, its
    // parent. The path ends inside Slot, which covers 50 to 150.
    ScriptedInput::Drag(Screen(-100.0f, 0.0f), Screen(100.0f, 0.0f), 4);
    Frames(7);
    EXPECT_EQ(clicks, 0);
    auto seen = Only(log, {"begindrag", "drop", "enddrag"});
    // The drop has to reach the target before the drag's owner hears of the end.
    EXPECT_EQ(seen, (std::vector<std::string>{"List:begindrag", "Slot:drop", "List:enddrag"}));
}

TEST_F(EventSystemTest, TopmostGraphicBlocksUnlessItLetsRaysThrough) {
    Image* button = ImageAt("Button", Vector2::zero(), Vector2(100.0f, 100.0f));
    auto* b = button->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    // The button covers -50 to 50 and the cover -25 to 75, so a click at 10 hits both, while -40
    // lies on the button alone.
    Image* cover = ImageAt("Cover", Vector2(25.0f, 0.0f), Vector2(100.0f, 100.0f)); // drawn later: on top

    struct Case {
        const char* name;
        void (*setup)(Image* cover);
        int clicks;
    };
    // The blocking case has to come first: the setups all work on the same cover, and nothing
    // undoes them between cases.
    const Case cases[] = {
        {"opaque cover blocks", [](Image*) {}, 0},
        {"raycast target off", [](Image* c) { c->raycastTarget = false; }, 1},
        {"group not blocking", [](Image* c) { c->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1},
        {"cover inactive", [](Image* c) { c->gameObject()->SetActive(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        c.setup(cover);
        ScriptedInput::Click(Screen(10.0f, 0.0f));
        Frames(3);
        EXPECT_EQ(clicks, c.clicks);
    }
    // Outside the cover the button is reachable.
    clicks = 0;
    ScriptedInput::Click(Screen(-40.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableGroupStillBlocksButDoesNotClick) {
    Image* button = ImageAt("Button", Vector2::zero(), Vector2(100.0f, 100.0f));
    auto* b = button->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Target(button, "Button");
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(clicks, 0);
    // The click is still delivered to the object, and its Recorder sees it. It is the Button that
    // declines to act, so the group's flag does not change where events go.
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Button:click"}));
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheHierarchyAndEveryHandlerThere) {
    Image* parent = ImageAt("Parent", Vector2::zero(), Vector2(300.0f, 300.0f));
    Target(parent, "Parent");
    Image* child = ImageAt("Child", Vector2::zero(), Vector2(100.0f, 100.0f), parent->transform());
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Parent:click"})); // child has no handler

    log.clear();
    Target(child, "First");
    Target(child, "Second");
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    // Once the child has handlers of its own the search stops there, so Parent gets nothing, and
    // both recorders are called in the order they were added.
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"First:click", "Second:click"}));

    log.clear();
    // A disabled handler is passed over, but the other one on the same object still takes the
    // click, so it does not go up to Parent.
    child->GetComponents<Recorder>()[0]->SetEnabled(false);
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Second:click"}));
}

TEST_F(EventSystemTest, MasksHideHitsOutsideThem) {
    RectTransform* view = Rect("View", Vector2::zero(), Vector2(100.0f, 100.0f));
    view->gameObject()->AddComponent<RectMask2D>();
    // The row covers 30 to 130 vertically and the mask -50 to 50, so they share 30 to 50: a click
    // at 110 hits the row outside the mask, and one at 40 hits both.
    Image* inside = ImageAt("Row", Vector2(0.0f, 80.0f), Vector2(100.0f, 100.0f), view); // half outside
    Target(inside, "Row");
    ScriptedInput::Click(Screen(0.0f, 110.0f)); // on the row, outside the mask
    Frames(3);
    EXPECT_TRUE(Only(log, {"click"}).empty());
    ScriptedInput::Click(Screen(0.0f, 40.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Row:click"}));
}

TEST_F(EventSystemTest, HoverEnterAndExitFollowTheMouse) {
    Image* parent = ImageAt("Parent", Vector2::zero(), Vector2(300.0f, 300.0f));
    Target(parent, "Parent");
    Image* child = ImageAt("Child", Vector2::zero(), Vector2(100.0f, 100.0f), parent->transform());
    Target(child, "Child");
    // Parent reaches 150 from the centre and Child 50, so this point lies on Parent alone.
    ScriptedInput::MouseMove(Screen(100.0f, 100.0f));
    Frames(1);
    ScriptedInput::MouseMove(Screen(0.0f, 0.0f));
    Frames(1);
    ScriptedInput::MouseMove(Screen(350.0f, 0.0f));
    Frames(1);
    // Moving onto the child does not count as leaving the parent, so Parent gets no exit until the
    // mouse leaves both; the exits then run from the inside out.
    EXPECT_EQ(Only(log, {"enter", "exit"}),
              (std::vector<std::string>{"Parent:enter", "Child:enter", "Child:exit", "Parent:exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, HigherSortingCanvasIsHitFirst) {
    Image* low = ImageAt("Low", Vector2::zero(), Vector2(100.0f, 100.0f));
    Target(low, "Low");
    RectTransform* popupRoot = CreateUIObject("Popup");
    Canvas* popup = popupRoot->gameObject()->AddComponent<Canvas>();
    // The fixture's own canvas has to sort between -1 and 10 for both halves of this test to hold.
    popup->sortingOrder = 10;
    Image* high = ImageAt("High", Vector2::zero(), Vector2(100.0f, 100.0f), popupRoot);
    Target(high, "High");
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"High:click"}));
    log.clear();
    // Changing the order on a live canvas must be enough to put Low in front for the next click.
    popup->sortingOrder = -1;
    ScriptedInput::Click(Screen(0.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Low:click"}));
}

TEST_F(EventSystemTest, CameraCanvasSitsInFrontOfItsCameraAndTakesClicksThroughIt) {
    // A camera looking along +z from the origin that shows a world unit as 10 pixels.
    UICamera::Install(
        [](const Component*, Vector3 w) { return Vector3(400.0f + w.x * 10.0f, 300.0f + w.y * 10.0f, w.z); },
        [](const Component*, Vector2 s, Vector3& origin, Vector3& direction) {
            origin = Vector3((s.x - 400.0f) / 10.0f, (s.y - 300.0f) / 10.0f, 0.0f);
            direction = Vector3::forward();
        });
    // The fixture's canvas is switched off so that it cannot take part in the hit test.
    canvas->gameObject()->SetActive(false);
    RectTransform* root = CreateUIObject("CameraCanvas");
    Canvas* c = root->gameObject()->AddComponent<Canvas>();
    c->renderMode = RenderMode::ScreenSpaceCamera;
    c->worldCamera = GameObject::Create("Camera")->transform();
    c->planeDistance = 50.0f;
    // Places the canvas at once, so its position can be checked without running a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(root->position(), Vector3(0.0f, 0.0f, 50.0f));
    Image* button = ImageAt("Button", Vector2(100.0f, 0.0f), Vector2(100.0f, 100.0f), root);
    Target(button, "Button");
    auto corners = button->rectTransform()->GetWorldCorners();
    // The button's lower left corner is at (50, -50) on the canvas. One canvas unit shows as one
    // pixel, so it lands at 400 + 50 and 300 - 50.
    EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(c->eventCamera(), corners[0]), Vector2(450.0f, 250.0f));
    ScriptedInput::Click(Vector2(500.0f, 300.0f));
    Frames(3);
    EXPECT_EQ(Only(log, {"click"}), (std::vector<std::string>{"Button:click"}));
    const PointerEventData* data = EventSystem::current()->GetPointerData(-1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pressEventCamera(), c->eventCamera());
    // The ray for the click meets the canvas plane 50 in front of the camera, at x = (500 - 400) /
    // 10 = 10.
    EXPECT_EQ(data->pointerPressRaycast.worldPosition, Vector3(10.0f, 0.0f, 50.0f));
    // The installed functions are not tied to the fixture's objects, so the test removes them
    // itself.
    UICamera::Uninstall();
}

} // namespace
