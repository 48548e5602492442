#include "game/rewards/ShopChest.h"

#include "engine/store/Settings.h"
#include "game/progress/NoticeManager.h"

namespace Tarvel {

int32_t ShopChest::openFreeToday() const { return engine::Settings::GetInt(OpenFreeTodayKey, 0); }

void ShopChest::Start() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

void ShopChest::Update() {
    if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
}

}  // namespace Tarvel
