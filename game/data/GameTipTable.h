/*
 * Holds the contextual game tips as rows, each with its trigger pair, timing, marker, dialogue
 * placement and message. The table gives out either copies of the enabled rows or a pointer to a
 * single row by id, so a caller using the second form has to look at `Enable` itself.
 */
#pragma once
// Contextual game tips.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/GameTipDirection.h"
#include "game/data/GameTipEnum.h"
#include "game/data/GameTipTriggerEnum.h"
#include "game/data/ListTable.h"
#include "game/data/ObjectMarkerEnum.h"

namespace Tarvel {

// One contextual game tip.
struct GameTipRecord {
    static constexpr std::string_view TypeName = "Tarvel.GameTipRecord";

    // Keep this list in step with the fields below; one left out is never shown to a visitor.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("Enable", Enable);
        v.Field("EventTriggerIn", EventTriggerIn);
        v.Field("EventTriggerOut", EventTriggerOut);
        v.Field("TimePenaltyFromTrigger", TimePenaltyFromTrigger);
        v.Field("PauseGame", PauseGame);
        v.Field("Marker", Marker);
        v.Field("DialogueShowFromDirection", DialogueShowFromDirection);
        v.Field("DialogueOffset", DialogueOffset);
        v.Field("Message", Message);
    }

    GameTipEnum        Id{};
    // Off by default, so a row that does not set it stays out of the enabled list.
    bool               Enable = false;
    GameTipTriggerEnum EventTriggerIn{};
    GameTipTriggerEnum EventTriggerOut{};
    float              TimePenaltyFromTrigger = 0.0f;
    bool               PauseGame = false;
    ObjectMarkerEnum   Marker{};
    GameTipDirection   DialogueShowFromDirection{};
    float              DialogueOffset = 0.0f;
    std::string        Message;
};

// The game tips.
struct GameTipTable : ListTable<GameTipRecord, "Tarvel.GameTipTable"> {
    std::vector<GameTipRecord> Get() const;                 // a new list of the rows with `Enable`, table order
    const GameTipRecord*       Get(GameTipEnum id) const;   // first row with that `Id`, or null
};

}  // namespace Tarvel
