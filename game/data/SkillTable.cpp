/*
 * Finds a skill by comparing the Id of the rows.
 */
#include "game/data/SkillTable.h"

namespace Tarvel {

const SkillRecord* SkillTable::Get(int32_t id) const {
    return First([&](auto& row) { return row.Id == id; });
}

}  // namespace Tarvel
