#pragma once
// The lucky spin, in the least form the badges read: the video spins taken from the menu today and their limit.
#include <cstdint>
#include <string_view>

namespace Tarvel {

class PopupSpin {
public:
    static constexpr std::string_view AdsSpinMenuTodayKey = "AdsSpinMenuToday";
    static constexpr int32_t          MaxAdsSpinMenuOneDay = 5;

    static int32_t adsSpinMenuToday();  // 0 when absent
};

}  // namespace Tarvel
