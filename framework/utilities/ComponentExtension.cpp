/*
 * Walks object trees, matches names and tags, switches objects on and off, and sizes UI images
 * from the pixel size of their sprites. The tree functions recurse through each transform's
 * children and handle a node before its descendants. The sizing functions take pixels from
 * NativeSize, write the rect through SetSize and read it back with SizeOf. FillSmooth is the one
 * whose work outlives the call: its tween callbacks run later and reach the image through a
 * handle. The collator in CompareNames is the only state kept between calls.
 */
#include "framework/utilities/ComponentExtension.h"

#include "framework/utilities/MathHelper.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "sdk/tween/Tween.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <cmath>
#include <memory>

namespace Zandu {

using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;

namespace {

// The starting object itself is not added. With children B (holding C) and D, the result is B, C,
// D.
void CollectChildren(const GameObject* go, std::vector<GameObject*>& out) {
    for (const Engine::Transform* child : go->transform()->children()) {
        out.push_back(child->gameObject());
        CollectChildren(child->gameObject(), out);
    }
}

// Compares bytes as given, so ignoring case is up to the caller. With contain, an empty wanted
// text matches every name.
bool NameMatches(const std::string& name, std::string_view wanted, bool contain) {
    return name == wanted || (contain && name.find(wanted) != std::string::npos);
}

// Gives zero when the image has no rect transform. SetSize does nothing in that case, so the
// sizing functions then report zero rather than the size asked for.
Vector2 SizeOf(const Image* image) {
    const Engine::RectTransform* rect = image->rectTransform();
    return rect != nullptr ? rect->sizeDelta() : Vector2::zero();
}

void SetSize(Image* image, Vector2 size) {
    if (Engine::RectTransform* rect = image->rectTransform())
        rect->SetSizeDelta(size);
}

} // namespace

int ComponentExtension::CompareNames(const std::string& a, const std::string& b) {
    // The culture's comparison (en-US): letters before their case, so "apple" < "Banana" < "cherry".
    static std::unique_ptr<icu::Collator> collator = [] {
        // Runs once, on the first call. If ICU cannot create the collator, the pointer stays null
        // and every later call falls back to byte order.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("en", "US"), status));
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    if (!collator)
        return a.compare(b);
    // ICU calls do nothing when handed a status that already holds a failure, so each comparison
    // starts with a fresh one. The result is -1, 0 or 1, the same sign convention as
    // std::string::compare.
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(a, b, status);
    return U_SUCCESS(status) ? static_cast<int>(r) : a.compare(b);
}

std::vector<GameObject*> ComponentExtension::GetAllChildren(const GameObject* pParent) {
    std::vector<GameObject*> out;
    CollectChildren(pParent, out);
    return out;
}

GameObject* ComponentExtension::FindChildObject(GameObject* objRoot, std::string_view pName, bool pContain) {
    // Both sides are lower-cased because NameMatches is case sensitive.
    const std::string wanted = Engine::Utf16::ToLowerInvariant(pName);
    if (NameMatches(Engine::Utf16::ToLowerInvariant(objRoot->name()), wanted, pContain))
        return objRoot;
    for (const Engine::Transform* child : objRoot->transform()->children())
        if (GameObject* found = FindChildObject(child->gameObject(), pName, pContain))
            return found;
    return nullptr;
}

void ComponentExtension::FindChildObjects(GameObject* objRoot, std::string_view pName,
                                          std::vector<GameObject*>& pOutput, bool pContain) {
    // A match does not end the descent, so a matching parent and its matching child are both
    // added. Earlier contents of pOutput stay.
    if (NameMatches(objRoot->name(), pName, pContain))
        pOutput.push_back(objRoot);
    for (const Engine::Transform* child : objRoot->transform()->children())
        FindChildObjects(child->gameObject(), pName, pOutput, pContain);
}

bool ComponentExtension::CompareTags(const GameObject* gameObject, std::span<const std::string> tags) {
    for (const std::string& tag : tags)
        if (gameObject->CompareTag(tag))
            return true;
    return false;
}

bool ComponentExtension::CompareTags(const Engine::Collider* collider, std::span<const std::string> tags) {
    return CompareTags(collider->gameObject(), tags);
}

// A null target is a failure like any other here: logged, never passed on as a crash.
void ComponentExtension::SetActive(Engine::Component* target, bool value) {
    if (target == nullptr) {
        Debug::LogError("ComponentExtension.SetActive: the target is null");
        return;
    }
    // Dereferencing null raises no C++ exception, so the test above must come first. The catch
    // only covers exceptions derived from std::exception.
    try {
        target->gameObject()->SetActive(value);
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
}

bool ComponentExtension::IsActive(const Engine::Component* target) {
    if (target == nullptr) {
        Debug::LogError("ComponentExtension.IsActive: the target is null");
        return false;
    }
    try {
        return target->gameObject()->activeSelf();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        return false;
    }
}

void ComponentExtension::SetParent(Engine::Component* target, Engine::Transform* parent) {
    target->transform()->SetParent(parent, true);
}

bool ComponentExtension::IsPrefab(const GameObject* target) { return target->scene().name().empty(); }

void ComponentExtension::SetAlpha(Image* img, float alpha) {
    // The colour is changed in a local and written back whole, which keeps red, green and blue.
    // Alpha is not clamped here.
    Engine::Color c = img->color();
    c.a = alpha;
    img->SetColor(c);
}

// ---- Image sizing -------------------------------------------------------------------------------------------

Vector2 ComponentExtension::NativeSize(const Engine::Sprite& pSprite) {
    // Bounds are in world units: 1.28 x 0.64 at 100 pixels per unit gives 128 x 64 pixels.
    const Vector2 bounds = pSprite.boundsSize();
    return {bounds.x * pSprite.pixelsPerUnit(), bounds.y * pSprite.pixelsPerUnit()};
}

Vector2 ComponentExtension::NormalizedPivot(const Engine::Sprite& pSprite) {
    // The pivot is in pixels, so it is divided by the pixel size: (64, 16) on a 128 x 64 sprite
    // gives (0.5, 0.25). The bounds must not be zero.
    const Vector2 pivot = pSprite.pivot();
    const Vector2 bounds = pSprite.boundsSize();
    return MathHelper::Round(
        Vector2(pivot.x / bounds.x / pSprite.pixelsPerUnit(), pivot.y / bounds.y / pSprite.pixelsPerUnit()), 4);
}

Vector2 ComponentExtension::SketchByHeight(Image* pImage, float pPreferredHeight, bool pPreferNative) {
    const float h = pPreferredHeight;
    if (!pImage->sprite())
        return {h, h};
    // A 200 x 100 sprite at height 50 becomes 100 x 50. At height 150 it becomes 300 x 150, or
    // stays 200 x 100 with pPreferNative.
    const Vector2 native = NativeSize(*pImage->sprite());
    if (pPreferNative && native.y < h)
        SetSize(pImage, native);
    else
        SetSize(pImage, {native.x * (h / native.y), h});
    return SizeOf(pImage);
}

Vector2 ComponentExtension::SketchByWidth(Image* pImage, float pPreferredWith, bool pPreferNative) {
    const float w = pPreferredWith;
    if (!pImage->sprite())
        return {w, w};
    const Vector2 native = NativeSize(*pImage->sprite());
    if (pPreferNative && native.x < w)
        SetSize(pImage, native);
    else
        SetSize(pImage, {w, w / native.x * native.y});
    return SizeOf(pImage);
}

Vector2 ComponentExtension::Sketch(Image* pImage, Vector2 pPreferredSize, bool pPreferNative) {
    if (!pImage->sprite())
        return pPreferredSize;
    const Vector2 native = NativeSize(*pImage->sprite());
    // The smaller scale makes both axes fit: 200 x 100 into 100 x 80 gives min(0.5, 0.8) = 0.5, so
    // 100 x 50. A scale above 1 means the sprite would be enlarged.
    const float s = std::min(pPreferredSize.x / native.x, pPreferredSize.y / native.y);
    if (pPreferNative && s > 1.0f)
        SetSize(pImage, native);
    else
        SetSize(pImage, {native.x * s, native.y * s});
    return SizeOf(pImage);
}

Vector2 ComponentExtension::SetNativeSize(Image* pImage, Vector2 pMaxSize) {
    if (pImage->sprite()) {
        const Vector2 native = NativeSize(*pImage->sprite());
        // Each axis is capped on its own, so the ratio can change: 200 x 100 capped by 100 x 100
        // becomes 100 x 100.
        SetSize(pImage, {std::min(pMaxSize.x, native.x), std::min(pMaxSize.y, native.y)});
    } else {
        SetSize(pImage, pMaxSize);
    }
    return SizeOf(pImage);
}

void ComponentExtension::PerfectRatio(Image* image) {
    if (image == nullptr || !image->sprite())
        return;
    const Vector2 native = NativeSize(*image->sprite());
    Vector2 size = SizeOf(image);
    // A sliced image keeps its rect and only the multiplier changes. Height is tried before width:
    // a sprite 64 high in a rect 32 high gives 2. A sprite that exceeds the rect on neither axis
    // resets it to 1.
    if (image->type == Image::Type::Sliced) {
        if (size.y > 0.0f && native.y > size.y)
            image->pixelsPerUnitMultiplier = native.y / size.y;
        else if (size.x > 0.0f && native.x > size.x)
            image->pixelsPerUnitMultiplier = native.x / size.x;
        else
            image->pixelsPerUnitMultiplier = 1.0f;
        return;
    }
    // One axis grows and the other stays, so the rect never shrinks: a 200 x 100 sprite in a 100 x
    // 100 rect gives 200 x 100, and a 100 x 200 sprite gives 100 x 200.
    const float spriteRatio = native.x / native.y;
    const float rectRatio = size.x / size.y;
    if (spriteRatio > rectRatio)
        size.x = native.x * size.y / native.y;
    else if (spriteRatio < rectRatio)
        size.y = native.y * size.x / native.x;
    SetSize(image, size);
}

void ComponentExtension::FillSmooth(Image* pImage, float pFill, float durationFull, float durationMin) {
    // Written as a negated comparison so that a NaN duration also returns here.
    if (!(durationFull > 0.0f) || pImage->fillAmount() == pFill)
        return;
    const int id = pImage->GetInstanceID();
    // Without this, an earlier fill would keep writing to the same image alongside the new one.
    Sdk::Tween::Tweens::Kill(id);
    // Time scales with the distance left: from 0.25 to 0.75 with durationFull 2 takes 1 second, or
    // 1.5 if durationMin is 1.5.
    float duration = std::fabs(pImage->fillAmount() - pFill) * durationFull;
    if (durationMin > 0.0f && duration < durationMin)
        duration = durationMin;
    // The tween animates this shared float, not the image. The lambdas hold it by shared_ptr
    // because they run after this function has returned.
    auto value = std::make_shared<float>(pImage->fillAmount());
    const Engine::Ref<Image> image(pImage);
    Sdk::Tween::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, pFill, duration)
        .SetUpdate(true)
        .SetId(id)
        .OnUpdate([image, value] {
            // The image may be destroyed while the tween runs, so the handle is resolved again on
            // each update.
            if (Image* target = image.Get())
                target->SetFillAmount(*value);
        })
        .OnComplete([image, pFill] {
            // Writes the exact target, so the final fill does not depend on the last interpolated
            // value.
            if (Image* target = image.Get())
                target->SetFillAmount(pFill);
        });
}

} // namespace Zandu
