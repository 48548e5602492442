/*
 * Reads the gold section's claim count from the settings and has the shop badges checked on start
 * and on every update.
 */
#include "game/rewards/ShopGold.h"

#include "engine/store/Settings.h"
#include "game/progress/NoticeManager.h"

namespace Tarvel {

int32_t ShopGold::openFreeToday() const { return engine::Settings::GetInt(OpenFreeTodayKey, 0); }

void ShopGold::Start() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

void ShopGold::Update() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

}  // namespace Tarvel
