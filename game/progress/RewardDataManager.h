#pragma once
// The records "DailyMissionRewardPath" and "WeeklyMissionRewardPath".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemValue.h"

namespace Tarvel {

// One step of a mission reward track.
struct RewardData {
    static constexpr std::string_view TypeName = "RewardData";

    void Visit(engine::FieldVisitor& v) {
        v.Field("itemValues", itemValues);
        v.Field("requiredPoint", requiredPoint);
        v.Field("isRewarded", isRewarded);
    }

    std::vector<ItemValue> itemValues;
    int32_t                requiredPoint = 0;
    bool                   isRewarded = false;
};

// A mission reward track and the points claimed.
struct RewardDataManager {
    static constexpr std::string_view TypeName = "RewardDataManager";

    void Visit(engine::FieldVisitor& v) {
        v.Field("rewardDatas", rewardDatas);
        v.Field("claimedPoint", claimedPoint);
    }

    std::vector<RewardData> rewardDatas;
    int32_t                 claimedPoint = 0;
};

}  // namespace Tarvel
