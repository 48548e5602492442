/*
 * Ties each progress component type to the name that content uses for it; no component is created
 * here. Registration has to come before a template or scene that uses one of these names is
 * loaded.
 */
#include "game/progress/ProgressComponents.h"

#include "engine/core/GameObject.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/DailyMissionManager.h"
#include "game/progress/DailyRewardManager.h"
#include "game/progress/IdleRewardManager.h"
#include "game/progress/Notice.h"
#include "game/progress/NoticeManager.h"
#include "game/progress/PlayTicketManager.h"
#include "game/progress/SpecialOffersManager.h"
#include "game/progress/TimeSchedule.h"
#include "game/progress/WeeklyMissionManager.h"

namespace Tarvel {

void ProgressComponents::Register() {
    // The string is what content refers to, not the class: a class can be renamed freely while its
    // string stays, but a changed string no longer matches the templates and scenes written with
    // it.
    engine::ComponentRegistry::Register<TimeSchedule>("TimeSchedule");
    engine::ComponentRegistry::Register<DailyMissionManager>("DailyMissionManager");
    engine::ComponentRegistry::Register<WeeklyMissionManager>("WeeklyMissionManager");
    engine::ComponentRegistry::Register<AchievementManager>("AchievementManager");
    engine::ComponentRegistry::Register<DailyRewardManager>("DailyRewardManager");
    engine::ComponentRegistry::Register<SpecialOffersManager>("SpecialOffersManager");
    engine::ComponentRegistry::Register<IdleRewardManager>("IdleRewardManager");
    engine::ComponentRegistry::Register<PlayTicketManager>("PlayTicketManager");
    engine::ComponentRegistry::Register<NoticeManager>("NoticeManager");
    engine::ComponentRegistry::Register<Notice>("Notice");
}

}  // namespace Tarvel
