/*
 * Sets an entry's names or delays in place and returns a copy, so in a chain of calls those after
 * the first change just the copy.
 */
#include "game/battle/ZombieGenSetup.h"

#include "game/combat/EnumText.h"

namespace Tarvel {

std::string ZombieGenSetup::NameText(CreepName name) { return std::string(Dravik::EnumName(name)); }

ZombieGenSetup ZombieGenSetup::SetName(CreepName name) {
    zombieName = NameText(name);
    return *this;
}

ZombieGenSetup ZombieGenSetup::SetName(std::vector<CreepName> list) {
    zombieNameEnumRandom = std::move(list);
    return *this;
}

ZombieGenSetup ZombieGenSetup::SetDelay(const std::vector<float>& list) {
    delayRandom = list;
    return *this;
}

}  // namespace Tarvel
