#pragma once

#include "framework/utilities/Debug.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/format/Utf16.h"
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {
class Collider;
class Image;
class Sprite;
} // namespace Engine

namespace Zandu {

/// Extension operations on components and scene objects: tree searches, activity and parenting, list pooling
/// (a caller's list of copies used as a small pool; an item whose own active flag is off is free), and sizing
/// of UI images from their sprites. Lists may hold raw pointers or Engine::Ref handles. Tree walks visit every
/// child, active or not, in child order. Main thread only.
class ComponentExtension {
private:
    template <class E>
    static auto* Ptr(const E& e) {
        if constexpr (std::is_pointer_v<E>)
            return e;
        else
            return e.Get();
    }

    /// The scene object of a list item (a component or the object itself).
    template <class P>
    static Engine::GameObject* GO(P* p) {
        if constexpr (std::is_base_of_v<Engine::GameObject, P>)
            return p;
        else
            return p->gameObject();
    }

    template <class List>
    static auto FirstFree(const List& pool) -> decltype(Ptr(pool.front())) {
        for (const auto& item : pool)
            if (auto* p = Ptr(item); p != nullptr && !GO(p)->activeSelf())
                return p;
        return nullptr;
    }

    template <class List>
    static void MoveToEnd(List& pool, std::size_t index) {
        auto item = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        pool.push_back(item);
    }

    /// A copy of source (a component or a scene object) under parent, as the list's element type.
    template <class P, class Source>
    static P CopyAs(const Source* source, Engine::Transform* parent) {
        using Item = std::remove_pointer_t<P>;
        const Engine::GameObject* original;
        if constexpr (std::is_base_of_v<Engine::GameObject, Source>)
            original = source;
        else
            original = source->gameObject();
        Engine::GameObject* copy = Engine::Object::Instantiate(original, parent);
        if constexpr (std::is_same_v<Item, Engine::GameObject>)
            return copy;
        else
            return copy->GetComponent<Item>();
    }

    template <class F>
    static void Walk(const Engine::GameObject* go, F&& visit) {
        visit(go);
        for (const Engine::Transform* child : go->transform()->children())
            Walk(child->gameObject(), visit);
    }

    static int CompareNames(const std::string& a, const std::string& b);

public:
    // ---- Searches -------------------------------------------------------------------------------------------

    /// The first item whose name equals pName exactly; null when none does.
    template <class List>
    static auto Find(const List& pList, std::string_view pName) -> decltype(Ptr(*std::begin(pList))) {
        for (const auto& item : pList)
            if (auto* p = Ptr(item); p != nullptr && p->name() == pName)
                return p;
        return nullptr;
    }
    /// The object's T, else its parent's, up to the root; null when none has one.
    template <class T>
    static T* FindComponentInParent(const Engine::GameObject* objRoot) {
        for (const Engine::Transform* t = objRoot->transform(); t != nullptr; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>())
                return c;
        return nullptr;
    }
    /// The object's T, else the first one found among its descendants, depth first in child order.
    template <class T>
    static T* FindComponentInChildren(const Engine::GameObject* objRoot) {
        if (T* c = objRoot->GetComponent<T>())
            return c;
        for (const Engine::Transform* child : objRoot->transform()->children())
            if (T* c = FindComponentInChildren<T>(child->gameObject()))
                return c;
        return nullptr;
    }
    /// FindComponentInChildren through pOutput.
    template <class T>
    static void FindComponentInChildren(const Engine::GameObject* objRoot, T*& pOutput) {
        pOutput = FindComponentInChildren<T>(objRoot);
    }
    /// At most one T per object, in depth-first pre-order.
    template <class T>
    static std::vector<T*> FindComponentsInChildren(const Engine::GameObject* objRoot) {
        std::vector<T*> found;
        Walk(objRoot, [&](const Engine::GameObject* go) {
            if (T* c = go->GetComponent<T>())
                found.push_back(c);
        });
        return found;
    }
    /// FindComponentsInChildren through pOutput.
    template <class T>
    static void FindComponentsInChildren(const Engine::GameObject* objRoot, std::vector<T*>& pOutput) {
        pOutput = FindComponentsInChildren<T>(objRoot);
    }
    /// Every T of every object, in depth-first pre-order.
    template <class T>
    static std::vector<T*> FindAllComponentsInChildren(const Engine::GameObject* objRoot) {
        std::vector<T*> found;
        Walk(objRoot, [&](const Engine::GameObject* go) {
            for (T* c : go->GetComponents<T>())
                found.push_back(c);
        });
        return found;
    }
    /// The first component, in FindComponentsInChildren order, whose name equals pChildName ignoring case (or
    /// contains it, with pContainChildName).
    template <class T>
    static T* FindComponentInChildren(const Engine::GameObject* objRoot, std::string_view pChildName,
                                      bool pContainChildName) {
        const std::string wanted = Engine::Utf16::ToLowerInvariant(pChildName);
        for (T* c : FindComponentsInChildren<T>(objRoot)) {
            const std::string name = Engine::Utf16::ToLowerInvariant(c->name());
            if (name == wanted || (pContainChildName && name.find(wanted) != std::string::npos))
                return c;
        }
        return nullptr;
    }
    /// The component at pIndex of the FindComponentsInChildren order; null when there is none.
    template <class T>
    static T* FindComponentInChildrenWithIndex(const Engine::GameObject* objRoot, int32_t pIndex) {
        const std::vector<T*> found = FindComponentsInChildren<T>(objRoot);
        if (pIndex < 0 || static_cast<std::size_t>(pIndex) >= found.size())
            return nullptr;
        return found[static_cast<std::size_t>(pIndex)];
    }
    /// The object's T, or a new one added to it.
    template <class T>
    static T* GetOrAddComponent(Engine::GameObject* gameObject) {
        if (T* c = gameObject->GetComponent<T>())
            return c;
        return gameObject->AddComponent<T>();
    }
    /// The instance id of the component's scene object.
    static int32_t GameObjectId(const Engine::Component* target) { return target->gameObject()->GetInstanceID(); }
    /// The items ordered by name with the culture's text comparison; equal names keep their order.
    template <class T>
    static std::vector<T> SortByName(const std::vector<T>& objects) {
        std::vector<T> sorted = objects;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const T& a, const T& b) { return CompareNames(Ptr(a)->name(), Ptr(b)->name()) < 0; });
        return sorted;
    }

    // ---- Scene objects and components -----------------------------------------------------------------------

    /// Every descendant of pParent in depth-first pre-order, pParent itself excluded.
    static std::vector<Engine::GameObject*> GetAllChildren(const Engine::GameObject* pParent);
    /// objRoot when its name equals pName ignoring case (or contains it, with pContain), else the first such
    /// descendant, depth first; null when none matches.
    static Engine::GameObject* FindChildObject(Engine::GameObject* objRoot, std::string_view pName, bool pContain);
    /// Appends objRoot and every descendant whose name equals pName (or contains it, with pContain), case
    /// sensitive, in depth-first pre-order.
    static void FindChildObjects(Engine::GameObject* objRoot, std::string_view pName,
                                 std::vector<Engine::GameObject*>& pOutput, bool pContain);
    /// The texts as a new list.
    static std::vector<std::string> ToList(std::span<const std::string> pArray) {
        return {pArray.begin(), pArray.end()};
    }
    /// True when the object has any of the tags (false for none).
    static bool CompareTags(const Engine::GameObject* gameObject, std::span<const std::string> tags);
    /// True when the collider's object has any of the tags.
    static bool CompareTags(const Engine::Collider* collider, std::span<const std::string> tags);
    /// Sets the component's scene object's own active flag; a failure (a null target too) is logged only.
    static void SetActive(Engine::Component* target, bool value);
    /// The component's scene object's own active flag; false, logged, for a null or unreadable target.
    static bool IsActive(const Engine::Component* target);
    /// Puts the component's transform under parent, keeping its world placement.
    static void SetParent(Engine::Component* target, Engine::Transform* parent);
    /// True for a template object (its scene has no name), false for an object of a loaded scene.
    static bool IsPrefab(const Engine::GameObject* target);
    /// Replaces the alpha of the image's colour.
    static void SetAlpha(Engine::Image* img, float alpha);

    // ---- List pooling ---------------------------------------------------------------------------------------

    /// The first free item, put under parent (keeping its world placement); else a copy of pTemplate made under
    /// parent, named as the template and appended. Not activated.
    template <class List, class Template>
    static auto Obtain(List& pool, const Template* pTemplate, Engine::Transform* parent)
        -> decltype(Ptr(pool.front())) {
        if (auto* item = FirstFree(pool)) {
            item->transform()->SetParent(parent, true);
            return item;
        }
        auto* copy = CopyAs<decltype(Ptr(pool.front()))>(pTemplate, parent);
        copy->SetName(pTemplate->name());
        pool.push_back(copy);
        return copy;
    }
    /// The first free item, under parent at local position zero; else a copy of the first item's object, named
    /// pName (even empty) or, without one, "<first item's name>_<count + 1>". Needs a list of at least one item.
    template <class List>
    static auto Obtain(List& pool, Engine::Transform* parent, std::optional<std::string_view> pName)
        -> decltype(Ptr(pool.front())) {
        if (auto* item = FirstFree(pool)) {
            item->transform()->SetParent(parent, true);
            item->transform()->SetLocalPosition(Engine::Vector3::zero());
            return item;
        }
        auto* first = Ptr(pool.front());
        auto* copy = CopyAs<decltype(Ptr(pool.front()))>(first, parent);
        copy->SetName(pName ? std::string(*pName) : first->name() + "_" + std::to_string(pool.size() + 1));
        pool.push_back(copy);
        copy->transform()->SetLocalPosition(Engine::Vector3::zero());
        return copy;
    }
    /// The first free item, under parent at local position zero; else a copy of pTemplate named pName (the
    /// template's name without one).
    template <class List>
    static auto Obtain(List& pool, const Engine::GameObject* pTemplate, Engine::Transform* parent,
                       std::optional<std::string_view> pName) -> decltype(Ptr(pool.front())) {
        if (auto* item = FirstFree(pool)) {
            item->transform()->SetParent(parent, true);
            item->transform()->SetLocalPosition(Engine::Vector3::zero());
            return item;
        }
        auto* copy = CopyAs<decltype(Ptr(pool.front()))>(pTemplate, parent);
        copy->SetName(pName ? std::string(*pName) : pTemplate->name());
        pool.push_back(copy);
        copy->transform()->SetLocalPosition(Engine::Vector3::zero());
        return copy;
    }
    /// The last free item (searched from the end), moved to the end of the list, under pParent at local
    /// position zero and scale one. With none free: a copy of the first item while max >= 2 and the list holds
    /// fewer than max (named pName unless absent or empty), otherwise the last item again, moved to the end and
    /// returned although it is in use. Needs a list of at least one item.
    template <class List>
    static auto Obtain(List& pool, Engine::Transform* pParent, int32_t max, std::optional<std::string_view> pName)
        -> decltype(Ptr(pool.front())) {
        for (std::size_t i = pool.size(); i-- > 0;) {
            auto* item = Ptr(pool[i]);
            if (item != nullptr && !GO(item)->activeSelf()) {
                MoveToEnd(pool, i);
                item->transform()->SetParent(pParent, true);
                item->transform()->SetLocalPosition(Engine::Vector3::zero());
                item->transform()->SetLocalScale(Engine::Vector3::one());
                return item;
            }
        }
        if (max >= 2 && static_cast<int64_t>(pool.size()) < max) {
            auto* copy = CopyAs<decltype(Ptr(pool.front()))>(Ptr(pool.front()), pParent);
            pool.push_back(copy);
            copy->transform()->SetLocalPosition(Engine::Vector3::zero());
            copy->transform()->SetLocalScale(Engine::Vector3::one());
            if (pName && !pName->empty())
                copy->SetName(std::string(*pName));
            return copy;
        }
        MoveToEnd(pool, pool.size() - 1);
        return Ptr(pool.back());
    }
    /// Deactivates every item.
    template <class List>
    static void Free(List& pool) {
        for (const auto& item : pool)
            if (auto* p = Ptr(item))
                GO(p)->SetActive(false);
    }
    /// Puts every item under pParent (keeping its world placement), then deactivates it.
    template <class List>
    static void Free(List& pool, Engine::Transform* pParent) {
        for (const auto& item : pool) {
            if (auto* p = Ptr(item)) {
                p->transform()->SetParent(pParent, true);
                GO(p)->SetActive(false);
            }
        }
    }
    /// Appends count deactivated copies of pTemplate made under parent.
    template <class List, class Template>
    static void Prepare(List& pool, const Template* pTemplate, Engine::Transform* parent, int32_t count) {
        Prepare(pool, pTemplate, parent, count, std::string_view());
    }
    /// The same, each copy named pName unless it is empty.
    template <class List, class Template>
    static void Prepare(List& pool, const Template* pTemplate, Engine::Transform* parent, int32_t count,
                        std::string_view pName) {
        for (int32_t i = 0; i < count; ++i) {
            auto* copy = CopyAs<decltype(Ptr(pool.front()))>(pTemplate, parent);
            GO(copy)->SetActive(false);
            if (!pName.empty())
                copy->SetName(std::string(pName));
            pool.push_back(copy);
        }
    }

    // ---- Image sizing (sizes in canvas units, sprites measured in pixels) -----------------------------------

    /// The sprite's size in pixels.
    static Engine::Vector2 NativeSize(const Engine::Sprite& pSprite);
    /// The sprite's pivot as a fraction of its pixel size, rounded to 4 decimals.
    static Engine::Vector2 NormalizedPivot(const Engine::Sprite& pSprite);
    /// Sizes the image to pPreferredHeight keeping the sprite's ratio (its native size when pPreferNative and
    /// the sprite is shorter); (h, h) and no change without a sprite. Returns the size afterwards.
    static Engine::Vector2 SketchByHeight(Engine::Image* pImage, float pPreferredHeight, bool pPreferNative);
    /// Sizes the image to pPreferredWith keeping the sprite's ratio (native when pPreferNative and narrower).
    static Engine::Vector2 SketchByWidth(Engine::Image* pImage, float pPreferredWith, bool pPreferNative);
    /// Fits the sprite's ratio inside pPreferredSize (native when pPreferNative and it would grow).
    static Engine::Vector2 Sketch(Engine::Image* pImage, Engine::Vector2 pPreferredSize, bool pPreferNative);
    /// The native size capped by pMaxSize; pMaxSize without a sprite. Returns the size afterwards.
    static Engine::Vector2 SetNativeSize(Engine::Image* pImage, Engine::Vector2 pMaxSize);
    /// A sliced image gets the pixels-per-unit multiplier that keeps its border crisp; any other image takes the
    /// sprite's aspect ratio. Nothing without an image or a sprite.
    static void PerfectRatio(Engine::Image* image);
    /// Tweens the fill amount to pFill on unscaled time, durationFull seconds for a whole 0-to-1 fill (at least
    /// durationMin); kills a running fill of the same image first. Nothing when durationFull <= 0 or the fill is
    /// already there.
    static void FillSmooth(Engine::Image* pImage, float pFill, float durationFull, float durationMin);
};

/// Renumbers sprite sorting orders.
class ComponentHelper {
public:
    /// Compacts the orders to 0, 1, 2... keeping ties equal (orders below 0 become -1); a renderer listed
    /// twice is an error that changes nothing. Works on any renderer with a `sortingOrder` field.
    template <class Renderer>
    static void ReorderSortingOfSpriteRenderers(std::span<Renderer*> pItems);
};

template <class Renderer>
void ComponentHelper::ReorderSortingOfSpriteRenderers(std::span<Renderer*> pItems) {
    std::vector<std::pair<Renderer*, int>> recorded;
    recorded.reserve(pItems.size());
    for (Renderer* r : pItems) {
        for (const auto& [seen, order] : recorded) {
            if (seen == r) {
                Debug::LogError("ReorderSortingOfSpriteRenderers: a renderer is listed twice");
                return;
            }
        }
        recorded.emplace_back(r, r->sortingOrder);
    }
    std::stable_sort(recorded.begin(), recorded.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    int lastSeen = -1;
    int next = -1;
    for (auto& [r, order] : recorded) {
        if (order > lastSeen) {
            lastSeen = order;
            ++next;
        }
        r->sortingOrder = next;
    }
}

} // namespace Zandu
