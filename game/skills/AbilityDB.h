#pragma once
// The booster catalogue: the packaged "DB/AbilityDB" object lists the boosters, and each listed booster is overlaid
// with its ability-table row when the catalogue is first used. Battles copy its boosters. The loaded catalogue
// belongs to the running game (its game scope).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/skills/Ability.h"

namespace Dravik {

class AbilityDB : public engine::Component {
public:
    static constexpr std::string_view Address = "DB/AbilityDB";

    // The packaged object's catalogue. Without the object, the catalogue is one booster per ability-table row, in
    // table order (logged).
    static AbilityDB* LoadDB();
    // The catalogue, loaded and overlaid with the ability table on the first call.
    static AbilityDB* Init();
    static AbilityDB* GetDB() { return Init(); }
    static std::vector<Ability>& GetList() { return Init()->abilityList; }
    static Ability* GetItem(int32_t index);  // none outside the list
    // The first booster with the id, none when there is none.
    static Ability* GetPrefab(int32_t id);
    static const std::string& GetRscIcon() { return Init()->rscIcon; }
    // For design tools: one text per booster, its position, " - " and its name.
    static void UpdateLabel();

    // Overlays every listed booster with its ability-table row; a booster without a row keeps its values.
    void FillFromTable();

    // The texts of the last UpdateLabel.
    static const std::vector<std::string>& label();

    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    std::string          rscIcon;  // the booster resource's sprite name
    std::vector<Ability> abilityList;
};

}  // namespace Dravik
