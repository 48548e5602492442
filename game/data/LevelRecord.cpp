/*
 * Constructs level records and clones them without their icon.
 */
#include "game/data/LevelRecord.h"

namespace Tarvel {

LevelRecord::LevelRecord(int32_t id, int32_t mapId, int32_t levelId, std::string prefabMap)
    : Id(id), MapId(mapId), LevelId(levelId), PrefabMap(std::move(prefabMap)) {}

LevelRecord LevelRecord::Clone() const {
    // Copying whole first carries along fields added later.
    LevelRecord copy = *this;
    copy.MapIcon.clear();
    return copy;
}

}  // namespace Tarvel
