#pragma once
// A battle's list of units that adds and removes in constant time: each unit keeps its position in the list, and
// a removal moves the last unit into the gap, so the order is that of neither spawning nor anything else. A loop
// during which units may leave the list iterates a copy (range queries fill the caller's own list).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Dravik {

class Unit;

class UnitList {
public:
    // Which of the unit's positions the list keeps: a unit may sit in one list of each kind.
    enum Kind : int32_t { Active = 0, Untargetable = 1, KindCount = 2 };

    explicit UnitList(Kind kind) : kind_(kind) {}

    bool Contains(const Unit* unit) const;
    // False when the unit is already there (or none).
    bool Add(Unit* unit);
    // False when the unit is not there.
    bool Remove(Unit* unit);
    // Removes every unit `pred` answers true for; each unit is asked once.
    template <class Pred>
    void RemoveIf(Pred pred) {
        for (size_t i = units_.size(); i-- > 0;)
            if (pred(units_[i])) RemoveAt(i);
    }
    // Forgets every unit without touching them (they may be gone already).
    void clear() { units_.clear(); }

    const std::vector<Unit*>& Units() const { return units_; }
    bool empty() const { return units_.empty(); }
    size_t size() const { return units_.size(); }
    std::vector<Unit*>::const_iterator begin() const { return units_.begin(); }
    std::vector<Unit*>::const_iterator end() const { return units_.end(); }

private:
    void RemoveAt(size_t index);

    std::vector<Unit*> units_;
    Kind kind_;
};

}  // namespace Dravik
