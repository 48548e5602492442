// Lookups of the creep, effect and skill tables: the first matching row, or none.
#include <gtest/gtest.h>

#include "game/data/CreepTable.h"
#include "game/data/EffectTable.h"
#include "game/data/SkillTable.h"

namespace Tarvel {
namespace {

// Takes the row id and the prefab id separately, so a test can make the two disagree and show
// which one a lookup reads. Fields not set here keep the record's defaults.
CreepRecord Creep(int32_t id, int32_t prefabId, std::string name) {
    CreepRecord r;
    r.Id = id;
    r.prefabId = prefabId;
    r.DisplayName = std::move(name);
    return r;
}

TEST(CreepTable, UnitNameMatchesExactlyWithCase) {
    CreepTable table;
    // "Tank" stands in rows 1 and 2, so an answer of 1 proves that the first match wins. Row 0
    // differs from them only in case and must be passed over.
    table.items = {Creep(0, 10, "tank"), Creep(1, 11, "Tank"), Creep(2, 12, "Tank"), Creep(3, 13, "Speeder")};
    struct Case { std::string name; int32_t id; };  // -1: none
    // "Tank " with its trailing blank finds nothing, so names are not trimmed, and an empty name
    // does not match an arbitrary row.
    for (auto [name, id] : std::vector<Case>{{"Tank", 1}, {"tank", 0}, {"TANK", -1}, {"Tank ", -1}, {"", -1},
                                             {"Speeder", 3}, {"speeder", -1}}) {
        const CreepRecord* row = table.GetRecordByUnitName(name);
        // A null row reads as -1, an id no row here has, so hits and misses share one comparison.
        EXPECT_EQ(row ? row->Id : -1, id) << "\"" << name << "\"";
    }
}

TEST(CreepTable, RecordByIdMatchesPrefabIdNotRowId) {
    CreepTable table;
    // Ids and prefab ids are crossed on purpose. A lookup by row id would answer "B" for 0 and "A"
    // for 5, the reverse of what is expected. The value 9 is a row id but no prefab id, so it must
    // find nothing.
    table.items = {Creep(5, 0, "A"), Creep(0, 5, "B"), Creep(9, 5, "C")};
    struct Case { int32_t prefabId; const char* name; };  // null: none
    for (auto [prefabId, name] : std::vector<Case>{{0, "A"}, {5, "B"}, {9, nullptr}, {-999, nullptr}}) {
        const CreepRecord* row = table.GetRecordById(prefabId);
        EXPECT_EQ(row ? row->DisplayName : std::string("(none)"), name ? std::string(name) : std::string("(none)"))
            << prefabId;
    }
}

TEST(EffectTable, GetAnswersTheFirstRowOfTheIdOrNoneForTheCallersFallback) {
    EffectTable table;
    // Id 53 comes before 6, so neither the row's position nor sorted order can stand in for a
    // comparison of ids.
    for (auto [id, name] : std::vector<std::pair<int32_t, const char*>>{{53, "Fallback"}, {6, "Stun"}, {6, "Late"}}) {
        EffectRecord r;
        r.Id = id;
        r.DisplayName = name;
        table.items.push_back(r);
    }
    // The assertion ends the test on null, before the next line dereferences the row.
    ASSERT_NE(table.Get(6), nullptr);
    EXPECT_EQ(table.Get(6)->DisplayName, "Stun");
    ASSERT_NE(table.Get(53), nullptr);
    EXPECT_EQ(table.Get(53)->DisplayName, "Fallback");
    // An id without a row is none: the perk converter then takes row 53 itself.
    EXPECT_EQ(table.Get(999), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
    EXPECT_EQ(EffectTable{}.Get(53), nullptr);
}

TEST(SkillTable, GetAnswersTheFirstRowOfTheId) {
    SkillTable table;
    // The two rows of id 4 are kept apart by id 7, so the first match has to win even when
    // duplicates are not neighbours.
    for (auto [id, type] : std::vector<std::pair<int32_t, const char*>>{
             {4, "Tarvel.SCAngry"}, {7, "Tarvel.SCPharaoh"}, {4, "Tarvel.SCInvisible"}}) {
        SkillRecord r;
        r.Id = id;
        r.MechanicType = type;
        table.items.push_back(r);
    }
    ASSERT_NE(table.Get(4), nullptr);
    EXPECT_EQ(table.Get(4)->MechanicType, "Tarvel.SCAngry");
    EXPECT_EQ(table.Get(7)->MechanicType, "Tarvel.SCPharaoh");
    EXPECT_EQ(table.Get(99), nullptr);
    EXPECT_EQ(table.Get(-1), nullptr);
}

}  // namespace
}  // namespace Tarvel
