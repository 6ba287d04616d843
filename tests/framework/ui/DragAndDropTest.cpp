/*
 * Drives scripted mouse input through the UI to check how a draggable item is picked up, carried,
 * dropped and put back. The fixture builds a drag controller with its layer, a list that holds the
 * item, and a target that records drops. Tests add an item with Item() and play a gesture with
 * DragTo(), except one that calls the drag handler directly. DragTo() advances frames itself, so
 * state in the middle of a drag can only be seen by the callback passed to it, while checks placed
 * after it see the state once the release is handled. The dragOriginal flag selects whether the
 * item itself or a copy moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/widgets/UIDragController.h"
#include "framework/ui/widgets/UIDraggableItem.h"
#include "framework/ui/widgets/UIDraggableWorldItem.h"
#include "tests/framework/ui/UIFrameworkFixture.h"

using namespace Zandu::UI;
using Engine::ScriptedInput;
using Engine::Vector2;
using Engine::Vector3;

namespace {

/// An item that counts its drag ends and remembers which target heard the drop.
class CountingItem : public Engine::Cloneable<CountingItem, UIDraggableItem> {
public:
    int ends = 0;
    // Counts after the base has finished, and only for calls that reach this very object. An end
    // that runs on a dragged copy leaves the item's own count alone.
    void EndDrag(Engine::PointerEventData& eventData) override {
        UIDraggableItem::EndDrag(eventData);
        ++ends;
    }
};

// Keeps the name of each dropped object in order of arrival, so a test can check both how many
// drops came and what was dropped.
class DropTarget : public Engine::Cloneable<DropTarget, Engine::MonoBehaviour>, public Engine::IDropHandler {
public:
    std::vector<std::string> dropped;
    void OnDrop(Engine::PointerEventData& eventData) override {
        // A drop with no dragged object is still recorded, as "?", so it shows up in the list and
        // no null pointer is read.
        dropped.push_back(eventData.pointerDrag ? eventData.pointerDrag->name() : "?");
    }
};

class DragAndDropTest : public UIFrameworkTest::UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        canvas->gameObject()->AddComponent<UIDragController>()->dragContainer = Rect("DragLayer", {}, {800, 600});
        // Positions are offsets from the canvas centre at (400, 300), so the list is centred at
        // (200, 300) and the target at (650, 400). With a size of 150 the target spans x 575 to
        // 725 and y 325 to 475; the drop point (650, 400) used below is its centre.
        list = Rect("List", {-200.0f, 0.0f}, {300.0f, 400.0f});
        target = Rect("Target", {250.0f, 100.0f}, {150.0f, 150.0f});
        target->gameObject()->AddComponent<Engine::Image>();
        drop = target->gameObject()->AddComponent<DropTarget>();
    }
    // Builds an 80 by 80 item inside the list. The object's name, "Item", is what the drop target
    // records. T lets a test use another draggable type, as long as it has a dragOriginal field.
    template <class T = CountingItem>
    T* Item(bool dragOriginal) {
        Engine::RectTransform* rt = Rect("Item", {10.0f, 20.0f}, {80.0f, 80.0f}, list);
        rt->gameObject()->AddComponent<Engine::Image>();
        auto* item = rt->gameObject()->AddComponent<T>();
        item->dragOriginal = dragOriginal;
        return item;
    }
    Engine::Transform* Layer() const { return canvas->GetComponent<UIDragController>()->dragContainer.Get(); }
    /// The item's screen point: the list's centre (200, 300) plus its local (10, 20).
    static Vector2 ItemPoint() { return {210.0f, 320.0f}; }
    /// Presses at `from`, moves in steps to `to` (running `during` each step), releases there.
    template <class Fn>
    void DragTo(Vector2 from, Vector2 to, Fn&& during) {
        // The press gets a frame of its own, so it is handled before the pointer starts to move.
        ScriptedInput::MouseDown(0, from);
        Frames(1);
        for (int i = 1; i <= 5; ++i) {
            // The fraction i / 5 reaches 1 on the last step, so the pointer is already at `to`
            // before the release. From (210, 320) to (650, 400) each step adds (88, 16), and the
            // first move lands on (298, 336).
            ScriptedInput::MouseMove(from + (to - from) * (static_cast<float>(i) / 5.0f));
            Frames(1);
            // Runs after the frame, so it sees what the drag made of this step.
            during();
        }
        ScriptedInput::MouseUp(0, to);
        Frames(2);
    }
    void DragTo(Vector2 from, Vector2 to) {
        DragTo(from, to, [] {});
    }

    Engine::RectTransform* list = nullptr;
    Engine::RectTransform* target = nullptr;
    DropTarget* drop = nullptr;
};

// Drags the item itself twice, once onto the target and once into empty space. Both times it must
// come back to the same parent and local position; only the first may add a drop.
TEST_F(DragAndDropTest, TheItemRidesOnTheDragLayerAndReturnsHomeWhereverItIsDropped) {
    CountingItem* item = Item(true);
    bool sawLayer = false, sawPassThrough = false;
    Vector3 midDrag;
    DragTo(ItemPoint(), {650.0f, 400.0f}, [&] {
        // Both flags stick once set, so a step on which the drag has not yet taken hold does no
        // harm. midDrag is overwritten on each step and ends up holding the last one, at the
        // release point.
        sawLayer = sawLayer || item->transform()->parent() == Layer();
        sawPassThrough = sawPassThrough || (item->dragging && !item->GetCanvasGroup()->blocksRaycasts);
        midDrag = item->transform()->position();
    });
    EXPECT_TRUE(sawLayer) << "dragged on the top layer";
    EXPECT_TRUE(sawPassThrough) << "touches pass through the dragged item";
    EXPECT_NEAR(midDrag.x, 650.0f, 1e-3f) << "it follows the pointer";
    EXPECT_NEAR(midDrag.y, 400.0f, 1e-3f);
    EXPECT_EQ(drop->dropped, std::vector<std::string>{"Item"}) << "the target under the finger hears the drop";
    EXPECT_EQ(item->ends, 1) << "one end per drag";
    EXPECT_EQ(item->transform()->parent(), list);
    EXPECT_EQ(item->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_TRUE(item->GetCanvasGroup()->blocksRaycasts);
    EXPECT_FALSE(item->dragging);

    DragTo(ItemPoint(), {400.0f, 50.0f}); // outside every target
    // The list keeps its single entry from the first gesture, since x 400 is left of the target's
    // edge at 575, while the end count rises for both gestures.
    EXPECT_EQ(drop->dropped.size(), 1u);
    EXPECT_EQ(item->ends, 2);
    EXPECT_EQ(item->transform()->parent(), list);
    EXPECT_EQ(item->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
}

// The item is checked at each step to be unmoved, and the copy is read from the drag handler
// afterwards. The first copy's transform is kept, so a second copy made by the next drag would be
// noticed.
TEST_F(DragAndDropTest, ACopyIsDraggedWhileTheItemStaysAndTheCopyIsReused) {
    CountingItem* item = Item(false);
    Engine::Transform* firstClone = nullptr;
    DragTo(ItemPoint(), {650.0f, 400.0f}, [&] {
        EXPECT_EQ(item->transform()->parent(), list) << "the item stays in its list";
        EXPECT_EQ(item->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
    });
    UIDraggableItem* clone = item->GetDragHandler()->clone.Get();
    ASSERT_NE(clone, nullptr);
    firstClone = clone->transform();
    EXPECT_NE(clone, item);
    EXPECT_FALSE(clone->gameObject()->activeSelf()) << "hidden after the drag";
    EXPECT_EQ(clone->rectTransform()->sizeDelta(), Vector2(80.0f, 80.0f));
    EXPECT_EQ(drop->dropped.size(), 1u);
    EXPECT_EQ(item->ends, 0) << "the copy's end ran, not the item's";

    DragTo(ItemPoint(), {100.0f, 100.0f});
    EXPECT_EQ(item->GetDragHandler()->clone->transform(), firstClone) << "one copy per item";
    EXPECT_FALSE(item->GetDragHandler()->clone->gameObject()->activeSelf());
    EXPECT_TRUE(item->gameObject()->activeSelf());
}

// Tries the switch at two moments: off before the press, where no end may be counted, and off from
// within the gesture, where the end must still come. The count therefore goes from 0 to 1 over
// both.
TEST_F(DragAndDropTest, DisabledDragsDoNothingAndASwitchMidDragStillEndsIt) {
    CountingItem* item = Item(true);
    item->enableDrag = false;
    DragTo(ItemPoint(), {650.0f, 400.0f}, [&] { EXPECT_EQ(item->transform()->parent(), list); });
    EXPECT_EQ(item->ends, 0);
    EXPECT_TRUE(item->gameObject()->activeSelf());

    item->enableDrag = true;
    DragTo(ItemPoint(), {650.0f, 400.0f}, [&] { item->enableDrag = false; });
    EXPECT_EQ(item->ends, 1) << "a drag that began ends, so the item is not left on the drag layer";
    EXPECT_EQ(item->transform()->parent(), list);
    EXPECT_EQ(item->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(DragAndDropTest, WithoutAControllerDragsDoNothing) {
    // Created without a parent, so no controller sits above it. The handler is called directly,
    // and an end without a begun drag must not count as an end.
    Engine::RectTransform* loose = Engine::CreateUIObject("Loose");
    auto* item = loose->gameObject()->AddComponent<CountingItem>();
    item->dragOriginal = true;
    Engine::PointerEventData e;
    item->GetDragHandler()->OnBeginDrag(e);
    item->GetDragHandler()->OnEndDrag(e);
    EXPECT_FALSE(item->dragging);
    EXPECT_EQ(item->ends, 0);
}

TEST_F(DragAndDropTest, AWorldItemHidesItselfAndDragsItsWorldObject) {
    Engine::GameObject* prefab = Engine::GameObject::Create("Crate");
    // The prefab is inactive, yet the world object made for the drag must be active while dragging
    // and inactive again afterwards.
    prefab->SetActive(false);
    for (bool original : {true, false}) {
        SCOPED_TRACE(original ? "the item itself" : "a copy");
        auto* item = Item<UIDraggableWorldItem>(original);
        item->worldObjPrefab = prefab;
        bool worldShown = false, itemShown = true;
        Vector3 worldAt;
        // The dragged one (the item or its copy) brings its own world object.
        auto dragged = [&] {
            // Looked up on each call, since the handler's copy is not yet known when the lambda is
            // written. The static_cast is unchecked and relies on the copy having the same type as
            // the item.
            return original ? item : static_cast<UIDraggableWorldItem*>(item->GetDragHandler()->clone.Get());
        };
        DragTo(ItemPoint(), {600.0f, 150.0f}, [&] {
            Engine::GameObject* world = dragged()->GetWorldItem();
            worldShown = world->activeSelf();
            worldAt = world->transform()->position();
            // An item counts as shown only if it is active and its alpha is above zero, so hiding
            // it by either means is noticed.
            itemShown = item->gameObject()->activeSelf() && item->GetCanvasGroup()->alpha > 0.0f;
        });
        EXPECT_TRUE(worldShown);
        EXPECT_NEAR(worldAt.x, 600.0f, 1e-3f) << "it follows the pointer";
        Engine::GameObject* world = dragged()->GetWorldItem();
        EXPECT_FALSE(world->activeSelf()) << "hidden where the drag ended";
        EXPECT_NEAR(world->transform()->position().x, 600.0f, 1e-3f);
        EXPECT_EQ(world->transform()->parent(), nullptr);
        // Dragged itself, the item is hidden and nothing shows it again; a copy leaves the item in view.
        EXPECT_EQ(itemShown, !original);
        EXPECT_EQ(item->gameObject()->activeSelf(), !original);
        EXPECT_EQ(item->transform()->parent(), list) << "either way it is back home";
    }
}

} // namespace
