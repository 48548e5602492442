/*
 * Asks the setting manager for its digit switch, treating absent user data and an absent manager
 * alike as on.
 */
#include "game/combat/UnitSettings.h"

#include "game/progress/SettingManager.h"
#include "game/startup/UserData.h"

namespace Dravik {

bool UnitSettings::DamageNumbersOn() {
    if (!Tarvel::UserData::HasInstance()) return true;
    Tarvel::SettingManager* settings = Tarvel::UserData::Instance()->settingManager.get();
    return !settings || settings->enableDigit();
}

}  // namespace Dravik
