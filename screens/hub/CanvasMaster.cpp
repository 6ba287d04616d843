/*
 * Keeps one master canvas registered and runs its two jobs: a full-screen wait and a hidden tap
 * sequence that starts the developer console. BuildCanvasMaster creates the objects and fills the
 * references that Start then wires up, so the building has to be finished before Start runs. The
 * wait has two separate clocks: the overload with a flag counts down in LateUpdate and raises no
 * event, while the overload with a duration leaves the time to TimerEventsGlobal and tells
 * listeners through onProcessing. The trigger buttons report to OnTrigger, which counts taps step
 * by step until the sequence is complete.
 */
#include "screens/hub/CanvasMaster.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "framework/runtime/TimerEvents.h"
#include "screens/art/UIKit.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

using Engine::Color;
using Engine::Vector2;
namespace Shapes = Engine::Shapes;
namespace UIKit = Quenza::Gulmora::UIKit;

namespace {

Engine::Ref<CanvasMaster> g_instance;

/// Turns its object at a steady pace on unscaled time (the processing screen's ring).
class Spinner : public Engine::MonoBehaviour {
protected:
    void Update() override {
        // 240 degrees a second make one turn in 1.5 seconds. fmod keeps the sign of its first
        // argument, so the angle stays above -360 and at most 0 instead of growing without end:
        // -350 less a step of 24 is -374, which becomes -14.
        m_angle = std::fmod(m_angle - 240.0f * Engine::Time::unscaledDeltaTime(), 360.0f);
        transform()->SetLocalEulerAngles(Engine::Vector3(0.0f, 0.0f, m_angle));
    }

private:
    float m_angle = 0.0f;
};

/// Eight dots in a ring, fading round it (the wait sign).
const std::shared_ptr<Engine::Sprite>& RingSprite() {
    // The static local paints the sprite on the first call; later calls get the same one.
    static const auto sprite = [] {
        Engine::ShapePainter painter(96);
        constexpr float kPi = 3.14159265f;
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * kPi / 4.0f;
            const Vector2 at(48.0f + 32.0f * std::cos(angle), 48.0f + 32.0f * std::sin(angle));
            // Dot 0 sits at (80, 48) with size 5 and alpha 0.3, dot 7 has size 11.3 and alpha 1.
            // The jump between these two neighbours is what makes the turning visible.
            const float size = 5.0f + static_cast<float>(i) * 0.9f;
            painter.Fill(Shapes::Circle(at, size), Color(1.0f, 1.0f, 1.0f, 0.3f + 0.7f * static_cast<float>(i) / 7.0f));
        }
        return painter.ToSprite("ui_wait_ring");
    }();
    return sprite;
}

} // namespace

CanvasMaster* CanvasMaster::Instance() { return g_instance.Get(); }

void CanvasMaster::Awake() {
    // A second canvas destroys its own object and leaves the first one registered.
    if (g_instance && g_instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        return;
    }
    g_instance = this;
}

void CanvasMaster::OnDestroy() {
    // Only the registered canvas clears the reference, so the end of a rejected duplicate does not
    // unregister the live one.
    if (g_instance.Get() == this) g_instance.Reset();
}

void CanvasMaster::HideTriggers() {
    if (Engine::Button* b = m_btnTriggerLeft.Get()) b->gameObject()->SetActive(false);
    if (Engine::Button* b = m_btnTriggerRight.Get()) b->gameObject()->SetActive(false);
}

void CanvasMaster::Start() {
#if GULMORA_DEVELOPER
    // An unset consoleInitialized counts as a console that is not up, which leaves the entry open.
    const bool entry = !(consoleInitialized && consoleInitialized());
#else
    // Only a developer build has a console to enter.
    const bool entry = false;
#endif
    if (!entry) {
        HideTriggers();
    } else {
        // The click handlers hold a Ref and look the canvas up on each tap, so a tap after the
        // canvas is gone does nothing.
        const Engine::Ref<CanvasMaster> self(this);
        for (const bool left : {true, false}) {
            Engine::Button* button = (left ? m_btnTriggerLeft : m_btnTriggerRight).Get();
            if (button == nullptr) continue;
            if (auto* image = dynamic_cast<Engine::Image*>(button->targetGraphic.Get())) image->SetColor(Color(1, 1, 1, 0));
            button->onClick.Add([self, left] {
                if (CanvasMaster* canvas = self.Get()) canvas->OnTrigger(left);
            });
        }
    }
    if (Engine::GameObject* wait = m_waitForProcessing.Get()) wait->SetActive(false);
}

bool CanvasMaster::Processing() const {
    const Engine::GameObject* wait = m_waitForProcessing.Get();
    return wait != nullptr && wait->activeSelf();
}

void CanvasMaster::ShowProcessingScreen(bool show, float timeout) {
    m_ProcessingTimeOut = show ? timeout : 0.0f;
    if (Engine::GameObject* wait = m_waitForProcessing.Get()) wait->SetActive(show);
    // Only a positive timeout arms the check in LateUpdate; shown with 0, the screen stays until
    // another call hides it.
    m_checkTimeOut = show && timeout > 0.0f;
}

void CanvasMaster::LateUpdate() {
    if (!m_checkTimeOut) return;
    if (m_ProcessingTimeOut <= 0.0f) {
        m_checkTimeOut = false;
        return;
    }
    m_ProcessingTimeOut -= Engine::Time::unscaledDeltaTime();
    if (m_ProcessingTimeOut < 0.0f) ShowProcessingScreen(false, 0.0f);
}

void CanvasMaster::ShowProcessingScreen(float duration, std::function<void()> onFinished) {
    Engine::GameObject* wait = m_waitForProcessing.Get();
    if (wait) wait->SetActive(true);
    onProcessing.Invoke(true);
    Zandu::TimerEventsGlobal* timers = Zandu::TimerEventsGlobal::Instance();
    if (timers == nullptr) return;
    // The countdown is filed under the id of the wait object, or of the canvas when there is none.
    // Repeated calls use the same id, which is how a later countdown takes the place of the
    // earlier one.
    auto countdown = std::make_shared<Zandu::CountdownEvent>(wait ? wait->GetInstanceID() : GetInstanceID());
    countdown->waitTime = duration;
    countdown->unscaledTime = true;
    const Engine::Ref<CanvasMaster> self(this);
    countdown->onTimeOut = [self, onFinished = std::move(onFinished)](float) {
        CanvasMaster* canvas = self.Get();
        if (canvas == nullptr) return;
        // The screen goes first, so Processing() is already false inside onFinished.
        // onProcessing(false) comes last because the hub answers it by advancing its queue when no
        // panel is on top: a panel opened in onFinished gets in before the queued ones.
        if (Engine::GameObject* screen = canvas->m_waitForProcessing.Get()) screen->SetActive(false);
        if (onFinished) onFinished();
        canvas->onProcessing.Invoke(false);
    };
    timers->WaitForSeconds(countdown);
}

void CanvasMaster::OnTrigger(bool left) {
    if (SequenceDone()) return;
    // With the default {5, 5}, five left taps move the index to 1 and five right taps then
    // complete the sequence. A sixth left tap would arrive while the right side is expected and
    // would clear the whole progress.
    const bool expectsLeft = m_triggerIndex % 2 == 0;
    if (left != expectsLeft) {
        // A tap on the other side starts the sequence over; it is not counted.
        m_triggerIndex = 0;
        m_curSequence.fill(0);
        return;
    }
    // The index moves on only when the count reaches the step's number exactly. m_curSequence has
    // four slots, so a sequence can have up to four steps.
    if (++m_curSequence[static_cast<std::size_t>(m_triggerIndex)] == m_tapSequence[static_cast<std::size_t>(m_triggerIndex)])
        ++m_triggerIndex;
    if (!SequenceDone()) return;
    if (initConsole) initConsole();
    HideTriggers();
}

CanvasMaster* BuildCanvasMaster(Engine::Transform* parent, Engine::Transform* triggersParent) {
    Engine::RectTransform* root = UIKit::Fill("CanvasMaster", parent);
    auto* canvas = root->gameObject()->AddComponent<CanvasMaster>();
    Engine::RectTransform* rootUI = UIKit::Fill("MasterUI", root);
    canvas->masterUI = rootUI->gameObject()->AddComponent<MasterUI>();

    Engine::Image* wait = UIKit::MakeImage("WaitForProcessing", root, UIKit::FlatSprite(), Color(0.05f, 0.06f, 0.14f, 0.7f),
                                           Vector2(0.5f, 0.5f), Vector2::zero(), Vector2::zero());
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(wait->transform())) {
        rt->SetAnchors(Vector2::zero(), Vector2(1.0f, 1.0f));
        // With the anchors stretched over the parent, the size delta is added to the parent's
        // size: a parent 1920 high gives a dimmer 2320 high.
        rt->SetSizeDelta(Vector2(0, 400)); // past the safe area's edges
    }
    wait->raycastTarget = true; // takes every touch while it shows
    Engine::Image* ring = UIKit::MakeImage("Ring", wait->transform(), RingSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                           Vector2(0, 30), Vector2(110, 110));
    ring->gameObject()->AddComponent<Spinner>();
    UIKit::MakeLabel("Text", wait->transform(), "Please wait...", 30, Vector2(0.5f, 0.5f), Vector2(0, -70), Vector2(400, 50));
    canvas->m_waitForProcessing = wait->gameObject();

    for (const bool left : {true, false}) {
        // Alpha 0 makes the area invisible, yet as a raycast target it still receives taps.
        Engine::Image* area = UIKit::MakeImage(left ? "TriggerLeft" : "TriggerRight", triggersParent ? triggersParent : root,
                                               UIKit::FlatSprite(), Color(1, 1, 1, 0), Vector2(left ? 0.0f : 1.0f, 1.0f),
                                               Vector2(left ? 36.0f : -36.0f, -118.0f), Vector2(72, 52));
        area->raycastTarget = true;
        auto* button = area->gameObject()->AddComponent<Engine::Button>();
        button->targetGraphic = area;
        (left ? canvas->m_btnTriggerLeft : canvas->m_btnTriggerRight) = button;
    }
    return canvas;
}

} // namespace LiveOps::UI
