#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISystem.h"

namespace UITest {

/// A fresh loop with an 800 x 600 screen, an overlay canvas and an event system.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::Input::Reset();
        Engine::Screen::SetResolution(800, 600);
        Engine::Screen::ResetSafeArea();
        canvasRect = Engine::CreateUIObject("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
    void TearDown() override {
        Engine::UICamera::Uninstall();
        Engine::Input::Reset();
        Engine::PlayerLoop::Reset();
    }

    /// A UI object under `parent` (the canvas by default) with the given anchored placement.
    Engine::RectTransform* Rect(const std::string& name, Engine::Vector2 anchored, Engine::Vector2 size,
                                Engine::Transform* parent = nullptr) {
        Engine::RectTransform* rt = Engine::CreateUIObject(name, parent != nullptr ? parent : canvasRect);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchored);
        return rt;
    }
    /// An image object; centred anchors, so `anchored` is its centre relative to the parent's centre.
    Engine::Image* ImageAt(const std::string& name, Engine::Vector2 anchored, Engine::Vector2 size,
                           Engine::Transform* parent = nullptr) {
        return Rect(name, anchored, size, parent)->gameObject()->AddComponent<Engine::Image>();
    }
    /// Screen point of a canvas-centre-relative position (the canvas covers the 800 x 600 screen).
    static Engine::Vector2 Screen(float x, float y) { return {400.0f + x, 300.0f + y}; }

    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::PlayerLoop::Step(dt);
    }

    Engine::RectTransform* canvasRect = nullptr;
    Engine::Canvas* canvas = nullptr;
};

/// Records the pointer events its object receives, as "name:event".
class Recorder : public Engine::MonoBehaviour,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler,
                 public Engine::IDropHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    int pointerId = -99;
    void Add(const char* what) {
        if (log != nullptr) log->push_back(label + ":" + what);
    }
    void OnPointerDown(Engine::PointerEventData& e) override { pointerId = e.pointerId; Add("down"); }
    void OnPointerUp(Engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(Engine::PointerEventData&) override { Add("click"); }
    void OnPointerEnter(Engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(Engine::PointerEventData&) override { Add("begindrag"); }
    void OnDrag(Engine::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(Engine::PointerEventData&) override { Add("enddrag"); }
    void OnDrop(Engine::PointerEventData&) override { Add("drop"); }
};

/// Only the entries of `log` that end with one of `events`.
inline std::vector<std::string> Only(const std::vector<std::string>& log, std::vector<std::string> events) {
    std::vector<std::string> out;
    for (const std::string& e : log)
        for (const std::string& ev : events)
            if (e.size() > ev.size() && e.compare(e.size() - ev.size(), ev.size(), ev) == 0 && e[e.size() - ev.size() - 1] == ':')
                out.push_back(e);
    return out;
}

} // namespace UITest
