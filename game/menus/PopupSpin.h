#pragma once
// The lucky wheel: eight prize slots drawn by weight, a ten-second spin, paid by the free spin of its timer, by a
// rewarded video (five a day in the menu and five in the battle, counted apart) or by 50 gems. The prize is earned
// and saved when the wheel stops, then shown by the claim overlay with its double-reward offer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/Popup.h"
#include "game/rewards/LuckySpin.h"
#include "game/rewards/SpinItem.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Image;
class Text;
class Transform;
}

namespace Tarvel {

class ItemValueCell;
struct ScheduleTask;

class PopupSpin : public Popup {
public:
    static constexpr int32_t MaxAdsSpinMenuOneDay = LuckySpin::MaxAdsSpinMenuOneDay;
    static constexpr int32_t MaxAdsSpinGameOneDay = LuckySpin::MaxAdsSpinGameOneDay;
    static int32_t adsSpinMenuToday() { return LuckySpin::adsSpinMenuToday(); }
    static int32_t adsSpinGameToday() { return LuckySpin::adsSpinGameToday(); }

    void OnShow() override;
    void OnDisable() override;
    void Update() override;

    void GenerateRandomSpinItems();
    void GenerateItemsAfterLose();
    void RefreshUI();
    void OnFreeSpin();
    void OnSpinAds();
    void OnSpinGem();
    void OnGoldClick();
    void OnGemClick();
    bool isRunning() const { return isRunning_; }

    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<engine::Image>>   selectAnims;  // the highlight of each slot
    engine::Ref<engine::Transform>            tfSpin;
    std::vector<engine::Ref<ItemValueCell>>   itemValueCells;
    engine::Ref<engine::Button>               btnClose;
    engine::Ref<engine::Text>                 txtFreeSpinTime;
    engine::Ref<engine::Button>               btnSpinFree;
    engine::Ref<engine::Button>               btnSpinAds;
    engine::Ref<engine::Text>                 txtRemainAds;
    engine::Ref<engine::Button>               btnSpinGem;
    engine::Ref<engine::Button>               btnGold;
    engine::Ref<engine::Button>               btnGem;
    bool                                      isClamp = false;

    std::vector<SpinItem> spinItems;
    float                 euler = 0;  // the wheel's z angle
    float                 idleEuler = 0;
    float                 idleTime = 0;
    int                   targetIndex = 0;
    std::string           location = "PopupSpin";

private:
    void OnSpin();
    void OnAds();
    void ApplyWheel(float angle);
    bool InMenu() const;
    ScheduleTask* spinFreeSchedule() const;
    engine::Routine SpinRoutine();

    bool isRunning_ = false;
};

}  // namespace Tarvel
