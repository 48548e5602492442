/*
 * Decides which offer packs can still be taken and restarts them. Start first validates the
 * designed groups, which settles the group type, timer and limit of their packs, and then gathers
 * the packs priced in ads. Take counts live in the key-value settings, not in the packs, so
 * isActive reads the counter anew on every call.
 */
#include "game/progress/SpecialOffersManager.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "game/progress/TimeSchedule.h"

namespace Tarvel {

namespace {
std::string_view GroupName(SpecialOfferGroupType type) {
    for (auto& [name, value] : engine::EnumInfo<SpecialOfferGroupType>::Names())
        if (value == int32_t(type)) return name;
    return {};
}

void RestartTask(ScheduleID id) {
    // Nothing happens for None, before a TimeSchedule exists, or when no task runs under the id.
    if (id == ScheduleID::None) return;
    TimeSchedule* schedule = TimeSchedule::Instance();
    if (ScheduleTask* task = schedule ? schedule->GetScheduleTask(id) : nullptr) task->Start();
}
}  // namespace

// A Daily pack named "Gems" counts under "DailyGems". Renaming a pack or changing its group type
// therefore starts a new counter at 0.
std::string SpecialOfferPackSetting::buyCountStr() const { return std::string(GroupName(groupType)) + name; }

int32_t SpecialOfferPackSetting::buyCount() const { return engine::Settings::GetInt(buyCountStr(), 0); }

void SpecialOfferPackSetting::buyCount(int32_t value) { engine::Settings::SetInt(buyCountStr(), value); }

// With a limit of 1 the pack is active at a count of 0 and closed at 1.
bool SpecialOfferPackSetting::isActive() const { return limit == -1 || buyCount() < limit; }

void SpecialOfferPackSetting::Reset() {
    RestartTask(scheduleID);
    buyCount(0);
}

void SpecialOfferPackSetting::Visit(engine::FieldVisitor& v) {
    v.Field("groupType", groupType);
    v.Field("name", name);
    v.Field("saleTitle", saleTitle);
    v.Field("itemPrice", itemPrice);
    v.Field("itemValues", itemValues);
    v.Field("scheduleID", scheduleID);
    v.Field("limit", limit);
}

void SpecialOfferGroup::Reset() {
    RestartTask(groupScheduleID);
    // After Validate, packs of a group with a timer carry the group's id, so their own Reset
    // starts that same task again.
    for (SpecialOfferPackSetting& pack : packs) pack.Reset();
}

void SpecialOfferGroup::Visit(engine::FieldVisitor& v) {
    v.Field("groupType", groupType);
    v.Field("packs", packs);
    v.Field("groupScheduleID", groupScheduleID);
}

void SpecialOfferData::Validate() {
    for (SpecialOfferGroup& group : specialOfferGroups) {
        std::set<std::string> names;
        for (SpecialOfferPackSetting& pack : group.packs) {
            // The group type is part of the counter key, so it has to be settled before a count is
            // read.
            pack.groupType = group.groupType;
            if (group.groupScheduleID != ScheduleID::None) pack.scheduleID = group.groupScheduleID;
            // Without a timer a limit of 5 becomes -1; with a timer -1 becomes 1, while 3 stays 3.
            // This test needs the group's timer already copied to the pack.
            if (group.groupScheduleID == ScheduleID::None && pack.scheduleID == ScheduleID::None) pack.limit = -1;
            else if (pack.limit == -1) pack.limit = 1;
            // The first pack with a name keeps it and its counter; a later one with the same name
            // is renamed.
            if (!names.insert(pack.name).second) {
                engine::Log::Error("Không được phép trùng tên pack trong group");
                pack.name = "Not valid";
            }
        }
    }
}

void SpecialOfferData::Visit(engine::FieldVisitor& v) { v.Field("specialOfferGroups", specialOfferGroups); }

void SpecialOffersManager::Start() {
    offerData.Validate();
    // Emptied first so that a second Start lists no pack twice. The pointers lead into the packs
    // vectors, so adding or removing packs afterwards requires running Start again.
    adsPackSettings.clear();
    for (SpecialOfferGroup& group : offerData.specialOfferGroups)
        for (SpecialOfferPackSetting& pack : group.packs)
            if (pack.itemPrice == ItemID::Ads) adsPackSettings.push_back(&pack);
}

bool SpecialOffersManager::HasAdsOffer() const {
    for (const SpecialOfferPackSetting* pack : adsPackSettings)
        if (pack->isActive()) return true;
    return false;
}

void SpecialOffersManager::Visit(engine::FieldVisitor& v) { v.Field("offerData", offerData); }

}  // namespace Tarvel
