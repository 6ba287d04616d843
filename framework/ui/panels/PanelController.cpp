/*
 * Carries one panel through its hidden, showing, shown and hiding states and decides when it may
 * leave its stack. Show and Hide only test the state flags, then start IE_Show or IE_Hide on the
 * scene's timer object; those routines alone change the flags. The same flags drive the input lock
 * and CanPop, so each routine must set them before it refreshes the lock. Anything after a yield
 * needs a fresh check that the panel still exists.
 */
#include "framework/ui/panels/PanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/ComponentExtension.h"

namespace Zandu::UI {

using Engine::Ref;

namespace {
// Animator trigger ids, looked up once for every panel.
const int kAnimOpen = Engine::Animator::StringToHash("open");
const int kAnimClose = Engine::Animator::StringToHash("close");
} // namespace

// A setting added to the class must be listed here too, or copies made from a template fall back
// to its default.
PanelController::PanelController(const PanelController& other)
    : Cloneable(other),
      useOnce(other.useOnce),
      enableFXTransition(other.enableFXTransition),
      nested(other.nested),
      btnBack(other.btnBack) {}

// --- show and hide ------------------------------------------------------------------------------------------

void PanelController::Show(std::function<void()> callback) {
    // A hiding panel still counts as shown: it cannot be shown again before its hide has ended.
    if (Displayed()) return;
    // Moved home first, so that SetAsLastSibling in IE_Show orders the panel among its own stack's
    // panels.
    if (PanelStack* parent = ParentPanel()) {
        Engine::Transform* home = parent->transform();
        if (transform()->parent() != home) transform()->SetParent(home, true);
    }
    TimerEventsInScene::Instance()->StartCoroutine(IE_Show(std::move(callback)));
}

void PanelController::Hide(std::function<void()> callback) {
    // Only a fully shown panel hides; one that is still showing is left alone.
    if (!m_showed || m_isHiding) return;
    TimerEventsInScene::Instance()->StartCoroutine(IE_Hide(std::move(callback)));
}

Engine::IEnumerator PanelController::IE_Show(std::function<void()> callback) {
    // The routine runs on the scene's timer object: each resumption first checks the panel still lives.
    const Ref<PanelController> self(this);
    // Set before listeners run: a Show called from onWillShow is then refused by Displayed.
    m_isShowing = true;
    onWillShow.Invoke();
    BeforeShowing();
    LockWhileTransiting();
    transform()->SetAsLastSibling();
    SetActivePanel(true);
    if (enableFXTransition) co_yield IE_ShowFX();
    else co_yield nullptr;
    if (!self) co_return;
    m_showed = true;
    m_isShowing = false;
    LockWhileTransiting();
    AfterShowing();
    // The callback may destroy the panel, hence another check of self before the event.
    if (callback) callback();
    if (self) onDidShow.Invoke();
}

Engine::IEnumerator PanelController::IE_Hide(std::function<void()> callback) {
    const Ref<PanelController> self(this);
    // m_showed stays true until the end, so Show is refused for the whole hide.
    m_isHiding = true;
    onWillHide.Invoke();
    BeforeHiding();
    LockWhileTransiting();
    // Sub-panels hide completely, one after another from the top, whether or not they were shown; no
    // notification climbs for them.
    while (PanelController* sub = PopEntry()) {
        // Calls the routine directly because Hide would skip a sub-panel that is not fully shown.
        // With A below B, B finishes hiding, then A, then this panel's own effect starts.
        co_yield sub->IE_Hide({});
        if (!self) co_return;
    }
    PopAllPanels();
    if (enableFXTransition) co_yield IE_HideFX();
    else co_yield nullptr;
    if (!self) co_return;
    // Cleared before deactivation, so the lock refresh in OnDisable already sees the final state.
    m_showed = false;
    m_isHiding = false;
    SetActivePanel(false);
    LockWhileTransiting();
    AfterHiding();
    // The delay keeps the object alive for the callback and onDidHide below.
    if (useOnce) Engine::Object::Destroy(gameObject(), 0.1f);
    if (callback) callback();
    if (self) onDidHide.Invoke();
}

Engine::IEnumerator PanelController::IE_ShowFX() { return IE_Effect("open"); }

Engine::IEnumerator PanelController::IE_HideFX() { return IE_Effect("close"); }

Engine::IEnumerator PanelController::IE_Effect(const char* trigger) {
    const Ref<PanelController> self(this);
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    // Returning before the first yield makes the effect end at once instead of waiting for a state
    // that never starts.
    if (animator == nullptr || !animator->HasParameter(trigger)) co_return;
    const Ref<Engine::Animator> anim(animator);
    // Tells the two names apart by first letter only; a third trigger would need its own id and
    // test.
    animator->SetTrigger(trigger[0] == 'o' ? kAnimOpen : kAnimClose);
    co_yield nullptr;
    if (!self || !anim) co_return;
    // The state entered by the trigger plays in real time; the frame already spent counts towards it.
    const float wait = anim->GetCurrentAnimatorStateInfo(0).length - Engine::Time::deltaTime();
    // A 0.5 s state after a 0.02 s frame waits 0.48 s; a 0.01 s state gives -0.01 and waits one
    // more frame.
    if (wait > 0.0f) co_yield Engine::WaitForSecondsRealtime(wait);
    else co_yield nullptr;
}

void PanelController::SetActivePanel(bool value) { gameObject()->SetActive(value); }

// --- state --------------------------------------------------------------------------------------------------

bool PanelController::IsLocked() const {
    // Recursion ends at panels without sub-panels, and only their locks count: a locked panel
    // holding one unlocked, childless sub-panel reports false.
    const std::vector<PanelController*> subs = Panels();
    if (subs.empty()) return m_locked;
    for (PanelController* sub : subs)
        if (sub->IsLocked()) return true;
    return false;
}

// Looks one level down and, unlike IsLocked, always counts the panel's own lock. Sub-panels are
// tested first, so when both block, the sub-panel is reported.
bool PanelController::CanPop(PanelController** blocking) const {
    if (blocking != nullptr) *blocking = nullptr;
    for (PanelController* sub : Panels()) {
        if (sub->m_locked || sub->Transiting()) {
            if (blocking != nullptr) *blocking = sub;
            return false;
        }
    }
    if (m_locked || Transiting()) {
        if (blocking != nullptr) *blocking = const_cast<PanelController*>(this);
        return false;
    }
    return true;
}

bool PanelController::IsActiveAndEnabled() const {
    if (ComponentExtension::IsPrefab(gameObject())) return false;
    return isActiveAndEnabled();
}

// With root, A and B nested in that order, A's parent has no parent, giving false; B's parent is
// A, which has one, giving true.
bool PanelController::IsChildPanel() const {
    PanelStack* parent = ParentPanel();
    return parent != nullptr && parent->ParentPanel() != nullptr;
}

void PanelController::Back() {
    // A panel with neither a parent nor a sub-panel does nothing.
    if (PanelStack* parent = ParentPanel()) parent->PopChildrenThenParent();
    else if (PanelController* top = TopPanel()) top->Back();
}

// --- input lock ---------------------------------------------------------------------------------------------

void PanelController::LockWhileTransiting() {
    if (!enableFXTransition) return;
    // Found or added on first use, then kept for later calls.
    if (!m_canvasGroup) {
        Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<Engine::CanvasGroup>();
        m_canvasGroup = group;
    }
    m_canvasGroup->interactable = !m_isShowing && !m_isHiding;
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void PanelController::Awake() {
    PanelStack::Awake();
    if (Engine::Button* back = btnBack.Get()) {
        // The listener holds a Ref, not a bare pointer, so a click after the panel is gone does
        // nothing.
        const Ref<PanelController> self(this);
        m_backToken = back->onClick.Add([self] {
            if (PanelController* panel = self.Get()) panel->BtnBack_Pressed();
        });
        // btnBack is public and may be reassigned; the token is only good for the button
        // subscribed here, which OnDestroy uses.
        m_backSubscribed = back;
    }
}

void PanelController::OnDisable() {
    PanelStack::OnDisable();
    // If disabled in mid-transition the flags are still set, so input stays blocked until the
    // routine finishes.
    LockWhileTransiting();
}

void PanelController::OnDestroy() {
    if (Engine::Button* back = m_backSubscribed.Get()) back->onClick.Remove(m_backToken);
    PanelStack::OnDestroy();
}

void PanelController::OnValidate() {
    if (nested) {
        if (GetComponent<Engine::Canvas>() == nullptr) gameObject()->AddComponent<Engine::Canvas>();
        if (GetComponent<Engine::GraphicRaycaster>() == nullptr) gameObject()->AddComponent<Engine::GraphicRaycaster>();
    }
    // Unscaled time keeps the animation in step with the real-time wait in IE_Effect, even when
    // the game is paused by time scale.
    if (Engine::Animator* animator = GetComponent<Engine::Animator>())
        animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
}

} // namespace Zandu::UI
