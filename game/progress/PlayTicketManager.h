#pragma once
// Play tickets refill by one per sub-period of the PlayCard timer, up to DefaultPlayCard; sub-periods that pass
// while the tickets are full are lost.
#include <cstdint>
#include <string>

#include "game/data/Singleton.h"
#include "game/progress/ScheduleTask.h"

namespace Tarvel {

class PlayTicketManager : public Singleton<PlayTicketManager> {
public:
    static constexpr int32_t DefaultPlayCard = 100;

    void Init() { IsInit = true; }
    void Update() override;
    std::string RemainTime();  // time to the next ticket

    ScheduleTask* scheduleTask();

private:
    bool IsInit = false;
};

}  // namespace Tarvel
