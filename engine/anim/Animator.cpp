/*
 * Runs a state machine whose states are looked up by name, driven by a per-frame hook that exists
 * only while the component is enabled. The hook calls Evaluate, which advances the state times,
 * fires at most one transition and then hands the resulting pose to the state's drive. The setters
 * only store values in params_; Fires reads them on the next evaluation, and Fire clears the
 * triggers it used. Enter and Advance are the shared path for every change to a StateInfo, which
 * holds copies and a name, not a pointer, so states_ may grow while a state is playing.
 */
#include "engine/anim/Animator.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A normalised time of 2.25 gives 0.25 when looping and 1 when not. At exactly 1.0 a looping state
// is back at pose 0.
float Animator::StateInfo::pose() const {
    if (!loop) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
    return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

// The hook's lambda captures this, so it must not outlive the animator. The Exists check covers an
// animator destroyed after the application is gone.
Animator::~Animator() {
    if (hook_ && Application::Exists()) Application::Current().RemoveFrameHook(hook_);
}

void Animator::Create() {}

void Animator::Enable() {
    // The first enable restarts even with keepState_ set, so parameter values set or a Play made
    // before it are replaced by the defaults and the entry state.
    if (!keepState_ || !everEnabled_) Restart();
    everEnabled_ = true;
    if (!hook_) {
        hook_ = Application::Current().AddFrameHook(FramePhase::Animate, [this] {
            const auto& t = Application::Current().time();
            Evaluate(unscaled_ ? t.unscaledDeltaTime : t.deltaTime);
        });
    }
}

// A hook_ of 0 means no hook is registered; Enable relies on it to register again, and the
// destructor to skip removal.
void Animator::Disable() {
    if (hook_) Application::Current().RemoveFrameHook(hook_);
    hook_ = 0;
}

void Animator::Restart() {
    for (auto& p : params_) p.value = p.defaultValue;
    inTransition_ = false;
    next_ = {};
    current_ = {};
    const State* entry = FindState(entry_);
    // An entry name that matches no state falls back to the first one added. With no states at all
    // current_ stays empty and Evaluate does nothing.
    if (!entry && !states_.empty()) entry = &states_.front();
    if (entry) Enter(current_, *entry, 0);
}

void Animator::AddState(State state) {
    states_.push_back(std::move(state));
    if (entry_.empty()) entry_ = states_.back().name;
    // The entry may have been named before its state existed, so the animator starts in it as soon
    // as the matching state arrives.
    if (current_.name.empty() && states_.back().name == entry_) Enter(current_, states_.back(), 0);
}

void Animator::AddParameter(const std::string& name, ParameterType type, float defaultValue) {
    if (type == ParameterType::Trigger) defaultValue = 0;
    if (type == ParameterType::Bool) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    if (type == ParameterType::Int) defaultValue = std::round(defaultValue);
    for (auto& p : params_)
        if (p.name == name) {
            p = {name, type, defaultValue, defaultValue};
            return;
        }
    params_.push_back({name, type, defaultValue, defaultValue});
}

void Animator::AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::Complain(std::string_view what, std::string_view name) const {
    const std::string key = std::string(what) + ":" + std::string(name);
    // The set remembers each kind and name pair, so a mistake repeated every frame logs once per
    // animator.
    if (complained_.insert(key).second)
        Log::Warn("animator on '{}' has no {} '{}'", gameObject().name(), what, name);
}

Animator::Parameter* Animator::Writable(std::string_view name, ParameterType type) {
    for (auto& p : params_)
        if (p.name == name) {
            if (p.type == type) return &p;
            break;
        }
    // Indexed by the enum's value, so the order must match ParameterType.
    const char* kinds[] = {"bool", "float", "int", "trigger"};
    Complain(std::string(kinds[static_cast<int>(type)]) + " parameter", name);
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, ParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, ParameterType::Float)) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    // Getters ignore the declared type: GetInteger on a Float holding 2.7 gives 2.
    const auto* p = FindParameter(name);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Every value is kept as a float, which represents integers exactly only up to 2^24 in
    // magnitude.
    if (auto* p = Writable(name, ParameterType::Int)) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = FindParameter(name);
    return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, ParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Writable(name, ParameterType::Trigger)) p->value = 0;
}

void Animator::Play(std::string_view state, double normalizedTime) {
    const State* s = FindState(state);
    if (!s) {
        Complain("state", state);
        return;
    }
    inTransition_ = false;
    next_ = {};
    Enter(current_, *s, normalizedTime);
}

// Works back from the wanted normalised time to seconds in the state, then lets Advance derive the
// rest. With length 2, speed 0.5 and a start at 0.5, rate is 0.25 and time is 2 s, which Advance
// turns back into 2 * 0.5 / 2 = 0.5.
void Animator::Enter(StateInfo& info, const State& state, double normalizedTime) {
    info.name = state.name;
    info.length = state.length;
    info.loop = state.loop;
    const double rate = state.length > 0 && state.speed > 0 ? state.speed / state.length : 0;
    info.time = rate > 0 ? normalizedTime / rate : 0;
    Advance(info, 0);
}

void Animator::Advance(StateInfo& info, double seconds) const {
    info.time += seconds;
    const State* s = FindState(info.name);
    const float stateSpeed = s ? s->speed : 1.0f;
    // A clip without length has nothing to play: it reads as finished from the start.
    info.normalizedTime = info.length > 0 ? info.time * stateSpeed / info.length : 1.0;
}

bool Animator::Fires(const Transition& t) const {
    if (t.conditions.empty() && !t.exitTime) return false;
    // Normalised time keeps counting over loops, so an exit time of 2.5 on a looping clip means
    // halfway through its third cycle. Once passed it stays satisfied while the state runs.
    if (t.exitTime && current_.normalizedTime < *t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const Parameter* p = FindParameter(c.parameter);
        // An unknown parameter blocks the transition without logging.
        if (!p) return false;
        switch (c.mode) {
        case Compare::If: if (p->value == 0) return false; break;
        case Compare::IfNot: if (p->value != 0) return false; break;
        case Compare::Greater: if (!(p->value > c.threshold)) return false; break;
        case Compare::Less: if (!(p->value < c.threshold)) return false; break;
        case Compare::Equals: if (p->value != c.threshold) return false; break;
        case Compare::NotEqual: if (p->value == c.threshold) return false; break;
        }
    }
    return true;
}

void Animator::Fire(const Transition& t) {
    // Triggers are cleared before the destination is looked up, so they are spent even when that
    // state does not exist.
    for (const auto& c : t.conditions)
        for (auto& p : params_)
            if (p.name == c.parameter && p.type == ParameterType::Trigger) p.value = 0;
    const State* to = FindState(t.to);
    if (!to) {
        Complain("state", t.to);
        return;
    }
    if (t.duration <= 0) {
        Enter(current_, *to, 0);
        return;
    }
    Enter(next_, *to, 0);
    inTransition_ = true;
    transitionDuration_ = t.duration;
    transitionElapsed_ = 0;
}

void Animator::Evaluate(double seconds) {
    if (current_.name.empty()) return;
    const double dt = seconds * speed_;
    // No transition is checked during a cross-fade, so a trigger set meanwhile stays set until a
    // later evaluation.
    if (inTransition_) {
        Advance(current_, dt);
        Advance(next_, dt);
        transitionElapsed_ += dt;
        if (transitionElapsed_ >= transitionDuration_) {
            // The destination keeps the time it gathered while fading: with a 0.25 s fade and 0.1
            // s steps, the third step ends it and the state continues from 0.3 s.
            current_ = next_;
            next_ = {};
            inTransition_ = false;
        }
        RunDrive();
        return;
    }
    Advance(current_, dt);
    // Only the first match fires, so order within transitions_ is priority. A state entered here
    // has its own transitions checked no earlier than the next evaluation.
    const Transition* chosen = nullptr;
    for (const auto& t : transitions_)
        if (t.from.empty() && (t.canTransitionToSelf || t.to != current_.name) && Fires(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const auto& t : transitions_)
            if (t.from == current_.name && Fires(t)) {
                chosen = &t;
                break;
            }
    if (chosen) Fire(*chosen);
    RunDrive();
}

void Animator::RunDrive() {
    const StateInfo& shown = inTransition_ ? next_ : current_;
    const State* s = FindState(shown.name);
    if (s && s->drive) s->drive(shown);
}

} // namespace engine
