/*
 * Spells out the item groups by hand. The twenty towers appear twice, once by family and once by
 * class, and so do their twenty parts; droids and boosters have one list each. The two accessors
 * flatten the family lists on first use and keep the result, so a new tower must go into its
 * family list to be found there and into its class list as well.
 */
#include "game/data/ItemType.h"

namespace Tarvel {

using enum ItemID;

const std::vector<ItemID> ItemType::MGs = {Mg_1, Mg_2, Mg_3, Mg_4};
const std::vector<ItemID> ItemType::Acids = {Acid_1, Acid_2, Acid_3, Acid_4};
const std::vector<ItemID> ItemType::Ices = {Ice_1, Ice_2, Ice_3, Ice_4};
const std::vector<ItemID> ItemType::Cannons = {Cannon_1, Cannon_2, Cannon_3, Cannon_4};
const std::vector<ItemID> ItemType::Thunders = {Thunder_1, Thunder_2, Thunder_3, Thunder_4};
const std::vector<ItemID> ItemType::Droids = {Droid_Mg, Droid_Acid, Droid_Ice, Droid_Cannon, Droid_Thunder};

// The same towers cut the other way: one of each family, in the family order Mg, Acid, Ice,
// Cannon, Thunder.
const std::vector<ItemID> ItemType::TowerClass1 = {Mg_1, Acid_1, Ice_1, Cannon_1, Thunder_1};
const std::vector<ItemID> ItemType::TowerClass2 = {Mg_2, Acid_2, Ice_2, Cannon_2, Thunder_2};
const std::vector<ItemID> ItemType::TowerClass3 = {Mg_3, Acid_3, Ice_3, Cannon_3, Thunder_3};
const std::vector<ItemID> ItemType::TowerClass4 = {Mg_4, Acid_4, Ice_4, Cannon_4, Thunder_4};

const std::vector<ItemID> ItemType::Part_Mgs = {Part_Mg_1, Part_Mg_2, Part_Mg_3, Part_Mg_4};
const std::vector<ItemID> ItemType::Part_Acids = {Part_Acid_1, Part_Acid_2, Part_Acid_3, Part_Acid_4};
const std::vector<ItemID> ItemType::Part_Ices = {Part_Ice_1, Part_Ice_2, Part_Ice_3, Part_Ice_4};
const std::vector<ItemID> ItemType::Part_Cannons = {Part_Cannon_1, Part_Cannon_2, Part_Cannon_3, Part_Cannon_4};
const std::vector<ItemID> ItemType::Part_Thunders = {Part_Thunder_1, Part_Thunder_2, Part_Thunder_3,
                                                     Part_Thunder_4};

const std::vector<ItemID> ItemType::PartClass1 = {Part_Mg_1, Part_Acid_1, Part_Ice_1, Part_Cannon_1, Part_Thunder_1};
const std::vector<ItemID> ItemType::PartClass2 = {Part_Mg_2, Part_Acid_2, Part_Ice_2, Part_Cannon_2, Part_Thunder_2};
const std::vector<ItemID> ItemType::PartClass3 = {Part_Mg_3, Part_Acid_3, Part_Ice_3, Part_Cannon_3, Part_Thunder_3};
const std::vector<ItemID> ItemType::PartClass4 = {Part_Mg_4, Part_Acid_4, Part_Ice_4, Part_Cannon_4, Part_Thunder_4};

const std::vector<ItemID> ItemType::Boosters = {Booster_Meteor, Booster_Scanning, Booster_Freeze, Booster_ThunderBall,
                                                Booster_Teleport};

namespace {
// Takes pointers because an initializer_list of vectors would copy each list first. Keeps the
// order given and does not remove duplicates.
std::vector<ItemID> Joined(std::initializer_list<const std::vector<ItemID>*> lists) {
    std::vector<ItemID> out;
    for (auto* l : lists) out.insert(out.end(), l->begin(), l->end());
    return out;
}
}  // namespace

// Function-local statics: built on the first call (after the member lists, whatever the order of start-up).
const std::vector<ItemID>& ItemType::allTowers() {
    // Five families of four, then the droids: Ice_1 is at index 8 and the droids start at index
    // 20.
    static const std::vector<ItemID> _allTowers = Joined({&MGs, &Acids, &Ices, &Cannons, &Thunders, &Droids});
    return _allTowers;
}

const std::vector<ItemID>& ItemType::allParts() {
    // Same family order as allTowers, so for indexes 0 to 19 a part sits at its tower's index:
    // Part_Ice_1 is at 8 too. Droids have no entry here.
    static const std::vector<ItemID> _allParts = Joined({&Part_Mgs, &Part_Acids, &Part_Ices, &Part_Cannons,
                                                         &Part_Thunders});
    return _allParts;
}

}  // namespace Tarvel
