#pragma once
// The last screen before a campaign battle: the level, one card per tower group with the tower it fields, a
// rewarded video for a bonus droid, and the start, which spends 5 play tickets, saves and loads the battle
// (with fewer tickets it opens the ticket shop). Also the two group lists that complete the choice of towers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/data/TowerGroupId.h"
#include "game/menus/Popup.h"
#include "game/menus/TowerCards.h"

namespace engine {
class Button;
class Image;
class ScrollSnap;
class Text;
}

namespace Tarvel {

class PopupSelectTower : public Popup {
public:
    static constexpr int32_t TicketPrice = 5;

    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnStart();
    void OnDroidAds();
    void UpdateUsingTurretCellViews(ItemID changed);

    static void RegisterTemplate();
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Button>          btnClose;
    engine::Ref<engine::Button>          btnStart;
    engine::Ref<engine::Text>            txtLevel;
    std::vector<engine::Ref<TurretCard>> usingTurretCellViews;
    engine::Ref<engine::Button>          btnDroidAds;
    int32_t                              playingLevel = 0;

private:
    TowerEventLinks links_;
};

// The display name of a tower group; empty for an id that has none.
std::string GroupName(TowerGroupId groupId);

class PopupTurretGroup : public engine::Component {
public:
    void Start() override;  // Init, once
    void Init();
    void Visit(engine::FieldVisitor& v) override;

    // The tower panel's snapping view of the five tower groups, or the droid panel's list (then none).
    static engine::ScrollSnap* BuildGroupPages(engine::Transform* page, bool droids);

    TowerGroupId                             groupId = TowerGroupId::Mg;
    TowerGroupData*                          towerGroupData = nullptr;
    std::vector<TowerData*>                  allTowerDatas;
    engine::Ref<engine::Image>               titleBG;
    std::vector<std::string>                 titleSprites{"TitleMg", "TitleAcid", "TitleIce", "TitleCannon", "TitleThunder", "TitleDroid"};
    engine::Ref<engine::Text>                txtGroupName;
    std::vector<engine::Ref<TurretCellView>> cellViews;
};

class PopupTurretGroupActiveUI : public engine::Component {
public:
    void OnEnable() override;  // Init, at every enable
    void Init();
    void Visit(engine::FieldVisitor& v) override;

    TowerGroupId                         groupId = TowerGroupId::Mg;
    TowerGroupData*                      towerGroupData = nullptr;
    std::vector<TowerData*>              allTowerDatas;
    engine::Ref<engine::Text>            txtGroupName;
    std::vector<engine::Ref<TurretCard>> cellViews;
};

}  // namespace Tarvel
