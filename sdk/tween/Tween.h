#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "sdk/tween/Ease.h"

namespace Engine {
class Object;
}

namespace Sdk::Tween {

/// How a looping tween runs its loops.
enum class LoopType {
    Restart,     ///< each loop starts again from the start value
    Yoyo,        ///< every other loop runs backwards
    Incremental, ///< each loop continues from where the last ended, adding the same change again
};

namespace detail {
class TweenCore;
struct TweenFactory;
} // namespace detail

/// Handle of a tween or a sequence. Copies name the same tween. Every call on a handle whose tween has
/// been killed does nothing (and the queries answer "inactive"), so a handle never dangles.
/// Settings are chainable: `Tweens::To(...).SetEase(Ease::OutCubic).SetDelay(0.2f).OnComplete(done)`.
class Tween {
public:
    /// A handle naming no tween.
    Tween() = default;

    // --- settings ---------------------------------------------------------------------------------
    /// The ease of the tween's progress (Back uses `overshoot`; Elastic uses it as amplitude with `period`).
    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0.0f);
    /// Eases the progress by `curve` evaluated over [0, 1].
    Tween& SetEase(const Engine::AnimationCurve& curve);
    /// Seconds to wait before starting (in the tween's time mode).
    Tween& SetDelay(float seconds);
    /// Number of loops (-1 for endless) and how they run.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled (real) time when `unscaled`, else on the game's scaled time.
    Tween& SetUpdate(bool unscaled);
    /// Identifies the tween by a number for `Tweens::Kill(int)`.
    Tween& SetId(int id);
    /// Identifies the tween by a text for `Tweens::Kill(std::string_view)`.
    Tween& SetId(std::string id);
    /// Identifies the tween by an engine object for `Tweens::Kill(const Object*)`.
    Tween& SetId(const Engine::Object* id);
    /// The engine object the tween animates: the tween stops (silently) once it is destroyed, and
    /// `Tweens::Kill(target)` finds it.
    Tween& SetTarget(const Engine::Object* target);
    /// Whether the tween is killed when it completes (default true).
    Tween& SetAutoKill(bool autoKill);
    /// Called once, when the tween starts after its delay.
    Tween& OnStart(std::function<void()> callback);
    /// Called after every update of the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Called at the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Called when the tween reaches its end (never when it is killed without completing).
    Tween& OnComplete(std::function<void()> callback);
    /// Called when the tween is killed, by `Kill` or by auto-kill after completing.
    Tween& OnKill(std::function<void()> callback);

    // --- control ----------------------------------------------------------------------------------
    /// Pauses the tween where it is.
    void Pause();
    /// Resumes a paused tween.
    void Play();
    /// Rewinds to the start value and plays again (waiting the delay again when `includeDelay`).
    void Restart(bool includeDelay = true);
    /// Jumps to the end value, running OnComplete (then auto-kill). An endless tween ends its current loop.
    void Complete();
    /// Stops the tween for good; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);

    // --- queries ----------------------------------------------------------------------------------
    /// Whether the tween exists and has not been killed.
    bool IsActive() const;
    /// Whether it is active, not paused and not complete.
    bool IsPlaying() const;
    /// Whether it has reached its end.
    bool IsComplete() const;
    /// Seconds of one loop (all loops when `includeLoops`; infinity for endless), without the delay.
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the delay ended (all loops when `includeLoops`, else within the current loop).
    float Elapsed(bool includeLoops = true) const;
    /// Loops completed so far.
    int CompletedLoops() const;
    /// Whether it names an active tween.
    explicit operator bool() const { return IsActive(); }
    /// Whether the two handles name the same tween.
    friend bool operator==(const Tween& a, const Tween& b) { return a.m_core == b.m_core; }

protected:
    friend class Tweens;
    friend class Sequence;
    friend struct detail::TweenFactory;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> m_core;
};

/// A timeline of tweens, intervals and callbacks, itself a tween (loops, delay, ease, callbacks).
/// A tween added to a sequence is driven by it and no longer runs on its own; endless loops inside a
/// sequence count as one loop.
class Sequence : public Tween {
public:
    /// A handle naming no sequence.
    Sequence() = default;
    /// Adds `tween` at the end of the timeline.
    Sequence& Append(Tween tween);
    /// Adds `tween` at the start time of the last tween appended, joined or inserted.
    Sequence& Join(Tween tween);
    /// Adds `tween` at `atSeconds` from the start.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Adds `tween` at the start, moving everything else later by its length.
    Sequence& Prepend(Tween tween);
    /// Adds an empty interval of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds an empty interval of `seconds` at the start.
    Sequence& PrependInterval(float seconds);
    /// Adds `callback` at the end of the timeline.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Adds `callback` at `atSeconds` from the start.
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

/// The tween library: creation, lookup by id or target, global settings. Tweens advance once per frame in
/// the player loop's LateUpdate phase (after every script's Update), on scaled or unscaled time, times the
/// global time scale. A tween created during a frame first advances in the next frame.
class Tweens {
public:
    // --- creation ---------------------------------------------------------------------------------
    /// Tweens a float from its current value (read when it starts) to `end` over `duration` seconds.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    /// Tweens an int (rounded halves-to-even).
    static Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    /// Tweens a 2-vector.
    static Tween To(std::function<Engine::Vector2()> getter, std::function<void(Engine::Vector2)> setter,
                    Engine::Vector2 end, float duration);
    /// Tweens a 3-vector.
    static Tween To(std::function<Engine::Vector3()> getter, std::function<void(Engine::Vector3)> setter,
                    Engine::Vector3 end, float duration);
    /// Tweens a colour (all four channels).
    static Tween To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
                    Engine::Color end, float duration);
    /// Tweens a rotation along the shortest arc.
    static Tween To(std::function<Engine::Quaternion()> getter, std::function<void(Engine::Quaternion)> setter,
                    Engine::Quaternion end, float duration);
    /// A tween that only waits `delay` seconds, then runs `callback` (scaled time unless `unscaled`).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
    /// A new, empty sequence.
    static Sequence NewSequence();

    // --- lookup -----------------------------------------------------------------------------------
    /// Kills every tween with number id `id` (completing them first when `complete`); answers how many.
    static int Kill(int id, bool complete = false);
    /// Kills every tween with text id `id`.
    static int Kill(std::string_view id, bool complete = false);
    /// Kills every tween whose target or object id is `targetOrId`.
    static int Kill(const Engine::Object* targetOrId, bool complete = false);
    /// Kills every tween.
    static int KillAll(bool complete = false);
    /// Whether a tween with number id `id` is active.
    static bool IsTweening(int id);
    /// Whether a tween with text id `id` is active.
    static bool IsTweening(std::string_view id);
    /// Whether a tween targets (or is identified by) `targetOrId`.
    static bool IsTweening(const Engine::Object* targetOrId);
    /// Number of active tweens run by the library (sequences count once).
    static int TotalActiveTweens();
    /// Number of those that are playing.
    static int TotalPlayingTweens();

    // --- settings ---------------------------------------------------------------------------------
    /// Global multiplier of every tween's time (1 by default).
    static float timeScale();
    /// Sets the global time multiplier (negative values are refused).
    static void SetTimeScale(float scale);
    /// The ease used by tweens that set none (OutQuad unless changed).
    static Ease defaultEase();
    /// Sets the default ease.
    static void SetDefaultEase(Ease ease);

    // --- driving ----------------------------------------------------------------------------------
    /// Advances every tween: scaled ones by `scaledDelta`, unscaled ones by `unscaledDelta` (seconds, before
    /// the global time scale). The loop calls it every frame; tools and benchmarks may call it directly.
    static void Update(float scaledDelta, float unscaledDelta);
    /// Forgets every tween without callbacks and restores the default settings.
    static void Reset();
};

} // namespace Sdk::Tween
