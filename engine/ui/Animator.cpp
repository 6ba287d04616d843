/*
 * Runs a state machine whose states are timed stretches with a sampling callback and events.
 * Update picks a clock and hands its delta to Advance, which takes at most one transition, moves
 * m_time, samples the pose and then runs the events that were passed. Enter is the common way into
 * a state, used by AddState, Play, Rebind, OnEnable and transitions, and it samples at once.
 * Parameters of every type are stored as floats, which the setters write and ConditionsHold reads.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace Engine {

// 32-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^32. Reading
// the characters as unsigned keeps bytes above 127 from being sign-extended, and the final cast
// means hashes can be negative.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddState(std::string name, float length, bool loop, std::function<void(float)> sample) {
    m_states.push_back({std::move(name), std::max(0.0f, length), loop, std::move(sample), {}});
    // m_current is negative only until the first state exists, so that state is entered, and its
    // sample callback run, inside this call.
    if (m_current < 0) Enter(0, 0.0f);
}

void Animator::AddEvent(const std::string& state, AnimationEvent event) {
    for (State& s : m_states)
        if (s.name == state) {
            s.events.push_back(std::move(event));
            return;
        }
    Log::Error("Animator.AddEvent: no state named '" + state + "'");
}

void Animator::AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue) {
    // The first definition of a name wins; adding it again changes neither its type nor its
    // values.
    if (Find(name) != nullptr) return;
    m_parameters.push_back({std::move(name), type, defaultValue, defaultValue});
}

void Animator::Rebind() {
    // Parameters are reset before the state is entered, so the sample callback run by Enter
    // already sees the defaults.
    for (Parameter& p : m_parameters) p.value = p.defaultValue;
    if (!m_states.empty()) Enter(0, 0.0f);
}

void Animator::AddTransition(AnimatorTransition transition) { m_transitions.push_back(std::move(transition)); }

// The pointer refers into m_parameters, so it must not be kept across AddParameter, which may
// reallocate the vector.
Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}
const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}
// Rehashes each name on every call and answers the first match, so of two names with equal hashes
// only the earlier one can be reached this way.
Animator::Parameter* Animator::Find(int hash) {
    for (Parameter& p : m_parameters)
        if (StringToHash(p.name) == hash) return &p;
    return nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }
// The hash lookup has only a non-const overload; it modifies nothing, so casting const away here
// changes no state.
bool Animator::HasParameter(int hash) const { return const_cast<Animator*>(this)->Find(hash) != nullptr; }

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name)) p->value = 1.0f;
}
void Animator::SetTrigger(int hash) {
    if (Parameter* p = Find(hash)) p->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    // The type check leaves a bool or number of that name untouched.
    if (Parameter* p = Find(name); p != nullptr && p->type == AnimatorControllerParameterType::Trigger) p->value = 0.0f;
}
void Animator::ResetTrigger(int hash) {
    if (Parameter* p = Find(hash); p != nullptr && p->type == AnimatorControllerParameterType::Trigger) p->value = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p != nullptr && p->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float, so integers beyond 2^24 (16777216) may be rounded.
    if (Parameter* p = Find(name)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    // The cast truncates toward zero: a stored 2.7 reads as 2.
    return p != nullptr ? static_cast<int>(p->value) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p != nullptr ? p->value : 0.0f;
}

const Animator::State* Animator::Current() const {
    return m_current >= 0 && m_current < static_cast<int>(m_states.size()) ? &m_states[m_current] : nullptr;
}

void Animator::Enter(int state, float normalizedTime) {
    m_current = state;
    const State& s = m_states[state];
    m_time = normalizedTime * s.length;
    // A state of zero length counts as finished, so it is sampled at 1; this also avoids dividing
    // by zero.
    if (s.sample) s.sample(s.length > 0.0f ? m_time / s.length : 1.0f);
}

void Animator::Play(std::string_view name, float normalizedTime) {
    for (int i = 0; i < static_cast<int>(m_states.size()); ++i)
        if (m_states[i].name == name) {
            Enter(i, normalizedTime);
            return;
        }
    Log::Error("Animator.Play: no state named '" + std::string(name) + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const State* s = Current();
    // Any layer but 0, or an animator without states, gets the default info with an empty name.
    if (s == nullptr || layer != 0) return info;
    info.name = s->name;
    info.shortNameHash = StringToHash(s->name);
    info.length = s->length;
    info.normalizedTime = s->length > 0.0f ? m_time / s->length : 1.0f;
    info.speed = speed;
    info.loop = s->loop;
    return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& t, float normalizedTime) const {
    // Compared with all plays since entry, not the current lap: an exitTime of 2.5 waits for the
    // middle of a looping state's third play. A state that doesn't loop stops at 1 and never gets
    // past it.
    if (t.hasExitTime && normalizedTime < t.exitTime) return false;
    // With neither an exit time nor a condition, nothing would hold the transition back, so it is
    // never taken.
    if (!t.hasExitTime && t.conditions.empty()) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter* p = Find(c.parameter);
        // A condition on an unknown parameter fails, which blocks the whole transition.
        if (p == nullptr) return false;
        switch (c.mode) {
        case AnimatorCondition::Mode::If: if (p->value == 0.0f) return false; break;
        case AnimatorCondition::Mode::IfNot: if (p->value != 0.0f) return false; break;
        case AnimatorCondition::Mode::Greater: if (!(p->value > c.threshold)) return false; break;
        case AnimatorCondition::Mode::Less: if (!(p->value < c.threshold)) return false; break;
        case AnimatorCondition::Mode::Equals: if (p->value != c.threshold) return false; break;
        case AnimatorCondition::Mode::NotEqual: if (p->value == c.threshold) return false; break;
        }
    }
    return true;
}

// Moves playback in a fixed order: transition, event collection, new time, pose, callbacks.
// Transitions are tried in the order they were added and the first that holds wins. A state
// entered here starts at 0 and still receives the full time step.
void Animator::Advance(float seconds) {
    const State* s = Current();
    if (s == nullptr) return;
    float normalized = s->length > 0.0f ? m_time / s->length : 1.0f;
    // Transitions first: the destination starts this update.
    for (const AnimatorTransition& t : m_transitions) {
        if (!t.from.empty() && t.from != s->name) continue;
        if (t.from.empty() && t.to == s->name) {
            bool usesTrigger = false;
            for (const AnimatorCondition& c : t.conditions)
                if (const Parameter* p = Find(c.parameter); p != nullptr && p->type == AnimatorControllerParameterType::Trigger)
                    usesTrigger = true;
            // Without this rule a bool that stays set would re-enter the state on each update and
            // hold it near its start.
            if (!usesTrigger) continue; // an any-state transition to itself needs a trigger
        }
        if (!ConditionsHold(t, normalized)) continue;
        // Only triggers are consumed; bools and numbers keep their values and can satisfy later
        // transitions.
        for (const AnimatorCondition& c : t.conditions)
            if (Parameter* p = Find(c.parameter); p != nullptr && p->type == AnimatorControllerParameterType::Trigger)
                p->value = 0.0f;
        for (int i = 0; i < static_cast<int>(m_states.size()); ++i)
            if (m_states[i].name == t.to) {
                Enter(i, 0.0f);
                break;
            }
        // Enter may have changed the state, so the pointer is fetched again before its length,
        // events and sample are used.
        s = Current();
        break;
    }
    float before = m_time;
    float after = m_time + seconds * speed;
    // Events between the old and new time, looping states wrapping around.
    std::vector<std::function<void()>> due;
    if (s->length > 0.0f && s->loop) {
        // Starts at the lap containing `before` and visits each lap begun before `after`. With
        // length 2, going from 1.5 to 2.5 visits laps 0 and 2, so an event at 0.25 falls due at
        // 2.25. The window excludes `before` and includes `after`, so an event exactly on the
        // boundary between two updates isn't run by both.
        for (float lapStart = std::floor(before / s->length) * s->length; lapStart < after; lapStart += s->length)
            for (const AnimationEvent& e : s->events) {
                float at = lapStart + e.time;
                if (at > before && at <= after && e.callback) due.push_back(e.callback);
            }
    } else {
        float end = s->length;
        for (const AnimationEvent& e : s->events)
            if (e.time > before && e.time <= std::min(after, end) && e.callback) due.push_back(e.callback);
        if (before == 0.0f)
            for (const AnimationEvent& e : s->events)
                if (e.time == 0.0f && e.callback) due.push_back(e.callback);
        // Holds a state that doesn't loop at its end. Looping states aren't wrapped, so m_time
        // keeps growing and sample receives values above 1.
        after = std::min(after, end);
    }
    m_time = after;
    if (s->sample) s->sample(s->length > 0.0f ? m_time / s->length : 1.0f);
    // Runs copies of the callbacks once the time is stored and the pose sampled, so a callback can
    // call Play or add events without disturbing the loops above.
    for (auto& fn : due) fn();
}

void Animator::Update() {
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt);
}

void Animator::OnEnable() {
    // Enabling restarts the state that was current, not the default one, and leaves the parameters
    // as they were.
    if (m_current >= 0) Enter(m_current, 0.0f);
}

} // namespace Engine
