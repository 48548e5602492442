/*
 * Turns a controller's named layout into index tables and then runs it, one current state per
 * layer. Rebind fills params_, conditions_ and layers_ from controller_, keeping the same order,
 * so an index into one is good for the other. Advance then works from those tables: it adds scaled
 * time to each layer's state and lets ApplyTransitions pick a rule. The Play calls look states up
 * in controller_ and hand the indexes to Enter, which binds first if needed. Parameters are shared
 * by the layers, and clip overrides act only through the lengths and loop flags that
 * RefreshLengths copies into the tables.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Field.h"
#include "engine/time/Time.h"

namespace engine {

// The quoted names here and in the other Visit methods are the keys of the data layout, so they
// are tied to stored data in a way the member names are not.
void AnimationClip::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
}

void AnimatorParameter::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultInt", defaultInt);
    v.Field("defaultBool", defaultBool);
}

void AnimatorCondition::Visit(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("parameter", parameter);
    v.Field("threshold", threshold);
}

void AnimatorTransition::Visit(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("conditions", conditions);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("duration", duration);
}

void AnimatorState::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("motion", motion);
    v.Field("speed", speed);
    v.Field("speedParameter", speedParameter);
}

void AnimatorLayer::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("defaultState", defaultState);
    v.Field("states", states);
    v.Field("transitions", transitions);
}

// The first clip of a given name wins. The result points into clips, so it is good only until that
// vector changes.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

void AnimatorController::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("parameters", parameters);
    v.Field("clips", clips);
    v.Field("layers", layers);
}

void Animator::ClipOverride::Visit(FieldVisitor& v) {
    v.Field("placeholder", placeholder);
    v.Field("clip", clip);
}

// Compares hashes, not text, so either the short name or the full path matches.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int32_t h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

int32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The cast to uint8_t keeps bytes above 127 from being sign-extended, so a name hashes alike
    // whether char is signed or not. The unsigned product wraps on overflow, as the hash needs.
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return int32_t(h);
}

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    // Rebind's quick route compares only counts, so a new controller with as many layers and
    // parameters as the old one would keep the old tables if this flag stayed set.
    bound_ = false;
    Rebind();
}

// Has two routes: a quick one that resets values in tables already built, and a full one that
// rebuilds them from controller_. Neither touches overrides_, and both drop triggers that are
// still waiting.
void Animator::Rebind() {
    // Bound to this controller already: only the states and parameters go back to their defaults.
    if (bound_ && layers_.size() == controller_.layers.size() && params_.size() == controller_.parameters.size()) {
        for (size_t i = 0; i < params_.size(); ++i) {
            const AnimatorParameter& p = controller_.parameters[i];
            params_[i] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        }
        for (size_t l = 0; l < layers_.size(); ++l) {
            layers_[l].state = DefaultState(int(l));
            layers_[l].time = 0;
        }
        return;
    }
    bound_ = true;
    paramNames_.clear();
    params_.clear();
    // Parameters come first because ParamIndex searches paramNames_, and the states and conditions
    // below are resolved through it. The two vectors stay parallel: index i is the same parameter
    // in both.
    for (const AnimatorParameter& p : controller_.parameters) {
        paramNames_.push_back(p.name);
        params_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    conditions_.clear();
    // Assigning empty layers also discards the old states and rules, which would otherwise be
    // appended to.
    layers_.assign(controller_.layers.size(), {});
    for (size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_.layers[l];
        LayerState& ls = layers_[l];
        for (const AnimatorState& st : layer.states) {
            StateRun run;
            run.speed = st.speed;
            // With -1, for no parameter or an unknown one, StateSpeed uses the plain speed.
            run.speedParam = st.speedParameter.empty() ? -1 : ParamIndex(st.speedParameter);
            run.shortHash = StringToHash(st.name);
            run.fullHash = StringToHash(layer.name + "." + st.name);
            ls.states.push_back(run);
        }
        for (const AnimatorTransition& t : layer.transitions) {
            int to = FindState(int(l), t.to);
            int from = t.from == AnimatorTransition::AnyState ? -1 : FindState(int(l), t.from);
            // Rules into no state, out of no state, or with nothing to wait for never apply.
            if (to < 0 || (from < 0 && t.from != AnimatorTransition::AnyState) || (t.conditions.empty() && !t.hasExitTime))
                continue;
            // The conditions of every rule lie in one flat vector, and a rule keeps its start and
            // count. If 3 are stored already and this rule has 2, it gets start 3 and count 2 and
            // owns entries 3 and 4. The start must therefore be read before the pushes below.
            Rule r{from, to, t.hasExitTime, t.exitTime, int(conditions_.size()), int(t.conditions.size())};
            for (const AnimatorCondition& c : t.conditions) conditions_.push_back({c.mode, ParamIndex(c.parameter), c.threshold});
            ls.rules.push_back(r);
        }
        ls.state = DefaultState(int(l));
    }
    // Must follow the loop, since it writes into the state tables just built.
    RefreshLengths();
}

// An empty or unknown default name falls back to state 0. Only a layer without states gives -1,
// which the other methods take as nothing playing.
int Animator::DefaultState(int layer) const {
    const AnimatorLayer& al = controller_.layers[size_t(layer)];
    int s = FindState(layer, al.defaultState);
    return s < 0 && !al.states.empty() ? 0 : s;
}

void Animator::RefreshLengths() {
    for (size_t l = 0; l < layers_.size() && l < controller_.layers.size(); ++l)
        for (size_t s = 0; s < layers_[l].states.size(); ++s) {
            const AnimationClip* clip = GetStateClip(int(l), controller_.layers[l].states[s].name);
            // A missing clip or a negative length counts as 0, which the readers of length treat
            // as played through, avoiding a division by zero.
            layers_[l].states[s].length = clip ? std::max(0.0f, clip->length) : 0.0f;
            layers_[l].states[s].loop = clip && clip->loop;
        }
}

int Animator::ParamIndex(std::string_view name) const {
    for (size_t i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i] == name) return int(i);
    return -1;
}

void Animator::SetClipOverride(std::string_view placeholder, const AnimationClip& clip) {
    auto it = std::find_if(overrides_.begin(), overrides_.end(),
                           [&](const ClipOverride& o) { return o.placeholder == placeholder; });
    if (!clip) {
        if (it != overrides_.end()) overrides_.erase(it);
        RefreshLengths();
        return;
    }
    // Replacing in place keeps one entry per placeholder, as GetStateClip takes the first match.
    if (it != overrides_.end()) it->clip = clip;
    else overrides_.push_back({std::string(placeholder), clip});
    RefreshLengths();
}

void Animator::ClearClipOverrides() {
    overrides_.clear();
    RefreshLengths();
}

// Overrides are searched before the controller's clips, so one can supply a motion the controller
// has no clip for. The pointer leads into overrides_ or controller_ and does not outlast a change
// to them.
const AnimationClip* Animator::GetStateClip(int layer, std::string_view stateName) const {
    int s = FindState(layer, stateName);
    if (s < 0) return nullptr;
    const std::string& motion = controller_.layers[size_t(layer)].states[size_t(s)].motion;
    for (const ClipOverride& o : overrides_)
        if (o.placeholder == motion) return &o.clip;
    return controller_.FindClip(motion);
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type));
}

const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type) const {
    // The first parameter of that name decides: if its type differs the result is null, and the
    // search does not go on. SetBool on a trigger therefore does nothing.
    for (size_t i = 0; i < params_.size(); ++i)
        if (paramNames_[i] == name) return params_[i].type == type ? &params_[i] : nullptr;
    return nullptr;
}

// Parameters the controller does not have are ignored, as an absent machine ignores them all.
void Animator::SetTrigger(std::string_view name) {
    // The flag stays up until a transition uses it, ResetTrigger clears it or a rebind resets it,
    // so it may be set long before a rule can apply.
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

// The range check lets callers pass a layer straight from outside. Of states that share a name,
// the first is found.
int Animator::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(controller_.layers.size())) return -1;
    const auto& states = controller_.layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

bool Animator::Resolve(std::string_view name, int layer, int& layerOut, int& stateOut) const {
    // "<layer>.<state>" names its layer; a state name may itself hold dots, so the plain name is tried too.
    for (int l = 0; l < int(controller_.layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const std::string& ln = controller_.layers[size_t(l)].name;
        std::string_view shortName = name;
        // For "Base Layer.Idle" and the layer "Base Layer", the dot is at index 10 and the state
        // name starts at 11. The size test comes first so that name[10] exists and at least one
        // character follows the dot.
        if (name.size() > ln.size() + 1 && name.substr(0, ln.size()) == ln && name[ln.size()] == '.') {
            int s = FindState(l, name.substr(ln.size() + 1));
            if (s >= 0) { layerOut = l; stateOut = s; return true; }
        }
        int s = FindState(l, shortName);
        if (s >= 0) { layerOut = l; stateOut = s; return true; }
    }
    return false;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l, s;
    // The two indexes are set only when Resolve succeeds, so they must not be read after a false
    // return.
    if (!Resolve(stateName, layer, l, s)) return false;
    Enter(l, s, normalizedTime);
    return true;
}

// Hashes the controller's names on the spot instead of reading the tables, so it also works before
// Enter has bound them. Layers are searched in order and the first match wins.
bool Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    for (int l = 0; l < int(controller_.layers.size()); ++l) {
        if (layer >= 0 && l != layer) continue;
        const AnimatorLayer& al = controller_.layers[size_t(l)];
        for (size_t s = 0; s < al.states.size(); ++s) {
            const std::string& n = al.states[s].name;
            if (StringToHash(n) == stateHash || StringToHash(al.name + "." + n) == stateHash) {
                Enter(l, int(s), normalizedTime);
                return true;
            }
        }
    }
    return false;
}

bool Animator::CrossFade(std::string_view stateName, float, int layer) { return Play(stateName, layer, 0); }
bool Animator::CrossFadeInFixedTime(std::string_view stateName, float, int layer) { return Play(stateName, layer, 0); }

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (size_t l = 0; l < controller_.layers.size(); ++l)
        if (controller_.layers[l].name == layerName) return int(l);
    return -1;
}

// Unlike in Play, a layer of -1 does not mean a search of every layer; it gives false.
bool Animator::HasState(int layer, int32_t stateHash) const {
    if (layer < 0 || layer >= int(controller_.layers.size())) return false;
    const AnimatorLayer& al = controller_.layers[size_t(layer)];
    for (const AnimatorState& s : al.states)
        if (StringToHash(s.name) == stateHash || StringToHash(al.name + "." + s.name) == stateHash) return true;
    return false;
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    if (!bound_ || layers_.size() != controller_.layers.size()) {  // fields read in without a rebind
        // Cleared so that Rebind takes the full route. That puts every layer and parameter back to
        // its default before the requested state is entered.
        bound_ = false;
        Rebind();
    }
    LayerState& ls = layers_[size_t(layer)];
    ls.state = state;
    // Starting at 0.5 in a 2 second state gives 1 second. Negative starts count as 0, and a state
    // of no length starts at 0 whatever is asked.
    ls.time = double(std::max(0.0f, normalizedTime)) * ls.states[size_t(state)].length;
}

// A speed of 2 with a parameter at 0.5 gives 1. The parameter is read on each call, so a change
// takes effect at the next step.
float Animator::StateSpeed(const StateRun& s) const {
    return s.speedParam >= 0 ? s.speed * params_[size_t(s.speedParam)].f : s.speed;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // A bad layer or one with nothing playing returns the default info, with zero hashes.
    if (layer < 0 || layer >= int(layers_.size()) || layers_[size_t(layer)].state < 0) return info;
    const LayerState& ls = layers_[size_t(layer)];
    const StateRun& run = ls.states[size_t(ls.state)];
    info.shortNameHash = run.shortHash;
    info.fullPathHash = run.fullHash;
    info.length = run.length;
    // A state of no length has played through at once.
    info.normalizedTime = run.length > 0 ? float(ls.time / run.length) : 1.0f;
    info.speed = StateSpeed(run) * speed_;
    info.loop = run.loop;
    return info;
}

// Conditions are joined by "and", so a rule without any holds at once; such a rule is kept at
// binding only if it has an exit time.
bool Animator::ConditionsHold(const Rule& r) const {
    for (int i = r.firstCondition; i < r.firstCondition + r.conditionCount; ++i) {
        const Condition& c = conditions_[size_t(i)];
        // An unknown parameter fails the rule in every mode, IfNot included.
        if (c.param < 0) return false;
        const Param& p = params_[size_t(c.param)];
        float value = p.type == AnimatorParameterType::Int ? float(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = p.b; break;
        case AnimatorConditionMode::IfNot: ok = !p.b; break;
        case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
        case AnimatorConditionMode::Less: ok = value < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Applies at most one rule per call, the first in order that fits, so a chain of states takes one
// step for each Advance.
void Animator::ApplyTransitions(LayerState& ls) {
    if (ls.state < 0) return;
    for (const Rule& r : ls.rules) {
        if (r.from >= 0 && r.from != ls.state) continue;
        if (r.hasExitTime) {
            float length = ls.states[size_t(ls.state)].length;
            // Time is not wrapped for looping clips, so an exit time of 2 waits for two full
            // plays, and one already passed stays passed. In a 2 second state an exit time of 0.75
            // is reached at 1.5 seconds. A state of no length counts as 1.
            float normalized = length > 0 ? float(ls.time / length) : 1.0f;
            if (normalized < r.exitTime) continue;
        }
        if (!ConditionsHold(r)) continue;
        // A rule from any state into the state already playing keeps it playing, and outranks the rules after it.
        if (r.from < 0 && r.to == ls.state) return;
        // Every index here is valid, because ConditionsHold has already refused rules with an
        // unknown parameter. Triggers are cleared only once the rule is sure to apply, so a rule
        // that fails on another condition leaves them waiting.
        for (int i = r.firstCondition; i < r.firstCondition + r.conditionCount; ++i) {
            Param& p = params_[size_t(conditions_[size_t(i)].param)];
            if (p.type == AnimatorParameterType::Trigger) p.b = false;  // used up
        }
        ls.state = r.to;
        // Time played beyond the exit point is dropped, not carried into the new state.
        ls.time = 0;
        return;
    }
}

void Animator::Advance(float seconds) {
    // Layers run in order on shared parameters, so a trigger used by one layer is already down for
    // those after it.
    for (LayerState& ls : layers_) {
        if (ls.state < 0) continue;
        ls.time += double(seconds) * double(speed_) * double(StateSpeed(ls.states[size_t(ls.state)]));
        // A negative speed runs a state backwards, but no further than its start.
        if (ls.time < 0) ls.time = 0;
        // Runs after the time step so that exit times see the new time. It runs even when the step
        // is zero, so conditions can still switch states at speed 0.
        ApplyTransitions(ls);
    }
}

// Parameters set and states played before this call go back to their defaults; overrides are kept
// and applied to the new lengths.
void Animator::Awake() {
    bound_ = false;  // the fields may have been read in since
    Rebind();
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Only the setup is visited. The tables, current states and parameter values are not, so they have
// to be rebuilt after a read, as Awake does.
void Animator::Visit(FieldVisitor& v) {
    v.Field("controller", controller_);
    v.Field("overrides", overrides_);
    v.Field("speed", speed_);
    v.Field("unscaledTime", unscaledTime);
}

}  // namespace engine
