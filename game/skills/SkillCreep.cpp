/*
 * Builds a creep's skills from its id list and runs the casting cycle they share. RegisterAll has
 * to come before GetInstances, which binds each skill to its row and caster and hooks it to the
 * battle's end. From then on FixedUpdate starts casts through StartSkill, and EndCasting closes
 * them, whether the call comes from the skill's routine, the caster's death, an interrupt or the
 * end of the battle. The caster's cast count ties its skills together, so that one casting holds
 * back the others.
 */
#include "game/skills/SkillCreep.h"

#include <map>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/data/ObjectPoolManager.h"
#include "game/data/Tables.h"
#include "game/skills/SCBoss.h"
#include "game/skills/SCSimple.h"
#include "game/skills/SCTransporter.h"

namespace Tarvel {

namespace {

// The skill classes of the running game, by the name the skill table uses.
struct Registered {
    std::map<std::string, SkillCreep::Factory, std::less<>> byName;
};

std::map<std::string, SkillCreep::Factory, std::less<>>& Registry() {
    return GameScope().State<Registered>().byName;
}

template <class T>
void Add(const char* name) {
    SkillCreep::Register(std::string("Tarvel.") + name, [] { return std::make_unique<T>(); });
}

}  // namespace

// The listener holds a bare pointer to this skill, so it has to be removed before the skill is
// gone.
SkillCreep::~SkillCreep() {
    // A battle that has gone took its listeners with it.
    if (gameOver && GameRoot::Current().HasBattle())
        if (SkillCreepHost* h = Host()) h->OffGameOver(gameOver);
}

std::optional<std::vector<std::unique_ptr<SkillCreep>>> SkillCreep::GetInstances(Dravik::UnitCreep* srcUnit,
                                                                                const std::vector<int32_t>& skillIds) {
    // No ids gives nullopt, while ids that are all refused give an empty list.
    if (skillIds.empty()) return std::nullopt;
    std::vector<std::unique_ptr<SkillCreep>> skills;
    for (int32_t id : skillIds) {
        const SkillRecord* row = Tables::Instance().SkillCreep().Get(id);
        if (row == nullptr) {
            engine::Log::Error("The creep skill " + std::to_string(id) + " has no row; the creep goes without it");
            continue;
        }
        auto it = Registry().find(row->MechanicType);
        if (it == Registry().end()) {
            engine::Log::Error("The creep skill " + std::to_string(id) + " names the class \"" + row->MechanicType +
                               "\", which no creep skill has; the creep goes without it");
            continue;
        }
        std::unique_ptr<SkillCreep> skill = it->second();
        skill->SetData(*row, srcUnit);
        if (SkillCreepHost* h = Host()) {
            // The address stays good after the move into the list, since moving a unique_ptr does
            // not move the skill itself.
            SkillCreep* s = skill.get();
            skill->gameOver = h->OnGameOver([s](bool won) { s->OnGameEnd(won); });
        }
        skills.push_back(std::move(skill));
    }
    return skills;
}

void SkillCreep::Register(std::string mechanicType, Factory factory) {
    Registry()[std::move(mechanicType)] = std::move(factory);
}

void SkillCreep::RegisterAll() {
    Add<SCAngry>("SCAngry");
    Add<SCRestoreHp>("SCRestoreHp");
    Add<SCInvisible>("SCInvisible");
    Add<SCHoldBomb>("SCHoldBomb");
    Add<SCBigFoot>("SCBigFoot");
    Add<SCDaoTac>("SCDaoTac");
    Add<SCPharaoh>("SCPharaoh");
    Add<SCXacTrang>("SCXacTrang");
    Add<SCTransporter>("SCTransporter");
}

SkillCreepHost* SkillCreep::Host() { return GameScope().Find<SkillCreepHost>(); }

void SkillCreep::SetData(const SkillRecord& row, Dravik::UnitCreep* skillCaster) {
    record = row;
    caster = skillCaster;
    cooldown = 0.0f;
    castingDuration = row.CastDuration;
    castPoint = row.CastPoint;
    activeWhenDie = row.ActiveWhenDie;
    // Comes last because the classes read the caster and the fields set above; SCTransporter sets
    // its drops and seats here.
    OnConfigLoaded(row);
}

bool SkillCreep::CanDoSkill() {
    if (activeWhenDie) return false;
    if (SkillCreepHost* h = Host(); h && caster) {
        if (h->IsStunned(caster) || h->InConstruction(caster) || h->IsDestroyed(caster)) return false;
        if (h->NumberOfCastingSpells(caster) != 0) return false;
    }
    // Asked before the cooldown is looked at, so a start condition runs on steps where the skill
    // is still cooling down and should stay cheap.
    if (!IsTriggerStart()) return false;
    return cooldown <= 0.0f;
}

void SkillCreep::FixedUpdate(float dt) {
    // A cast whose routine was stopped from outside (the caster's routines all stopped at once) has ended: the
    // caster would otherwise stand still for good.
    if (casting && co && !co.IsRunning()) EndCasting();
    cooldown -= dt;
    if (CanDoSkill()) {
        // The cooldown runs from the start of the cast, not its end: with Cooldown 5 and a cast of
        // 2 seconds, the skill is ready 3 seconds after the cast.
        cooldown = record.Cooldown;
        StartSkill();
    }
}

// The count and the flag are set before OnStartCasting, so a class that ends its cast at once
// still finds something to take back.
void SkillCreep::StartSkill() {
    if (SkillCreepHost* h = Host(); h && caster) h->NumberOfCastingSpells(caster) += 1;
    casting = true;
    OnStartCasting();
}

// OnEndCasting runs even when no cast is counted, which also stops a routine begun at death. The
// flag lets the count drop once per cast, however often this is called.
void SkillCreep::EndCasting() {
    OnEndCasting();
    if (!casting) return;
    casting = false;
    if (SkillCreepHost* h = Host(); h && caster) {
        int& n = h->NumberOfCastingSpells(caster);
        n = n > 0 ? n - 1 : 0;
    }
}

void SkillCreep::CasterDie() {
    // Calling OnStartCasting directly leaves the cast count and the casting flag untouched.
    if (activeWhenDie) OnStartCasting();
    else EndCasting();
}

void SkillCreep::OnGameEnd(bool) {
    EndCasting();
    if (gameOver)
        if (SkillCreepHost* h = Host()) h->OffGameOver(gameOver);
}

engine::GameObject* SkillCreep::SpawnLook(PrefabDictionary::PrefabId id, engine::Vector3 pos, float returnAfter) {
    engine::GameObject* tpl = PrefabDictionary::Get(id);
    if (!tpl) return nullptr;
    return ObjectPoolManager::Spawn(tpl, pos, engine::Quaternion::identity(), returnAfter);
}

void SkillCreep::Interrupt() {
    EndCasting();
    // A class may override OnEndCasting without stopping its routine, so it is stopped here as
    // well.
    StopCo();
}

void SkillCreep::RunCo(engine::Routine routine) {
    SkillCreepHost* h = Host();
    if (!h || !caster) return;
    co = h->StartRoutine(caster, std::move(routine));
}

void SkillCreep::StopCo() {
    if (co)
        if (SkillCreepHost* h = Host(); h && caster) h->StopRoutine(caster, co);
    // Cleared even without a host, so FixedUpdate does not take an old handle for a cast that was
    // stopped.
    co = {};
}

}  // namespace Tarvel
