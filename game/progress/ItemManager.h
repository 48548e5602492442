#pragma once
// The player's items and currencies: the count of every item in one record, saved under "ItemDataPath", with one
// change event per changed count. Nothing here saves after a change: the caller saves when its operation is done.
#include <functional>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/data/ItemID.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"
#include "game/progress/ItemData.h"
#include "game/progress/MissionID.h"

namespace Tarvel {

// An item whose count changed, and its new count.
using ChangeItemEvent = engine::Event<ItemID, int32_t>;

class ItemManager : public engine::Component {
public:
    static constexpr std::string_view ItemDataPath = "ItemDataPath";

    // Reads the record (a missing or unreadable file gives a fresh one) and adds the starting items.
    void Load();
    void InitItemData();
    // Adds every starting item the record has no entry for; an entry of any count is left alone.
    void CheckDefaultItem();
    bool Save();   // false (logged) when the file could not be written
    bool Clear();  // deletes the file
    // The cloud copy of "ItemDataPath".
    void BackupToSever(const std::function<void(bool)>& onComplete);
    void RestoreFromServer(const std::function<void(bool)>& onComplete);

    // The count of an item, 0 without an entry.
    int32_t Item(ItemID id) const;
    // Sets the count without an event.
    void Item(ItemID id, int32_t num);

    // Sets the count; announces it only when it differs from the count before.
    void SetItem(ItemID id, int32_t num);
    // Adds to the count (a count stops at the largest int instead of overflowing). A tower part unlocks its tower,
    // even for an amount of 0. A negative amount is refused with an error line.
    void EarnItem(ItemID id, int32_t num, ItemSourceEarn source = ItemSourceEarn::Generic);
    // False, changing nothing, when the count is below the amount or the amount is negative.
    bool SpendItem(ItemID id, int32_t num);
    // A tower, droid or part the player never had an entry for.
    bool IsNewItem(ItemID id) const;

    void Visit(engine::FieldVisitor& v) override;

    std::vector<ItemValue>  defaultItems;  // the starting inventory
    std::optional<ItemData> itemData;      // none until loaded
    ChangeItemEvent         OnItemChange;
    // The tower whose part was just earned; the tower progress unlocks it. Runs before this call's change event.
    engine::Event<ItemID>   OnUnlockTower;
    // Mission progress reported by item operations (one Spend_Gem step per gem spend).
    engine::Event<MissionID, int32_t> OnAchieve;

private:
    ItemData& Data();
    // Writes a count and returns it.
    int32_t Write(ItemID id, int64_t num);

    bool listsCreated = false;  // the record was made here and its notice lists are not saved yet
};

}  // namespace Tarvel
