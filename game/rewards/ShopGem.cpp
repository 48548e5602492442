/*
 * Reads the gem section's claim count from the settings and has the shop badges checked on start
 * and on every update.
 */
#include "game/rewards/ShopGem.h"

#include "engine/store/Settings.h"
#include "game/progress/NoticeManager.h"

namespace Tarvel {

int32_t ShopGem::openFreeToday() const { return engine::Settings::GetInt(OpenFreeTodayKey, 0); }

void ShopGem::Start() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

void ShopGem::Update() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

}  // namespace Tarvel
