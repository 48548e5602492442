#pragma once
// Features unlocked by campaign progress.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/LevelUnlockID.h"
#include "game/data/ListTable.h"

namespace Tarvel {

// One feature unlocked at a campaign level.
struct UnlockItemRecord {
    static constexpr std::string_view TypeName = "Tarvel.UnlockItemRecord";

    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("LevelUnlock", LevelUnlock);
        v.Field("MessagePopup", MessagePopup);
    }

    LevelUnlockID Id{};
    int32_t       LevelUnlock = 0;
    std::string   MessagePopup;
};

// The unlockable features (the class name is spelled so in the stored files).
struct UnlockItemTalbe : ListTable<UnlockItemRecord, "Tarvel.UnlockItemTalbe"> {
    static constexpr int32_t DefaultUnlockLevel = 5;  // the level of a feature without a row

    const UnlockItemRecord* Get(LevelUnlockID id) const;  // first row of `id`, or null
    int32_t GetLevel(LevelUnlockID id) const;             // its `LevelUnlock`, or DefaultUnlockLevel
};

}  // namespace Tarvel
