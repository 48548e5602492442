#pragma once
// The two views of one tower or droid that keep themselves up to date from the player's tower and item
// events: the compact card (fielded mark, upgrade mark, copies, dimming, a press its owner chooses) and the
// larger cell of a tower list (statistics, skill, droid stars and lock banner; its press opens the upgrade
// screen).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/menus/TowerStatsInfo.h"

namespace engine {
class Button;
class Image;
class Text;
}

namespace Tarvel {

struct TowerData;
struct TowerGroupData;
struct TowerRecord;
class TowerDataManager;

// Subscriptions to the player's tower and item events, all dropped at once.
class TowerEventLinks {
public:
    ~TowerEventLinks() { Drop(); }
    void OnTower(engine::Event<ItemID>& (*pick)(TowerDataManager&), std::function<void(ItemID)> fn);
    void OnItem(std::function<void(ItemID, int32_t)> fn);
    void Drop();
    size_t Count() const { return undo_.size(); }

private:
    std::vector<std::function<void()>> undo_;
};

class TurretCard : public engine::Component {
public:
    void SetData(TowerGroupData* group, TowerData* tower);
    void RegisterButton(std::function<void()> action);
    void OpenPopupUpgradeTower();
    void ChangeUsingTower();
    void ChangeUsingDroid();
    void ShowUnlockTower();
    void ShowUnlockDroid();
    void RefreshUI();
    void RefreshUsingTower();
    void OnDisable() override;
    void Visit(engine::FieldVisitor& v) override;

    // The flash of a rebinding (the upgrade screen's effect).
    void Flash();
    int32_t flashCount = 0;

    bool                             useCanvasGroup = true;
    bool                             showObjectUp = true;
    bool                             showActive = true;
    engine::Ref<engine::Image>       bg;
    engine::Ref<engine::Image>       imgEffect;
    int32_t                          bgIdx = 0;
    std::vector<std::string>         bgSprites{"CardBG0", "CardBG1", "CardBG2", "CardBG3"};
    engine::Ref<engine::Image>       turretIcon;
    engine::Ref<engine::Text>        txtName;
    engine::Ref<engine::Text>        txtLevel;
    engine::Ref<engine::Text>        txtTurretCount;
    engine::Ref<engine::Button>      btnSelect;
    engine::Ref<engine::GameObject>  objUp;
    engine::Ref<engine::GameObject>  objActive;
    TowerGroupData*                  towerGroupData = nullptr;
    TowerData*                       towerData = nullptr;
    const TowerRecord*               towerRecord = nullptr;

    // Builds a card object under `parent`.
    static TurretCard* Build(engine::Transform* parent, std::string name, engine::Vector2 pos);

private:
    TowerEventLinks links_;
};

class TurretCellView : public engine::Component {
public:
    void SetData(TowerGroupData* group, TowerData* tower);
    void OpenPopupUpgradeTower();
    void RefreshUI();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>                  btnSelect;
    engine::Ref<engine::Image>                   iconTurret;
    engine::Ref<engine::Image>                   turretBG;
    std::vector<std::string>                     turretBGs{"CellBG0", "CellBG1", "CellBG2", "CellBG3"};
    engine::Ref<engine::Text>                    txtName;
    engine::Ref<engine::Text>                    txtLevel;
    engine::Ref<engine::GameObject>              starGroup;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::GameObject>              objUp;
    engine::Ref<engine::Text>                    txtAtk;
    engine::Ref<engine::Text>                    txtRangeLabel;
    engine::Ref<engine::Text>                    txtRange;
    engine::Ref<engine::Text>                    txtSpeed;
    engine::Ref<engine::Image>                   iconSkill;
    engine::Ref<engine::Text>                    txtSkillDescription;
    engine::Ref<engine::GameObject>              lockLevelBG;
    engine::Ref<engine::Text>                    txtLockLevel;
    TowerGroupData*                              towerGroupData = nullptr;
    TowerData*                                   towerData = nullptr;
    const TowerRecord*                           towerRecord = nullptr;
    TowerStatsInfo                               towerStatsInfo;

    static TurretCellView* Build(engine::Transform* parent, std::string name, engine::Vector2 pos);

private:
    TowerEventLinks links_;
};

}  // namespace Tarvel
