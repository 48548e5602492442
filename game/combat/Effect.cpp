/*
 * Makes, recycles and combines effect copies, and keeps the loaded effect database. Storage has
 * two layers: a released copy goes, still constructed, to the running game's pool, where a later
 * New overwrites it, while a deleted copy gives its raw slot back to a process-wide arena. Short
 * unit lists draw their rooms from a second arena of the same kind. Perks are folded into a clone,
 * so database entries stay as loaded. Lookups reach those entries through EffectDB::Init, which
 * loads the template and fills it from the table when first needed.
 */
#include "game/combat/Effect.h"

#include <cstddef>
#include <new>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "game/combat/PerkQuery.h"
#include "game/combat/QuorExtensionsUnits.h"
#include "game/combat/Unit.h"
#include "game/combat/UnitDB.h"
#include "game/data/GameRoot.h"
#include "game/data/QuorExtensions.h"

namespace Dravik {

namespace {
// Copies given back, ready for reuse; the running game keeps them.
struct EffectPool {
    ~EffectPool() {
        // The pool holds plain pointers, so it owns these objects and must delete them when it
        // ends.
        for (Effect* e : recycled) delete e;
    }
    std::vector<Effect*> recycled;
};
constexpr size_t kMaxRecycled = 8192;

// The database the running game keeps.
struct EffectDBState {
    engine::Ref<EffectDB> instance;
};
EffectDBState& DBState() { return Tarvel::GameScope().State<EffectDBState>(); }
}  // namespace

namespace {
// Blocks of Count slots of Size bytes, the slot freed last handed out first.
template <size_t Size, size_t Count>
class SlotArena {
public:
    void* Take() {
        if (free_.empty()) Grow();
        void* slot = free_.back();
        free_.pop_back();
        return slot;
    }
    void Give(void* slot) { free_.push_back(slot); }

private:
    void Grow() {
        auto* block = static_cast<std::byte*>(::operator new(Count * Size));
        blocks_.push_back(block);
        // Pushed from last to first, because Take pops from the back: with a Count of 64, slot 63
        // goes in first and slot 0 last, so a fresh block is handed out in rising address order.
        for (size_t i = Count; i-- > 0;) free_.push_back(block + i * Size);
    }
    std::vector<std::byte*> blocks_;
    std::vector<void*> free_;
};
// The storage of effect copies, and of the rooms of short effect lists. Never destroyed: copies and lists may go
// during static destruction.
auto& Arena() {
    static auto* arena = new SlotArena<sizeof(Effect), 64>();
    return *arena;
}
auto& Rooms() {
    static auto* rooms = new SlotArena<EffectListSlot::kHandles * sizeof(EffectPtr), 128>();
    return *rooms;
}
}  // namespace

void* EffectListSlot::Take() { return Rooms().Take(); }
void EffectListSlot::Give(void* room) { Rooms().Give(room); }

void* Effect::operator new(std::size_t size) {
    // A derived class of another size would not fit a slot, so it goes to the heap. operator
    // delete makes the same size test; the two must stay in step, or memory would reach the wrong
    // allocator.
    return size == sizeof(Effect) ? Arena().Take() : ::operator new(size);
}

void Effect::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (size == sizeof(Effect)) Arena().Give(p);
    else ::operator delete(p);
}

void EffectRecycle::operator()(Effect* e) const {
    // A copy let go while the game goes (or before any was made) is freed.
    EffectPool* pool = Tarvel::GameScope().FindState<EffectPool>();
    // Once 8192 copies are kept, the next one is deleted, which returns its slot to the arena.
    if (pool && pool->recycled.size() < kMaxRecycled) pool->recycled.push_back(e);
    else delete e;
}

EffectPtr Effect::New(const Effect& src) {
    auto& list = Tarvel::GameScope().State<EffectPool>().recycled;
    if (list.empty()) return EffectPtr(new Effect(src));
    // The recycled object still holds the values of its former life, so it must not be handed out
    // before src is assigned over it.
    Effect* e = list.back();
    list.pop_back();
    *e = src;
    return EffectPtr(e);
}

void Effect::SetAsModifier(bool reset) {
    effType = EffType::Modifier;
    if (reset) Reset();
}

void Effect::SetAsMultiplier(bool reset) {
    effType = EffType::Multiplier;
    if (reset) Reset();
}

// The effect type must be set before this runs, because it decides whether statistics and duration
// return to 1 or to 0. ID, source and remaining time are left alone.
void Effect::Reset() {
    stun = false;
    instantKill = false;
    individualChance = 1;
    stats.Reset(IsMultiplier());
    duration = IsMultiplier() ? 1.0f : 0.0f;
}

void Effect::SetType(int id, const Ability*, int abilityPrefabID) {
    ID = id;
    srcType = SrcType::Ability;
    srcPrefabID = abilityPrefabID;
}

// A null unit sets the ID alone. A unit that is neither tower nor creep also sets the source
// prefab, but the earlier source type stays.
void Effect::SetType(int id, const Unit* unit) {
    ID = id;
    if (!unit) return;
    srcPrefabID = unit->prefabID;
    if (unit->IsTower()) srcType = SrcType::Tower;
    else if (unit->IsCreep()) srcType = SrcType::Creep;
}

// The instance id is not compared, so equal copies from two puddles match here; PuddleObject
// checks its own tag first to tell them apart.
bool Effect::FromSimilarSource(const Effect& eff1, const Effect& eff2) {
    return eff1.prefabID == eff2.prefabID && eff1.ID == eff2.ID && eff1.srcType == eff2.srcType &&
           eff1.srcPrefabID == eff2.srcPrefabID;
}

EffectPtr Effect::Clone() const {
    EffectPtr e = New(*this);
    e->durationRemain = 1;
    return e;
}

EffectPtr Effect::ModifyWithPerk() const {
    EffectPtr e = Clone();
    PerkQuery::ModifyEffect(*e);
    return e;
}

namespace {
// Every statistic an effect acts through, then the upgrade levels (as a number) and the skill the other lends.
template <class Op>
void FoldStats(Stats& a, const Stats& b, Op op) {
    for (const UnitStatInfo& s : EffectStats()) a.*s.field = op(a.*s.field, b.*s.field);
    // The level is computed as a float and cut toward zero: 3 times 1.5 gives 4.5, stored as 4.
    a.upgradeIngame = int32_t(op(float(a.upgradeIngame), float(b.upgradeIngame)));
    // An id cannot be added or multiplied, so the effect folded in last decides it.
    a.towerSkillId = b.towerSkillId;
}
}  // namespace

void Effect::ApplyModifier(const Effect& effMod) {
    stun = stun || effMod.stun;
    instantKill = instantKill || effMod.instantKill;
    individualChance += effMod.individualChance;
    duration += effMod.duration;
    FoldStats(stats, effMod.stats, [](float a, float b) { return a + b; });
}

// Stun and instant kill are left as they are. Order matters when both kinds are applied: a
// duration of 3 with modifier 2 and then multiplier 1.5 gives 7.5, the other way round 6.5.
void Effect::ApplyMultiplier(const Effect& effMul) {
    individualChance *= effMul.individualChance;
    duration *= effMul.duration;
    FoldStats(stats, effMul.stats, [](float a, float b) { return a * b; });
}

void Effect::Visit(engine::FieldVisitor& v) {
    VisitItem(v);
    v.Field("ID", ID);
    v.Field("srcType", srcType);
    v.Field("srcPrefabID", srcPrefabID);
    v.Field("stackable", stackable);
    v.Field("duration", duration);
    v.Field("durationRemain", durationRemain);
    v.Field("effType", effType);
    v.Field("stun", stun);
    v.Field("instantKill", instantKill);
    v.Field("individualChance", individualChance);
    v.Field("stats", stats);
}

// The database.

EffectDB* EffectDB::LoadDB() {
    RegisterCombatTypes();
    engine::GameObject* go = engine::Templates::Load(Path);
    return go ? go->GetComponent<EffectDB>() : nullptr;
}

EffectDB* EffectDB::Init() {
    engine::Ref<EffectDB>& instance = DBState().instance;
    if (instance) return instance.get();
    // A failed load leaves the reference empty, so the next call tries again.
    instance = LoadDB();
    if (!instance) return nullptr;
    // Runs once per kept database. An entry without a table row keeps what the template gave it.
    for (Effect& e : instance->effectList) Tarvel::QuorExtensionsUnits::LoadCsv(&e);
    return instance.get();
}

std::vector<Effect>* EffectDB::GetList() {
    EffectDB* db = Init();
    return db ? &db->effectList : nullptr;
}

Effect* EffectDB::GetItem(int index) {
    auto* list = GetList();
    if (!list || index < 0 || index >= int(list->size())) return nullptr;
    return &(*list)[size_t(index)];
}

// With duplicate ids the first entry wins. The pointer leads into the database's own vector, so it
// holds only until effectList is resized, and a write through it changes the shared entry.
Effect* EffectDB::GetPrefab(int pID) {
    if (auto* list = GetList())
        for (Effect& e : *list)
            if (e.prefabID == pID) return &e;
    return nullptr;
}

int EffectDB::GetPrefabIndex(int pID) {
    auto* list = GetList();
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].prefabID == pID) return int(i);
    return -1;
}

int EffectDB::GetPrefabIndex(const Effect* effect) { return effect ? GetPrefabIndex(effect->prefabID) : -1; }

std::vector<int> EffectDB::GetPrefabIDList() {
    std::vector<int> ids;
    if (auto* list = GetList())
        for (const Effect& e : *list) ids.push_back(e.prefabID);
    return ids;
}

void EffectDB::UpdateLabel() {
    label.clear();
    for (size_t i = 0; i < effectList.size(); ++i) label.push_back(std::to_string(i) + " - " + effectList[i].name);
}

void EffectDB::Visit(engine::FieldVisitor& v) { v.Field("effectList", effectList); }

}  // namespace Dravik
