/*
 * Carries the daily-reward progress between runs; the manager loads it in Init and saves it whole
 * after each setter.
 */
#pragma once
// The record "DailyRewardPersistentDataPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"

namespace Tarvel {

// The daily-reward page state.
struct DailyRewardPersistentData {
    static constexpr std::string_view TypeName = "DailyRewardPersistentData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("OpenPopupDay", OpenPopupDay);
        v.Field("ClaimFirstReward", ClaimFirstReward);
        v.Field("Day", Day);
    }

    int32_t OpenPopupDay = 0;
    bool    ClaimFirstReward = false;
    // An index into the manager's calendar, counted from 0.
    int32_t Day = 0;
};

}  // namespace Tarvel
