/*
 * Turns changes to a drawn UI element into marks for the UI pass, so that quads and batches are
 * made again only on request. Setters and the dirty calls go through MarkChanged, which sends
 * layout work to LayoutRebuilder and queues the rest with UIChanges, while PollChanges finds edits
 * to plain public fields. Two static lists of raw, non-owning pointers are shared by the
 * instances: the enabled graphics and those with a tint fade. Disabling a graphic takes it out of
 * both lists, so neither keeps a pointer to it afterwards.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIChanges.h"
#include "engine/ui/UINodeCache.h"

namespace Engine {

namespace {
std::vector<Graphic*>& Registry() {
    static std::vector<Graphic*> graphics;
    return graphics;
}
std::vector<Graphic*>& Fading() {
    static std::vector<Graphic*> fading;
    return fading;
}
} // namespace

// The default shape is one quad over the whole rectangle with the full 0..1 texture range. Only
// m_color goes into the vertices, not the tint, which is why a tint change marks the batch and
// leaves the mesh alone.
void Graphic::OnPopulateMesh(std::vector<UIQuad>& quads) const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    Rect r = rt->rect();
    AddQuad(quads, r.x, r.y, r.x + r.width, r.y + r.height, 0.0f, 0.0f, 1.0f, 1.0f, Color32(m_color));
}

void Graphic::AddQuad(std::vector<UIQuad>& quads, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, Color32 colour) {
    UIQuad q;
    q.v[0] = {Vector3(x0, y0, 0.0f), colour, Vector2(u0, v0)};
    q.v[1] = {Vector3(x0, y1, 0.0f), colour, Vector2(u0, v1)};
    q.v[2] = {Vector3(x1, y1, 0.0f), colour, Vector2(u1, v1)};
    q.v[3] = {Vector3(x1, y0, 0.0f), colour, Vector2(u1, v0)};
    quads.push_back(q);
}

void Graphic::SetColor(Color value) {
    if (UIChanges::Same(value, m_color)) return;
    m_color = value;
    MarkChanged(kChangeMesh);
}

void Graphic::SetAllDirty() { MarkChanged(kChangeMesh | kChangeBatch | kChangeLayout); }

void Graphic::SetVerticesDirty() { MarkChanged(kChangeMesh); }

void Graphic::SetMaterialDirty() { MarkChanged(kChangeBatch); }

// The layout bit is passed on at once and stripped, so it never reaches m_pending. SetAllDirty,
// for example, sends 1 | 4 | 8 = 13: the 8 goes to the rebuilder and 5 is queued.
void Graphic::MarkChanged(unsigned what) {
    if (what & kChangeLayout) {
        if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
        what &= ~kChangeLayout;
    }
    if (what == 0) return;
    // Done before the participating() test, so a change made while the graphic is not drawn still
    // discards the old quads.
    if (what & kChangeMesh) m_meshValid = false;
    // A graphic that does not draw now makes its quads afresh when it next does.
    if (!participating()) return;
    m_pending |= what;
    UIChanges::QueueGraphic(this);
}

unsigned Graphic::PollChanges() {
    unsigned changed = 0;
    // These fields are public and have no setter, so they are compared with the values of the last
    // call. Those are overwritten below, so a change is reported once and the caller must act on
    // the returned bits.
    if (material.get() != m_seenMaterial || maskable != m_seenMaskable) changed |= kChangeBatch;
    m_seenMaterial = material.get();
    m_seenMaskable = maskable;
    return changed;
}

void Graphic::SetTintColor(Color value) {
    if (!UIChanges::Same(value, m_tint)) MarkChanged(kChangeBatch);
    m_tint = value;
    m_fading = false;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    Color goal = target;
    // A channel group left out keeps its present tint. With tint (1, 1, 1, 1), target (0, 0, 0,
    // 0.5) and alpha only, the goal is (1, 1, 1, 0.5).
    if (!useRGB) goal = Color(m_tint.r, m_tint.g, m_tint.b, target.a);
    if (!useAlpha) goal.a = m_tint.a;
    // A zero duration is settled here, so it never reaches the division in UpdateCrossFades.
    if (duration <= 0.0f || !IsActive()) {
        SetTintColor(goal);
        return;
    }
    // Starts from the tint as it stands now, so a fade begun during another one carries on without
    // a jump.
    m_fadeFrom = m_tint;
    m_fadeTo = goal;
    m_fadeTime = 0.0f;
    m_fadeDuration = duration;
    m_fadeUnscaled = ignoreTimeScale;
    if (!m_fading) Fading().push_back(this);
    m_fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(m_tint.r, m_tint.g, m_tint.b, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateCrossFades(float scaledDelta, float unscaledDelta) {
    auto& list = Fading();
    for (std::size_t i = 0; i < list.size();) {
        Graphic* g = list[i];
        if (!g->m_fading) {
            // The index stays put after an erase, because the next entry has moved into this slot.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        g->m_fadeTime += g->m_fadeUnscaled ? unscaledDelta : scaledDelta;
        // The clamp stops a long frame from passing the target: 0.51 s into a 0.5 s fade gives
        // 1.02, which becomes 1 and ends the fade below.
        float t = std::clamp(g->m_fadeTime / g->m_fadeDuration, 0.0f, 1.0f);
        Color next = Color::Lerp(g->m_fadeFrom, g->m_fadeTo, t);
        if (!UIChanges::Same(next, g->m_tint)) g->MarkChanged(kChangeBatch);
        g->m_tint = next;
        if (t >= 1.0f) {
            g->m_fading = false;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

Canvas* Graphic::canvas() const {
    // Looked up once per frame: the walk up the hierarchy is costly for long lists.
    int frame = Time::frameCount();
    // Only a canvas that was found is served from the cache. After a null result, or once the
    // cached canvas is disabled, the next call walks again.
    if (Canvas* cached = m_canvasCache.Get(); cached != nullptr && m_canvasFrame == frame && cached->isActiveAndEnabled())
        return cached;
    Canvas* found = nullptr;
    for (Transform* t = transform(); t != nullptr && found == nullptr; t = t->parent())
        for (UIBehaviour* ui : UINodeInfoOf(t->gameObject()).ui)
            if ((ui->uiFlags() & kCanvas) && ui->isActiveAndEnabled()) {
                // The break leaves only the inner loop. The outer one stops because found is set,
                // so the nearest canvas wins, starting with the graphic's own object.
                found = static_cast<Canvas*>(ui);
                break;
            }
    m_canvasCache = found;
    m_canvasFrame = frame;
    return found;
}

const std::vector<Graphic*>& Graphic::AllGraphics() { return Registry(); }

void Graphic::OnEngineEnable() {
    UIBehaviour::OnEngineEnable();
    // Read before the push, so it names the slot the push fills. OnEngineDisable relies on it to
    // remove the entry without a search.
    m_registryIndex = static_cast<int>(Registry().size());
    Registry().push_back(this);
    m_meshValid = false;
    m_seenMaterial = material.get();
    m_seenMaskable = maskable;
}

void Graphic::OnEngineDisable() {
    // The last graphic takes this one's place, so that hiding a screen costs what it holds, not what exists.
    auto& r = Registry();
    if (m_registryIndex >= 0 && m_registryIndex < static_cast<int>(r.size()) && r[m_registryIndex] == this) {
        // If this graphic is itself the last entry, these lines write to itself, which is why the
        // index is reset to -1 only afterwards.
        r[m_registryIndex] = r.back();
        r[m_registryIndex]->m_registryIndex = m_registryIndex;
        r.pop_back();
    }
    m_registryIndex = -1;
    // Finish the fade at once so a disabled graphic is not left half-tinted. A fade cut short by a tint set
    // stays listed until the next fade pass: the entry goes too, or a destroyed graphic would be read there.
    if (m_fading) m_tint = m_fadeTo;
    m_fading = false;
    auto& f = Fading();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
    UIChanges::UnqueueGraphic(this);
    m_pending = 0;
    m_meshValid = false;
    // The canvas that drew it walks again before it reads its entries.
    if (Canvas* drawn = m_entryCanvas.Get()) UIChanges::Rewalk(drawn);
    m_entryCanvas = nullptr;
    m_entryIndex = -1;
    UIBehaviour::OnEngineDisable();
}

} // namespace Engine
