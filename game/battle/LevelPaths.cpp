/*
 * Draws one path index from the list that fits the creep.
 */
#include "game/battle/LevelPaths.h"

#include "game/data/QuorCollections.h"

namespace Tarvel {

int32_t LevelPaths::Draw(bool isFlying) const { return QuorCollections::GetRandom(isFlying ? flying : ground); }

}  // namespace Tarvel
