// Every skill class the shipped skill table names is one the game's wiring registers, so no tower or droid of the
// content goes without its skill.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/composition/Composition.h"
#include "game/data/Tables.h"
#include "game/skills/Skill.h"
#include "tests/game/TestResources.h"

namespace Tarvel {
namespace {

class SkillClasses : public TestShippedTables {};

TEST_F(SkillClasses, EverySkillClassTheTableNamesIsRegistered) {
    EXPECT_FALSE(Skill::IsRegistered("Tarvel.SkillMg"));  // a fresh root registers nothing by itself
    Composition::Assemble();
    ASSERT_FALSE(T().Skill().items.empty());
    for (const SkillRecord& row : T().Skill().items) {
        EXPECT_TRUE(Skill::IsRegistered(row.MechanicType)) << "skill " << row.Id << " names " << row.MechanicType;
    }
    for (const char* name : {"Tarvel.SkillCannon1", "Tarvel.SkillCannon2", "Tarvel.SkillCannon3", "Tarvel.SkillCannon4",
                             "Tarvel.SkillIce1", "Tarvel.SkillIce2", "Tarvel.SkillIce3", "Tarvel.SkillIce4",
                             "Tarvel.SkillMg", "Tarvel.SkillMg3", "Tarvel.SkillMg4", "Tarvel.SkillPoison1",
                             "Tarvel.SkillPoison2", "Tarvel.SkillPoison3", "Tarvel.SkillPoison4", "Tarvel.SkillThunder1",
                             "Tarvel.SkillThunder2", "Tarvel.SkillThunder3", "Tarvel.SkillThunder4",
                             "Tarvel.SkillDroidMg", "Tarvel.SkillDroidCannon"})
        EXPECT_TRUE(Skill::IsRegistered(name)) << name;
    EXPECT_FALSE(Skill::IsRegistered("Tarvel.SkillMg2"));  // the registry is closed to other names
}

}  // namespace
}  // namespace Tarvel
