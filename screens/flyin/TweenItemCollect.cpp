/*
 * Flies a burst of icons from a source to a target and punches reward targets. Play raises the
 * play number and starts the coroutine, which emits the icons one by one, each with its own tween
 * sequence: appear and rise, wait, fly, report arrival. FlightDuration fixes a flight's length
 * when its sequence is built, while CurveMove places the icon anew on each update. Callbacks that
 * set the state or report to the caller compare the play number they captured with the current
 * one, so a new play or a disable silences them. The last icon's arrival hides the effect through
 * Finish.
 */
#include "screens/flyin/TweenItemCollect.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/utilities/ComponentExtension.h"
#include "framework/utilities/ZUtil.h"
#include "sdk/tween/Shortcuts.h"
#include "sdk/tween/Tween.h"

namespace LiveOps::UI {

using Engine::Vector3;
using Sdk::Tween::Tweens;

namespace {
/// The frame the speeds are given in: 0.016 s.
constexpr float kSpeedFrame = 0.016f;
/// Whether each punched target's animator was on before its punch, by punch id, until the punch ends.
std::map<int, bool> g_heldAnimators;
} // namespace

// Each axis takes its coordinate from its own progress value, so two curves can bend even the
// straight path: from (0, 0) to (100, 100), x 0.5 and y 0.25 give (50, 25).
Vector3 CurveMove(TweenMoveType type, Vector3 s, Vector3 e, float x, float y) {
    switch (type) {
    case TweenMoveType::SphericalLinear:
        return Vector3(Vector3::SlerpUnclamped(s, e, x).x, Vector3::SlerpUnclamped(s, e, y).y, 0.0f);
    case TweenMoveType::Jump: {
        // A Bézier arc whose control point stands the points' distance above their midpoint.
        const float d = Engine::Vector2::Distance(Engine::Vector2(s.x, s.y), Engine::Vector2(e.x, e.y));
        // From (0, 0) to (100, 0) the distance is 100 and the control point (50, 100). At 0.5 the
        // inner Lerps give (25, 50) and (75, 50), the outer one (50, 50), so a level arc peaks at
        // half the distance.
        const Vector3 c = (s + e) * 0.5f + Vector3(0.0f, d, 0.0f);
        const auto b = [&](float t) { return Vector3::Lerp(Vector3::Lerp(s, c, t), Vector3::Lerp(c, e, t), t); };
        return Vector3(b(Engine::Mathf::Clamp01(x)).x, b(Engine::Mathf::Clamp01(y)).y, 0.0f);
    }
    case TweenMoveType::Liner:
    default: return Vector3(s.x + (e.x - s.x) * x, s.y + (e.y - s.y) * y, 0.0f);
    }
}

float FlightDuration(float distance, float speed) {
    if (!(speed > 0.0f)) return 0.0f;
    // The speeds are tuned at a 0.016 s frame: a slower frame stretches the flight in proportion.
    const float frame = Engine::Time::deltaTime() > 0.0f ? Engine::Time::deltaTime() : kSpeedFrame;
    // 1000 units at speed 2000 take 0.5 s at a 0.016 s frame and 1 s at 0.032 s. While deltaTime
    // is 0 the factor is 1.
    return distance / speed * (frame / kSpeedFrame);
}

void PunchTarget(Engine::Transform* target) {
    if (target == nullptr) return;
    // One punch per target at a time: its id is the target's identity + 100.
    const int id = target->GetInstanceID() + 100;
    // An animator on the target would pose its scale over the punch: it rests until the punch ends. A punch
    // cut short by the next one hands on the state it found, so the animator is never left off.
    Engine::Animator* animator = target->gameObject()->GetComponent<Engine::Animator>();
    bool animatorWasOn = animator && animator->enabled();
    const auto held = g_heldAnimators.find(id);
    // While a punch runs, the animator reads as off because the punch switched it off. The stored
    // value is the real one: if the animator began on, a second punch finds true here, where
    // enabled() would give false and leave it off for good.
    if (held != g_heldAnimators.end()) {
        animatorWasOn = held->second;
        g_heldAnimators.erase(held);
    }
    Tweens::Kill(id);
    if (animator) {
        g_heldAnimators[id] = animatorWasOn;
        animator->SetEnabled(false);
    }
    // A punch cut short can leave the scale in mid-swing, so the new one starts from 1 rather than
    // from that remnant.
    target->SetLocalScale(Vector3::one());
    const Engine::Ref<Engine::Transform> ref(target);
    const Engine::Ref<Engine::Animator> anim(animator);
    Sdk::Tween::PunchScale(target, Vector3(0.1f, 0.1f, 0.1f), 0.4f, 10, 1.0f)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete([ref, anim, id] {
            const auto it = g_heldAnimators.find(id);
            if (it != g_heldAnimators.end()) {
                if (anim) anim->SetEnabled(it->second);
                g_heldAnimators.erase(it);
            }
            if (ref) ref->SetLocalScale(Vector3::one());
        });
}

// A clone shares the settings object with its template, so a change to those settings shows in
// both. The flight info, state and play number are not copied: a clone starts idle.
TweenItemCollect::TweenItemCollect(const TweenItemCollect& other)
    : Cloneable(other), m_initParent(other.m_initParent), m_fxItems(other.m_fxItems), m_txtValue(other.m_txtValue),
      m_settings(other.m_settings) {}

void TweenItemCollect::OnRemap(const Engine::RefRemap& remap) {
    remap(m_initParent);
    for (auto& item : m_fxItems) remap(item);
    remap(m_txtValue);
}

void TweenItemCollect::Play(MoveInfo info) {
    m_moveInfo = std::move(info);
    Play();
}

// The play number goes up first, so callbacks of the previous play are stale before anything new
// happens. The state returns to None because the start of a flight sets Move only from a lower
// state, and a leftover Hide would block it.
void TweenItemCollect::Play() {
    ++m_playId;
    gameObject()->SetActive(true);
    m_state = State::None;
    StopAllCoroutines();
    StartCoroutine(IEPlay());
}

float TweenItemCollect::GetWarmUpDuration() const {
    const TweenItemCollectSettings& s = *m_settings;
    // The longer of fade and scale-up counts because they run side by side. With the default
    // settings and five icons: 0.3 + 0.5 + 0.1 × 4 = 1.2 s.
    return std::max(s.fadeInDuration, s.scaleUpDuration) + s.moveDelay + s.emitDelay * static_cast<float>(m_moveInfo.count - 1);
}

float TweenItemCollect::GetDuration() const {
    const Engine::Transform* from = m_moveInfo.moveFrom.Get();
    const Engine::Transform* to = m_moveInfo.moveTo.Get();
    const float distance = from && to ? Vector3::Distance(from->position(), to->position()) : 0.0f;
    return GetWarmUpDuration() + FlightDuration(distance, static_cast<float>(m_settings->moveSpeed));
}

void TweenItemCollect::OnDisable() {
    // Hidden early by its owner: it stops where it is, and the tweens of this play call back no more.
    ++m_playId;
    // Kill finds the sequences through the targets that IEPlay gives them with SetTarget: the
    // icon's transform and the label. A sequence without such a target would not be stopped here.
    for (auto& item : m_fxItems)
        if (item) Tweens::Kill(item->transform());
    if (m_txtValue) Tweens::Kill(m_txtValue.Get());
}

void TweenItemCollect::Finish() {
    m_state = State::Hide;
    gameObject()->SetActive(false);
    if (Engine::Transform* parent = m_initParent.Get()) transform()->SetParent(parent, false);
}

Engine::IEnumerator TweenItemCollect::IEPlay() {
    const TweenItemCollectSettings& s = *m_settings;
    const MoveInfo info = m_moveInfo;
    const int playId = m_playId;
    // At least one icon flies, since the last icon's arrival is what ends the effect; with a count
    // of 0 the loop would never lead to Finish.
    const int count = std::max(info.count, 1);
    if (const Engine::Transform* from = info.moveFrom.Get()) transform()->SetPosition(from->position());

    // The label shows only with a text, and fades in and out once.
    if (Engine::TextLabel* label = m_txtValue.Get()) {
        label->gameObject()->SetActive(!info.displayValue.empty());
        if (!info.displayValue.empty()) {
            label->SetText(info.displayValue);
            if (s.enabledTextEffect) {
                Engine::Color c = label->color();
                c.a = 0.0f;
                label->SetColor(c);
                const Engine::Ref<Engine::TextLabel> ref(label);
                Sdk::Tween::Sequence fade = Tweens::NewSequence();
                fade.Append(Sdk::Tween::Fade(label, 1.0f, 0.2f));
                fade.AppendInterval(0.6f);
                fade.Append(Sdk::Tween::Fade(label, 0.0f, 0.2f));
                fade.AppendCallback([ref] {
                    if (ref) ref->gameObject()->SetActive(false);
                });
                fade.SetTarget(label);
            }
        }
    }
    for (auto& item : m_fxItems)
        if (item) item->gameObject()->SetActive(false);
    // Without a first icon the coroutine ends here, with the effect still shown and no callback
    // run.
    if (m_fxItems.empty() || !m_fxItems.front()) co_return;

    // Spots around the source, each half a rise below its place.
    const float radius = count > 1 ? s.radiusPerParticle * static_cast<float>(count) : 0.0f;
    const float minDistance = info.sizeIcon.x > 0.0f ? info.sizeIcon.x / 2.0f : s.radiusPerParticle;
    // The spots are shared because callbacks use them after this coroutine has ended: the end of
    // the rise updates them and the flight reads them.
    auto spots = std::make_shared<std::vector<Engine::Vector2>>(Zandu::ZUtil::GenerateRandomPositions(count, radius, minDistance, 100));
    for (auto& spot : *spots) spot.y -= s.startYOffset / 2.0f;

    const Engine::Ref<TweenItemCollect> self(this);
    for (int i = 0; i < count; ++i) {
        TweenItem* item = Zandu::ComponentExtension::Obtain(m_fxItems, transform(), std::nullopt);
        item->gameObject()->SetActive(true);
        item->transform()->SetAsFirstSibling();
        if (info.icon && item->imgIcon) {
            item->imgIcon->SetSprite(info.icon);
            if (info.sizeIcon.x > 0.0f) item->imgIcon->rectTransform()->SetSizeDelta(Engine::Vector2(info.sizeIcon.x, info.sizeIcon.y));
        }
        Engine::Transform* t = item->transform();
        const Engine::Ref<Engine::Transform> icon(t);
        const Engine::Vector2 spot = (*spots)[static_cast<std::size_t>(i)];
        const auto live = [self, playId] { return self && self->m_playId == playId; };

        Sdk::Tween::Sequence seq = Tweens::NewSequence();
        if (s.scaleUpDuration > 0.0f) {
            t->SetLocalScale(Vector3::zero());
            seq.Append(Sdk::Tween::Scale(t, 1.0f, s.scaleUpDuration).OnStart([self, live, i] {
                if (live() && i == 0) self->m_state = State::Appear;
            }));
        } else {
            t->SetLocalScale(Vector3::one());
        }
        if (s.fadeInDuration > 0.0f && item->imgIcon) {
            Engine::Image* img = item->imgIcon.Get();
            Engine::Color c = img->color();
            c.a = 0.0f;
            img->SetColor(c);
            seq.Join(Sdk::Tween::Fade(img, 1.0f, s.fadeInDuration));
        }
        t->SetLocalPosition(Vector3(spot.x, spot.y, 0.0f));
        // With an offset of 100, a spot drawn at y 20 was lowered to -30 and rises to 70. The
        // finished rise is written back to the shared list because the flight starts from there;
        // without that the icon would jump back down. Appear is set here as well, for settings
        // without a scale-up.
        seq.Join(Sdk::Tween::LocalMoveY(t, spot.y + s.startYOffset, s.fadeInDuration)
                     .OnStart([self, live, i] {
                         if (live() && i == 0) self->m_state = State::Appear;
                     })
                     .OnComplete([spots, i, rise = s.startYOffset] { (*spots)[static_cast<std::size_t>(i)].y += rise; }));

        // The flight, planned now between the raised spot and where the target stands now.
        const Engine::Transform* to = info.moveTo.Get();
        // The copied spot is still the lowered one, so the offset is added to plan from where the
        // rise will end.
        const Vector3 start = transform()->position() + Vector3(spot.x, spot.y + s.startYOffset, 0.0f);
        const float flight = FlightDuration(to ? Vector3::Distance(Vector3(start.x, start.y, 0.0f), to->position()) : 0.0f,
                                            static_cast<float>(s.moveSpeed));
        seq.AppendInterval(s.moveDelay + info.moveDelay);
        auto progress = std::make_shared<float>(0.0f);
        const Engine::Ref<Engine::Transform> target = info.moveTo;
        // The tween runs evenly from 0 to 1 and the curves shape the motion. Both ends are read
        // again on each update, which is how a moving target is followed; with no target the end
        // equals the start and the icon holds its place.
        Sdk::Tween::Tween fly = Tweens::To([progress] { return *progress; },
                                           [self, live, icon, target, spots, progress, i, count](float k) {
                                               *progress = k;
                                               if (!live() || !icon) return;
                                               const TweenItemCollectSettings& st = *self->m_settings;
                                               if (i == count / 2 && k > 0.5f) self->m_state = State::MoveOneHalf;
                                               const Engine::Vector2 p = (*spots)[static_cast<std::size_t>(i)];
                                               const Vector3 from = self->transform()->position() + Vector3(p.x, p.y, 0.0f);
                                               const Vector3 end = target ? target->position() : from;
                                               const Vector3 at = CurveMove(st.moveType, from, end, st.posXOverMoveTime.Evaluate(k),
                                                                            st.posYOverMoveTime.Evaluate(k));
                                               icon->SetPosition(Vector3(at.x, at.y, from.z));
                                               icon->SetLocalScale(Vector3(st.scaleXOverMoveTime.Evaluate(k),
                                                                           st.scaleYOverMoveTime.Evaluate(k), 1.0f));
                                           },
                                           1.0f, flight)
                                    .SetEase(Sdk::Tween::Ease::Linear)
                                    .OnStart([self, live, i] {
                                        if (live() && i == 0 && self->m_state < State::Move) self->m_state = State::Move;
                                    });
        seq.Append(fly);
        seq.AppendCallback([self, live, icon, i, count, onFinished = info.onFinished] {
            if (!live()) return;
            if (icon) icon->gameObject()->SetActive(false);
            if (onFinished) onFinished(i);
            // onFinished may start another play or hide the effect, so the play number is tested
            // again; otherwise Finish would hide the new play at once. The last index decides, not
            // a count of arrivals.
            if (i + 1 == count && live()) self->Finish();
        });
        seq.OnStart([live, i, onStarted = info.onStarted] {
            if (live() && onStarted) onStarted(i);
        });
        seq.SetTarget(t);
        if (Engine::TextLabel* label = m_txtValue.Get()) label->transform()->SetAsLastSibling();
        if (i < count - 1) co_yield Engine::WaitForSeconds(s.emitDelay);
    }
}

} // namespace LiveOps::UI
