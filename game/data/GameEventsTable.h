/*
 * Describes the timed events as rows that tie a play mode and a control mode to attempt counts,
 * costs and a card reward. The table finds a row by its play mode, so when two rows share a mode
 * only the earlier one can be reached that way.
 */
#pragma once
// Timed events.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/GameMode.h"
#include "game/data/GameModeControl.h"
#include "game/data/ListTable.h"

namespace Tarvel {

// One timed event.
struct GameEventRecord {
    static constexpr std::string_view TypeName = "Tarvel.GameEventRecord";

    // A field added to the record reaches a visitor only if it is listed here too.
    void Visit(engine::FieldVisitor& v) {
        v.Field("Id", Id);
        v.Field("EventName", EventName);
        v.Field("GameModeMechanic", GameModeMechanic);
        v.Field("GameModeControlMechanic", GameModeControlMechanic);
        v.Field("Description", Description);
        v.Field("FreeAttempt", FreeAttempt);
        v.Field("PremiumAttempt", PremiumAttempt);
        v.Field("TicketCost", TicketCost);
        v.Field("GemCost", GemCost);
        v.Field("RewardCard", RewardCard);
    }

    int32_t         Id = 0;
    std::string     EventName;
    // Starts as Campaign, the zero value, so a row left unfilled matches a lookup for that mode.
    GameMode        GameModeMechanic{};
    GameModeControl GameModeControlMechanic{};
    std::string     Description;
    int32_t         FreeAttempt = 0;
    int32_t         PremiumAttempt = 0;
    int32_t         TicketCost = 0;
    int32_t         GemCost = 0;
    int32_t         RewardCard = 0;
};

// The timed events.
struct GameEventsTable : ListTable<GameEventRecord, "Tarvel.GameEventsTable"> {
    const GameEventRecord* Get(GameMode mode) const;  // first row whose `GameModeMechanic` is `mode`, or null
};

}  // namespace Tarvel
