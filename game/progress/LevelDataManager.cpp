/*
 * Keeps the campaign record: which levels are unlocked, which one is played and how each went.
 * NewLevelData is the unlocking path, moving the highest and playing level, adding the level's
 * record, saving, and then opening the map through MapDataManager. UpdateLevelData is the result
 * path and leaves the highest and playing level alone. Stored levels are brought into range on
 * loading from the file, and the two Write helpers keep them there afterwards.
 */
#include "game/progress/LevelDataManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/data/Tables.h"
#include "game/progress/RecordFile.h"
#include "game/progress/MapDataManager.h"

namespace Tarvel {
namespace {

// Stops at the largest int, so a counter never wraps to a negative value.
void AddOne(int32_t& count) {
    if (count < std::numeric_limits<int32_t>::max()) ++count;
}

}  // namespace

LevelDatas LevelDataManager::NewLevelDatas() {
    LevelDatas datas;
    datas._playingLevel = 0;
    datas._highestLevel = 0;
    LevelData first;
    first.level = 0;
    datas.levelDatas.push_back(first);
    return datas;
}

namespace {
constexpr RecordFile<LevelDatas> File{LevelDataManager::LevelDataPath};
}  // namespace

void LevelDataManager::Load() {
    if (!File.LoadOr(levelDatas, NewLevelDatas)) return;
    // The levels reached reach the game's arithmetic (rewards per level, map lookups): a stored value outside what
    // this manager ever writes is taken as the nearest end.
    auto clampStored = [](int32_t& value, int32_t most, const char* what) {
        int32_t clamped = std::clamp(value, 0, most);
        if (clamped == value) return;
        engine::Log::Error("LevelDataManager: the stored " + std::string(what) + " level " + std::to_string(value) +
                           " is taken as " + std::to_string(clamped));
        value = clamped;
    };
    // The highest level may be one past the last, 90, which is what unlocking beyond level 89
    // stores; the playing level must be a real one. A stored 500 therefore becomes 90 as highest
    // and 89 as playing. The correction is made in memory and reaches the file with the next Save.
    clampStored(levelDatas._highestLevel, MaxLevel + 1, "highest");
    clampStored(levelDatas._playingLevel, MaxLevel, "playing");
}

// Unlike loading from the file, this does not clamp the levels, so the caller must pass values in
// range.
void LevelDataManager::Load(LevelDatas datas) { levelDatas = std::move(datas); }

bool LevelDataManager::Save() { return File.Save(levelDatas); }
bool LevelDataManager::Clear() { return File.Clear(); }
void LevelDataManager::BackupToSever(const std::function<void(bool)>& onComplete) { File.Backup(onComplete); }
void LevelDataManager::RestoreFromServer(const std::function<void(bool)>& onComplete) { File.Restore(onComplete); }

void LevelDataManager::playingLevel(int32_t value) {
    WritePlayingLevel(value);
    Save();
    OnChangePlayingLevel.Invoke();
}

LevelData* LevelDataManager::GetLevelData(int32_t level) {
    // Records are matched by their level field, not by position, because a loss on a locked level
    // can add a record out of order.
    for (LevelData& data : levelDatas.levelDatas)
        if (data.level == level) return &data;
    return nullptr;
}

bool LevelDataManager::NewLevelData(int32_t level) {
    if (level < 0) {
        engine::Log::Error("LevelData " + std::to_string(level) + " is not a level");
        return false;
    }
    if (GetLevelData(level)) {
        engine::Log::Error("LevelData " + std::to_string(level) + " da ton tai");
        return false;
    }

    LevelData data;
    data.level = level;
    WriteHighestLevel(level);
    // Listeners run before the playing level moves and before the record is added, so GetLevelData
    // still returns null for this level inside them.
    OnChangeHighestLevel.Invoke();
    WritePlayingLevel(level);
    // May move the whole list in memory, which invalidates LevelData pointers obtained earlier.
    levelDatas.levelDatas.push_back(data);
    Save();

    // Level 90 is ignored by WritePlayingLevel, so if the table has no row for it, the lookup
    // falls back to the level played before and gives the map after that one.
    int32_t map = MapOfLevel(level);
    if (map >= 0) {
        if (!mapDataManager)
            engine::Log::Error("LevelDataManager: no map progress to open map " + std::to_string(map));
        else if (mapDataManager->highestMap() < map)
            mapDataManager->NewMapData(map);
    }

    // By now the record of such a level is saved and its map handled; returning false here only
    // skips the refill of the attempts.
    if (level > MaxLevel) {
        engine::Log::Error("Dat Max Level");
        return false;
    }

    // Every newly unlocked level refills the event attempts.
    if (doTaskClock) {
        doTaskClock(ScheduleID::EventDailyQuest, false);
        doTaskClock(ScheduleID::EventTowerTrainee, false);
        doTaskClock(ScheduleID::EventTechFarm, true);
    }
    return true;
}

LevelData* LevelDataManager::UpdateLevelData(int32_t level, int32_t star, bool isWin) {
    LevelData* data = GetLevelData(level);
    // A loss on a level played before it was unlocked (a battle opened directly) is its first play: the level gets
    // its record for the failure, and nothing is unlocked by it.
    if (!data && !isWin && level >= 0 && level <= MaxLevel) {
        LevelData first;
        first.level = level;
        levelDatas.levelDatas.push_back(first);
        data = &levelDatas.levelDatas.back();
    }
    if (!data) {
        engine::Log::Error("LevelData " + std::to_string(level) + " null");
        return nullptr;
    }
    if (star < 0 || star > MaxStar) {
        engine::Log::Error("LevelData " + std::to_string(level) + ": stars " + std::to_string(star) +
                           " taken as " + std::to_string(std::clamp(star, 0, MaxStar)));
        star = std::clamp(star, 0, MaxStar);
    }

    // The best result stays: 3 stars followed by 1 remain 3.
    data->star = std::max(data->star, star);
    if (isWin) {
        // Freezes the number of losses before the first win: three losses and then a win store 3,
        // and later losses raise only failedCount. It must run before AddOne makes winCount
        // non-zero.
        if (data->winCount == 0) data->firstWinCount = data->failedCount;
        data->continueFailedCount = 0;
        AddOne(data->winCount);
    } else {
        AddOne(data->failedCount);
        AddOne(data->continueFailedCount);
    }
    Save();
    return data;
}

// Unlocking a level never lowers the highest level reached.
void LevelDataManager::WriteHighestLevel(int32_t value) {
    // A value above 90 is dropped, not cut down to 90.
    if (value <= MaxLevel + 1) levelDatas._highestLevel = std::max(levelDatas._highestLevel, value);
}

void LevelDataManager::WritePlayingLevel(int32_t value) {
    if (value < 0) {
        engine::Log::Error("LevelDataManager: playing level " + std::to_string(value) + " ignored");
        return;
    }
    if (value <= MaxLevel) levelDatas._playingLevel = value;
}

int32_t LevelDataManager::MapOfLevel(int32_t level) const {
    const MapTable& table = Tables::Instance().Map();
    if (const LevelRecord* row = table.GetLevel(level)) return row->MapId;
    // A level past the end of the table is taken to lie on the map after the playing level's: with
    // the playing level on map 2, the answer is 3.
    if (const LevelRecord* playing = table.GetLevel(levelDatas._playingLevel)) return playing->MapId + 1;
    engine::Log::Error("LevelDataManager: the map table has no row for level " + std::to_string(level) +
                       " nor for the playing level " + std::to_string(levelDatas._playingLevel));
    return -1;
}

}  // namespace Tarvel
