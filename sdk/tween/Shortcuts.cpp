/*
 * Builds ready-made tweens for transforms, graphics, canvas groups and images. Most shortcuts hand
 * a getter and a setter to Property, which wraps both so that they look the object up through a
 * Ref at each call, and then registers the tween through Tweens::To. The punch and the jump
 * instead tween a plain number from 0 to 1 and work out the object's value from it. A null target
 * is logged and gives back an empty Tween, on which further settings do nothing.
 */
#include "sdk/tween/Shortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Sdk::Tween {

using namespace Engine;

namespace {

/// Builds a tween of a property of `target` read and written through a reference that reads null once the
/// object is gone (the tween then stops without touching it).
template <class Obj, class T, class Get, class Set>
Tween Property(Obj* target, T end, float duration, Get get, Set set) {
    if (target == nullptr) {
        Log::Error("Tween: a shortcut was given no target");
        return Tween();
    }
    Ref<Obj> ref(target);
    // Naming the std::function types here lets the type of `end` pick the matching Tweens::To
    // overload; a bare lambda would fit none of them by exact type.
    std::function<T()> getter = [ref, get]() -> T {
        Obj* o = ref.Get();
        // With the object gone there is nothing to read, so a default value stands in; the setter
        // below then writes nothing.
        return o != nullptr ? get(*o) : T{};
    };
    std::function<void(T)> setter = [ref, set](T v) {
        if (Obj* o = ref.Get()) set(*o, v);
    };
    return Tweens::To(std::move(getter), std::move(setter), end, duration).SetTarget(target);
}

} // namespace

Tween Move(Transform* t, Vector3 end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); });
}
Tween MoveX(Transform* t, float end, float d) {
    // The setter reads the whole position again at each step and replaces x alone, so a tween of y
    // can run on the same object at the same time.
    return Property(t, end, d, [](Transform& x) { return x.position().x; }, [](Transform& x, float v) {
        Vector3 p = x.position();
        p.x = v;
        x.SetPosition(p);
    });
}
Tween MoveY(Transform* t, float end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.position().y; }, [](Transform& x, float v) {
        Vector3 p = x.position();
        p.y = v;
        x.SetPosition(p);
    });
}
Tween LocalMove(Transform* t, Vector3 end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.localPosition(); },
                    [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}
Tween LocalMoveX(Transform* t, float end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.localPosition().x; }, [](Transform& x, float v) {
        Vector3 p = x.localPosition();
        p.x = v;
        x.SetLocalPosition(p);
    });
}
Tween LocalMoveY(Transform* t, float end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.localPosition().y; }, [](Transform& x, float v) {
        Vector3 p = x.localPosition();
        p.y = v;
        x.SetLocalPosition(p);
    });
}
Tween Scale(Transform* t, Vector3 end, float d) {
    return Property(t, end, d, [](Transform& x) { return x.localScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}
Tween Scale(Transform* t, float end, float d) { return Scale(t, Vector3(end, end, end), d); }
Tween Rotate(Transform* t, Vector3 endDegrees, float d) {
    // The end angles become one quaternion here, so the turn is interpolated as a rotation and not
    // angle by angle.
    return Property(t, Quaternion::Euler(endDegrees), d, [](Transform& x) { return x.rotation(); },
                    [](Transform& x, Quaternion q) { x.SetRotation(q); });
}
Tween LocalRotate(Transform* t, Vector3 endDegrees, float d) {
    return Property(t, Quaternion::Euler(endDegrees), d, [](Transform& x) { return x.localRotation(); },
                    [](Transform& x, Quaternion q) { x.SetLocalRotation(q); });
}
Tween AnchoredMove(RectTransform* t, Vector2 end, float d) {
    return Property(t, end, d, [](RectTransform& x) { return x.anchoredPosition(); },
                    [](RectTransform& x, Vector2 v) { x.SetAnchoredPosition(v); });
}
Tween AnchoredMoveX(RectTransform* t, float end, float d) {
    return Property(t, end, d, [](RectTransform& x) { return x.anchoredPosition().x; }, [](RectTransform& x, float v) {
        Vector2 p = x.anchoredPosition();
        p.x = v;
        x.SetAnchoredPosition(p);
    });
}
Tween AnchoredMoveY(RectTransform* t, float end, float d) {
    return Property(t, end, d, [](RectTransform& x) { return x.anchoredPosition().y; }, [](RectTransform& x, float v) {
        Vector2 p = x.anchoredPosition();
        p.y = v;
        x.SetAnchoredPosition(p);
    });
}
Tween SizeDelta(RectTransform* t, Vector2 end, float d) {
    return Property(t, end, d, [](RectTransform& x) { return x.sizeDelta(); },
                    [](RectTransform& x, Vector2 v) { x.SetSizeDelta(v); });
}
Tween Fade(Graphic* g, float end, float d) {
    // Alpha is written into the colour as it is at that moment, so red, green and blue changed by
    // other code during the fade are kept.
    return Property(g, end, d, [](Graphic& x) { return x.color().a; }, [](Graphic& x, float v) {
        Color c = x.color();
        c.a = v;
        x.SetColor(c);
    });
}
Tween Fade(CanvasGroup* g, float end, float d) {
    return Property(g, end, d, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; });
}
Tween ColorTo(Graphic* g, Color end, float d) {
    return Property(g, end, d, [](Graphic& x) { return x.color(); }, [](Graphic& x, Color v) { x.SetColor(v); });
}
Tween FillAmount(Image* i, float end, float d) {
    return Property(i, end, d, [](Image& x) { return x.fillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); });
}

Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    // Checked here as well as in Property, because the scale is read through the pointer just
    // below.
    if (t == nullptr) {
        Log::Error("Tween: a shortcut was given no target");
        return Tween();
    }
    const Ref<Transform> ref(t);
    const Vector3 base = t->localScale();
    // Going from 0 to 1 with a linear ease makes the tweened value the progress k itself. Without
    // the explicit ease the library default would bend the swing's timing.
    return Tweens::To([] { return 0.0f; },
                      [ref, base, punch, vibrato, elasticity](float k) {
                          Transform* target = ref.Get();
                          if (target == nullptr) return;
                          constexpr float kPi = 3.14159265f;
                          // A sine of `vibrato` half-swings under an envelope falling linearly to 0.
                          const float swing = std::sin(k * static_cast<float>(vibrato) * kPi * 0.5f) * (1.0f - k);
                          // With a vibrato of 10, k = 0.1 gives sin(pi / 2) * 0.9 = 0.9 of the
                          // punch outwards, and k = 0.3 gives -0.7, which elasticity then scales
                          // down.
                          const float amount = swing >= 0.0f ? swing : swing * elasticity;
                          target->SetLocalScale(base + punch * amount);
                      },
                      1.0f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(t)
        .OnComplete([ref, base] {
            // The envelope is already 0 at k = 1; this writes the exact starting scale once more.
            // It takes the tween's one OnComplete slot, so a caller that sets its own replaces it.
            if (Transform* target = ref.Get()) target->SetLocalScale(base);
        });
}

Tween LocalJump(Transform* t, Vector3 end, float power, float duration) {
    if (t == nullptr) {
        Log::Error("Tween: a shortcut was given no target");
        return Tween();
    }
    const Ref<Transform> ref(t);
    // The start and its flag live behind shared pointers because std::function may copy the lambda
    // and calls it as const; the copies then share one captured start.
    auto start = std::make_shared<Vector3>(t->localPosition());
    auto started = std::make_shared<bool>(false);
    return Tweens::To([] { return 0.0f; },
                      [ref, start, started, end, power](float k) {
                          Transform* target = ref.Get();
                          if (target == nullptr) return;
                          // The first write comes after any delay, so the jump begins where the
                          // object is by then. The flag stays set, so a restart jumps from the
                          // same place again.
                          if (!*started) {
                              *start = target->localPosition();
                              *started = true;
                          }
                          // The straight way plus a parabola that peaks at `power` half-way.
                          Vector3 p = *start + (end - *start) * k;
                          // 4k(1 - k) is 0 at both ends and 1 at k = 0.5. With a power of 2 the
                          // lift is 1.5 at k = 0.25 and 2 at the middle.
                          p.y += power * 4.0f * k * (1.0f - k);
                          target->SetLocalPosition(p);
                      },
                      1.0f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(t);
}

} // namespace Sdk::Tween
