#pragma once
// The fixed groups of items: tower families and classes, their parts, droids and boosters. Written once here so
// that every question "is this a tower, a part, a booster?" reads the same lists.
#include <vector>

#include "game/data/ItemID.h"

namespace Tarvel {

class ItemType {
public:
    // Every tower family, then the droids (25 ids), built on the first call; the same list on every call.
    static const std::vector<ItemID>& allTowers();
    // Every tower part, family by family (20 ids), built on the first call; the same list on every call.
    static const std::vector<ItemID>& allParts();

    static const std::vector<ItemID> MGs;
    static const std::vector<ItemID> Acids;
    static const std::vector<ItemID> Ices;
    static const std::vector<ItemID> Cannons;
    static const std::vector<ItemID> Thunders;
    static const std::vector<ItemID> Droids;

    static const std::vector<ItemID> TowerClass1;
    static const std::vector<ItemID> TowerClass2;
    static const std::vector<ItemID> TowerClass3;
    static const std::vector<ItemID> TowerClass4;

    static const std::vector<ItemID> Part_Mgs;
    static const std::vector<ItemID> Part_Acids;
    static const std::vector<ItemID> Part_Ices;
    static const std::vector<ItemID> Part_Cannons;
    static const std::vector<ItemID> Part_Thunders;

    static const std::vector<ItemID> PartClass1;
    static const std::vector<ItemID> PartClass2;
    static const std::vector<ItemID> PartClass3;
    static const std::vector<ItemID> PartClass4;

    // Rain of fire and the gate clear are boosters too, but not members of this group.
    static const std::vector<ItemID> Boosters;
};

}  // namespace Tarvel
