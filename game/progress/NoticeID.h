/*
 * Numbers the menu badges; NoticeManager keys its state by these values and also does arithmetic
 * on them.
 */
#pragma once
// The menu badges.
#include <cstdint>

#include "engine/core/Field.h"

namespace Tarvel {

enum class NoticeID : int32_t {
    Tab_Shop = 0,
    Shop_Free_Basic_Chest = 1,
    Shop_Free_Gold = 2,
    Shop_Free_Gem = 3,
    Shop_Free_Booster = 4,
    Tab_World_Map = 5,
    Star_Chest = 6,
    Idle_Reward = 7,
    Daily_Reward = 8,
    Free_Lucky_Spin = 9,
    Free_Special_Offer = 10,
    Tab_Tower = 11,
    Tab_Mission = 12,
    Daily_Mission = 13,
    Weekly_Mission = 14,
    Achievement = 15,
    // The five Upgrade_ values must stay consecutive and in this order: CheckUpgradeTower adds an
    // index from 0 to 4 to Upgrade_Mg to find the badge of a tower family.
    Upgrade_Mg = 16,
    Upgrade_Acid = 17,
    Upgrade_Ice = 18,
    Upgrade_Cannon = 19,
    Upgrade_Thunder = 20,
    Free_Special_Offer_1 = 21,
    Free_Special_Offer_2 = 22,
    Tab_Droid = 23,
    Play_Ticket_Ads = 24,
    // One past the last badge, not a badge itself: NoticeManager::Init stops at Play_Ticket_Ads,
    // so an id added after that one needs the loop's end moved.
    Max_Notice_ID = 25,
};

}  // namespace Tarvel

ENGINE_ENUM_NAMES(Tarvel::NoticeID, "NoticeID",
    Tab_Shop, Shop_Free_Basic_Chest, Shop_Free_Gold, Shop_Free_Gem, Shop_Free_Booster, Tab_World_Map, Star_Chest,
    Idle_Reward, Daily_Reward, Free_Lucky_Spin, Free_Special_Offer, Tab_Tower, Tab_Mission, Daily_Mission,
    Weekly_Mission, Achievement, Upgrade_Mg, Upgrade_Acid, Upgrade_Ice, Upgrade_Cannon, Upgrade_Thunder,
    Free_Special_Offer_1, Free_Special_Offer_2, Tab_Droid, Play_Ticket_Ads, Max_Notice_ID);
