#pragma once
// One level of a map table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/QuorValue.h"

namespace Tarvel {

// One campaign level; also stored inside a quest's saved record.
struct LevelRecord {
    static constexpr std::string_view TypeName = "Tarvel.LevelRecord";

    LevelRecord() = default;
    LevelRecord(int32_t id, int32_t mapId, int32_t levelId, std::string prefabMap);
    // A new record with every field of this one except `MapIcon`, which stays empty. (The C++ copy constructor
    // keeps its whole-copy meaning, which the tables and saved records rely on.)
    LevelRecord Clone() const;

    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("MapId", MapId);
        v.Field("LevelId", LevelId);
        v.Field("PrefabMap", PrefabMap);
        v.Field("MapIcon", MapIcon);
        v.Field("BgMusic", BgMusic);
        v.Field("ResourceStart", ResourceStart);
        v.Field("TowersSet", TowersSet);
        v.Field("TowersPrebuilt", TowersPrebuilt);
        v.Field("requiredMg", requiredMg);
        v.Field("requiredMgLevel", requiredMgLevel);
        v.Field("requiredIce", requiredIce);
        v.Field("requiredIceLevel", requiredIceLevel);
        v.Field("requiredCannon", requiredCannon);
        v.Field("requiredCannonLevel", requiredCannonLevel);
        v.Field("requiredAcid", requiredAcid);
        v.Field("requiredAcidLevel", requiredAcidLevel);
        v.Field("requiredThunder", requiredThunder);
        v.Field("requiredThunderLevel", requiredThunderLevel);
    }

    int32_t     Id = 0;
    int32_t     MapId = 0;
    int32_t     LevelId = 0;
    std::string PrefabMap;
    std::string MapIcon;
    std::string BgMusic;
    QuorValue   ResourceStart;
    QuorValue   TowersSet;
    QuorValue   TowersPrebuilt;
    ItemID      requiredMg{};
    int32_t     requiredMgLevel = 0;
    ItemID      requiredIce{};
    int32_t     requiredIceLevel = 0;
    ItemID      requiredCannon{};
    int32_t     requiredCannonLevel = 0;
    ItemID      requiredAcid{};
    int32_t     requiredAcidLevel = 0;
    ItemID      requiredThunder{};
    int32_t     requiredThunderLevel = 0;
};

}  // namespace Tarvel
