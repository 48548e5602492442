#pragma once
// The damage factor of every armour type against every damage type, from the template "DB/DamageTableDB"; 1
// for types outside the table.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Field.h"
#include "engine/core/Ref.h"

namespace Dravik {

struct DAType {
    static constexpr std::string_view TypeName = "Dravik.DAType";
    void Visit(engine::FieldVisitor& v) { v.Field("name", name); }
    std::string name;
};

struct DamageType : DAType {
    static constexpr std::string_view TypeName = "Dravik.DamageType";
};

struct ArmorType : DAType {
    static constexpr std::string_view TypeName = "Dravik.ArmorType";
    void Visit(engine::FieldVisitor& v) {
        DAType::Visit(v);
        v.Field("modifiers", modifiers);
    }
    std::vector<float> modifiers;  // by damage-type index
};

class DamageTableDB : public engine::Component {
public:
    static constexpr std::string_view Path = "DB/DamageTableDB";

    static DamageTableDB* LoadDB();
    static DamageTableDB* Init();
    static DamageTableDB* GetDB() { return Init(); }
    static std::vector<ArmorType>* GetArmorList();
    static std::vector<DamageType>* GetDamageList();
    void UpdateLabel();

    void Visit(engine::FieldVisitor& v) override;

    std::vector<ArmorType> armorTypeList;
    std::vector<DamageType> damageTypeList;
    std::vector<std::string> armorlb;
    std::vector<std::string> damagelb;

private:
    // The loaded database, kept by the running game.
    struct State {
        engine::Ref<DamageTableDB> instance;
    };
    static State& S();
};

class DamageTable {
public:
    // The factor of `armorID` against `dmgID`; negative indexes read as 0, indexes past the table give 1.
    static float GetModifier(int armorID, int dmgID);
    static void Init();
    static void LoadPrefab();
    static const std::vector<ArmorType>& GetAllArmorType() { return S().armorTypeList; }
    static const std::vector<DamageType>& GetAllDamageType() { return S().damageTypeList; }

    // The table the running game read (on first use).
    struct State {
        std::vector<ArmorType> armorTypeList;
        std::vector<DamageType> damageTypeList;
        bool init = false;
    };
    static State& S();
};

}  // namespace Dravik
