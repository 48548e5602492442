#pragma once
// World-map progress: the highest opened map and, per map, the stars its star chest has already paid out, in
// "MapDataPath". A map's levels and stars are read from the level records.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/Singleton.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/MapDatas.h"
#include "game/progress/MissionID.h"

namespace Tarvel {

class LevelDataManager;

class MapDataManager : public Singleton<MapDataManager> {
public:
    static constexpr int32_t MaxMap = 2;  // the last map
    static constexpr std::string_view MapDataPath = "MapDataPath";

    // A fresh record: highest map 0, with the record of map 0.
    static MapDatas NewMapDatas();

    // Reads the file; a missing or unreadable one gives a fresh record, saved at once.
    void Load();
    void Load(MapDatas datas);  // takes the record as it is
    bool Save();
    bool Clear();
    // Cloud backup of "MapDataPath"; calls back false until the cloud backup exists.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    // The highest opened map, at most MaxMap.
    int32_t highestMap() const;
    // The map of the playing level (0, logged, when the table has no row for it).
    int32_t playingMap() const;

    MapData* GetMapData(int32_t map);
    // Opens a map: its record, the highest map, one Complete_Map report; saved. Nothing when it has a record.
    void     NewMapData(int32_t mapID);

    // The map's level ids from the map table, fetched on the first read.
    const std::vector<int32_t>& levelIDs(MapData& map) const;
    // The level records of the map's unlocked levels, in the map's order; valid within the caller's call.
    std::vector<const LevelData*> levelDatas(MapData& map) const;
    // The stars won on the map's levels.
    int32_t achievedStar(MapData& map) const;

    MapDatas mapDatas = NewMapDatas();

    // Mission progress (one Complete_Map step per map opened); the missions listen.
    engine::Event<MissionID, int32_t> OnAchieve;
    // The level records, set by the player-data root.
    engine::Ref<LevelDataManager> levelDataManager;

private:
    void WriteHighestMap(int32_t value);
};

}  // namespace Tarvel
