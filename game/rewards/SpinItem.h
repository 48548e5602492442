#pragma once
// A prize slot of a weighted draw (the lucky wheel, the pick-a-card reward): an item and its weight; a weight of 0
// or less is never drawn.
#include <vector>

#include "game/data/ItemValue.h"

namespace Tarvel {

struct SpinItem {
    ItemValue itemValue;
    float     rate = 0;
};

// The slot drawn by `r` (from 0 to the sum of the weights): walking the slots in order, skipping those of weight 0
// or less, the first whose running weight total reaches r; slot 0 when none does.
int RandomTargetIndex(const std::vector<SpinItem>& items, float r);
// The same with r drawn uniformly from 0 to the sum of the weights.
int RandomTargetIndex(const std::vector<SpinItem>& items);

}  // namespace Tarvel
