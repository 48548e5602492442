#include "game/combat/UnitList.h"

#include "game/combat/Unit.h"

namespace Dravik {

// A unit's position is trusted only when the list holds the unit there: a list cleared without its units keeps
// their old positions.
bool UnitList::Contains(const Unit* unit) const {
    if (!unit) return false;
    const int32_t slot = unit->listSlot[kind_];
    return slot >= 0 && size_t(slot) < units_.size() && units_[size_t(slot)] == unit;
}

bool UnitList::Add(Unit* unit) {
    if (!unit || Contains(unit)) return false;
    unit->listSlot[kind_] = int32_t(units_.size());
    units_.push_back(unit);
    return true;
}

bool UnitList::Remove(Unit* unit) {
    if (!Contains(unit)) return false;
    RemoveAt(size_t(unit->listSlot[kind_]));
    return true;
}

void UnitList::RemoveAt(size_t index) {
    units_[index]->listSlot[kind_] = -1;
    units_[index] = nullptr;
    ++holes_;
}

void UnitList::Compact() const {
    size_t kept = 0;
    for (Unit* u : units_) {
        if (u == nullptr) continue;
        u->listSlot[kind_] = int32_t(kept);
        units_[kept++] = u;
    }
    units_.resize(kept);
    holes_ = 0;
}

}  // namespace Dravik
