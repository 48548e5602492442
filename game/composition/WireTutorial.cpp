// The tutorial's share of the wiring: the runner behind the splash's question, what the runner asks of the game,
// the game's signals turned into tutorial events (the battle's anew for every battle, so the runner hears all of
// them), and the elements the tutorial's steps point at, found in the running scenes.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/render/Camera.h"
#include "game/battle/BuildPlatform.h"
#include "game/battle/CameraControl.h"
#include "game/battle/GameControl.h"
#include "game/battle/QuorGameControl.h"
#include "game/battle/UICountdown.h"
#include "game/battle_ui/BuildMenu.h"
#include "game/battle_ui/GameScene.h"
#include "game/battle_ui/PopupGameWin.h"
#include "game/battle/SelectInfo.h"
#include "game/combat/Dravik.h"
#include "game/combat/UnitTower.h"
#include "game/composition/WiringParts.h"
#include "game/data/GameConfigTable.h"
#include "game/menus/MenuScene.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PopupManager.h"
#include "game/menus/PopupUpgradeTower.h"
#include "game/menus/SplashScene.h"
#include "game/menus/TowerCards.h"
#include "game/menus/TutorialRunner.h"
#include "game/menus/WorldMap.h"
#include "game/progress/DataPersistent.h"
#include "game/progress/ItemManager.h"
#include "game/progress/LevelDataManager.h"
#include "game/progress/TowerDataManager.h"
#include "game/services/FirebaseManager.h"
#include "game/startup/UserData.h"
#include "game/tutorial/TutorialGame.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/UITutorialElement.h"

namespace Tarvel {

namespace {

// Lets the splash ask about the tutorial without knowing the manager. With no manager there is
// nothing that must be played, and a request to play the next tutorial does nothing.
class ManagerTutorialRunner : public TutorialRunner {
public:
    bool mustPlayTutorial() override {
        TutorialManager* m = TutorialManager::GetInstance();
        return m && m->MustPlayTutorial();
    }
    void playNextTutorial() override {
        if (TutorialManager* m = TutorialManager::GetInstance()) m->PlayNextTutorial();
    }
};

// The empty build platforms of the battle, left to right on the screen.
std::vector<Dravik::BuildPlatform*> EmptyPlatformsLeftToRight() {
    std::vector<Dravik::BuildPlatform*> out;
    for (Dravik::BuildPlatform* p : engine::GameObject::FindObjectsOfType<Dravik::BuildPlatform>()) {
        // A platform counts as empty when its node 0 exists and carries no tower. One without that
        // node is left out, since nothing could be built on it.
        Dravik::NodeTD* node = p->GetNode(0);
        if (node && !node->GetTower()) out.push_back(p);
    }
    // Ordering uses the screen position because a turned camera can make left to right differ from
    // the world's x axis. Without a main camera the world x is the fallback, so the list still has
    // a definite order.
    engine::Camera* cam = engine::Camera::main();
    auto x = [cam](Dravik::BuildPlatform* p) {
        engine::Vector3 w = p->transform()->position();
        return cam ? cam->WorldToScreenPoint(w).x : w.x;
    };
    // A stable sort keeps platforms with equal x in the order they were found, so two asks in a
    // row do not swap them.
    std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return x(a) < x(b); });
    return out;
}

class GameTutorial : public TutorialGame {
public:
    // Reading and saving name the same file constant, which is what lets a later session find the
    // progress stored by an earlier one. Change both together.
    std::optional<TutorialData> ReadProgress() override {
        return DataPersistent::ReadDataExist<TutorialData>(TutorialManager::tutorialSaveFile);
    }
    bool SaveProgress(const TutorialData& data) override {
        return DataPersistent::SaveData(TutorialManager::tutorialSaveFile, data, true);
    }
    // A negative index stands for a tutorial battle and is played as the campaign level of the
    // same magnitude: -2 logs a warning and plays level 2, while 2 plays level 2 without one.
    // Without a level manager nothing is set.
    void SetTutorialLevel(int levelIdx) override {
        LevelDataManager* levels = Levels();
        if (!levels) return;
        // The tutorial's level is played; the player's own progress is never lowered by it.
        if (levelIdx < 0)
            engine::Log::Warning("TutorialManager: tutorial battle " + std::to_string(levelIdx) +
                                 " plays as campaign level " + std::to_string(-levelIdx));
        // The modes are set along with the level, so a mode left over from an earlier quest or
        // other game cannot carry into the tutorial battle.
        levels->PlayingMode = GameMode::Campaign;
        levels->ControlMode = GameModeControl::Tower_Defense;
        levels->playingLevel(std::abs(levelIdx));
    }
    bool IsSkipTutorialEnabled() override {
        FirebaseManager* f = FirebaseManager::Instance();
        // Without Firebase skipping is allowed, the opposite default to the card rule in the menu
        // wiring. A player without the service is not held in the tutorial.
        return !f || f->remote.isSkipTutorialEnable();
    }
    bool CheckCondition(TutorialCondition c) override {
        UserData* user = UserData::Instance();
        switch (c) {
            case TutorialCondition::CanUseBoosterScan:
                // One owned scan is enough; missing player data or a missing item manager reads as
                // not met.
                return user && user->itemManager && user->itemManager->Item(ItemID::Booster_Scanning) >= 1;
            case TutorialCondition::CanUpgradeLevel: {
                PopupManager* popups = PopupManager::Instance();
                auto* popup =
                    popups ? dynamic_cast<PopupUpgradeTower*>(popups->GetPopup(PopupID::PopupUpgradeTower)) : nullptr;
                // The chain runs left to right, and each test guards the one after it: the tower
                // data is dereferenced only once the popup, its tower and the tower manager are
                // known to exist. A closed or absent popup therefore means the condition is not
                // met.
                return popup && popup->towerData && user && user->towerDataManager &&
                       user->towerDataManager->CanUpgradeLevel(*popup->towerData);
            }
            // A condition with no case here passes. A new condition needs its own case, or its
            // step will run unconditionally.
            default: return true;
        }
    }
    // Performs for the player what a step's event describes. The focused object, the build menu
    // and the battle control may each be absent, and then the step's action is skipped without an
    // error. Events without a case do nothing.
    void Act(TutorialEventType e, engine::GameObject* focused) override {
        Dravik::BuildMenu* menu = Dravik::BuildMenu::instance();
        switch (e) {
            case TutorialEventType::OnClickTower: {
                Dravik::BuildPlatform* platform = focused ? focused->GetComponent<Dravik::BuildPlatform>() : nullptr;
                if (platform && menu) menu->Show(std::make_shared<Dravik::SelectInfo>(platform, 0));
                break;
            }
            case TutorialEventType::OnRemovePreBuilt:
                // Goes over all platforms, not only the focused one, and clears node 0 of each.
                // The cast yields null for an empty node or for a tower of another class, so only
                // UnitTower objects are sold. Sell is used instead of destroying the object, so
                // the sale's own effects apply.
                for (Dravik::BuildPlatform* p : engine::GameObject::FindObjectsOfType<Dravik::BuildPlatform>())
                    if (Dravik::NodeTD* node = p->GetNode(0))
                        if (auto* tower = dynamic_cast<Dravik::UnitTower*>(node->GetTower())) tower->Sell();
                break;
            case TutorialEventType::OnClickButtonBuild:
                if (menu) menu->OnClickBuild();
                break;
            case TutorialEventType::OnClickButtonUpgrade:
                if (menu) menu->OnClickUpgrade();
                break;
            case TutorialEventType::OnClickButtonSell:
                if (menu) menu->OnClickSell();
                break;
            case TutorialEventType::Menu_OnChooseUpgradeMg1:
                // The focused object may be a parent of the card, so the search covers its
                // children as well as itself.
                if (focused)
                    if (auto* cell = focused->GetComponentInChildren<TurretCellView>()) cell->OpenPopupUpgradeTower();
                break;
            case TutorialEventType::Game_OnTapDamage:
                if (auto* control = Dravik::QuorGameControl::Instance()) control->OnCursorDown();
                break;
            default: break;
        }
    }
    // Lifts the life to a floor and never lowers it. With life 20 and a floor of 100 the cap
    // becomes 100 and 80 is gained; with life 100 or more nothing changes, the cap included.
    void RaiseGateLife(int fakeLevelHp) override {
        Dravik::GameControl* control = Dravik::GameControl::GetInstance();
        if (!control || control->life >= fakeLevelHp) return;
        // The cap goes up before the gain, so a gain limited by the cap still has room for the
        // full difference.
        control->lifeCap = fakeLevelHp;
        Dravik::GameControl::GainLife(fakeLevelHp - control->life);
    }
    void SkipInBattle() override {
        Dravik::GameControl* control = Dravik::GameControl::GetInstance();
        if (!control) return;
        // Undoes a raised cap and life together, back to the configured player life. Setting only
        // one could leave the life above its cap.
        control->lifeCap = GameConfigTable::PlayerLife();
        control->life = GameConfigTable::PlayerLife();
        // The life was written directly and not through GainLife, so the hub has to be told by
        // hand; otherwise listeners would go on showing the old value.
        Dravik::Dravik::OnLifeChanged(control->life);
    }
    // Finds the object a step points at when it is asked for, because popups, cards and platforms
    // come and go. Null means the element is not there at the moment, so callers have to allow for
    // it.
    engine::GameObject* Locate(TutorialElementType type) override {
        switch (type) {
            case TutorialElementType::Game_TowerMg:
            case TutorialElementType::Game_TowerCannon: {
                // The battle's empty platforms, left to right on the screen, marked together at the first ask, so
                // that a tower built on the first leaves the second its mark.
                std::vector<Dravik::BuildPlatform*> empty = EmptyPlatformsLeftToRight();
                // The position in this array decides which empty platform each mark goes to: the
                // leftmost gets the first entry, the next one the second.
                const TutorialElementType marks[2] = {TutorialElementType::Game_TowerMg,
                                                      TutorialElementType::Game_TowerCannon};
                engine::GameObject* asked = nullptr;
                // Stops at the shorter of the two lists. With a single empty platform the first
                // mark is placed, and asking for the second returns null.
                for (size_t i = 0; i < 2 && i < empty.size(); ++i) {
                    engine::GameObject* go = empty[i]->gameObject();
                    // A platform that already carries an element keeps it, so a repeated ask adds
                    // no second component to the same object.
                    if (!go->GetComponent<UITutorialElement>()) UITutorialElement::Mark(go, marks[i]);
                    if (marks[i] == type) asked = go;
                }
                return asked;
            }
            // Looked up by object name, as are the two menu tabs below. Renaming the object in its
            // scene makes this return null without a compile error.
            case TutorialElementType::Game_ButtonBegin: return engine::GameObject::Find("ButtonStart");
            case TutorialElementType::Game_ButtonBuild: {
                Dravik::BuildMenu* menu = Dravik::BuildMenu::instance();
                // Both the menu and its button reference may be unset, so both are tested before
                // the object is taken.
                return menu && menu->btn_Build ? menu->btn_Build->gameObject() : nullptr;
            }
            case TutorialElementType::Game_ButtonToMainMenu:
            case TutorialElementType::Game_ButtonContinue: {
                PopupManager* popups = PopupManager::Instance();
                // A cast of a null popup gives null again, so a popup that is not available and
                // one of another class end in the same early return.
                auto* win = popups ? dynamic_cast<PopupGameWin*>(popups->GetPopup(PopupID::PopupGameWin)) : nullptr;
                if (!win) return nullptr;
                const auto& button =
                    type == TutorialElementType::Game_ButtonToMainMenu ? win->btnMenu : win->btnNextLevel;
                return button ? button->gameObject() : nullptr;
            }
            case TutorialElementType::Menu_TabTower: return engine::GameObject::Find("BtnTabTurret");
            case TutorialElementType::Menu_TabWorldMap: return engine::GameObject::Find("BtnTabWorldMap");
            case TutorialElementType::MenuTower_Mg1:
                // Cells are found by type, so one whose tower data or button is not set yet may
                // turn up and is passed over. The id test picks the cell of tower id 0; with no
                // such cell the answer is null.
                for (TurretCellView* cell : engine::GameObject::FindObjectsOfType<TurretCellView>())
                    if (cell->towerData && int(cell->towerData->id) == 0 && cell->btnSelect)
                        return cell->btnSelect->gameObject();
                return nullptr;
            case TutorialElementType::PopupUpgrade_ButtonUpgrade:
            case TutorialElementType::PopupUpgrade_ButtonClose: {
                PopupManager* popups = PopupManager::Instance();
                auto* up =
                    popups ? dynamic_cast<PopupUpgradeTower*>(popups->GetPopup(PopupID::PopupUpgradeTower)) : nullptr;
                if (!up) return nullptr;
                // Both targets sit in the same popup, so one lookup serves them and the type only
                // chooses the button.
                const auto& button =
                    type == TutorialElementType::PopupUpgrade_ButtonUpgrade ? up->btnUpLevel : up->btnClose;
                return button ? button->gameObject() : nullptr;
            }
            default: return nullptr;
        }
    }
    void PlaySound(const std::string& name) override { MenuUi::Sound(name); }
    void ReportStep(const std::string& action) override {
        // Reporting is optional: without Firebase the step goes unrecorded and the tutorial
        // carries on.
        if (FirebaseManager* f = FirebaseManager::Instance()) f->FirstSession(action);
    }

private:
    static LevelDataManager* Levels() {
        UserData* user = UserData::Instance();
        return user ? user->levelDataManager.get() : nullptr;
    }
};

// Wires the two seams and subscribes to signals that are not tied to one battle. The type is
// registered first, before any of the subscriptions below can ask for a manager.
void WireGame(RootScope& game) {
    TutorialManager::RegisterType();
    game.Wire<TutorialRunner>(std::make_unique<ManagerTutorialRunner>());
    game.Wire<TutorialGame>(std::make_unique<GameTutorial>());
    // This is the one handler here that creates the manager if there is none. The others look it
    // up and do nothing without it, or go through the static Raise, so the end of the splash
    // loading is where the tutorial comes to life.
    SplashScene::OnLoadingDone().Subscribe([] { TutorialManager::GetOrCreate()->OnLoadSplashDone(); });
    PopupManager::OnShowDone().Subscribe([](PopupID id, Popup* popup) {
        // The manager is looked up when the popup has shown, not when subscribing, since it may
        // not exist yet at wiring time.
        TutorialManager* m = TutorialManager::GetInstance();
        if (!m) return;
        (void)popup;
        // Four popups are translated into events; others are ignored. These go through
        // RaiseNextFrame, unlike the map and panel signals below, which are raised at once. A new
        // popup step needs a case here.
        switch (id) {
            case PopupID::PopupGameWin: m->RaiseNextFrame(TutorialEventType::OnShowReward); break;
            case PopupID::PopupSelectTower: m->RaiseNextFrame(TutorialEventType::OnShowPopupSelectTower); break;
            case PopupID::PopupUpgradeTower: m->RaiseNextFrame(TutorialEventType::OnShowPopupUpgradeTower); break;
            case PopupID::PopupStarChest: m->RaiseNextFrame(TutorialEventType::OnShowPopupStarChest); break;
            default: break;
        }
    });
    Map::OnMenuMapShowDone().Subscribe([] { TutorialManager::Raise(TutorialEventType::OnMenuMapShowDone); });
    // Opening panel 2 raises the same event as the map's own signal, so a step waiting for the map
    // moves on whichever comes. Panel 1 reports the towers, and other panels raise nothing.
    MenuScene::OnMenuPanelChangedAction().Subscribe([](int panel) {
        if (panel == 2) TutorialManager::Raise(TutorialEventType::OnMenuMapShowDone);
        if (panel == 1) TutorialManager::Raise(TutorialEventType::OnMenuTowerShowDone);
    });
    MenuScene::OnTurretPanelChangedAction().Subscribe([](int group) {
        // The event is computed by adding the group to the first tab event: group 0 gives
        // OnTowerTabChange_Mg itself and group 3 the enumerator three places after it. The five
        // tab events must therefore stay consecutive and in group order in the enum. The range
        // test keeps other groups from turning into unrelated events.
        if (group >= 0 && group <= 4)
            TutorialManager::Raise(TutorialEventType(int(TutorialEventType::OnTowerTabChange_Mg) + group));
    });
    engine::SceneManager::sceneLoaded().push_back([](engine::Scene* scene) {
        // The scene is tested too, because its name is read; a load reported without a scene is
        // ignored.
        if (TutorialManager* m = TutorialManager::GetInstance(); m && scene) m->OnSceneLoaded(scene->name());
    });
    PopupUpgradeTower::OnUpgradeLevelDone().Subscribe(
        [] { TutorialManager::Raise(TutorialEventType::Menu_OnUpgradeLevelDone); });
}

// Every battle's signals, subscribed in its fresh scope.
void WireBattleScope(RootScope&) {
    // A small lookup that the handlers copy. Each of them asks for the manager when its signal
    // fires, so a manager created or removed during the battle is respected and no stale pointer
    // is kept.
    auto manager = [] { return TutorialManager::GetInstance(); };
    Dravik::Dravik::onNewWaveE.Subscribe([manager](int) {
        if (TutorialManager* m = manager()) m->OnNewWave();
    });
    Dravik::Dravik::onRscChangedE.Subscribe([manager](const std::vector<int>& rsc) {
        if (TutorialManager* m = manager()) m->OnRscChanged(rsc);
    });
    Dravik::Dravik::onLifeChangedE.Subscribe([manager](int life) {
        if (TutorialManager* m = manager()) m->OnLifeChanged(life);
    });
    Dravik::Dravik::onDragDropTowerE.Subscribe([manager](bool ok) {
        if (TutorialManager* m = manager()) m->OnDragDropTower(ok);
    });
    Dravik::CameraControl::OnAnimComplete().Subscribe([manager] {
        if (TutorialManager* m = manager()) m->OnCameraAnimComplete();
    });
    Dravik::UICountdown::OnStartCountdown().Subscribe(
        [] { TutorialManager::Raise(TutorialEventType::OnStartCountdown); });
    Dravik::QuorGameControl::OnLastWaveStart().Subscribe(
        [] { TutorialManager::Raise(TutorialEventType::Game_OnLastWaveStart); });
    GameScene::OnUltimateFinishCooldown().Subscribe(
        [] { TutorialManager::Raise(TutorialEventType::Game_OnUltimateFinishCooldown); });
}

// The game-side seam is demanded at the splash, where the tutorial can first start. It is wired
// game-wide, so the scenes after it find the same object.
void Required(std::string_view scene, std::vector<const RootSlot*>& game, std::vector<const RootSlot*>&) {
    if (scene == "SplashScene") game.push_back(&SlotOf<TutorialGame>());
}

}  // namespace

namespace wiring {
// Only this constant sits in the wiring namespace; the functions it names are found in the
// enclosing one. Their order follows the fields of WiringPart, and the first two have the same
// type, so the compiler would not notice a swap.
const WiringPart Tutorial{"Tutorial", WireGame, WireBattleScope, Required};
}

}  // namespace Tarvel
