/*
 * Turns the screen's safe area and the shared banner offsets into anchors for the chosen
 * rectangles. CheckSafeArea does the fitting; it runs on enable, when Update sees the screen
 * change, and through RefitAll after a banner setter has stored its offset. RefitAll walks the
 * static instance list and then raises OnOffsetChanged, which IgnoreScreenSafe listens to in order
 * to stretch its own element again.
 */
#include "framework/ui/widgets/ScreenSafeArea.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

using Engine::Vector2;

namespace Zandu::UI {

namespace {
// Instances join in Start and leave only through ResetShared, so RefitAll has to skip references
// whose object is gone.
std::vector<Engine::Ref<ScreenSafeArea>>& Instances() {
    static std::vector<Engine::Ref<ScreenSafeArea>> list;
    return list;
}
} // namespace

Engine::Event<> ScreenSafeArea::OnOffsetChanged;
float ScreenSafeArea::topBannerOffset = 0.0f;
float ScreenSafeArea::bottomBannerOffset = 0.0f;

void ScreenSafeArea::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(canvas);
    remap(safeRects);
}

void ScreenSafeArea::ResetShared() {
    topBannerOffset = bottomBannerOffset = 0.0f;
    Instances().clear();
    OnOffsetChanged.Clear();
}

// Picks up offsets that changed while this object was inactive, since RefitAll passes inactive
// instances by.
void ScreenSafeArea::OnEnable() { CheckSafeArea(); }

void ScreenSafeArea::Start() { Instances().emplace_back(this); }

void ScreenSafeArea::Update() {
    // A rotation or a new notch layout moves the safe area: follow it.
    const Engine::Rect safe = Engine::Screen::safeArea();
    if (Engine::Screen::width() != m_seenWidth || Engine::Screen::height() != m_seenHeight || !(safe == m_seenSafe))
        CheckSafeArea();
}

void ScreenSafeArea::CheckSafeArea() {
    const Engine::Rect safe = Engine::Screen::safeArea();
    // Remembered so that Update refits only on the next change and not on every frame.
    m_seenSafe = safe;
    m_seenWidth = Engine::Screen::width();
    m_seenHeight = Engine::Screen::height();
    const float t = topBannerOffset, b = bottomBannerOffset;
    Engine::Canvas* c = canvas.Get();
    if (c != nullptr) {
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(c->transform())) {
            // For a stretched, centre-pivoted canvas rectangle, b = 100 makes it 100 shorter and
            // moves it up 50: the top edge stays and the bottom rises by 100.
            rt->SetSizeDelta(Vector2(rt->sizeDelta().x, -b));
            rt->SetAnchoredPosition(Vector2(rt->anchoredPosition().x, b / 2.0f));
        }
    }
    // With safe.y = 100, safe.height = 2200 and t = 50, the span is 100 to 2250. fixedBottom makes
    // it 0 to 2250, the added safe.y keeping the top in place; fixedTop makes it 100 to 2350.
    float h = safe.height - t;
    if (fixedTop) h += safe.y;
    if (fixedBottom) h += safe.y;
    const float yMin = fixedBottom ? 0.0f : safe.y;
    const float yMax = yMin + h;
    Engine::Rect px = c != nullptr ? c->pixelRect() : Engine::Rect(0, 0, static_cast<float>(m_seenWidth), static_cast<float>(m_seenHeight));
    // An empty canvas rectangle falls back to the screen size, and the minimum of 1 keeps the
    // anchor divisions defined.
    const float w = px.width > 0.0f ? px.width : static_cast<float>(std::max(1, m_seenWidth));
    const float hh = px.height > 0.0f ? px.height : static_cast<float>(std::max(1, m_seenHeight));
    for (const auto& r : safeRects)
        if (Engine::RectTransform* rt = r.Get())
            rt->SetAnchors(Vector2(safe.x / w, yMin / hh), Vector2((safe.x + safe.width) / w, yMax / hh));
}

float ScreenSafeArea::OffsetFor(float pBannerHeight, bool pPlaceInSafeArea) {
    if (pPlaceInSafeArea) return pBannerHeight;
    // On a screen 2400 high with a safe height of 2250, d is 150: a banner of 100 needs no offset,
    // one of 200 needs 50.
    const float d = static_cast<float>(Engine::Screen::height()) - Engine::Screen::safeArea().height;
    return pBannerHeight <= d ? 0.0f : pBannerHeight - d;
}

void ScreenSafeArea::SetTopOffsetForBannerAd(float pBannerHeight, bool pPlaceInSafeArea) {
    topBannerOffset = OffsetFor(pBannerHeight, pPlaceInSafeArea);
    RefitAll();
}

void ScreenSafeArea::SetBottomOffsetForBannerAd(float pBannerHeight, bool pPlaceInSafeArea) {
    bottomBannerOffset = OffsetFor(pBannerHeight, pPlaceInSafeArea);
    RefitAll();
}

void ScreenSafeArea::RefitAll() {
    for (const auto& ref : Instances())
        if (ScreenSafeArea* s = ref.Get())
            if (s->gameObject()->activeInHierarchy()) s->StartCoroutine(s->Refit());
    OnOffsetChanged.Invoke();
}

Engine::IEnumerator ScreenSafeArea::Refit() {
    // Fitted now and again after the yield, when the safe area and canvas size are read afresh.
    CheckSafeArea();
    co_yield nullptr;
    CheckSafeArea();
}

void ScreenSafeArea::Log() const {
    const Engine::Rect safe = Engine::Screen::safeArea();
    const float sw = static_cast<float>(Engine::Screen::width()), sh = static_cast<float>(Engine::Screen::height());
    auto ToString = [](float v) { return Engine::NumberFormat::ToString(v); };
    auto F2 = [](float v) { return Engine::NumberFormat::Format(v, "F2"); };
    std::string text = "Screen size: (width:" + std::to_string(Engine::Screen::width()) +
                       ", height:" + std::to_string(Engine::Screen::height()) + ")";
    text += "\nSafe area: (x:" + F2(safe.x) + ", y:" + F2(safe.y) + ", width:" + F2(safe.width) +
            ", height:" + F2(safe.height) + ")";
    text += "\nOffset Top: (width:" + ToString((sw - safe.width - safe.x) * 0.5f) +
            ", height:" + ToString((sh - safe.height - safe.y) * 0.5f) + ")";
    text += "\nOffset Bottom: (width:" + ToString(safe.x * -0.5f) + ", height:" + ToString(safe.y * -0.5f) + ")";
    Engine::Log::Info(text);
}

void IgnoreScreenSafe::Start() {
    auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
    if (rt == nullptr) return;
    // Validate always computes from these starting values, so repeated calls do not add up; they
    // must be stored before it first runs.
    m_original = rt->anchoredPosition();
    m_sizeDelta = rt->sizeDelta();
    m_token = ScreenSafeArea::OnOffsetChanged.Add([this] { Validate(); });
    Validate();
}

void IgnoreScreenSafe::OnDestroy() {
    // The handler captures this object and the event is static, so it must be removed here; 0
    // means Start never subscribed.
    if (m_token != 0) ScreenSafeArea::OnOffsetChanged.Remove(m_token);
    m_token = 0;
}

void IgnoreScreenSafe::Validate() {
    auto* rt = dynamic_cast<Engine::RectTransform*>(transform());
    if (rt == nullptr) return;
    const float d = static_cast<float>(Engine::Screen::height()) - Engine::Screen::safeArea().height;
    if (d <= 0.0f) return;
    // With d = 150 the element moves up 75 and grows by 150, which for a centred pivot leaves its
    // bottom edge in place and raises the top by 150.
    rt->SetAnchoredPosition(Vector2(m_original.x, m_original.y + d / 2.0f));
    rt->SetSizeDelta(Vector2(m_sizeDelta.x, m_sizeDelta.y + d));
}

} // namespace Zandu::UI
