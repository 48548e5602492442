#pragma once
// Campaign progress: the highest unlocked level, the level being played, one result record per unlocked level and
// the saved daily quests, in "LevelDataPath"; plus the play context the menus hand to the next battle (in memory).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameMode.h"
#include "game/data/GameModeControl.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/LevelRecord.h"
#include "game/data/TowerGroupId.h"
#include "game/progress/LevelDatas.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

class MapDataManager;

class LevelDataManager : public engine::Component {
public:
    static constexpr int32_t MaxLevel = 89;  // the last campaign level
    static constexpr int32_t MaxStar = 3;
    static constexpr std::string_view LevelDataPath = "LevelDataPath";

    // A fresh record: levels 0, with the record of level 0.
    static LevelDatas NewLevelDatas();

    // Reads the file; a missing or unreadable one gives a fresh record, saved at once.
    void Load();
    void Load(LevelDatas datas);  // takes the record as it is
    bool Save();
    bool Clear();
    // Cloud backup of "LevelDataPath"; calls back false until the cloud backup exists.
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    int32_t highestLevel() const { return levelDatas._highestLevel; }
    int32_t playingLevel() const { return levelDatas._playingLevel; }
    // Stores a level from 0 to MaxLevel (others are ignored), saves, and announces in either case.
    void    playingLevel(int32_t value);

    // The record of a level, or null; valid until the next level is unlocked.
    LevelData* GetLevelData(int32_t level);
    // Unlocks a level: its record, the highest and playing level, its map, and a refill of the event attempts.
    // False for a level that has a record (nothing changes) or lies past MaxLevel (logged "Dat Max Level").
    bool       NewLevelData(int32_t level);
    // Records a battle result: the best stars, the win and loss counters; saved. A loss on a campaign level without
    // a record makes its record (the highest level stays); a win without one is null (logged).
    LevelData* UpdateLevelData(int32_t level, int32_t star, bool isWin);

    LevelDatas levelDatas = NewLevelDatas();

    engine::Event<> OnChangePlayingLevel;
    engine::Event<> OnChangeHighestLevel;

    // The play context of the next battle, set by the menus and read by the battle; never saved.
    GameMode                                   PlayingMode = GameMode::Campaign;
    GameModeControl                            ControlMode = GameModeControl::Tower_Defense;
    LevelRecord                                questLevelRecord;
    std::map<TowerGroupId, ItemID>             questTowerUse;
    std::map<int32_t, std::vector<std::string>> questEnemies;  // by tier
    std::string                                questBossName;
    std::vector<ItemValue>                     questRewards;

    // The map progress, set by the player-data root: a newly reached map is opened there.
    engine::Ref<MapDataManager> mapDataManager;
    // Runs a clock reset of the schedules (`TimeSchedule.DoTaskClock`); set by the schedules. Unset does nothing.
    std::function<void(ScheduleID, bool save)> doTaskClock;

private:
    void WriteHighestLevel(int32_t value);
    void WritePlayingLevel(int32_t value);
    // The map a level lies on; the one after the playing level's map past the table's end; -1 when unknown.
    int32_t MapOfLevel(int32_t level) const;
};

}  // namespace Tarvel
