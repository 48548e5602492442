/*
 * Works out a mission's current step, requirement, text and reward from its stored progress and
 * its setting. The state matters to the result: while a mission is Claimed, requiredCount looks
 * back at the step just paid, and ClearClaimed relies on that before returning to normal counting.
 */
#include "game/progress/MissionDataManager.h"

#include <algorithm>
#include <limits>

#include "game/progress/MissionSetting.h"

namespace Tarvel {

// Keeps a pointer to the setting, which must outlive this mission.
MissionData::MissionData(const MissionSetting& s)
    : iD(s.iD), achievedCount(0), _level(0), state(MissionState::NotAchieved), setting(&s) {}

void MissionData::level(int32_t value) {
    int32_t steps = setting ? int32_t(setting->requiredCount.size()) : 0;
    _level = steps == 0 ? 0 : std::min(value, steps - 1);
}

int32_t MissionData::requiredCount() const {
    if (!setting || setting->requiredCount.empty()) return 0;
    // After a claim the level already stands on the next step. With steps 10 and 20 and level 1, a
    // claimed mission still gives 10, an unclaimed one 20.
    int32_t at = state == MissionState::Claimed && _level > 0 && !claimedAtLastStep ? _level - 1 : _level;
    at = std::clamp(at, 0, int32_t(setting->requiredCount.size()) - 1);
    return setting->requiredCount[size_t(at)];
}

std::string MissionData::GetDescription() const {
    if (!setting) return {};
    std::string text = setting->description;
    std::string n = std::to_string(requiredCount());
    // The search goes on behind the inserted number, so every "{n}" is replaced once.
    for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + n.size()))
        text.replace(at, 3, n);
    return text;
}

int32_t MissionData::GemReward() const {
    if (!setting || _level < 0 || size_t(_level) >= setting->gemReward.size()) return 0;
    return setting->gemReward[size_t(_level)];
}

void MissionData::Reset() {
    achievedCount = 0;
    state = MissionState::NotAchieved;
    claimedAtLastStep = false;
}

void MissionData::Init() {
    Reset();
    _level = 0;
}

// The subtraction must come before the state changes, since requiredCount then still means the
// claimed step. With steps 10 and 20 and a count of 35, 25 is left, which reaches 20, so the
// mission is Achieved again; a count of 25 leaves 15 and it is not.
void MissionData::ClearClaimed() {
    // Saturating: the stored count may hold any value.
    achievedCount = int32_t(std::clamp<int64_t>(int64_t(achievedCount) - requiredCount(),
                                                 std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    state = MissionState::NotAchieved;
    claimedAtLastStep = false;
    if (achievedCount >= requiredCount()) state = MissionState::Achieved;
}

}  // namespace Tarvel
