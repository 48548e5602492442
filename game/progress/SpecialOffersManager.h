#pragma once
// Special offers: designed packs of items in hot-deal, daily and weekly groups, unlocked by a rewarded video and
// limited to a number of takes until their timer restarts. The only stored state is one take counter per pack in
// the key-value settings, under the group type's name followed by the pack's name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Field.h"
#include "game/data/ItemID.h"
#include "game/data/ItemValue.h"
#include "game/data/Singleton.h"
#include "game/progress/ScheduleID.h"

namespace Tarvel {

enum class SpecialOfferGroupType : int32_t { HotDeal = 0, Daily = 1, Weekly = 2 };

class SpecialOfferPackSetting {
public:
    std::string buyCountStr() const;  // the counter key
    int32_t     buyCount() const;     // 0 without a counter
    void        buyCount(int32_t value);
    bool        isActive() const;     // unlimited, or fewer takes than the limit
    // Restarts the pack's own timer, when it has one, and sets the counter to 0.
    void        Reset();

    void Visit(engine::FieldVisitor& v);

    SpecialOfferGroupType  groupType = SpecialOfferGroupType::HotDeal;
    std::string            name;
    std::string            saleTitle;
    ItemID                 itemPrice = ItemID::Ads;
    std::vector<ItemValue> itemValues;
    ScheduleID             scheduleID = ScheduleID::None;
    int32_t                limit = -1;  // -1: unlimited
};

class SpecialOfferGroup {
public:
    // Restarts the group's timer, when it has one, then resets every pack.
    void Reset();
    void Visit(engine::FieldVisitor& v);

    SpecialOfferGroupType                groupType = SpecialOfferGroupType::HotDeal;
    std::vector<SpecialOfferPackSetting> packs;
    ScheduleID                           groupScheduleID = ScheduleID::None;
};

class SpecialOfferData {
public:
    // The asset's consistency rules: packs take their group's type and timer; a pack without any timer is
    // unlimited, one with a timer and no limit gets 1; a pack name repeated in its group becomes "Not valid".
    void Validate();
    void Visit(engine::FieldVisitor& v);

    std::vector<SpecialOfferGroup> specialOfferGroups;
};

class SpecialOffersManager : public Singleton<SpecialOffersManager> {
public:
    static constexpr std::string_view AssetPath = "Managers/SpecialOffersManager";

    void Start() override;  // validates the offers and gathers the video-priced packs
    bool HasAdsOffer() const;

    void Visit(engine::FieldVisitor& v) override;

    SpecialOfferData                     offerData;
    std::vector<SpecialOfferPackSetting*> adsPackSettings;
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::SpecialOfferGroupType, "SpecialOfferGroupType", HotDeal, Daily, Weekly);
