#include "game/data/SkillTable.h"

namespace Tarvel {

const SkillRecord* SkillTable::Get(int32_t id) const {
    for (auto& row : items)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace Tarvel
