#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace Engine {

/// A callback placed at a time of an animator state.
struct AnimationEvent {
    float time = 0.0f;          ///< seconds from the state's start
    std::string functionName;   ///< name, for logs and lookups
    std::function<void()> callback; ///< what runs when playback passes `time`
};

/// What the animator's current state is doing.
struct AnimatorStateInfo {
    std::string name;           ///< state name
    int shortNameHash = 0;      ///< Animator::StringToHash(name)
    float length = 0.0f;        ///< seconds of one play of the state
    float normalizedTime = 0.0f; ///< plays completed, fractional (1 = the end of the first play)
    float speed = 1.0f;         ///< playback speed
    bool loop = false;          ///< whether the state loops
    /// Whether the state is named `stateName`.
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Which clock drives an animator.
enum class AnimatorUpdateMode {
    Normal,       ///< scaled time, every frame
    AnimatePhysics, ///< scaled time (stepped with the frame here)
    UnscaledTime, ///< real time: keeps playing while the time scale is 0
};

/// The kind of an animator parameter.
enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A test on a parameter that a transition needs.
struct AnimatorCondition {
    /// How the parameter is tested.
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;      ///< parameter name
    Mode mode = Mode::If;       ///< test (If on a trigger or bool: set)
    float threshold = 0.0f;     ///< value compared with
};

/// A move from one state (or any state) to another when every condition holds.
struct AnimatorTransition {
    std::string from;           ///< source state ("" for any state)
    std::string to;             ///< destination state
    std::vector<AnimatorCondition> conditions; ///< all must hold (none: only exit time)
    bool hasExitTime = false;   ///< whether it waits for `exitTime`
    float exitTime = 1.0f;      ///< normalised time of the source state it waits for
};

/// A small state machine of timed states: parameters (float, int, bool, trigger), transitions on them or at
/// the end of a state, events at times within states, and a sampling callback that poses the object.
/// Triggers set during a frame are taken on the animator's next update.
class Animator : public Cloneable<Animator, MonoBehaviour> {
public:
    /// Which clock drives it.
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Playback speed multiplier.
    float speed = 1.0f;

    // --- set-up -----------------------------------------------------------------------------------
    /// Adds a state of `length` seconds (the first one added is the default); `sample` poses the object at a
    /// normalised time (may be empty).
    void AddState(std::string name, float length, bool loop = false, std::function<void(float)> sample = {});
    /// Adds an event to a state.
    void AddEvent(const std::string& state, AnimationEvent event);
    /// Adds a parameter with its default value.
    void AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    /// Adds a transition.
    void AddTransition(AnimatorTransition transition);

    // --- parameters -------------------------------------------------------------------------------
    /// The hash of a parameter or state name.
    static int StringToHash(std::string_view name);
    /// Whether a parameter named `name` exists.
    bool HasParameter(std::string_view name) const;
    /// Whether a parameter with hash `hash` exists.
    bool HasParameter(int hash) const;
    /// Sets a trigger (taken by the next transition that tests it).
    void SetTrigger(std::string_view name);
    /// Sets a trigger by hash.
    void SetTrigger(int hash);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    /// Clears a trigger by hash.
    void ResetTrigger(int hash);
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// A bool parameter (false when missing).
    bool GetBool(std::string_view name) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// An int parameter (0 when missing).
    int GetInteger(std::string_view name) const;
    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// A float parameter (0 when missing).
    float GetFloat(std::string_view name) const;

    // --- playback ---------------------------------------------------------------------------------
    /// Back to the initial state: every parameter at its default, the default state at its start.
    void Rebind();
    /// Jumps to state `name` at `normalizedTime` (ignored with an error when unknown).
    void Play(std::string_view name, float normalizedTime = 0.0f);
    /// The current state on `layer` (only layer 0 exists).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// Advances by `seconds` (the frame update calls it with its clock's delta).
    void Advance(float seconds);

protected:
    void Update() override;
    void OnEnable() override;

private:
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::function<void(float)> sample;
        std::vector<AnimationEvent> events;
    };
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float value = 0.0f;
        float defaultValue = 0.0f;
    };
    const State* Current() const;
    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    Parameter* Find(int hash);
    bool ConditionsHold(const AnimatorTransition& t, float normalizedTime) const;
    void Enter(int state, float normalizedTime);

    std::vector<State> m_states;
    std::vector<Parameter> m_parameters;
    std::vector<AnimatorTransition> m_transitions;
    int m_current = -1;
    float m_time = 0.0f; // seconds into the current state
};

} // namespace Engine
