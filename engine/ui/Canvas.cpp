/*
 * Fits root canvases to the screen, derives their scale, and answers questions that depend on the
 * hierarchy, such as sorting, event camera and group settings. DriveToScreen first lets an enabled
 * CanvasScaler store a scale through SetScaleFactor, then sizes and places the rect with it.
 * Enabled canvases register themselves in a shared list that AllCanvases exposes. CanvasGroup
 * queries walk from an object up through its parents and combine the active groups they meet.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UINodeCache.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
// Holds non-owning pointers in the order the canvases were enabled. As a function-local static it
// is built on first use, whatever the order in which other statics are initialised.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

void Canvas::SetScaleFactor(float value) {
    // Written as a negated comparison so that NaN is refused too; DriveToScreen divides by this
    // value.
    if (!(value > 0.0f)) {
        Log::Error("Canvas.SetScaleFactor: the scale must be above 0");
        return;
    }
    m_scaleFactor = value;
}

// A canvas whose ancestors carry only disabled canvases still counts as a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        // Keeps climbing after a match, so the topmost enabled canvas wins; with none above, the
        // answer is this canvas.
        if (c != nullptr && c->enabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

// A nested canvas that doesn't override sorting takes the order of its nearest enabled ancestor
// for which drawsSeparately() holds, not necessarily that of the root. Its own order is the
// fallback when no ancestor qualifies.
int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->enabled() && c->drawsSeparately()) return c->sortingOrder;
    }
    return sortingOrder;
}

const Component* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Camera mode without a camera is treated as an overlay, matching the fallback placement in
    // DriveToScreen.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return nullptr;
    return root->worldCamera.Get();
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    // The root's mode decides, so a canvas nested under a screen-space root reports the whole
    // screen rather than its own part of it. In world space this canvas's own rect is projected
    // through the root's camera.
    if (root->renderMode != RenderMode::WorldSpace)
        return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return RectTransformUtility::ScreenRect(rectTransform(), eventCamera());
}

const std::vector<Canvas*>& Canvas::AllCanvases() { return Registry(); }

void Canvas::ForceUpdateCanvases() { UISystem::UpdateCanvases(); }

void Canvas::DriveToScreen() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    // Has to run before m_scaleFactor is read below, or the layout would use the previous scale.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled()) scaler->Handle();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    float s = m_scaleFactor;
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // The size is in canvas units: a 1920x1080 screen at scale 2 gives 960x540, which the local
    // scale set below enlarges to cover the screen again.
    rt->SetSizeDelta(Vector2(w / s, h / s));
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        // In front of the camera at planeDistance, one canvas unit covering `scaleFactor` pixels.
        const Component* cam = worldCamera.Get();
        Vector3 centre = UICamera::ScreenToWorldPoint(cam, Vector3(w * 0.5f, h * 0.5f, planeDistance));
        Vector3 right = UICamera::ScreenToWorldPoint(cam, Vector3(w * 0.5f + 1.0f, h * 0.5f, planeDistance));
        // The two points lie one pixel apart at planeDistance, so their distance is the world size
        // of a pixel. At 0.01 per pixel and scale 2 a unit is 0.02, and a canvas 960 units wide
        // spans 19.2, the width of 1920 pixels. A result of 0 falls through to the overlay
        // placement.
        float unit = (right - centre).magnitude() * s;
        if (unit > 0.0f) {
            rt->SetPositionAndRotation(centre, cam->transform()->rotation());
            rt->SetLocalScale(Vector3(unit, unit, unit));
            return;
        }
    }
    Vector3 pos(w * 0.5f, h * 0.5f, 0.0f);
    Vector3 at = rt->localPosition();
    // Position, scale and rotation are written only when they differ, so an unchanged screen
    // causes no such writes to the transform.
    if (at.x != pos.x || at.y != pos.y || at.z != pos.z) rt->SetLocalPosition(pos);
    Vector3 scale(s, s, s);
    Vector3 current = rt->localScale();
    if (current.x != s || current.y != s || current.z != s) rt->SetLocalScale(scale);
    if (rt->localRotation() != Quaternion::identity()) rt->SetLocalRotation(Quaternion::identity());
}

Canvas::Seen Canvas::CurrentSettings() const {
    return Seen{referencePixelsPerUnit, planeDistance, worldCamera.Get(), static_cast<int>(renderMode), overrideSorting};
}

// Answers 0 for no change, 1 when only the camera, mode, sorting override or plane distance
// changed, and 3 whenever the reference pixels changed. The snapshot is replaced on each call, so
// a change is reported once. Floats are compared bytewise, so a NaN that stays the same doesn't
// count as a change each time.
unsigned Canvas::PollSettings() {
    const Seen now = CurrentSettings();
    unsigned changed = 0;
    // The sorting order is read afresh by every build; these are kept in what a build keeps.
    if (now.camera != m_seen.camera || now.mode != m_seen.mode || now.overrideSorting != m_seen.overrideSorting ||
        std::memcmp(&now.planeDistance, &m_seen.planeDistance, sizeof(float)) != 0)
        changed |= 1u;
    if (std::memcmp(&now.referencePixelsPerUnit, &m_seen.referencePixelsPerUnit, sizeof(float)) != 0) changed |= 3u;
    m_seen = now;
    return changed;
}

void Canvas::Awake() {
    if (rectTransform() == nullptr) Log::Warning("Canvas on '" + name() + "' needs a RectTransform");
}

void Canvas::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    Registry().push_back(this);
    // Takes the starting snapshot, so settings made before enabling aren't reported as changes by
    // PollSettings.
    m_seen = CurrentSettings();
    UISystem::Install();
    DriveToScreen();
}

void Canvas::OnEngineDisable() {
    auto& r = Registry();
    // Removes the raw pointer so that AllCanvases stops listing this canvas once it is disabled.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    UIBehaviour::OnEngineDisable();
}

// --- CanvasScaler ----------------------------------------------------------------------------------

float CanvasScaler::ComputeScale(float width, float height, float dpi) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor;
    // A 192 dpi screen with a default of 96 gives 2; a dpi or default that isn't positive gives 1.
    case ScaleMode::ConstantPhysicalSize: return dpi > 0.0f && defaultSpriteDPI > 0.0f ? dpi / defaultSpriteDPI : 1.0f;
    case ScaleMode::ScaleWithScreenSize: break;
    }
    // Both ratios must be positive for the divisions and logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f || height <= 0.0f) return 1.0f;
    float rw = width / referenceResolution.x;
    float rh = height / referenceResolution.y;
    switch (screenMatchMode) {
    // For 1920x1080 against a reference of 800x600 the ratios are 2.4 and 1.8. Expand takes 1.8,
    // so the canvas is at least the reference size on both axes; Shrink takes 2.4, so it is at
    // most that size.
    case ScreenMatchMode::Expand: return std::min(rw, rh);
    case ScreenMatchMode::Shrink: return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float logW = std::log2(rw);
    float logH = std::log2(rh);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    float blended = logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(blended);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    float s = ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), Screen::dpi());
    // A scale that isn't positive leaves the canvas at its previous one.
    if (s > 0.0f) canvas->SetScaleFactor(s);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

// --- CanvasGroup -----------------------------------------------------------------------------------

namespace {
// Visits the active groups on `go` and then on each ancestor until fn answers false.
// ignoreParentGroups stops the climb only after the other groups on the same object have been
// visited. A null `go` visits nothing, leaving the callers' defaults of alpha 1 and allowed.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn&& fn) {
    for (Transform* t = go != nullptr ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
        bool stop = false;
        for (UIBehaviour* ui : UINodeInfoOf(t->gameObject()).ui) {
            if (!(ui->uiFlags() & UIBehaviour::kCanvasGroup) || !ui->isActiveAndEnabled()) continue;
            // The cast relies on the kCanvasGroup flag being set only by CanvasGroup objects.
            auto* g = static_cast<CanvasGroup*>(ui);
            if (!fn(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GetGroupAlpha(const GameObject* go) {
    float a = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // Alphas multiply along the chain: two nested groups at 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        // One group that refuses settles the answer, so the walk ends there; a group that allows
        // lets its parents still refuse.
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

} // namespace Engine
