#pragma once
// Campaign progress as a player who has won every level before `highest` with three stars: the levels up to
// `highest` are open and `highest` is the one being played.
#include "game/progress/LevelDataManager.h"
#include "game/progress/LevelDatas.h"

namespace Tarvel {

inline LevelDatas WonCampaignUpTo(int highest) {
    LevelDatas levels = LevelDataManager::NewLevelDatas();
    levels.levelDatas.front().star = 3;
    levels.levelDatas.front().winCount = 1;
    for (int level = 1; level <= highest; ++level) {
        LevelData d;
        d.level = level;
        d.star = level < highest ? 3 : 0;
        d.winCount = level < highest ? 1 : 0;
        levels.levelDatas.push_back(d);
    }
    levels._highestLevel = highest;
    levels._playingLevel = highest;
    return levels;
}

}  // namespace Tarvel
