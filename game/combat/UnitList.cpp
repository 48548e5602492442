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
    Unit* gone = units_[index];
    Unit* last = units_.back();
    units_[index] = last;
    last->listSlot[kind_] = int32_t(index);
    units_.pop_back();
    gone->listSlot[kind_] = -1;
}

}  // namespace Dravik
