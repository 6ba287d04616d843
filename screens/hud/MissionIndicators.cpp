/*
 * Keeps one box and one arrow per mission marker and shows whichever fits the marker's place on
 * screen. Each LateUpdate gathers the enabled markers of the player's stage and compares them with
 * `shown`. If they differ, it drops the old elements through Clear and makes new pairs with Copy;
 * then it places one element of each pair. BuildMissionIndicators creates the overlay and its two
 * inactive templates, and must have set `container` and the templates before Copy can give an
 * element. `shown` is the only state carried from frame to frame.
 */
#include "screens/hud/MissionIndicators.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapePainter.h"
#include "engine/ui/text/TextLabel.h"
#include "game/level/Database.h"
#include "game/play/Block.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"
#include "game/play/StageManager.h"
#include "game/play/VisualBehaviours.h"
#include "screens/art/EdibleIcons.h"
#include "screens/art/UIKit.h"

namespace Quenza::Gulmora {

namespace {

using Engine::Color;
using Engine::ShapePainter;
using Engine::Vector2;
using Engine::Vector3;
using namespace Engine::Shapes;
namespace Palette = UIKit::Palette;

constexpr float kPi = 3.14159265f;

const std::shared_ptr<Engine::Sprite>& FrameSprite() {
    // Painted on the first call and kept in the static, so every later frame image shares one
    // sprite.
    static const auto sprite = [] {
        ShapePainter painter(96);
        painter.Outlined(Circle(Vector2(48, 48), 42.0f), Color::white(), Palette::Ink, 5.0f);
        return painter.ToSprite("hud_marker_frame");
    }();
    return sprite;
}

/// A pointer whose tip is at the top of the picture.
const std::shared_ptr<Engine::Sprite>& PointerSprite() {
    // Unturned, the pointer points straight up. LateUpdate relies on this when it takes 90 degrees
    // off the angle of the direction.
    static const auto sprite = [] {
        ShapePainter painter(64);
        painter.Outlined(Polygon({Vector2(32, 4), Vector2(58, 44), Vector2(6, 44)}), Palette::Gold, Palette::Ink, 4.0f);
        return painter.ToSprite("hud_marker_pointer");
    }();
    return sprite;
}

/// An element: the frame (the element's own image) with the icon in it and the distance under it; an arrow
/// element also has its pointer on a pivot at the frame's middle.
Indicator* BuildElement(const std::string& name, Engine::Transform* parent, IndicatorType type) {
    Engine::Image* frame = UIKit::MakeImage(name, parent, FrameSprite(), Color::white(), Vector2(0.5f, 0.5f),
                                            Vector2(0, 0), Vector2(76, 76));
    Engine::GameObject* go = frame->gameObject();
    // The template itself stays hidden; LateUpdate turns on the copy it needs through Activate.
    go->SetActive(false);
    Engine::Image* icon = UIKit::MakeImage("Icon", frame->transform(), nullptr, Color::white(), Vector2(0.5f, 0.5f),
                                           Vector2(0, 0), Vector2(54, 54));
    icon->preserveAspect = true;
    UIKit::MakeLabel("Distance", frame->transform(), "", 24.0f, Vector2(0.5f, 0.0f), Vector2(0, -16), Vector2(140, 30));
    Engine::Image* arrow = nullptr;
    if (type == IndicatorType::ARROW) {
        // The pivot has no size and sits on the frame's middle, so turning it swings the pointer
        // round the frame. The pointer is 56 units out, beyond the frame's half width of 38.
        Engine::RectTransform* pivot = UIKit::Node("ArrowPivot", frame->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0),
                                                   Vector2(0, 0));
        arrow = UIKit::MakeImage("Arrow", pivot, PointerSprite(), Color::white(), Vector2(0.5f, 0.5f), Vector2(0, 56),
                                 Vector2(34, 34));
    }
    auto* element = go->AddComponent<Indicator>();
    element->indicatorType = type;
    element->iconImage = icon;
    if (arrow != nullptr) element->arrowImage = arrow;
    return element;
}

} // namespace

// Gives null when the prototype or the container is gone. The caller stores that null in the pair,
// so the marker still has its entry in `shown` and the list is not rebuilt every frame.
Indicator* MissionIndicators::Copy(Indicator* prototype, const MissionMarker& marker) {
    if (prototype == nullptr || !container) return nullptr;
    auto* copy = Engine::Object::Instantiate(prototype, container.Get());
    const std::shared_ptr<Database> db = database ? database : Database::Shared();
    copy->SetImageColor(FindIcon(marker.icon, db.get()), FindIcon(marker.iconBorder, db.get()), marker.targetColor);
    return copy;
}

void MissionIndicators::LateUpdate() {
    const StageManager* f = flow.Get();
    const Player* hole = f != nullptr ? f->player.Get() : nullptr;
    const Stage* stage = hole != nullptr ? hole->GetLevel() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    std::vector<MissionMarker*> markers;
    // Without a stage or a camera the list stays empty, which counts as a change if anything is
    // shown and so removes the old elements.
    if (stage != nullptr && camera != nullptr)
        for (const auto& m : stage->markedEdibles)
            if (m && m->isActiveAndEnabled()) markers.push_back(m.Get());

    // The elements follow the marker list: a changed list is shown afresh.
    bool same = markers.size() == shown.size();
    // Order counts as well as content: the same markers in another order are also rebuilt, because
    // entry i of `shown` must belong to marker i.
    for (std::size_t i = 0; same && i < markers.size(); ++i) same = shown[i].marker.Get() == markers[i];
    if (!same) {
        Clear();
        // Both elements are made at once, so a marker crossing the screen's edge only needs one
        // turned off and the other on.
        for (MissionMarker* m : markers) shown.push_back({m, Copy(boxTemplate.Get(), *m), Copy(arrowTemplate.Get(), *m)});
    }
    // Past this point `shown` equals a non-empty list gathered this frame, so `hole` and `camera`
    // cannot be null below.
    if (shown.empty()) return;

    const Engine::Canvas* canvas = container ? container->GetComponentInParent<Engine::Canvas>() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // The margin is in canvas units and is scaled to pixels: at scale 2 it is 160. The cap at half
    // the shorter side keeps `half` below from going negative on a very small screen.
    const float margin = std::min(kEdgeMargin * scale, std::min(width, height) * 0.5f);
    const Vector3 from = hole->transform()->position();
    for (const Shown& s : shown) {
        const Vector3 target = s.marker->transform()->position();
        const Vector3 viewport = camera->WorldToViewportPoint(target);
        const bool inView = viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
                            viewport.y <= 1.0f;
        Indicator* element = inView ? s.box.Get() : s.arrow.Get();
        // The unused element is hidden before the null check on the used one, so a pair never
        // shows both, even if one copy is missing.
        if (Indicator* other = inView ? s.arrow.Get() : s.box.Get(); other && other->Active()) other->Activate(false);
        if (element == nullptr) continue;
        if (!element->Active()) element->Activate(true);
        // A real distance is never negative, so -1 cannot be mistaken for one when the marker
        // wants no distance text.
        element->SetDistanceText(s.marker->needDistanceText ? (target - from).magnitude() : -1.0f);
        auto* rect = static_cast<Engine::RectTransform*>(element->transform());
        if (inView) {
            // Viewport coordinates run from 0 to 1 and are scaled to pixels: (0.25, 0.5) on a 1000
            // by 2000 screen gives (250, 1000).
            rect->SetPosition(Vector3(viewport.x * width, viewport.y * height, 0.0f));
            continue;
        }
        // Behind the camera the projection mirrors: the direction is turned back.
        Vector2 d(viewport.x - 0.5f, viewport.y - 0.5f);
        if (viewport.z <= 0.0f) d = Vector2(-d.x, -d.y);
        // A target straight behind the camera gives no direction, so the arrow goes to the bottom
        // edge.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) d = Vector2(0.0f, -1.0f);
        const Vector2 half(width * 0.5f - margin, height * 0.5f - margin);
        // Finds how far the direction can be stretched before it meets the nearer edge; 1e9 means
        // that axis sets no limit. On a 1000 by 2000 screen with margin 80, viewport (1.5, 0.5)
        // gives d = (1, 0) and half.x = 420, so stretch is 0.42 and the arrow lands at (920,
        // 1000).
        const float stretch = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x * width) : 1e9f,
                                       std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y * height) : 1e9f);
        rect->SetPosition(Vector3(width * 0.5f + d.x * width * stretch, height * 0.5f + d.y * height * stretch, 0.0f));
        // The angle is taken in pixels, not viewport units, so it stays right on a screen that is
        // not square. A target to the right gives 0 - 90 = -90, which turns the upright pointer to
        // the right.
        const float degrees = std::atan2(d.y * height, d.x * width) * 180.0f / kPi - 90.0f;
        element->SetArrowRotation(Engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
}

void MissionIndicators::Clear() {
    for (Shown& s : shown) {
        // Either element may be null, since Copy can fail for one template alone.
        if (s.box) Engine::Object::Destroy(s.box->gameObject());
        if (s.arrow) Engine::Object::Destroy(s.arrow->gameObject());
    }
    shown.clear();
}

// With the component off, LateUpdate no longer moves the copies, so they are removed. Once it runs
// again, the empty `shown` differs from the markers and the pairs are made anew.
void MissionIndicators::OnDisable() { Clear(); }

void MissionIndicators::OnRemap(const Engine::RefRemap& remap) {
    remap(flow);
    remap(boxTemplate);
    remap(arrowTemplate);
    remap(container);
    // The live pairs hold references too and are passed on like the fields. `database` is a shared
    // pointer and is left out.
    for (Shown& s : shown) {
        remap(s.marker);
        remap(s.box);
        remap(s.arrow);
    }
}

MissionIndicators* BuildMissionIndicators(Engine::Transform* parent, Engine::Transform* templates, StageManager& flow) {
    Engine::RectTransform* root = UIKit::Fill("MissionIndicators", parent);
    auto* overlay = root->gameObject()->AddComponent<MissionIndicators>();
    overlay->flow = &flow;
    overlay->database = flow.database;
    // The overlay's own root is the parent of the copies, while the templates live under
    // `templates`, outside it.
    overlay->container = root;
    overlay->boxTemplate = BuildElement("MarkerBox", templates, IndicatorType::BOX);
    overlay->arrowTemplate = BuildElement("MarkerArrow", templates, IndicatorType::ARROW);
    return overlay;
}

} // namespace Quenza::Gulmora
