#pragma once
// Plays an AnimatorController on its object, headless: each layer has a current state whose time runs with the
// game clock (or real time), and transitions switch states when their conditions on the parameters hold. A
// cross-fade switches at once (the blend is only drawn). Placeholder clips of the controller can be replaced by
// other clips (an override per placeholder name), which changes the lengths the states play for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// What a layer is playing.
struct AnimatorStateInfo {
    int32_t shortNameHash = 0;  // hash of the state's name
    int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
    float normalizedTime = 0;   // played time over the clip's length; above 1 once played through
    float length = 0;           // the clip's length in seconds
    float speed = 1;
    bool loop = false;
    // The state's name, or "<layer name>.<state name>".
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    static int32_t StringToHash(std::string_view name);

    const AnimatorController& controller() const { return controller_; }
    // Plays a new controller from its default states, parameters at their defaults.
    void SetController(AnimatorController controller);
    // Back to the default states and parameter values; overrides stay.
    void Rebind();

    // Plays `clip` wherever the controller plays the clip named `placeholder`; an empty clip removes the override.
    void SetClipOverride(std::string_view placeholder, const AnimationClip& clip);
    void ClearClipOverrides();
    // The clip a state plays, after overrides; none for a state without a known clip.
    const AnimationClip* GetStateClip(int layer, std::string_view stateName) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Plays a state ("Idle" or "Base Layer.Idle") from normalizedTime on `layer`, or on the first layer that
    // holds it when layer is -1. False (nothing changes) when no such state exists.
    bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    bool Play(int32_t stateHash, int layer = -1, float normalizedTime = 0);
    // A switch to a state with a blend of `normalizedDuration` (of the state's length) or `seconds`.
    bool CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1);
    bool CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1);

    int layerCount() const { return int(controller_.layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, int32_t stateHash) const;

    // Playback speed: 0 holds every layer where it is.
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // Real time runs on while the game is paused; game time (the default) does not.
    bool unscaledTime = false;

    // Advances every layer by `seconds` of animation time and applies the transitions that are due.
    void Advance(float seconds);

    void Awake() override;
    void Update() override;
    void Visit(FieldVisitor& v) override;

    struct ClipOverride {
        std::string placeholder;
        AnimationClip clip;
        void Visit(FieldVisitor& v);
    };

private:
    struct Param {
        AnimatorParameterType type;
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };
    // The controller resolved to indexes when bound, so that a frame compares no names.
    struct Condition {
        AnimatorConditionMode mode;
        int param;  // -1: the controller has no such parameter, and the condition never holds
        float threshold;
    };
    struct Rule {
        int from;  // -1: from any state
        int to;
        bool hasExitTime;
        float exitTime;
        int firstCondition, conditionCount;
    };
    struct StateRun {
        float length = 0;     // of its clip, after overrides
        float speed = 1;
        int speedParam = -1;  // a float parameter multiplying the speed
        bool loop = false;
        int32_t shortHash = 0, fullHash = 0;
    };
    struct LayerState {
        int state = -1;   // index in the layer's states, -1 when the layer has none
        double time = 0;  // seconds played in the state
        std::vector<StateRun> states;
        std::vector<Rule> rules;
    };
    Param* FindParam(std::string_view name, AnimatorParameterType type);
    const Param* FindParam(std::string_view name, AnimatorParameterType type) const;
    int ParamIndex(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // The layer and state of a name or full path; false when none.
    bool Resolve(std::string_view name, int layer, int& layerOut, int& stateOut) const;
    void Enter(int layer, int state, float normalizedTime);
    void RefreshLengths();
    int DefaultState(int layer) const;
    float StateSpeed(const StateRun& s) const;
    bool ConditionsHold(const Rule& r) const;
    void ApplyTransitions(LayerState& layer);

    AnimatorController controller_;
    std::vector<ClipOverride> overrides_;
    std::vector<std::string> paramNames_;
    std::vector<Param> params_;
    std::vector<Condition> conditions_;
    std::vector<LayerState> layers_;
    float speed_ = 1;
    bool bound_ = false;  // the index tables below match controller_
};

}  // namespace engine
