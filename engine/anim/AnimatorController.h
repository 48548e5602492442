#pragma once
// The layout of an animation state machine, as data: parameters, clips, and layers of states joined by
// transitions whose conditions read the parameters. An Animator plays one.
//
//   { "parameters": [ { "name": "Hit", "type": "Trigger" } ],
//     "clips": [ { "name": "DummyIdle", "length": 1, "loop": true } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "motion": "DummyIdle" }, { "name": "Hit", "motion": "DummyHit" } ],
//                   "transitions": [ { "from": "Any State", "to": "Hit",
//                                      "conditions": [ { "mode": "If", "parameter": "Hit" } ] },
//                                    { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] } ] }
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Field.h"

namespace engine {

enum class AnimatorParameterType : int32_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : int32_t { If, IfNot, Greater, Less, Equals, NotEqual };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, "AnimatorParameterType", Float, Int, Bool, Trigger);
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, "AnimatorConditionMode", If, IfNot, Greater, Less, Equals, NotEqual);

namespace engine {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
    bool defaultBool = false;
    void Visit(FieldVisitor& v);
};

// If / IfNot test a bool or a trigger; the others compare a float or an int with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    void Visit(FieldVisitor& v);
};

struct AnimatorTransition {
    static constexpr std::string_view AnyState = "Any State";
    std::string from;  // a state of the layer, or "Any State"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; the triggers among them are used up
    bool hasExitTime = false;                   // also waits until `from` has played to exitTime
    float exitTime = 1;                         // normalised time of `from`
    float duration = 0;                         // the cross-fade, in seconds
    void Visit(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    std::string motion;          // the clip played (an override may replace it)
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed (one the controller lacks does not)
    void Visit(FieldVisitor& v);
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    // Tried in this order; the first that holds applies. A rule from any state into the state playing keeps it.
    std::vector<AnimatorTransition> transitions;
    void Visit(FieldVisitor& v);
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    const AnimationClip* FindClip(std::string_view clipName) const;
    void Visit(FieldVisitor& v);
};

}  // namespace engine
