#pragma once
// Marks on a unit that tell at a glance what holds it: a yellow star over it while it is stunned (a freeze too),
// a pale blue dashed ring about its feet while it is slowed. Kept in step with the unit every frame after the
// fight's updates.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/Sibling.h"

namespace engine {
class GameObject;
}

namespace Dravik {

class Unit;

class alignas(64) UnitStatusMark : public engine::Component {
public:
    static constexpr const char* StunName = "StunMark";
    static constexpr const char* SlowName = "SlowMark";

    // Puts the marks on `unit`'s object once.
    static void Attach(engine::GameObject* unitObj);

    void Awake() override;
    // Each life finds its marks again (a pooled unit's references read as none once it is put back).
    void OnEnable() override { MakeMarks(); }
    void LateUpdate() override;
    void Refresh();

    bool Stunned() const;
    bool Slowed() const;

    // The two marks as children of the unit's object, made once (hidden).
    void MakeMarks() {
        if (!stunMark || !slowMark) FindOrMakeMarks();
    }

    engine::Ref<engine::GameObject> stunMark;
    engine::Ref<engine::GameObject> slowMark;

private:
    struct States {
        bool stunned = false;
        bool slowed = false;
    };
    void FindOrMakeMarks();
    // Shows the marks `now` asks for, touching each only when what it shows changes.
    void Show(States now);
    // Whether each mark is shown (as this component last showed it or found it).
    bool stunShown_ = false;
    bool slowShown_ = false;
    Sibling<Unit> unit_;
};

}  // namespace Dravik
