#pragma once
// The perk catalogue: the packaged "DB/PerkDB" object lists the perks in order (a perk's id is its position), and
// each listed perk is overlaid with its perk-table row when the catalogue is first used. Battles copy its perks;
// the catalogue's own perks are never bought. The loaded catalogue belongs to the running game (its game scope).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/skills/Perk.h"

namespace Dravik {

class PerkDB : public engine::Component {
public:
    static constexpr std::string_view Address = "DB/PerkDB";
    static constexpr int32_t FallbackEffectId = 53;  // the effect row of a perk whose own effect row is missing

    // The packaged object's catalogue. Without the object, the catalogue is one perk per perk-table row, in table
    // order (logged).
    static PerkDB* LoadDB();
    // The catalogue, loaded and overlaid with the perk table on the first call.
    static PerkDB* Init();
    static PerkDB* GetDB() { return Init(); }
    static std::vector<Perk>& GetList() { return Init()->perkList; }
    static Perk* GetItem(int32_t index);  // none outside the list
    // Position of the first perk with the id, -1 when none; reads the loaded catalogue without loading it.
    static int32_t GetPrefabIndex(int32_t id);
    static int32_t GetPrefabIndex(const Perk* perk) { return perk != nullptr ? GetPrefabIndex(perk->prefabID) : -1; }
    static std::vector<int32_t> GetPrefabIDList();
    static const std::string& GetRscIcon() { return Init()->rscIcon; }
    static void SetRscIcon(std::string sprite) { Init()->rscIcon = std::move(sprite); }
    // For design tools: one text per perk, its position, " - " and its name.
    static void UpdateLabel();

    // Overlays every listed perk with its perk-table row; a perk without a row keeps its values.
    void FillFromTable();

    // Makes `db` this game's catalogue in place of the packaged one (a catalogue built by a tool or a test);
    // `db` outlives its use or is replaced first.
    static void Use(PerkDB* db);
    // The texts of the last UpdateLabel.
    static const std::vector<std::string>& label();

    void Visit(engine::FieldVisitor& v) override;
    static void RegisterType();

    std::string       rscIcon;  // the perk-point sprite's name
    std::vector<Perk> perkList;
};

}  // namespace Dravik
