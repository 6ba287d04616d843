/*
 * Runs tweens and sequences. Tween and Sequence are light handles sharing a TweenCore with one
 * process-wide manager, whose list is advanced by Tweens::Update from a player-loop hook. Update
 * adds the frame's time and calls Goto, which turns the clock into a loop number and a time within
 * that loop, lets ApplyAt write the value, and then runs the callbacks. A sequence is itself a
 * core: it leaves the manager one entry to drive and moves its children with their own Goto.
 * Callbacks may create or kill tweens, so `killed` is tested again after user code runs, and
 * killed cores leave the list at the end of an update.
 */
#include "sdk/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/core/LoopHook.h"
#include "engine/log/Log.h"

namespace Sdk::Tween {

namespace detail {

/// What identifies a tween for lookups.
struct TweenId {
    // Tells which of the fields below is in use. None is the state of a tween without an id, and
    // Matches finds nothing for it.
    enum class Kind { None, Int, Text, Object } kind = Kind::None;
    int number = 0;
    std::string text;
    Engine::Ref<Engine::Object> object;
};

/// Shared state and timing of a tween or a sequence.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // settings
    float delay = 0.0f;
    // Length of one loop in seconds, without the delay; for a sequence it is worked out from the
    // contents.
    float duration = 0.0f;
    // Number of plays, at least 1 when set through SetLoops, or -1 for endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Unset is resolved at each evaluation, so a new default ease also affects tweens already
    // running.
    Ease ease = Ease::Unset;
    float overshoot = 1.70158f;
    float period = 0.0f;
    // When set, it takes the place of ease, overshoot and period.
    std::optional<Engine::AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    TweenId id;
    Engine::Ref<Engine::Object> target;
    // Tells a tween that was given no target from one whose target was destroyed, since the
    // reference reads null in both cases.
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // state
    double elapsed = 0.0; // seconds since creation or restart, delay included
    int completedLoops = 0;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    // Set once a sequence has taken the tween in. From then on the sequence drives it, and the
    // manager and most handle controls leave it alone.
    bool inSequence = false;
    // Makes Update pass over the tween once, so one made during a frame does not receive that
    // frame's time.
    bool skipNextUpdate = false;

    bool TargetLost() const { return hasTarget && !target; }
    double LoopsDuration() const {
        // Infinity carries over into FullDuration, which is why code that needs a finite end tests
        // loops first.
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }
    double FullDuration() const { return delay + LoopsDuration(); }

    float Eased(float p) const {
        if (curve) return curve->Evaluate(p);
        Ease e = ease == Ease::Unset ? Tweens::defaultEase() : ease;
        return Evaluate(e, p, overshoot, period);
    }

    /// Captures start values: called once, when the delay ends.
    virtual void Startup() {}
    /// Applies the value of loop `loop` at `local` seconds into it.
    virtual void ApplyAt(int loop, double local) = 0;

    /// Moves to `newElapsed` (delay included), applying values and running callbacks when `fire`.
    void Goto(double newElapsed, bool fire) {
        if (killed) return;
        // The flag is set directly, not through Kill(), so onKill does not run.
        if (TargetLost()) {
            killed = true; // the animated object is gone: stop silently, touching nothing
            return;
        }
        if (newElapsed < 0.0) newElapsed = 0.0;
        // A frame that overshoots lands exactly on the end: with a duration of 1 and a clock at
        // 0.95, a step of 0.1 gives 1.0.
        if (loops >= 0 && newElapsed > FullDuration()) newElapsed = FullDuration();
        // Moving back reopens a finished tween, so it can complete and report it again.
        if (newElapsed < elapsed) {
            complete = false;
        }
        elapsed = newElapsed;
        // Before the first start the delay writes nothing. A tween that was rewound has already
        // started, so it goes on and holds its start value through the delay.
        if (elapsed < delay && !started) return;
        if (!started) {
            started = true;
            Startup();
            if (fire && onStart) onStart();
            // Startup and onStart run outside code, which may have killed the tween or destroyed
            // its object.
            if (killed || TargetLost()) return;
        }
        double t = std::max(0.0, elapsed - delay);
        int loop = 0;
        double local = 0.0;
        bool done = false;
        // Without a length there is nothing to divide by, so a finite tween goes straight to its
        // last loop and is done. LoopProgress then reports full progress. An endless one stays at
        // loop 0 and does not finish here.
        if (duration <= 0.0f) {
            loop = loops < 0 ? 0 : std::max(0, loops - 1);
            local = 0.0;
            done = loops >= 0;
        } else {
            double k = std::floor(t / duration);
            // With a duration of 2 and 3 loops, t = 5 gives loop 2 at 1 second. At t = 6, k is 3,
            // so the result is the end of loop 2 and not the start of a fourth loop.
            if (loops >= 0 && k >= loops) {
                loop = loops - 1;
                local = duration;
                done = true;
            } else {
                loop = static_cast<int>(k);
                local = t - k * duration;
            }
        }
        ApplyAt(loop, local);
        if (killed) return;
        if (fire && onUpdate) onUpdate();
        int nowCompleted = done ? std::max(loops, 1) : loop;
        // Going back lowers the count without callbacks, so the loops are reported again when they
        // are replayed.
        if (nowCompleted < completedLoops) completedLoops = nowCompleted;
        // A long frame can finish several loops at once: a step of 0.35 over loops of 0.1 runs
        // onStepComplete three times.
        while (completedLoops < nowCompleted && !killed) {
            ++completedLoops;
            if (fire && onStepComplete) onStepComplete();
        }
        if (done && !complete && !killed) {
            complete = true;
            if (fire && onComplete) onComplete();
        }
    }

    /// Puts the start values back and the clock at zero (keeps the captured start values).
    virtual void Rewind() {
        // `started` stays set, so a replay runs neither Startup nor onStart again. A tween that
        // has not started has no captured value to put back and writes nothing.
        if (started) ApplyAt(0, 0.0);
        elapsed = 0.0;
        completedLoops = 0;
        complete = false;
    }

    void Kill() {
        if (killed) return;
        // Set before the callback, so an onKill that kills the tween again returns at the test
        // above.
        killed = true;
        if (onKill) onKill();
    }

    void CompleteNow() {
        if (killed) return;
        if (loops >= 0) {
            Goto(FullDuration(), true);
            return;
        }
        // An endless tween ends its current loop.
        if (!started) {
            started = true;
            Startup();
            if (onStart) onStart();
            if (killed) return;
        }
        // The loop under way is finished at its own end, so an odd yoyo loop ends on the start
        // value. A tween still in its delay ends loop 0.
        int loop = duration > 0.0f ? static_cast<int>(std::floor(std::max(0.0, elapsed - delay) / duration)) : 0;
        ApplyAt(loop, duration);
        complete = true;
        if (onComplete) onComplete();
    }
};

/// Progress of one loop as seen by the value: yoyo loops run backwards on odd loops.
inline double LoopProgress(const TweenCore& core, int loop, double local) {
    // At 0.5 seconds into a 2-second loop this gives 0.25, or 0.75 on an odd yoyo loop. A
    // zero-length loop counts as fully played, which puts the value on its end.
    double p = core.duration > 0.0f ? local / core.duration : 1.0;
    if (core.loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0 - p;
    return p;
}

template <class T>
T Interpolate(const T& a, const T& b, float t) {
    // t is not clamped, so eases that overshoot carry the value past a or b.
    return a + (b - a) * t;
}
template <>
int Interpolate<int>(const int& a, const int& b, float t) {
    // Rounded to the nearest whole number, not cut off: from 0 to 10 at 0.26 gives 3.
    return static_cast<int>(std::nearbyint(static_cast<double>(a) + static_cast<double>(b - a) * t));
}
template <>
Engine::Quaternion Interpolate<Engine::Quaternion>(const Engine::Quaternion& a, const Engine::Quaternion& b, float t) {
    // The unclamped form lets overshooting eases turn past the end, as they do for the other
    // types.
    return Engine::Quaternion::SlerpUnclamped(a, b, t);
}

template <class T>
class Tweener final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};

    void Startup() override {
        // Without a getter the start stays at the type's default value.
        if (getter) start = getter();
    }
    void ApplyAt(int loop, double local) override {
        float eased = Eased(static_cast<float>(LoopProgress(*this, loop, local)));
        T value = Interpolate(start, end, eased);
        // Incremental loops add the whole distance once per finished loop: from 0 to 10, half-way
        // through loop 2 with a linear ease, the value is 5 + 20 = 25. Quaternions are left out,
        // so Incremental repeats like Restart for them.
        if constexpr (!std::is_same_v<T, Engine::Quaternion>) {
            if (loopType == LoopType::Incremental && loop > 0) {
                if constexpr (std::is_same_v<T, int>) value += (end - start) * loop;
                else value = value + (end - start) * static_cast<float>(loop);
            }
        }
        if (setter) setter(value);
    }
};

/// A tween that only passes time (delayed calls, intervals).
class EmptyTween final : public TweenCore {
public:
    void ApplyAt(int, double) override {}
};

// A timeline of child tweens and callbacks. ApplyAt turns the sequence's progress into a time on
// that line, and each child is sent to that time minus its own start. lastTime and lastLoop record
// how far the line has been played, which decides the callbacks that are due.
class SequenceCore final : public TweenCore {
public:
    struct Child {
        std::shared_ptr<TweenCore> tween;
        double at = 0.0;
    };
    struct Callback {
        std::function<void()> fn;
        double at = 0.0;
    };
    std::vector<Child> children;
    std::vector<Callback> callbacks;
    // Start of the tween added last, which is where Join places the next one.
    double lastStart = 0.0;
    // Lies below any time on the line, so a callback at 0 still counts as newly reached.
    double lastTime = -1.0;
    int lastLoop = -1;

    // A sequence has its own linear ease in place of the library default, which would bend the
    // speed of everything inside it.
    SequenceCore() { ease = Ease::Linear; }

    // The length is the latest end among children, delays and loops included, and callbacks. A
    // child of 2 seconds at 1 and a callback at 4 give 4.
    void Recompute() {
        double end = 0.0;
        for (auto& c : children) end = std::max(end, c.at + c.tween->FullDuration());
        for (auto& c : callbacks) end = std::max(end, c.at);
        duration = static_cast<float>(end);
    }

    void Add(std::shared_ptr<TweenCore> tween, double at) {
        // An endless child would make the sequence's own length infinite, so it is cut to one loop
        // before Recompute.
        if (tween->loops < 0) {
            Engine::Log::Warning("Tween: an endless tween inside a sequence runs one loop");
            tween->loops = 1;
        }
        tween->inSequence = true;
        tween->skipNextUpdate = false;
        lastStart = at;
        // Children stay sorted by start time, and equal starts keep the order they were added in.
        // ApplyAt relies on this to run callbacks between them.
        auto pos = std::upper_bound(children.begin(), children.end(), at,
                                    [](double t, const Child& c) { return t < c.at; });
        children.insert(pos, Child{std::move(tween), at});
        Recompute();
    }

    // Leaves the duration as it was; the callers bring it up to date afterwards through Add or
    // Recompute.
    void Shift(double by) {
        for (auto& c : children) c.at += by;
        for (auto& c : callbacks) c.at += by;
    }

    void FireCallbacks(double from, double to) {
        for (std::size_t i = 0; i < callbacks.size() && !killed; ++i) {
            double at = callbacks[i].at;
            // The range leaves out `from` and takes in `to`, so two ranges that follow on from
            // each other do not run a callback twice.
            if (at > from && at <= to && callbacks[i].fn) {
                // Called through a copy, because the callback may add another one and make the
                // vector move its contents.
                auto fn = callbacks[i].fn;
                fn();
            }
        }
    }

    void ApplyAt(int loop, double local) override {
        float p = static_cast<float>(LoopProgress(*this, loop, local));
        double seqTime = static_cast<double>(Eased(p)) * duration;
        if (loop != lastLoop) {
            if (lastLoop >= 0) {
                // The frame jumped past the end of the old loop, so callbacks between the last
                // time played and that end are still due.
                FireCallbacks(lastTime, duration);
                // Rewound last to first, so where several children animate one property the
                // earliest start value is the one left. Yoyo skips this because the next loop sets
                // out from where this one ended.
                if (loopType != LoopType::Yoyo)
                    for (auto it = children.rbegin(); it != children.rend(); ++it) it->tween->Rewind();
            }
            lastTime = -1.0;
            lastLoop = loop;
        }
        // Callbacks placed at or before a tween's start run before it.
        double fired = lastTime;
        bool forward = seqTime >= lastTime;
        for (auto& c : children) {
            if (killed) return;
            TweenCore& child = *c.tween;
            if (child.killed) continue;
            if (seqTime >= c.at) {
                // With the line at 0.9 and moving to 1.2, a callback and a child both at 1.0 run
                // in that order: first callbacks up to 1.0, then the child at 0.2, and callbacks
                // up to 1.2 after the loop.
                if (forward && c.at > fired) {
                    FireCallbacks(fired, c.at);
                    fired = c.at;
                    if (killed) return;
                }
                // A child that is over is still written at its end value, so of two children on
                // one property the one that starts later wins.
                child.Goto(std::min(seqTime - c.at, child.FullDuration()), true);
            } else if (child.started) {
                // The line has moved back before this child's start, so its start value is
                // restored.
                child.Rewind();
            }
        }
        if (forward) FireCallbacks(fired, seqTime);
        lastTime = seqTime;
    }

    void Rewind() override {
        // Children are put back directly, not through ApplyAt as in the base class, since that
        // could run callbacks.
        for (auto it = children.rbegin(); it != children.rend(); ++it) it->tween->Rewind();
        elapsed = 0.0;
        completedLoops = 0;
        complete = false;
        lastTime = -1.0;
        lastLoop = -1;
    }
};

struct TweenFactory {
    static Tween Wrap(std::shared_ptr<TweenCore> core) { return Tween(std::move(core)); }
};

} // namespace detail

namespace {

using detail::TweenCore;

// The list shares ownership of the cores with the handles, so a tween runs on when its handle is
// dropped, and a handle can still be asked about a tween that has left the list.
struct Manager {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    float timeScale = 1.0f;
    Ease defaultEase = Ease::OutQuad;
    Engine::LoopHook hook;
};

Manager& M() {
    static Manager manager;
    return manager;
}

void EnsureLoop() {
    Manager& m = M();
    if (m.hook.Ensure(Engine::PlayerLoopSlot::Tweens,
                      [] { Tweens::Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime()); })) {
        // A loop reset destroyed every object the old tweens pointed at: drop them without callbacks.
        for (auto& t : m.tweens) t->killed = true;
        // Handles held elsewhere still share these cores; the flag set above is what makes them
        // report inactive.
        m.tweens.clear();
    }
}

std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core) {
    // Must come before the push: it may empty the list, which would throw the new tween away as
    // well.
    EnsureLoop();
    core->skipNextUpdate = Engine::PlayerLoop::inFrame();
    M().tweens.push_back(core);
    return core;
}

template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<detail::Tweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->end = end;
    // A negative duration becomes 0, and such a tween reaches its end the first time it is
    // advanced.
    core->duration = std::max(0.0f, duration);
    Register(core);
    return detail::TweenFactory::Wrap(core);
}

// Compares number and text ids. Object ids end in the default case, since the overloads taking an
// object compare the references themselves.
bool Matches(const TweenCore& t, const detail::TweenId& id) {
    if (t.id.kind != id.kind) return false;
    switch (id.kind) {
    case detail::TweenId::Kind::Int: return t.id.number == id.number;
    case detail::TweenId::Kind::Text: return t.id.text == id.text;
    default: return false;
    }
}

template <class Pred>
int KillWhere(Pred pred, bool complete) {
    // Copy first: callbacks may create or kill tweens.
    auto list = M().tweens;
    int count = 0;
    for (auto& t : list) {
        // Tweens inside a sequence are passed over, so killing by id or target reaches the
        // sequence but not its children.
        if (t->killed || t->inSequence || !pred(*t)) continue;
        if (complete) t->CompleteNow();
        t->Kill();
        ++count;
    }
    return count;
}

} // namespace

// --- Tween -----------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (m_core) {
        m_core->ease = ease;
        m_core->overshoot = overshoot;
        m_core->period = period;
        // The curve would otherwise still win in Eased; clearing it lets the most recent SetEase
        // count.
        m_core->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(const Engine::AnimationCurve& curve) {
    if (m_core) m_core->curve = curve;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (m_core) m_core->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (m_core) {
        // Zero becomes one play, and negative counts all become -1.
        m_core->loops = loops < 0 ? -1 : std::max(1, loops);
        m_core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool unscaled) {
    if (m_core) m_core->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetId(int id) {
    if (m_core) {
        // A tween has one id, so the old one is cleared whatever its kind.
        m_core->id = {};
        m_core->id.kind = detail::TweenId::Kind::Int;
        m_core->id.number = id;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (m_core) {
        m_core->id = {};
        m_core->id.kind = detail::TweenId::Kind::Text;
        m_core->id.text = std::move(id);
    }
    return *this;
}
Tween& Tween::SetId(const Engine::Object* id) {
    if (m_core) {
        m_core->id = {};
        m_core->id.kind = detail::TweenId::Kind::Object;
        m_core->id.object = Engine::Ref<Engine::Object>(id);
    }
    return *this;
}
Tween& Tween::SetTarget(const Engine::Object* target) {
    if (m_core) {
        m_core->target = Engine::Ref<Engine::Object>(target);
        // Passing null removes the target, and the tween is then not taken for one whose object
        // was destroyed.
        m_core->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (m_core) m_core->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (m_core) m_core->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) m_core->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (m_core) m_core->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) m_core->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (m_core) m_core->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (IsActive()) m_core->paused = true;
}
void Tween::Play() {
    if (IsActive()) m_core->paused = false;
}
void Tween::Restart(bool includeDelay) {
    // A killed tween cannot be restarted, so replaying a finished one needs SetAutoKill(false).
    if (!IsActive() || m_core->inSequence) return;
    // The local copy keeps the core alive if a setter or callback below destroys this handle.
    auto core = m_core;
    core->Rewind();
    // Without the delay, the clock starts at the point where the delay ends.
    core->elapsed = includeDelay ? 0.0 : core->delay;
    core->paused = false;
}
void Tween::Complete() {
    if (!IsActive() || m_core->inSequence) return;
    auto core = m_core;
    core->CompleteNow();
    // With auto-kill off the finished tween stays, ready for Restart.
    if (core->complete && core->autoKill) core->Kill();
}
void Tween::Kill(bool complete) {
    if (!IsActive() || m_core->inSequence) return;
    auto core = m_core;
    if (complete) core->CompleteNow();
    core->Kill();
}

bool Tween::IsActive() const { return m_core && !m_core->killed && !m_core->TargetLost(); }
bool Tween::IsPlaying() const { return IsActive() && !m_core->paused && !m_core->complete; }
bool Tween::IsComplete() const { return m_core && m_core->complete; }
float Tween::Duration(bool includeLoops) const {
    if (!m_core) return 0.0f;
    return includeLoops ? static_cast<float>(m_core->LoopsDuration()) : m_core->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    if (!m_core) return 0.0f;
    double t = std::max(0.0, m_core->elapsed - m_core->delay);
    if (!includeLoops && m_core->duration > 0.0f) {
        // At the end of the last loop the remainder below would be 0, so a finished tween reports
        // the full loop length instead.
        if (m_core->complete) return m_core->duration;
        t = std::fmod(t, static_cast<double>(m_core->duration));
    }
    return static_cast<float>(t);
}
int Tween::CompletedLoops() const { return m_core ? m_core->completedLoops : 0; }

// --- Sequence --------------------------------------------------------------------------------------

namespace {
detail::SequenceCore* SeqOf(const std::shared_ptr<TweenCore>& core) {
    // An unchecked cast: the handle's core has to be a SequenceCore, like the one NewSequence
    // makes.
    return static_cast<detail::SequenceCore*>(core.get());
}
// Empty and killed tweens are turned away silently; one that already has a sequence or has started
// is logged as an error.
bool CanNest(const std::shared_ptr<TweenCore>& child) {
    if (!child || child->killed) return false;
    if (child->inSequence) {
        Engine::Log::Error("Tween: a tween can belong to one sequence only");
        return false;
    }
    if (child->started) {
        Engine::Log::Error("Tween: a tween that has started cannot join a sequence");
        return false;
    }
    return true;
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    // Placed at the current end: tweens of 1 and 2 seconds appended in turn start at 0 and 1, and
    // the sequence lasts 3.
    if (IsActive() && CanNest(tween.m_core)) SeqOf(m_core)->Add(tween.m_core, m_core->duration);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (IsActive() && CanNest(tween.m_core)) SeqOf(m_core)->Add(tween.m_core, SeqOf(m_core)->lastStart);
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (IsActive() && CanNest(tween.m_core)) SeqOf(m_core)->Add(tween.m_core, std::max(0.0f, atSeconds));
    return *this;
}
Sequence& Sequence::Prepend(Tween tween) {
    if (IsActive() && CanNest(tween.m_core)) {
        // The shift comes first, or the new tween would be moved along with the others.
        SeqOf(m_core)->Shift(tween.m_core->FullDuration());
        SeqOf(m_core)->Add(tween.m_core, 0.0);
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive()) {
        auto gap = std::make_shared<detail::EmptyTween>();
        gap->duration = std::max(0.0f, seconds);
        // The gap is an added tween too, so the previous start is put back; a Join after the
        // interval then goes with the last real tween.
        double last = SeqOf(m_core)->lastStart;
        SeqOf(m_core)->Add(gap, m_core->duration);
        SeqOf(m_core)->lastStart = last;
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (IsActive()) {
        SeqOf(m_core)->Shift(std::max(0.0f, seconds));
        SeqOf(m_core)->Recompute();
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(IsActive() ? m_core->duration : 0.0f, std::move(callback));
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (IsActive()) {
        SeqOf(m_core)->callbacks.push_back({std::move(callback), std::max(0.0f, atSeconds)});
        // A callback may lie beyond the last tween, in which case it lengthens the sequence.
        SeqOf(m_core)->Recompute();
    }
    return *this;
}

// --- Tweens ----------------------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return Make<float>(std::move(g), std::move(s), end, duration);
}
Tween Tweens::To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
    return Make<int>(std::move(g), std::move(s), end, duration);
}
Tween Tweens::To(std::function<Engine::Vector2()> g, std::function<void(Engine::Vector2)> s, Engine::Vector2 end,
                 float duration) {
    return Make<Engine::Vector2>(std::move(g), std::move(s), end, duration);
}
Tween Tweens::To(std::function<Engine::Vector3()> g, std::function<void(Engine::Vector3)> s, Engine::Vector3 end,
                 float duration) {
    return Make<Engine::Vector3>(std::move(g), std::move(s), end, duration);
}
Tween Tweens::To(std::function<Engine::Color()> g, std::function<void(Engine::Color)> s, Engine::Color end,
                 float duration) {
    return Make<Engine::Color>(std::move(g), std::move(s), end, duration);
}
Tween Tweens::To(std::function<Engine::Quaternion()> g, std::function<void(Engine::Quaternion)> s,
                 Engine::Quaternion end, float duration) {
    return Make<Engine::Quaternion>(std::move(g), std::move(s), end, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // A tween of zero length that is all delay: it completes when the delay has passed, and
    // completion is the call. It has no target, so it outlives any object unless SetTarget ties it
    // to one.
    auto core = std::make_shared<detail::EmptyTween>();
    core->delay = std::max(0.0f, delay);
    core->unscaled = unscaled;
    core->onComplete = std::move(callback);
    Register(core);
    return Tween(core);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Registered while still empty, with a duration of 0. It has to be filled before it is first
    // advanced, or it completes at once and is killed.
    Register(core);
    return Sequence(core);
}

int Tweens::Kill(int id, bool complete) {
    detail::TweenId key;
    key.kind = detail::TweenId::Kind::Int;
    key.number = id;
    return KillWhere([&](const TweenCore& t) { return Matches(t, key); }, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
    detail::TweenId key;
    key.kind = detail::TweenId::Kind::Text;
    key.text = std::string(id);
    return KillWhere([&](const TweenCore& t) { return Matches(t, key); }, complete);
}
int Tweens::Kill(const Engine::Object* targetOrId, bool complete) {
    // References to destroyed objects read null, so a null argument would match tweens whose
    // target is gone.
    if (targetOrId == nullptr) return 0;
    return KillWhere(
        [&](const TweenCore& t) {
            return (t.hasTarget && t.target.Get() == targetOrId) ||
                   (t.id.kind == detail::TweenId::Kind::Object && t.id.object.Get() == targetOrId);
        },
        complete);
}
int Tweens::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

namespace {
template <class Pred>
bool AnyActive(Pred pred) {
    // Paused tweens count, and so do finished ones kept by SetAutoKill(false).
    for (auto& t : M().tweens)
        if (!t->killed && !t->inSequence && !t->TargetLost() && pred(*t)) return true;
    return false;
}
} // namespace

bool Tweens::IsTweening(int id) {
    detail::TweenId key;
    key.kind = detail::TweenId::Kind::Int;
    key.number = id;
    return AnyActive([&](const TweenCore& t) { return Matches(t, key); });
}
bool Tweens::IsTweening(std::string_view id) {
    detail::TweenId key;
    key.kind = detail::TweenId::Kind::Text;
    key.text = std::string(id);
    return AnyActive([&](const TweenCore& t) { return Matches(t, key); });
}
bool Tweens::IsTweening(const Engine::Object* targetOrId) {
    if (targetOrId == nullptr) return false;
    return AnyActive([&](const TweenCore& t) {
        return (t.hasTarget && t.target.Get() == targetOrId) ||
               (t.id.kind == detail::TweenId::Kind::Object && t.id.object.Get() == targetOrId);
    });
}
int Tweens::TotalActiveTweens() {
    int n = 0;
    for (auto& t : M().tweens) n += (!t->killed && !t->inSequence && !t->TargetLost()) ? 1 : 0;
    return n;
}
int Tweens::TotalPlayingTweens() {
    int n = 0;
    for (auto& t : M().tweens) n += (!t->killed && !t->inSequence && !t->paused && !t->complete) ? 1 : 0;
    return n;
}

float Tweens::timeScale() { return M().timeScale; }
void Tweens::SetTimeScale(float scale) {
    // Zero is accepted and holds tweens where they are.
    if (scale < 0.0f) {
        Engine::Log::Error("Tweens.SetTimeScale: negative scale refused");
        return;
    }
    M().timeScale = scale;
}
Ease Tweens::defaultEase() { return M().defaultEase; }
// Unset as the default would resolve to itself and play as linear, so it is turned into OutQuad.
void Tweens::SetDefaultEase(Ease ease) { M().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    Manager& m = M();
    // The count is fixed before the loop, so tweens made by callbacks wait for the next update.
    std::size_t count = m.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held by a copy, because a callback that creates a tween can make the vector move its
        // contents.
        std::shared_ptr<TweenCore> t = m.tweens[i];
        if (t->killed || t->inSequence) continue;
        if (t->skipNextUpdate) {
            t->skipNextUpdate = false;
            continue;
        }
        if (t->TargetLost()) {
            t->killed = true;
            continue;
        }
        if (t->paused || t->complete) continue;
        // The library's own time scale applies to unscaled tweens too; `unscaled` just selects
        // which frame time is used.
        double dt = static_cast<double>(t->unscaled ? unscaledDelta : scaledDelta) * m.timeScale;
        t->Goto(t->elapsed + dt, true);
        if (t->complete && t->autoKill) t->Kill();
    }
    // Removal waits until the pass is over, so indices stay valid while callbacks kill tweens.
    // Tweens taken into a sequence leave as well, since the sequence holds them.
    m.tweens.erase(std::remove_if(m.tweens.begin(), m.tweens.end(),
                                  [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->inSequence; }),
                   m.tweens.end());
}

void Tweens::Reset() {
    Manager& m = M();
    // Marks the tweens dead without running onKill; handles still held elsewhere become inactive.
    for (auto& t : m.tweens) t->killed = true;
    m.tweens.clear();
    m.timeScale = 1.0f;
    m.defaultEase = Ease::OutQuad;
}

} // namespace Sdk::Tween
