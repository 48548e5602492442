#pragma once
// The rules of the lucky wheel that do not need its popup: the prize sets, the daily counters in the key-value
// settings, the daily reset and the wheel's end angle. The popup (menus) shows and pays them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/ItemID.h"
#include "game/rewards/SpinItem.h"

namespace Tarvel {

class LuckySpin {
public:
    static constexpr std::string_view SpinFirstFreeKey = "SpinFirstFree";
    static constexpr std::string_view SpinDayKey = "SpinDay";
    static constexpr std::string_view AdsSpinMenuTodayKey = "AdsSpinMenuToday";
    static constexpr std::string_view AdsSpinGameTodayKey = "AdsSpinGameToday";
    static constexpr int32_t MaxAdsSpinMenuOneDay = 5;
    static constexpr int32_t MaxAdsSpinGameOneDay = 5;
    static constexpr int32_t requiredGem = 50;
    static constexpr float   SpinTime = 10.0f;
    static constexpr int32_t Rounds = 10;
    static inline const std::vector<ItemID> towerPartIds{ItemID::Part_Mg_3, ItemID::Part_Acid_3, ItemID::Part_Ice_3,
                                                         ItemID::Part_Cannon_3, ItemID::Part_Thunder_3};

    static int32_t adsSpinMenuToday();  // 0 when absent
    static void    adsSpinMenuToday(int32_t value);
    static int32_t adsSpinGameToday();
    static void    adsSpinGameToday(int32_t value);
    static bool    isFirstFree();       // the first-ever free spin is still to be granted
    // The day of the year of the last daily reset; stores today when absent.
    static int32_t day();

    // Grants the free spin due at this opening: the first ever, or the first of a new day of the year (which also
    // zeroes both video counters). True when one is due; the caller then forces the free-spin timer to finish.
    static bool GrantDueFreeSpin();

    // The menu's eight prizes by the highest level, in slot order, before the shuffle.
    static std::vector<SpinItem> MenuPrizes(int32_t highestLevel);
    // The nine prizes of the spin after repeated losses, in order, before the shuffle.
    static std::vector<SpinItem> AfterLosePrizes(int32_t highestLevel);
    static void Shuffle(std::vector<SpinItem>& items);

    // The wheel's end angle for `targetIndex` of `n` slots with the random offset r in
    // [-(a - 5) / 2, (a - 5) / 2], a = 360 / n: r + a * targetIndex - 360 * Rounds.
    static float EndAngle(int n, int targetIndex, float r);
    static float RandomEndAngle(int n, int targetIndex);
    // The slot under the pointer when the wheel is turned by `angle` degrees.
    static int SlotAtAngle(int n, float angle);
};

}  // namespace Tarvel
