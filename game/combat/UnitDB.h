#pragma once
// The packaged databases of tower and creep templates and of the in-battle resource kinds. Each is a component
// on a template loaded on first use and kept for the run; the tower and creep databases apply the data tables
// to every template when they first load, so every later copy starts configured.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Dravik {

class UnitTower;
class UnitCreep;

// Registers the combat components with the template reader (once).
void RegisterCombatTypes();

class TowerDB : public engine::Component {
public:
    static constexpr std::string_view Path = "DB/TowerDB";

    static TowerDB* LoadDB();
    static TowerDB* Init();
    static TowerDB* GetDB() { return Init(); }
    static std::vector<engine::Ref<UnitTower>>* GetList(bool verify = false);
    static void VerifyList();
    static UnitTower* GetItem(int index);
    static std::vector<int> GetPrefabIDList();
    static UnitTower* GetPrefab(int pID);
    static int GetPrefabIndex(int pID);
    static int GetPrefabIndex(const UnitTower* tower);
    static void UpdateLabel();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<UnitTower>> towerList;

private:
    // The loaded database and its labels, kept by the running game.
    struct State {
        engine::Ref<TowerDB> instance;
        std::vector<std::string> label;
    };
    static State& S();
};

class CreepDB : public engine::Component {
public:
    static constexpr std::string_view Path = "DB/CreepDB";

    static CreepDB* LoadDB();
    static CreepDB* Init();
    static CreepDB* GetDB() { return Init(); }
    static std::vector<engine::Ref<UnitCreep>>* GetList(bool verify = false);
    static void VerifyList();
    static UnitCreep* GetItem(int index);
    static std::vector<int> GetPrefabIDList();
    static int GetPrefabIndex(int pID);
    static int GetPrefabIndex(const UnitCreep* creep);
    static void UpdateLabel();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<UnitCreep>> creepList;

private:
    struct State {
        engine::Ref<CreepDB> instance;
        std::vector<std::string> label;
    };
    static State& S();
};

struct RscItem {
    static constexpr std::string_view TypeName = "Dravik.RscItem";
    void Visit(engine::FieldVisitor& v);
    std::string name;
    engine::Sprite icon;
    bool enableCarry = false;
};

// The in-battle resource kinds; an item's index is its index in every resource list of the battle.
class RscDB : public engine::Component {
public:
    static constexpr std::string_view Path = "DB/RscDB";

    static RscDB* LoadDB();
    static RscDB* Init();
    static RscDB* GetDB() { return Init(); }
    static std::vector<RscItem>* GetList();
    // The number of kinds; gold and gems (2) while the database cannot be read.
    static int GetCount();
    static RscItem* GetItem(int index);
    static std::string GetName(int idx);
    static const engine::Sprite* GetIcon(int idx);
    static void UpdateLabel();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<RscItem> rscList;

private:
    struct State {
        engine::Ref<RscDB> instance;
        std::vector<std::string> rsclb;
        bool missingLogged = false;
        int countCache = -1;
    };
    static State& S();
};

}  // namespace Dravik
