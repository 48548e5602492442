/*
 * Turns claimed rewards into player items in a fixed order: earn, save, and only then present.
 * OnShowList first opens chests through ConvertChest, while OnShow and OnShowCoin earn their
 * single item as given. ClaimBonus works out and counts a double reward, then goes through OnShow.
 * Without a RewardPresentation in the game scope the items are still earned and the callback runs
 * at once. The bonus count and the day it belongs to live in the settings, where RefreshBonusDay
 * keeps them in step.
 */
#include "game/rewards/FxClaimItemManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "game/data/Formula.h"
#include "game/data/GameRoot.h"
#include "game/progress/ItemManager.h"
#include "game/progress/PlayerAccess.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/RewardPresentation.h"

namespace Tarvel {

namespace {
// The day of the year, or 0 when the schedule has no time to give.
int32_t Today() {
    auto now = TimeSchedule::GetTime();
    return now ? now->DayOfYear() : 0;
}

// Callers do their sums and products in 64 bits and narrow them here, so a huge stack stops at the
// int32 maximum instead of wrapping to a negative amount.
int32_t Saturate(int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max())); }

void Merge(std::vector<ItemValue>& into, ItemValue item) {
    auto it = std::find_if(into.begin(), into.end(), [&](const ItemValue& v) { return v.item == item.item; });
    if (it == into.end()) into.push_back(item);
    else it->value = Saturate(int64_t(it->value) + item.value);
}

RewardPresentation* Presentation() { return GameScope().Find<RewardPresentation>(); }

// Must be asked before the item is earned, since afterwards the held count is no longer zero.
// Coins and gems never count as new, even at a balance of zero.
bool IsNew(const ItemManager& items, ItemID id) {
    return items.Item(id) <= 0 && id != ItemID::Coin && id != ItemID::Gem;
}

// Earns every item, then saves once; false when the save failed (logged).
bool EarnAndSave(ItemManager& items, const std::vector<ItemValue>& list, ItemSourceEarn source,
                 std::string_view location) {
    // All items are earned before the single save, so one write covers the whole claim.
    for (const ItemValue& item : list) items.EarnItem(item.item, item.value, source);
    if (items.Save()) return true;
    engine::Log::Error("FxClaimItemManager: the rewards of " + std::string(location) +
                       " could not be saved; they are kept for the next save");
    return false;
}
}  // namespace

// Works in three passes: split off the chests, append their contents after the plain items, then
// merge equal items. A chest listed first therefore still has its contents placed after the plain
// rewards. The contents come from the presentation, so without one a chest stays in the list as an
// item.
std::vector<ItemValue> FxClaimItemManager::ConvertChest(const std::vector<ItemValue>& itemValues, int32_t* chestID,
                                                        bool varyCoins) {
    std::vector<ItemValue> plain, chests;
    for (const ItemValue& item : itemValues) {
        // A negative amount would take from the entry it merges into: it is refused.
        if (item.value < 0) {
            engine::Log::Error("FxClaimItemManager: a reward of " + std::to_string(item.value) + " of item " +
                               std::to_string(int32_t(item.item)) + " is refused");
            continue;
        }
        (ChestContents::IsChest(item.item) ? chests : plain).push_back(item);
    }
    RewardPresentation* presentation = Presentation();
    std::vector<ItemValue> combined = plain;
    int32_t first = NoChest;
    for (const ItemValue& chest : chests) {
        std::optional<std::vector<ItemValue>> contents =
            presentation ? presentation->chestContents(chest.item) : std::nullopt;
        if (!contents) {
            combined.push_back(chest);  // nothing opens it: it is earned as the chest
            continue;
        }
        // Only a chest that was really opened is reported, because this id selects the opening
        // that plays.
        if (first == NoChest) first = int32_t(chest.item);
        for (ItemValue c : *contents) {
            // Contents are drawn once per chest entry and multiplied by its count: two chests in
            // one entry whose draw holds 3000 coins give 6000, and every drawn part is doubled.
            c.value = Saturate(int64_t(c.value) * chest.value);
            combined.push_back(c);
        }
    }
    if (chestID) *chestID = first;
    std::vector<ItemValue> out;
    for (const ItemValue& item : combined) Merge(out, item);
    // Runs after the merge, so the coins of the list are varied once as a single total rather than
    // entry by entry.
    if (varyCoins)
        for (ItemValue& item : out) {
            if (item.item != ItemID::Coin) continue;
            // The draw is made in hundreds to keep the result a multiple of 100: 6000 coins give x
            // = 60, a draw between about 40 and 80, and so 4000 to 8000 coins.
            float x = float(item.value / 100);
            item.value = Saturate(int64_t(std::trunc(engine::Random::Range(x * 0.6666667f, x * 1.3333334f))) * 100);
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
    RefreshBonusDay();
    int32_t firstChest = NoChest;
    RewardShow show;
    show.items = ConvertChest(itemValues, &firstChest, isChestOpening);
    // One flag per item in the same order as show.items, taken before EarnAndSave changes the held
    // counts.
    for (const ItemValue& item : show.items) show.isNew.push_back(IsNew(*items, item.item));
    show.saved = EarnAndSave(*items, show.items, source, location);
    show.location = std::string(location);
    show.done = std::move(done);
    show.tapToClose = tapToClose;
    show.x2Reward = std::move(x2Reward);
    show.delay = delay;
    // A chest named by the caller wins over the one found in the list; this matters when the list
    // was already opened and holds no chest any more.
    show.chestID = chestID != NoChest ? chestID : firstChest;

    // With no overlay to wait for, done runs immediately so that the caller's flow goes on.
    if (RewardPresentation* presentation = Presentation()) presentation->present(std::move(show));
    else if (show.done) show.done();
    return true;
}

bool FxClaimItemManager::OnShow(ItemSourceEarn source, const ItemValue& item, std::string_view location,
                                int32_t chestID, std::function<void()> done) {
    ItemManager* items = PlayerAccess::Items();
    if (!items) {
        engine::Log::Error("FxClaimItemManager: no player items; the bonus of " + std::string(location) +
                           " was not earned");
        return false;
    }
    // Read before the earning on the next line, which would make every item look already held.
    bool isNew = IsNew(*items, item.item);
    bool saved = EarnAndSave(*items, {item}, source, location);
    if (RewardPresentation* presentation = Presentation())
        presentation->presentBonus(item, isNew, saved, location, chestID, std::move(done));
    else if (done) done();
    return true;
}

bool FxClaimItemManager::ClaimBonus(ItemSourceEarn source, const ItemValue& base, std::string_view location,
                                    int32_t chestID, std::function<void()> landed) {
    // The day is checked before counting; the other way round, the first bonus of a new day would
    // be added to the old count and then wiped by the reset.
    RefreshBonusDay();
    ItemValue bonus = Formula::GetBonusValue(base);
    bonusToday(bonusToday() + 1);
    // The summary card is added only once the bonus has landed, and before the caller's own
    // callback. The callback holds this manager's pointer, so the manager must still exist when
    // the presentation runs it.
    return OnShow(source, bonus, location, chestID, [this, bonus, landed = std::move(landed)] {
        AddCard(bonus);
        if (landed) landed();
    });
}

bool FxClaimItemManager::OnShowCoin(ItemSourceEarn source, const ItemValue& item, std::string_view location,
                                    engine::Vector3 from, float duration, std::function<void()> done) {
    // Checked before anything is earned, so a refused item leaves the player's items untouched.
    if (item.item != ItemID::Coin && item.item != ItemID::Gem && item.item != ItemID::CoinInGame) {
        engine::Log::Error("FxClaimItemManager: only coins, gems and in-game coins fly to the bar, not " +
                           std::to_string(int32_t(item.item)));
        return false;
    }
    ItemManager* items = PlayerAccess::Items();
    if (!items) {
        engine::Log::Error("FxClaimItemManager: no player items; the coins of " + std::string(location) +
                           " were not earned");
        return false;
    }
    RefreshBonusDay();
    EarnAndSave(*items, {item}, source, location);
    // The shares only drive the animation; the full amount has been earned already.
    std::vector<int32_t> shares = CoinShares(item.item, item.value);
    if (RewardPresentation* presentation = Presentation())
        presentation->flyCoins(item.item, shares, location, from, duration, std::move(done));
    else if (done) done();
    return true;
}

void FxClaimItemManager::AddCard(const ItemValue& itemValue) {
    if (RewardPresentation* presentation = Presentation()) presentation->addCard(itemValue);
}

void FxClaimItemManager::OnSetupCamera(engine::Camera* camera) {
    if (RewardPresentation* presentation = Presentation()) presentation->setupCamera(camera);
}

int32_t FxClaimItemManager::MaxFxValue(ItemID itemID) {
    switch (itemID) {
        case ItemID::Coin: return 1000;
        case ItemID::Gem: return 50;
        case ItemID::CoinInGame: return 10;
        default: return 1000;
    }
}

// Up to one coin's value gives a single share. Above that, 3500 coins make n = 3 and the last
// share takes the remainder: 1000, 1000, 1500. For 100000 coins n = 100 exceeds maxFxCount, so 29
// shares of 3333 are followed by one of 3343. In each case the shares add up to v.
std::vector<int32_t> FxClaimItemManager::CoinShares(ItemID itemID, int32_t v) {
    if (v <= 0) return {};
    int32_t p = MaxFxValue(itemID);
    if (v <= p) return {v};
    int32_t n = v / p;
    if (n > maxFxCount) {
        int32_t c = v / maxFxCount;
        std::vector<int32_t> out(size_t(maxFxCount), c);
        out.back() = v - (maxFxCount - 1) * c;
        return out;
    }
    std::vector<int32_t> out(size_t(n), p);
    out.back() = p + v % p;
    return out;
}

// Returns the stored number without looking at the day; the reset happens in RefreshBonusDay.
int32_t FxClaimItemManager::bonusToday() { return engine::Settings::GetInt(BonusTodayKey, 0); }
void    FxClaimItemManager::bonusToday(int32_t value) { engine::Settings::SetInt(BonusTodayKey, value); }

int32_t FxClaimItemManager::day() {
    if (!engine::Settings::HasKey(BonusDayKey)) engine::Settings::SetInt(BonusDayKey, Today());
    return engine::Settings::GetInt(BonusDayKey, 0);
}
void FxClaimItemManager::day(int32_t value) { engine::Settings::SetInt(BonusDayKey, value); }

// Any difference counts as a new day, not just a larger number, so the step from the last day of a
// year to day 1 resets too. On the very first call day() stores today itself, and the count is
// left as it is.
void FxClaimItemManager::RefreshBonusDay() {
    int32_t today = Today();
    if (day() == today) return;
    bonusToday(0);
    day(today);
}

}  // namespace Tarvel
