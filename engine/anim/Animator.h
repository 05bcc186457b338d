#pragma once
// The animation controller: one layer of states, each with a clip of a length and a loop flag, named
// parameters (bool, float, int, trigger) and transitions between states. It evaluates once per frame at
// the Animate step (after routines, before LateTick) on scaled time, so a parameter set during Tick takes
// effect in that same frame while state information read in that Tick still describes the previous
// evaluation.
//
// One evaluation: the current state's time advances by delta x controller speed; then the transitions
// out of it are checked (from-any-state ones first, then the state's own, each in the order added). A
// transition fires when it has a condition or an exit time and every condition holds and, with an exit
// time, normalised time >= exit time. Firing consumes the triggers it tested. A transition without a
// duration switches at once and the new state starts at time 0 in that frame; one with a duration
// cross-fades over that many seconds, during which the source stays current and the destination is
// the next state, both advancing.
//
// normalisedTime = state time x state speed / clip length. Its integer part counts completed loops of a
// looping clip; a non-looping clip holds its last pose while the value keeps rising past 1. Finished:
// normalised time >= 1 and not in a transition.
//
// Turning the component off and on again starts it afresh (parameters back to their defaults, the entry
// state from time 0) unless keepStateOnDisable is set, so pooled dialogs open again when re-shown.
#include "engine/Component.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Animator final : public Component {
public:
    enum class ParameterType { Bool, Float, Int, Trigger };
    // If / IfNot test bools and triggers (IfNot on a trigger: not set); the others compare a float or int
    // parameter with the threshold.
    enum class Compare { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Condition {
        Condition(std::string p, Compare m = Compare::If, float t = 0) : parameter(std::move(p)), mode(m), threshold(t) {}
        std::string parameter;
        Compare mode = Compare::If;
        float threshold = 0;
    };
    struct Transition {
        Transition(std::string f, std::string t, std::vector<Condition> c = {}, std::optional<float> exit = std::nullopt,
                   float seconds = 0, bool toSelf = false)
            : from(std::move(f)), to(std::move(t)), conditions(std::move(c)), exitTime(exit), duration(seconds),
              canTransitionToSelf(toSelf) {}
        // Empty: from any state (never into the state it comes from unless canTransitionToSelf).
        std::string from;
        std::string to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0; // seconds
        bool canTransitionToSelf = false;
    };
    struct StateInfo {
        std::string name;
        float length = 0;
        bool loop = false;
        double time = 0; // seconds in the state, before the state's speed
        double normalizedTime = 0;

        bool IsName(std::string_view n) const { return name == n; }
        int loopCount() const { return static_cast<int>(normalizedTime); }
        // Where the pose is, 0..1: the fraction of the cycle when looping, held at 1 when not.
        float pose() const;
    };
    // Called after every evaluation with the state that decides the pose (the next state while
    // cross-fading); how a state moves its object is up to whoever builds the controller.
    using Drive = std::function<void(const StateInfo&)>;
    struct State {
        State(std::string n, float len = 1, bool looping = false, float rate = 1, Drive d = {})
            : name(std::move(n)), length(len), loop(looping), speed(rate), drive(std::move(d)) {}
        std::string name;
        float length = 1;
        bool loop = false;
        float speed = 1;
        Drive drive;
    };

    ~Animator() override;

    // The first state added is the entry state unless another is named.
    void AddState(State state);
    void SetEntryState(const std::string& name) { entry_ = name; }
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    void AddParameter(const std::string& name, ParameterType type, float defaultValue = 0);
    bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }
    void AddTransition(Transition transition);

    // Setting a parameter that does not exist, or of another type, logs once per name and does nothing;
    // reading one gives false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to `state` at once (no transition), at the given normalised time. Unknown names log.
    void Play(std::string_view state, double normalizedTime = 0);

    const StateInfo& GetCurrentStateInfo() const { return current_; }
    // The destination while cross-fading; empty otherwise.
    const StateInfo& GetNextStateInfo() const { return next_; }
    bool IsInTransition() const { return inTransition_; }
    bool IsFinished() const { return !inTransition_ && current_.normalizedTime >= 1; }

    // Multiplies every state's time; 0 freezes the controller.
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }
    bool keepStateOnDisable() const { return keepState_; }
    void SetKeepStateOnDisable(bool v) { keepState_ = v; }

    // One evaluation of `seconds`; the Animate step calls it with the frame's delta.
    void Evaluate(double seconds);

protected:
    void Create() override;
    void Enable() override;
    void Disable() override;

private:
    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue;
        float value;
    };

    const State* FindState(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;
    Parameter* Writable(std::string_view name, ParameterType type);
    void Enter(StateInfo& info, const State& state, double normalizedTime);
    void Advance(StateInfo& info, double seconds) const;
    bool Fires(const Transition& t) const;
    void Fire(const Transition& t);
    void Restart();
    void RunDrive();
    void Complain(std::string_view what, std::string_view name) const;

    std::vector<State> states_;
    std::vector<Parameter> params_;
    std::vector<Transition> transitions_;
    std::string entry_;
    StateInfo current_;
    StateInfo next_;
    bool inTransition_ = false;
    float transitionDuration_ = 0;
    double transitionElapsed_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
    bool keepState_ = false;
    bool everEnabled_ = false;
    int hook_ = 0;
    mutable std::set<std::string> complained_;
};

} // namespace engine
