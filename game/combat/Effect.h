#pragma once
// A timed buff or debuff a unit carries: a stun, a slow, damage or healing over time, changes of any statistic,
// or an instant kill. The database's entries are never handed to a unit: every carrier gets its own copy, and
// a copy has one owner at a time (`EffectPtr`), so no effect object sits in two units' lists. Copies are
// recycled, so a battle in full swing makes them without allocating.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/Stats.h"
#include "game/combat/TDItem.h"
#include "game/data/FrameworkEnums.h"

namespace Dravik {

class Effect;
class Unit;
class Ability;

// Gives a copy back for reuse.
struct EffectRecycle {
    void operator()(Effect* e) const;
};
using EffectPtr = std::unique_ptr<Effect, EffectRecycle>;

// Room for a short list of effect handles (up to EffectListSlot::kHandles of them), taken from blocks of such
// rooms: the lists the units carry, read every step, lie on few memory pages. Longer lists take the heap's.
struct EffectListSlot {
    static constexpr std::size_t kHandles = 4;
    static void* Take();
    static void Give(void* room);
};
template <class T>
struct EffectListAllocator {
    using value_type = T;
    EffectListAllocator() = default;
    template <class U>
    EffectListAllocator(const EffectListAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (Fits(n)) return static_cast<T*>(EffectListSlot::Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (Fits(n)) EffectListSlot::Give(p);
        else ::operator delete(p);
    }
    template <class U>
    bool operator==(const EffectListAllocator<U>&) const { return true; }

private:
    static bool Fits(std::size_t n) {
        return n * sizeof(T) <= EffectListSlot::kHandles * sizeof(EffectPtr) && alignof(T) <= alignof(EffectPtr);
    }
};
// The active effects of a unit.
using EffectList = std::vector<EffectPtr, EffectListAllocator<EffectPtr>>;

enum class Effect_SrcType : int32_t { Tower = 0, Ability = 1, Creep = 2, Perk = 3, None = 4 };

class Effect : public TDItem {
public:
    static constexpr std::string_view TypeName = "Dravik.Effect";
    using SrcType = Effect_SrcType;
    using EffType = Effect_EffType;

    // A copy of `src` that the caller owns (recycled when possible).
    static EffectPtr New(const Effect& src);
    // Copies are made side by side in blocks of their own, so that the effects the units carry, counted down
    // every step, lie on few memory pages.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    static EffectPtr New() { return New(Effect{}); }

    bool IsMultiplier() const { return effType == EffType::Multiplier; }
    void SetAsModifier(bool reset);
    void SetAsMultiplier(bool reset);
    // Neutral again: no stun or kill, chance 1; a multiplier's statistics and duration at 1, a modifier's at 0.
    void Reset();
    void SetType(int id, const Ability* ability, int abilityPrefabID);
    void SetType(int id, const Unit* unit);
    static bool FromSimilarSource(const Effect& eff1, const Effect& eff2);
    bool FromTower() const { return srcType == SrcType::Tower; }
    bool FromCreep() const { return srcType == SrcType::Creep; }
    // A copy with its remaining time at 1.
    EffectPtr Clone() const;
    // A copy with the effect perks that name this effect folded in; this effect is unchanged.
    EffectPtr ModifyWithPerk() const;
    // Adds (or multiplies) another effect into this one, field by field.
    void ApplyModifier(const Effect& effMod);
    void ApplyMultiplier(const Effect& effMul);

    void Visit(engine::FieldVisitor& v);

    int32_t ID = 0;
    SrcType srcType = SrcType::None;
    int32_t srcPrefabID = 0;
    bool stackable = false;
    float duration = 1;
    float durationRemain = 1;
    EffType effType = EffType::Multiplier;
    bool stun = false;
    bool instantKill = false;
    float individualChance = 1;
    Stats stats;
};

// The effect database: the template "DB/EffectDB", its entries filled from the effect table on first use and
// kept by the running game.
class EffectDB : public engine::Component {
public:
    static constexpr std::string_view Path = "DB/EffectDB";

    static EffectDB* LoadDB();
    // Loads once, fills every entry from its table row, and keeps the database.
    static EffectDB* Init();
    static EffectDB* GetDB() { return Init(); }
    static std::vector<Effect>* GetList();
    // The database's own entries (not copies); none when absent.
    static Effect* GetItem(int index);
    static Effect* GetPrefab(int pID);
    static int GetPrefabIndex(int pID);
    static int GetPrefabIndex(const Effect* effect);
    static std::vector<int> GetPrefabIDList();
    void UpdateLabel();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<Effect> effectList;
    std::vector<std::string> label;
};

}  // namespace Dravik

ENGINE_ENUM_NAMES(Dravik::Effect_SrcType, "Dravik.Effect+_SrcType", Tower, Ability, Creep, Perk, None);
