#include "game/composition/WiringParts.h"

#include <memory>

#include "game/battle/BattleCombatField.h"
#include "game/battle/TowerManager.h"
#include "game/battle_ui/UIControl.h"
#include "game/combat/CombatField.h"
#include "game/combat/SkillCannon.h"
#include "game/combat/SkillDroid.h"
#include "game/combat/SkillIce.h"
#include "game/combat/SkillMg.h"
#include "game/combat/SkillPoison.h"
#include "game/combat/SkillThunder.h"
#include "game/composition/BattleSkillCreepHost.h"
#include "game/skills/SkillCreep.h"

namespace Tarvel::wiring {

namespace {

// The battle input swaps built towers by dragging them; the tower manager's own drag waits meanwhile.
class UiTowerInputSwap : public Dravik::TowerInputSwap {
public:
    bool IsInputSwapping() const override { return UIControl::Instance() && UIControl::Instance()->isDragging(); }
};

// The tower, droid and creep skill classes the skill tables may name, and the battle's answers to creep skills.
void WireGame(RootScope& game) {
    Dravik::RegisterCannonSkills();
    Dravik::RegisterIceSkills();
    Dravik::RegisterMgSkills();
    Dravik::RegisterPoisonSkills();
    Dravik::RegisterThunderSkills();
    Dravik::RegisterDroidSkills();
    SkillCreep::RegisterAll();
    game.Wire<SkillCreepHost>(std::make_unique<BattleSkillCreepHost>());
}

void WireBattleScope(RootScope& battle) {
    battle.Wire<Dravik::CombatField>(std::make_unique<Dravik::BattleCombatField>());
    battle.Wire<Dravik::TowerInputSwap>(std::make_unique<UiTowerInputSwap>());
}

void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>& battle) {
    if (scene != "GameScene") return;
    game.push_back(&SlotOf<SkillCreepHost>());
    battle.push_back(&SlotOf<Dravik::CombatField>());
    battle.push_back(&SlotOf<Dravik::TowerInputSwap>());
}

}  // namespace

const WiringPart Combat{"Combat", WireGame, WireBattleScope, Required};

}  // namespace Tarvel::wiring
