#pragma once
// The upgrade screen of a droid pet: its attack, move speed and attack speed bars, its stars with the perk each
// star brings, and one button by its state: unlock (names the campaign level that unlocks it), star up (droid
// chips) or maximum star. A star-up is paid and applied at the press; the bar animates afterwards in real time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/Popup.h"
#include "game/menus/TowerStatsInfo.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Image;
class Text;
}

namespace Tarvel {

class StarEffectCellView;
class StatCellView;
struct TowerData;
struct TowerGroupData;
struct TowerRecord;

class PopupUpgradeDroid : public Popup {
public:
    void OnShow() override;
    void OnDisable() override;
    void InitUI();
    void RefreshUI();
    void OnUpStar();
    void OnEffectSprite();
    void Bind(TowerGroupData* group, TowerData* droid);

    // The popup's template, listed in the menu's popup table.
    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>                    txtTowerName;
    std::vector<engine::Ref<engine::GameObject>> evolveStar;
    engine::Ref<engine::Image>                   turretBG;
    std::vector<std::string>                     turretBGs{"CellBG0", "CellBG1", "CellBG2", "CellBG3"};
    engine::Ref<engine::Image>                   turretIcon;
    engine::Ref<engine::Image>                   imgEffect;
    engine::Ref<engine::Button>                  btnClose;
    engine::Ref<StatCellView>                    attack;
    engine::Ref<StatCellView>                    moveSpeed;
    engine::Ref<StatCellView>                    speed;
    std::vector<engine::Ref<StarEffectCellView>> starEffectCellViews;
    engine::Ref<engine::Button>                  btnUnlock;
    engine::Ref<engine::Text>                    txtCampaignLevelUnlock;
    engine::Ref<engine::Button>                  btnUpStar;
    engine::Ref<engine::Text>                    txtRequireDroidChip;
    engine::Ref<engine::Button>                  btnMaxStar;
    TowerGroupData*                              towerGroupData = nullptr;
    TowerData*                                   towerData = nullptr;
    const TowerRecord*                           towerRecord = nullptr;
    TowerStatsInfo                               oldStat;
    TowerStatsInfo                               upgradedStat;
    int32_t                                      requireDroidChip = 0;

private:
    engine::Routine StarUpRoutine(TowerStatsInfo before);
    int32_t UnlockLevel() const;
};

}  // namespace Tarvel
