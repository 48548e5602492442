/*
 * Keeps which maps are opened and works out a map's levels and stars from the map table and the
 * level records. LevelDataManager opens maps here through NewMapData, while this class reads the
 * playing level and the stars back through its levelDataManager reference. Without that reference,
 * the playing level counts as 0 and every map has no stars.
 */
#include "game/progress/MapDataManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/Tables.h"
#include "game/progress/RecordFile.h"
#include "game/progress/LevelDataManager.h"

namespace Tarvel {

MapDatas MapDataManager::NewMapDatas() {
    MapDatas datas;
    datas._highestMap = 0;
    MapData first;
    first.map = 0;
    datas.mapDatas.push_back(first);
    return datas;
}

namespace {
constexpr RecordFile<MapDatas> File{MapDataManager::MapDataPath};
}  // namespace

void MapDataManager::Load() { File.LoadOr(mapDatas, NewMapDatas); }

void MapDataManager::Load(MapDatas datas) { mapDatas = std::move(datas); }

bool MapDataManager::Save() { return File.Save(mapDatas); }
bool MapDataManager::Clear() { return File.Clear(); }
void MapDataManager::BackupToSever(const std::function<void(bool)>& onComplete) { File.Backup(onComplete); }
void MapDataManager::RestoreFromServer(const std::function<void(bool)>& onComplete) { File.Restore(onComplete); }

// The stored value can be 3, one past the last map; callers then get 2.
int32_t MapDataManager::highestMap() const { return std::min(mapDatas._highestMap, MaxMap); }

int32_t MapDataManager::playingMap() const {
    int32_t level = levelDataManager ? levelDataManager->playingLevel() : 0;
    if (const LevelRecord* row = Tables::Instance().Map().GetLevel(level)) return row->MapId;
    engine::Log::Error("MapDataManager: the map table has no row for the playing level " + std::to_string(level));
    return 0;
}

MapData* MapDataManager::GetMapData(int32_t map) {
    for (MapData& data : mapDatas.mapDatas)
        if (data.map == map) return &data;
    return nullptr;
}

void MapDataManager::NewMapData(int32_t mapID) {
    if (mapID < 0) {
        engine::Log::Error("MapDataManager: map " + std::to_string(mapID) + " is not a map");
        return;
    }
    // A second call for the same map ends here, so Complete_Map is reported once per record.
    if (GetMapData(mapID)) return;
    MapData data;
    data.map = mapID;
    data.claimedRewardStar = 0;
    mapDatas.mapDatas.push_back(data);
    WriteHighestMap(mapID);
    Save();
    // Raised last, so listeners find the new record and highest map in place.
    OnAchieve.Invoke(MissionID::Complete_Map, 1);
}

const std::vector<int32_t>& MapDataManager::levelIDs(MapData& map) const {
    // An empty list means not fetched yet. The ids are cached in the caller's record, and the
    // returned reference lives only as long as that record stays where it is; adding a map can
    // move the records.
    if (map._levelIDs.empty()) map._levelIDs = Tables::Instance().Map().GetAllLevelIdInMap(map.map);
    return map._levelIDs;
}

// Built at every read: levels unlocked since the last read are included, and no pointer outlives the records.
std::vector<const LevelData*> MapDataManager::levelDatas(MapData& map) const {
    std::vector<const LevelData*> out;
    if (!levelDataManager) return out;
    // Levels without a record are skipped, so the result can be shorter than the map's id list.
    for (int32_t id : levelIDs(map))
        if (const LevelData* data = levelDataManager->GetLevelData(id)) out.push_back(data);
    return out;
}

int32_t MapDataManager::achievedStar(MapData& map) const {
    // Each level's stored stars count as 0..3, whatever the file holds.
    int32_t stars = 0;
    // Stored stars of 3, 2 and 7 add up to 3 + 2 + 3 = 8.
    for (const LevelData* data : levelDatas(map)) stars += std::clamp(data->star, 0, LevelDataManager::MaxStar);
    return stars;
}

void MapDataManager::WriteHighestMap(int32_t value) {
    // Accepts 0 to 3; other values leave the stored one unchanged.
    if (value >= 0 && value <= MaxMap + 1) mapDatas._highestMap = value;
}

}  // namespace Tarvel
