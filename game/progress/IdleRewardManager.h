#pragma once
// The idle reward widget of the world map: coins accrue per sub-period of the IdleReward timer while the
// player is away, (highest level + 12) per sub-period, and are claimed through the reward presenter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ItemSourceEarn.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"
#include "game/progress/ScheduleTask.h"

namespace Tarvel {

class IdleRewardManager : public Singleton<IdleRewardManager> {
public:
    void Start() override;
    void Update() override;

    int32_t     coinPerSecond() const;  // the coins of one sub-period
    std::string TotalTime();            // time accrued since the last claim
    void        setUpdate(bool isUpdate) { update = isUpdate; }
    // Pays the waiting coins (doubled with isX2) and marks their sub-periods used.
    void        ClaimReward(bool isX2);

    ScheduleTask* scheduleTask();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text>   txtCoinCount;
    int32_t                     coin = 0;

private:
    // The coins waiting now; never negative, also after the clock was set back.
    int32_t WaitingCoins();
    engine::Routine ClaimRoutine(bool isX2);

    bool    IsInit = false;
    int32_t prevCoin = 0;
    bool    update = true;
};

}  // namespace Tarvel
