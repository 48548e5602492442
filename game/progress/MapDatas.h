#pragma once
// The record "MapDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/progress/LevelDatas.h"

namespace Tarvel {

// One world map of the player: the star chests claimed. `_levelIDs` is an in-memory cache.
struct MapData {
    static constexpr std::string_view TypeName = "MapData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("map", map);
        v.Field("claimedRewardStar", claimedRewardStar);
        v.Field("_levelIDs", _levelIDs, engine::FieldFlags::NotStored);
    }

    int32_t              map = 0;
    int32_t              claimedRewardStar = 0;
    std::vector<int32_t> _levelIDs;
    // The map's level records, pointers into `LevelDatas::levelDatas`; rebuilt by the owner, never stored.
    std::vector<LevelData*> _levelDatas;
};

// The player's world maps.
struct MapDatas {
    static constexpr std::string_view TypeName = "MapDatas";

    void Visit(engine::FieldVisitor& v) {
        v.Field("_highestMap", _highestMap);
        v.Field("mapDatas", mapDatas);
    }

    int32_t              _highestMap = 0;
    std::vector<MapData> mapDatas;
};

}  // namespace Tarvel
