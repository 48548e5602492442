#pragma once
// A battle's list of units, in the order they were added, that adds and removes in constant time: each unit keeps
// its position in the list, and a removal leaves a hole that the next read of the list closes (one pass, keeping
// the order). A loop during which units may leave the list iterates a copy (range queries fill the caller's own).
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
        for (size_t i = 0; i < units_.size(); ++i)
            if (Unit* u = units_[i]; u != nullptr && pred(u)) RemoveAt(i);
    }
    // Forgets every unit without touching them (they may be gone already).
    void clear() {
        units_.clear();
        holes_ = 0;
    }

    // The units, without holes.
    const std::vector<Unit*>& Units() const {
        if (holes_ != 0) Compact();
        return units_;
    }
    bool empty() const { return size() == 0; }
    size_t size() const { return units_.size() - holes_; }
    std::vector<Unit*>::const_iterator begin() const { return Units().begin(); }
    std::vector<Unit*>::const_iterator end() const { return Units().end(); }

private:
    void RemoveAt(size_t index);
    void Compact() const;

    mutable std::vector<Unit*> units_;
    mutable size_t holes_ = 0;
    Kind kind_;
};

}  // namespace Dravik
