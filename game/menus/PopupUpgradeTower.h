#pragma once
// The upgrade screen of one tower: an upgrade tab (attack, range and speed bars, the current skill, the perks of
// the star levels, and one button by the tower's upgrade state: unlock, level up, star up, locked behind a
// campaign level, maximum) and an evolve tab (the evolve stars, the skill of each evolve level, one button by the
// evolve state). An upgrade is paid and applied at the press through the tower manager, which saves and
// announces it; the animation that follows runs in real time, so closing early loses nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameRoot.h"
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

class Notice;
class StarEffectCellView;
class StatCellView;
struct TowerData;
struct TowerGroupData;
struct TowerRecord;

class PopupUpgradeTower : public Popup {
public:
    enum class Tab : int32_t { Upgrade = 0, Evolve = 1 };

    void OnShow() override;
    void OnDisable() override;
    void InitUI();
    void RefreshUI();
    void ChangeTab(Tab tab);
    void OnUpLevel();
    void OnUpStar();
    void OnEvovle();
    // Binds the popup to a tower before it shows.
    void Bind(TowerGroupData* group, TowerData* tower);

    // The flash of an upgrade: full alpha at 1.3 times the size, back to size over 0.5 s, then from 0.25 s a fade
    // over 0.8 s while growing to 1.1 over 1 s; in real time. Running animations of the image stop first.
    static void OnEffectSprite(engine::Image* image);
    // The running game's: a level-up finished (its animation ended, or the popup closed before it did).
    static engine::Event<>& OnUpgradeLevelDone() { return GameScope().State<Done>().event; }

    // The popup's template, listed in the menu's popup table.
    static engine::GameObject* BuildTemplate(engine::Scene& scene);
    void Visit(engine::FieldVisitor& v) override;

    engine::Ref<engine::Text>                        txtTowerName;
    engine::Ref<engine::Text>                        txtLevel;
    std::vector<engine::Ref<engine::GameObject>>     evolveStar;
    engine::Ref<engine::GameObject>                  evolveTuFx;
    std::vector<engine::Ref<engine::GameObject>>     evolveOpenFx;
    engine::Ref<engine::Image>                       titleBG;
    std::vector<std::string>                         titleSprites{"TitleMg", "TitleAcid", "TitleIce", "TitleCannon", "TitleThunder", "TitleDroid"};
    engine::Ref<engine::Image>                       turretBG;
    std::vector<std::string>                         turretBGs{"CellBG0", "CellBG1", "CellBG2", "CellBG3"};
    engine::Ref<engine::Image>                       turretIcon;
    engine::Ref<engine::Image>                       imgEffect;
    engine::Ref<engine::Text>                        txtParts;
    engine::Ref<engine::Button>                      btnClose;
    engine::Ref<StatCellView>                        attack;
    engine::Ref<StatCellView>                        range;
    engine::Ref<StatCellView>                        speed;
    engine::Ref<engine::Button>                      btnTabUpgrade;
    engine::Ref<engine::Button>                      btnTabEvolve;
    engine::Ref<engine::Image>                       imgTabUpgrade;
    engine::Ref<engine::Image>                       imgTabEvolve;
    std::string                                      spriteButtonChoose = "Button";
    std::string                                      spriteButtonNoChoose = "Button";
    engine::Ref<engine::GameObject>                  tabUpgrade;
    engine::Ref<engine::GameObject>                  tabEvolve;
    engine::Ref<Notice>                              noticeUpgrade;
    engine::Ref<Notice>                              noticeEvolve;
    std::vector<engine::Ref<StarEffectCellView>>     starEffectCellViews;
    engine::Ref<engine::Image>                       iconSkill;
    engine::Ref<engine::Text>                        txtDefaultSkill;
    engine::Ref<engine::Button>                      btnUpStar;
    engine::Ref<engine::Image>                       iconStarUpPart;
    engine::Ref<engine::Text>                        txtStarUpPart;
    engine::Ref<engine::Text>                        txtStarUpCoin;
    engine::Ref<engine::Button>                      btnUpLevel;
    engine::Ref<engine::Text>                        txtLevelUpCoin;
    engine::Ref<engine::Button>                      btnLockLevel;
    engine::Ref<engine::Text>                        txtLockLevel;
    engine::Ref<engine::Button>                      btnUnlock;
    engine::Ref<engine::Button>                      btnMaxLevel;
    std::vector<engine::Ref<StarEffectCellView>>     evolveEffectCellViews;
    engine::Ref<engine::Button>                      btnUnlockEvolve;
    engine::Ref<engine::Button>                      btnEvolve;
    engine::Ref<engine::Text>                        txtEvolveChip;
    engine::Ref<engine::Button>                      btnMaxEvolve;
    engine::Ref<engine::Button>                      btnUnlockEvolveLevel;
    TowerGroupData*                                  towerGroupData = nullptr;
    TowerData*                                       towerData = nullptr;
    const TowerRecord*                               towerRecord = nullptr;
    TowerStatsInfo                                   oldStat;
    TowerStatsInfo                                   upgradedStat;
    int32_t                                          levelUpCoin = 0;
    int32_t                                          starUpPart = 0;
    int32_t                                          userPart = 0;
    std::optional<int32_t>                           requireChip;
    Tab                                              tab = Tab::Upgrade;

private:
    struct Done {
        engine::Event<> event;
    };
    engine::Routine LevelUpRoutine(TowerStatsInfo before);
    engine::Routine StarUpRoutine(TowerStatsInfo before);
    engine::Routine EvolveRoutine(int32_t earnedStar);
    void WireUpgradeButton();
    void WireEvolveButton();
    void NotEnough(const std::string& title, const std::string& message, int trip);
    std::string Location() const;

    bool levelUpPending_ = false;  // a level-up whose animation has not ended
};

}  // namespace Tarvel
