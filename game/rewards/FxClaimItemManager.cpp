#include "game/rewards/FxClaimItemManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/GameRoot.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/rewards/RewardPresentation.h"

namespace Tarvel {

namespace {
bool IsChest(ItemID id) { return id == ItemID::Chest_Basic || id == ItemID::Chest_Rare || id == ItemID::Chest_Epic; }

void Merge(std::vector<ItemValue>& into, ItemValue item) {
    auto it = std::find_if(into.begin(), into.end(), [&](const ItemValue& v) { return v.item == item.item; });
    if (it == into.end()) {
        into.push_back(item);
        return;
    }
    int64_t sum = int64_t(it->value) + item.value;
    it->value = int32_t(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::vector<ItemValue> FxClaimItemManager::ConvertChest(const std::vector<ItemValue>& itemValues) {
    std::vector<ItemValue> out;
    RewardPresentation* presentation = GameScope().Find<RewardPresentation>();
    for (const ItemValue& item : itemValues) {
        std::optional<std::vector<ItemValue>> contents =
            IsChest(item.item) && presentation ? presentation->chestContents(item.item) : std::nullopt;
        if (!contents) {
            Merge(out, item);
            continue;
        }
        for (ItemValue c : *contents) {
            c.value = int32_t(std::clamp<int64_t>(int64_t(c.value) * item.value, 0,
                                                  std::numeric_limits<int32_t>::max()));
            Merge(out, c);
        }
    }
    return out;
}

bool FxClaimItemManager::OnShowList(ItemSourceEarn source, const std::vector<ItemValue>& itemValues,
                                    std::string_view location, std::function<void()> done, bool tapToClose,
                                    std::function<void()> x2Reward, float delay, int32_t chestID) {
    ItemManager* items = PlayerAccess::Items();
    if (!items) {
        engine::Log::Error("FxClaimItemManager: no player items; the rewards of " + std::string(location) +
                           " were not earned");
        return false;
    }
    std::vector<ItemValue> rewards = ConvertChest(itemValues);
    for (const ItemValue& item : rewards) items->EarnItem(item.item, item.value, source);
    items->Save();

    if (RewardPresentation* presentation = GameScope().Find<RewardPresentation>())
        presentation->present(rewards, location, std::move(done), tapToClose, std::move(x2Reward), delay, chestID);
    else if (done) done();
    return true;
}

}  // namespace Tarvel
