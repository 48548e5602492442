#pragma once
// Random idle animations: each setting jumps the object's animator to its state after a cooldown drawn anew from
// its range every time, counted in game time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Tarvel {

class RandomAnimation : public engine::Component {
public:
    struct AnimSetup {
        static constexpr std::string_view TypeName = "RandomAnimation+AnimSetup";
        static constexpr bool IsValueType = true;
        std::string StateName;
        engine::Vector2 Cooldown;  // minimum and maximum seconds
        float CurrentCooldown = 0;
        int32_t StateNameHash = 0;
        void Visit(engine::FieldVisitor& v);
    };

    void Awake() override;
    void Update() override;
    void Visit(engine::FieldVisitor& v) override;

    std::vector<AnimSetup> Settings;
    engine::Ref<engine::Animator> anim;
};

}  // namespace Tarvel
