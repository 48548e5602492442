#pragma once
// What every shop section shares in its least form: the free-take state that the badges read (whether it gives
// its item by video now, how many free takes a day it allows, how many were taken today, kept under the
// section's own settings key) and a badge check when it starts, every frame and after a take.
#include <cstdint>

#include "engine/store/Settings.h"
#include "game/data/Singleton.h"
#include "game/progress/NoticeManager.h"

namespace Tarvel {

// T names its settings key as `static constexpr std::string_view OpenFreeTodayKey`.
template <class T>
class ShopFreeModule : public Singleton<T> {
public:
    int32_t openFreeToday() const { return engine::Settings::GetInt(T::OpenFreeTodayKey, 0); }
    void Start() override { CheckShop(); }
    void Update() override { CheckShop(); }

    bool    canOpenByAds = false;
    int32_t MaxOpenFreeOneDay = 5;

private:
    static void CheckShop() {
        if (NoticeManager* notices = NoticeManager::Instance()) notices->CheckShop();
    }
};

}  // namespace Tarvel
