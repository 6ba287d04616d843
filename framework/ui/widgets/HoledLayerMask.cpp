/*
 * Dims a container except for a hole over one target, using a hole image and four side images. A
 * focus call opens the mask, takes the container's bounds and places the hole, either at once or
 * with a tween that shrinks it onto the target. DrawHole then fits the sides around the hole and
 * lets its size follow the focused control, except while m_tweening marks a running zoom. A new
 * focus first stops the repeats and the tween of the previous one. The hole can also take the
 * shape of a sprite, through a generated texture with the sprite's opacity inverted.
 */
#include "framework/ui/widgets/HoledLayerMask.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utilities/CameraHelper.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/TransformExtension.h"
#include "sdk/tween/Tween.h"

namespace Zandu::UI {

using Engine::Vector2;

namespace {

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Image>& image) {
    return image ? image->rectTransform() : nullptr;
}

void Show(const Engine::Ref<Engine::Image>& image, bool value) {
    if (image) image->gameObject()->SetActive(value);
}

} // namespace

// Repeats the focus on each of the next five frames, so a target whose layout settles within them
// still gets a fitting hole. It calls FocusNow because the public focus call would stop this very
// coroutine. It ends once the mask or the target is gone.
Engine::IEnumerator HoledLayerMask::PostValidate(Engine::Ref<HoledLayerMask> mask,
                                                Engine::Ref<Engine::RectTransform> target) {
    for (int i = 0; i < 5; ++i) {
        co_yield nullptr;
        if (!mask || !target) co_return;
        mask->FocusNow(target.Get());
    }
}

void HoledLayerMask::OnRemap(const Engine::RefRemap& remap) {
    remap(rectContainer);
    remap(imgHole);
    remap(imgLeft);
    remap(imgRight);
    remap(imgTop);
    remap(imgBot);
    remap(testTarget);
}

void HoledLayerMask::Awake() {
    // No drawing until a focus asks for it.
    SetEnabled(false);
}

// Each side's pivot lies on its outer edge, so that edge stays put when DrawHole changes the size,
// and the side grows or shrinks towards the hole.
void HoledLayerMask::OnEnable() {
    TakeBounds();
    const std::pair<const Engine::Ref<Engine::Image>*, Vector2> pivots[] = {
        {&imgTop, {0.5f, 1.0f}}, {&imgBot, {0.5f, 0.0f}}, {&imgLeft, {0.0f, 0.5f}}, {&imgRight, {1.0f, 0.5f}}};
    for (const auto& [image, pivot] : pivots)
        if (Engine::RectTransform* rt = RectOf(*image)) rt->SetPivot(pivot);
}

void HoledLayerMask::TakeBounds() {
    if (rectContainer) m_bounds = TransformExtension::Bounds(rectContainer.Get());
}

void HoledLayerMask::Active(bool pValue) {
    if (pValue) {
        SetEnabled(true);
        for (const auto* image : {&imgHole, &imgLeft, &imgTop, &imgRight, &imgBot}) Show(*image, true);
        return;
    }
    // A closed mask stays closed: pending re-focuses would open it again.
    StopPostValidation();
    SetEnabled(false);
    SetHoleSize(Vector2(0.0f, 0.0f));
    for (const auto* image : {&imgHole, &imgLeft, &imgTop, &imgRight, &imgBot}) Show(*image, false);
}

// The hole image is left out: CreateHoleFromSprite copies the left side's tint once, so a colour
// set after that does not reach the cut-out.
void HoledLayerMask::SetColor(Engine::Color pColor) {
    for (const auto* image : {&imgLeft, &imgRight, &imgTop, &imgBot})
        if (*image) (*image)->SetColor(pColor);
}

Engine::RectTransform* HoledLayerMask::GetHoleTransform() const { return RectOf(imgHole); }

void HoledLayerMask::SetHoleSize(Vector2 size) {
    if (Engine::RectTransform* hole = GetHoleTransform()) hole->SetSizeDelta(size);
}

void HoledLayerMask::SetHoleCatchesTouches(bool value) {
    if (imgHole) imgHole->raycastTarget = value;
}

void HoledLayerMask::KillFocusTween() {
    if (imgHole) Sdk::Tween::Tweens::Kill(imgHole->gameObject());
}

void HoledLayerMask::StopPostValidation() {
    if (m_postValidation) StopCoroutine(m_postValidation);
    m_postValidation = {};
}

void HoledLayerMask::PlaceHole(Engine::RectTransform* target, Vector2 size) {
    Engine::RectTransform* hole = GetHoleTransform();
    if (hole == nullptr) return;
    hole->SetSizeDelta(size);
    hole->SetPosition(target->position());
    // The hole now sits on the target's pivot point and is moved from there to the target's
    // centre: a width of 200 with pivot x 0 shifts it by 200 * 0.5 - 0 = 100. This counts on the
    // hole's own pivot being centred.
    const Engine::Rect r = target->rect();
    const Vector2 pivot = target->pivot();
    const Vector2 at = hole->anchoredPosition();
    hole->SetAnchoredPosition({at.x + r.width * 0.5f - pivot.x * r.width, at.y + r.height * 0.5f - pivot.y * r.height});
}

void HoledLayerMask::FocusToTarget(Engine::RectTransform* pTarget, float pTime) {
    if (pTarget == nullptr) {
        Debug::LogError("HoledLayerMask.FocusToTarget: no target");
        return;
    }
    StopPostValidation();
    Active(true);
    TakeBounds();
    m_currentTarget = pTarget;
    const Engine::Rect r = pTarget->rect();
    const Vector2 end(r.width, r.height);
    // The zoom starts at ten times the target's size: for 120 x 80 it begins at 1200 x 800 and
    // passes 660 x 440 at half progress.
    const Vector2 start = end * 10.0f;
    PlaceHole(pTarget, start);
    // A running zoom clears m_tweening when it is killed here.
    KillFocusTween();
    // Written as a negation so that NaN takes the instant path, like zero and negative times. A
    // missing hole image has to leave here too, since the tween below uses its game object.
    if (!(pTime > 0.0f) || !imgHole) {
        SetHoleCatchesTouches(false);
        SetHoleSize(end);
        return;
    }
    SetHoleCatchesTouches(true);
    // Set after the kill above, whose OnKill would clear it. Without the flag DrawHole would force
    // the final size during the zoom.
    m_tweening = true;
    // The tween may outlive the mask, so its callbacks check this reference first.
    const Engine::Ref<HoledLayerMask> self(this);
    auto progress = std::make_shared<float>(0.0f);
    Sdk::Tween::Tweens::To([progress] { return *progress; },
                           [self, progress, start, end](float v) {
                               *progress = v;
                               if (self) self->SetHoleSize(start + (end - start) * std::clamp(v, 0.0f, 1.0f));
                           },
                           1.0f, pTime)
        .SetUpdate(true)
        .SetId(imgHole->gameObject())
        .SetTarget(imgHole->gameObject())
        .OnComplete([self] {
            if (!self) return;
            self->SetHoleCatchesTouches(false);
            self->m_tweening = false;
        })
        .OnKill([self] {
            // Only the flag is reset, because the focus that kills a zoom sets the touch handling
            // itself.
            if (self) self->m_tweening = false;
        });
}

void HoledLayerMask::FocusToTargetImmediately(Engine::RectTransform* pTarget, bool pPostValidatingRect) {
    if (pTarget == nullptr) {
        Debug::LogError("HoledLayerMask.FocusToTargetImmediately: no target");
        return;
    }
    // The newest focus wins: an earlier target's re-focuses would pull the hole back to it.
    StopPostValidation();
    FocusNow(pTarget);
    if (pPostValidatingRect)
        m_postValidation =
            StartCoroutine(PostValidate(Engine::Ref<HoledLayerMask>(this), Engine::Ref<Engine::RectTransform>(pTarget)));
}

// Expects a target that is not null and leaves the post-validation running, since that coroutine
// calls it.
void HoledLayerMask::FocusNow(Engine::RectTransform* pTarget) {
    Active(true);
    TakeBounds();
    m_currentTarget = pTarget;
    // A zoom still running towards an earlier target would otherwise resize this hole after it.
    KillFocusTween();
    const Engine::Rect r = pTarget->rect();
    PlaceHole(pTarget, Vector2(r.width, r.height));
    SetHoleCatchesTouches(false);
}

void HoledLayerMask::FocusToTargetImmediately(Engine::SpriteRenderer* pTarget, Engine::RectTransform* pMainCanvas,
                                              Engine::Camera* pWorldCamera) {
    if (pTarget == nullptr || pMainCanvas == nullptr || pWorldCamera == nullptr || !pTarget->sprite()) {
        Debug::LogError("HoledLayerMask.FocusToTargetImmediately: a sprite, a canvas and a camera are needed");
        return;
    }
    StopPostValidation();
    Active(true);
    // No control in focus: the per-frame step leaves the hole's size alone.
    m_currentTarget = nullptr;
    TakeBounds();
    KillFocusTween();
    Engine::RectTransform* hole = GetHoleTransform();
    if (hole == nullptr) return;
    const Engine::Sprite& sprite = *pTarget->sprite();
    const Engine::Vector3 s = pTarget->transform()->lossyScale();
    const Vector2 drawn = sprite.boundsSize();
    const Vector2 pivot = sprite.pivot();
    const Engine::Rect rect = sprite.rect();
    const float ppu = sprite.pixelsPerUnit();
    // Divides the hole's size below: a sprite 1 unit wide at 100 pixels per unit, with scale 2 and
    // orthographic size 5, gives 2 * 1 * 100 * 3.6 / 5 = 144. The size uses the absolute scale, so
    // a flipped sprite still gets a positive one.
    const float ortho = pWorldCamera->orthographicSize;
    // The canvas point of the sprite's pivot. For a sprite 100 pixels wide with pivot x 0, scale 2
    // puts the centre 2 * 0.5 * 100 = 100 to the right and scale -2 puts it 100 to the left, which
    // is why the offset keeps the sign.
    const Engine::Vector3 p =
        CameraHelper::WorldPointToCanvasPoint(*pWorldCamera, pTarget->transform()->position(), *pMainCanvas);
    // From the pivot to the sprite's centre, in the sprite's pixels scaled like the renderer.
    hole->SetAnchoredPosition({p.x + s.x * (0.5f - pivot.x / rect.width) * rect.width,
                               p.y + s.y * (0.5f - pivot.y / rect.height) * rect.height});
    // 3.6 canvas units per world unit over the orthographic size: the fixed ratio the screens are made for.
    hole->SetSizeDelta({std::fabs(s.x) * drawn.x * ppu * 3.6f / ortho, std::fabs(s.y) * drawn.y * ppu * 3.6f / ortho});
    SetHoleCatchesTouches(false);
}

// Top and bottom span the whole width, while left and right fill only the band beside the hole.
// With bounds centred on 0 and extents 500 x 900, a 200 x 100 hole at (100, 50) gives left 500,
// right 300, top 800 and bottom 900, so the widths add up to 1000 and the heights to 1800.
void HoledLayerMask::DrawHole() {
    Engine::RectTransform* hole = GetHoleTransform();
    if (hole == nullptr) return;
    const Vector2 ab = hole->anchoredPosition();
    const Vector2 cd = hole->sizeDelta();
    const float a = ab.x, b = ab.y, c = cd.x, d = cd.y;
    const float cx = m_bounds.center.x, cy = m_bounds.center.y, ex = m_bounds.extents.x, ey = m_bounds.extents.y;
    if (Engine::RectTransform* left = RectOf(imgLeft)) {
        left->SetSizeDelta({a - c / 2.0f - (cx - ex), d});
        left->SetAnchoredPosition({left->anchoredPosition().x, b});
    }
    if (Engine::RectTransform* right = RectOf(imgRight)) {
        right->SetSizeDelta({cx + ex - (a + c / 2.0f), d});
        right->SetAnchoredPosition({right->anchoredPosition().x, b});
    }
    if (Engine::RectTransform* top = RectOf(imgTop)) top->SetSizeDelta({2.0f * ex, cy + ey - (b + d / 2.0f)});
    if (Engine::RectTransform* bot = RectOf(imgBot)) bot->SetSizeDelta({2.0f * ex, b - d / 2.0f - (cy - ey)});
    // The sides follow this size on the next frame.
    if (m_currentTarget && !m_tweening) {
        // Only the size follows the target; the position stays where the last focus put it.
        const Engine::Rect r = m_currentTarget->rect();
        const Engine::Vector3 scale = m_currentTarget->localScale();
        hole->SetSizeDelta({r.width * scale.x, r.height * scale.y});
    }
}

void HoledLayerMask::FreeHoleTexture() {
    if (!m_holeTexture) return;
    if (imgHole && imgHole->sprite() && imgHole->sprite()->texture() == m_holeTexture) imgHole->SetSprite(nullptr);
    m_holeTexture.reset();
}

// Only pixels with alpha exactly 0 stay dim; a faint edge pixel already belongs to the hole. The
// failures thrown below end in the catch, which logs them and leaves a transparent hole image.
void HoledLayerMask::CreateHoleFromSprite(const std::shared_ptr<Engine::Sprite>& spriteToClone) {
    if (!imgHole) return;
    // One cut-out texture at a time: the last one goes before a new one is made.
    FreeHoleTexture();
    try {
        if (!spriteToClone) throw std::invalid_argument("no sprite to cut the hole from");
        const std::shared_ptr<Engine::UITexture>& source = spriteToClone->texture();
        if (!source) throw std::runtime_error("sprite has no texture to read");
        if (source->isRenderTarget()) throw std::runtime_error("texture '" + source->name + "' is not readable");
        const Vector2 extents = spriteToClone->boundsExtents();
        const float ppu = spriteToClone->pixelsPerUnit();
        // World size times pixels per unit: an extent of 0.5 at 100 gives 2 * 0.5 * 100 = 100
        // pixels. The cast drops any fraction.
        const int width = static_cast<int>(2.0f * extents.x * ppu);
        const int height = static_cast<int>(2.0f * extents.y * ppu);
        if (width <= 0 || height <= 0) throw std::runtime_error("sprite has no pixels");
        const Engine::Rect rect = spriteToClone->rect();
        std::vector<Engine::Color> pixels =
            source->GetPixels(static_cast<int>(rect.x), static_cast<int>(rect.y), width, height);
        if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
            throw std::runtime_error("sprite's pixels lie outside texture '" + source->name + "'");
        // Inverted: the sprite's opaque shape becomes the clear hole, the rest dims like the sides.
        for (Engine::Color& p : pixels) p = p.a != 0.0f ? Engine::Color(0, 0, 0, 0) : Engine::Color(1, 1, 1, 1);
        auto texture = std::make_shared<Engine::UITexture>(width, height, source->format());
        texture->name = "HoleMask";
        texture->SetPixels(pixels);
        texture->Apply();
        const Vector2 pivot = spriteToClone->pivot();
        // Turns pixels into a fraction: a pivot at 25 of 100 becomes 0.25. A rectangle without
        // size falls back to the centre.
        const Vector2 pivotFraction(rect.width > 0.0f ? pivot.x / rect.width : 0.5f,
                                    rect.height > 0.0f ? pivot.y / rect.height : 0.5f);
        auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(width),
                                                                   static_cast<float>(height)),
                                             pivotFraction, ppu, spriteToClone->border());
        m_holeTexture = texture;
        imgHole->SetSprite(sprite);
        // White pixels tinted with the left side's colour match the dimming around the hole.
        imgHole->SetColor(imgLeft ? imgLeft->color() : imgHole->color());
        const Engine::Vector4 border = sprite->border();
        // Borders of 4 on all sides give 64 and a sliced image, which keeps the corners
        // unstretched; no border gives 0 and a simple one.
        const float borderSq = border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w;
        imgHole->type = borderSq < 9.99999944e-11f ? Engine::Image::Type::Simple : Engine::Image::Type::Sliced;
    } catch (const std::exception& e) {
        FreeHoleTexture();
        imgHole->SetSprite(nullptr);
        imgHole->SetColor(Engine::Color(0, 0, 0, 0));
        Debug::LogError(std::string("HoledLayerMask.CreateHoleFromSprite: ") + e.what());
    }
}

void HoledLayerMask::ClearSpriteMask() {
    if (!imgHole) return;
    FreeHoleTexture();
    imgHole->SetSprite(nullptr);
    // Without a sprite the image would draw as a plain block of colour, as the sides do, so it is
    // made transparent.
    imgHole->SetColor(Engine::Color(0, 0, 0, 0));
}

void HoledLayerMask::CreateComponents() {
    struct Part {
        Engine::Ref<Engine::Image>* image;
        const char* name;
        bool setPivot;
        Vector2 pivot;
        float alpha;
    };
    const Part parts[] = {
        {&imgHole, "Hole", false, {0.5f, 0.5f}, 0.5f}, {&imgLeft, "Left", true, {0.0f, 0.5f}, 0.1f},
        {&imgRight, "Right", true, {1.0f, 0.5f}, 0.5f}, {&imgTop, "Top", true, {0.5f, 1.0f}, 0.5f},
        {&imgBot, "Bot", true, {0.5f, 0.0f}, 0.5f},
    };
    for (const Part& part : parts) {
        if (*part.image) continue;
        Engine::RectTransform* rt = Engine::CreateUIObject(part.name, transform());
        rt->SetLocalScale(Engine::Vector3::one());
        if (part.setPivot) {
            // Anchors and pivot share the outer edge, so the zero position below puts Top against
            // the parent's upper edge, from where it grows downwards.
            rt->SetAnchors(part.pivot, part.pivot);
            rt->SetPivot(part.pivot);
        }
        rt->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        auto* image = rt->gameObject()->AddComponent<Engine::Image>();
        image->SetColor(Engine::Color(0, 0, 0, part.alpha));
        *part.image = image;
    }
}

} // namespace Zandu::UI
