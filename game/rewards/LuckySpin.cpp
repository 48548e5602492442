/*
 * Holds the wheel's rules as static functions over the settings and the random generator. A caller
 * asks GrantDueFreeSpin whether a spin is free, builds a prize list, shuffles it, draws a target
 * index by rate and turns that index into an end angle. SlotAtAngle is the way back from an angle
 * to a slot. Only the counters, the day and the first-spin flag persist.
 */
#include "game/rewards/LuckySpin.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/store/Settings.h"
#include "game/progress/TimeSchedule.h"
#include "game/rewards/ShopBooster.h"

namespace Tarvel {

namespace {
int32_t Today() {
    auto now = TimeSchedule::GetTime();
    return now ? now->DayOfYear() : 0;
}
}  // namespace

// Rates are relative, not percentages. With rates 20, 0, 30, r = 20 picks index 0 and r = 21 picks
// index 2. Skipping zero rates matters at r = 0, where a leading slot with no rate would otherwise
// satisfy total >= r. An empty list or one without positive rates gives 0.
int RandomTargetIndex(const std::vector<SpinItem>& items, float r) {
    float total = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].rate <= 0) continue;
        total += items[i].rate;
        if (total >= r) return int(i);
    }
    return 0;
}

int RandomTargetIndex(const std::vector<SpinItem>& items) {
    float sum = 0;
    for (const SpinItem& s : items) sum += s.rate;
    return RandomTargetIndex(items, engine::Random::Range(0.0f, sum));
}

int32_t LuckySpin::adsSpinMenuToday() { return engine::Settings::GetInt(AdsSpinMenuTodayKey, 0); }
void    LuckySpin::adsSpinMenuToday(int32_t value) { engine::Settings::SetInt(AdsSpinMenuTodayKey, value); }
int32_t LuckySpin::adsSpinGameToday() { return engine::Settings::GetInt(AdsSpinGameTodayKey, 0); }
void    LuckySpin::adsSpinGameToday(int32_t value) { engine::Settings::SetInt(AdsSpinGameTodayKey, value); }
bool    LuckySpin::isFirstFree() { return engine::Settings::GetInt(SpinFirstFreeKey, 0) == 0; }

int32_t LuckySpin::day() {
    if (!engine::Settings::HasKey(SpinDayKey)) engine::Settings::SetInt(SpinDayKey, Today());
    return engine::Settings::GetInt(SpinDayKey, 0);
}

// Asking also uses up the grant: the flag and the day are stored at once, so a second call on the
// same day returns false. On a first run day() stores today, so only the flag makes the spin due.
bool LuckySpin::GrantDueFreeSpin() {
    bool due = false;
    if (isFirstFree()) {
        engine::Settings::SetInt(SpinFirstFreeKey, 1);
        due = true;
    }
    int32_t today = Today();
    if (day() != today) {
        adsSpinMenuToday(0);
        adsSpinGameToday(0);
        engine::Settings::SetInt(SpinDayKey, today);
        due = true;
    }
    return due;
}

std::vector<SpinItem> LuckySpin::MenuPrizes(int32_t h) {
    // Integer division raises the coins in steps of 30 levels: level 65 gives 6000 + 7000 * 2 =
    // 20000, and the coin slots hold 20000, 40000 and 60000.
    int32_t a = 6000 + 7000 * (h / 30);
    int band = h <= 13 ? 0 : h <= 18 ? 1 : h <= 28 ? 2 : 3;
    // One row per prize slot, one column per level band, so the rows must stay in the order of
    // prizes below. The columns add up to 90, 90, 90 and 100; the draw uses the actual sum.
    static const float weights[8][4] = {{40, 30, 30, 25}, {0, 10, 10, 10}, {0, 0, 0, 5},  {20, 20, 15, 15},
                                        {0, 0, 5, 5},     {30, 30, 30, 30}, {0, 0, 0, 5}, {0, 0, 0, 5}};
    auto part = [] { return towerPartIds[size_t(engine::Random::Range(0, int(towerPartIds.size())))]; };
    std::vector<ItemValue> prizes{{ItemID::Coin, a},
                                  {ItemID::Coin, 2 * a},
                                  {ItemID::Coin, 3 * a},
                                  {ItemID::Gem, 30},
                                  {ItemID::Gem, 100},
                                  {ShopBooster::GetRandomBooster(), 3}};
    prizes.push_back({part(), 1});
    prizes.push_back({part(), 1});
    std::vector<SpinItem> out;
    for (size_t i = 0; i < prizes.size(); ++i) out.push_back({prizes[i], weights[i][band]});
    return out;
}

std::vector<SpinItem> LuckySpin::AfterLosePrizes(int32_t h) {
    // Below level 29 the coin and gem slots are still on the wheel, but their zero rate keeps them
    // from being drawn.
    float late = h >= 29 ? 20.0f : 0.0f;
    return {{{ItemID::Booster_Meteor, 1}, 20},      {{ItemID::Booster_Scanning, 1}, 20}, {{ItemID::Booster_Freeze, 2}, 20},
            {{ItemID::Booster_ThunderBall, 1}, 20}, {{ItemID::Booster_Teleport, 1}, 20}, {{ItemID::Coin, 5000}, late},
            {{ItemID::Coin, 10000}, late},          {{ItemID::Gem, 20}, late}};
}

// A target index is a position in the list, so it has to be drawn after the shuffle.
void LuckySpin::Shuffle(std::vector<SpinItem>& items) {
    for (int i = int(items.size()) - 1; i > 0; --i) std::swap(items[size_t(i)], items[size_t(engine::Random::Range(0, i + 1))]);
}

float LuckySpin::EndAngle(int n, int targetIndex, float r) {
    float a = n > 0 ? 360.0f / float(n) : 360.0f;
    return r + a * float(targetIndex) - 360.0f * float(Rounds);
}

float LuckySpin::RandomEndAngle(int n, int targetIndex) {
    float a = n > 0 ? 360.0f / float(n) : 360.0f;
    // Keeps the stop 2.5 degrees inside each slot edge: with 8 slots of 45 degrees the offset
    // stays within 20 either way.
    float half = (a - 5.0f) / 2.0f;
    return EndAngle(n, targetIndex, engine::Random::Range(-half, half));
}

// Undoes EndAngle: for 8 slots and target 2, 90 - 3600 = -3510 wraps to 90 and gives slot 2. Slots
// are centred on multiples of a, so 350 degrees rounds to 8 and the modulo brings it back to slot
// 0.
int LuckySpin::SlotAtAngle(int n, float angle) {
    if (n <= 0) return 0;
    float a = 360.0f / float(n);
    float m = std::fmod(angle, 360.0f);
    if (m < 0) m += 360.0f;
    return int(std::lround(m / a)) % n;
}

}  // namespace Tarvel
