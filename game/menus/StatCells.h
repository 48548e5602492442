#pragma once
// The upgrade screens' statistic rows: one statistic as a current and a next fill bar with its number and a "+"
// increase, animated on an upgrade; and one star or evolve perk row with its required level, a tick or a lock,
// growing once when it becomes unlocked. The animations run in real time.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}

namespace Tarvel {

class StatCellView : public engine::Component {
public:
    void SetData(int32_t cur, int32_t next, int32_t max, bool canUpGrade);
    void ShowUpgradedAnim(int32_t cur, int32_t next, int32_t max);
    void ZoomAnim();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Image> curProgress;
    engine::Ref<engine::Image> nextProgress;
    engine::Ref<engine::Text>  txtCurValue;
    engine::Ref<engine::Text>  txtPlusValue;

private:
    engine::Routine UpgradedRoutine(int32_t cur, int32_t next, int32_t max);
    engine::Routine ZoomRoutine();
    engine::Routine ScaleTo(float to, float seconds);
};

class StarEffectCellView : public engine::Component {
public:
    void SetData(int32_t levelRequired, const std::string& description, bool isUnlocked);
    // A tap on a locked row says what opens it (`lockReason`); an open row says nothing.
    void OnTap();
    // Listens to the row's button, when it has one.
    void Awake() override;
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::GameObject> objTick;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::Text>       txtDescription;
    engine::Ref<engine::Text>       txtUnlockLevel;
    bool                            preUnlocked = true;
    std::string                     lockReason;  // set by SetData from the level; an evolve row names its evolve
    int32_t                         growCount = 0;  // how many times the row grew

private:
    engine::Routine GrowRoutine();
};

}  // namespace Tarvel
