#pragma once
// The catalogue of unit skins ("Managers/SkinManager"): skin templates named by their skin ids.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/TowerSkinGameObject.h"
#include "game/data/ItemID.h"

namespace Dravik {

class SkinAssetManager : public engine::Component {
public:
    static constexpr std::string_view Path = "Managers/SkinManager";

    static SkinAssetManager* Instance();
    // The first skin template whose object name is `id`; none when there is none.
    TowerSkinGameObject* GetTowerSkin(std::string_view id) const;
    // Every skin whose name contains the tower's member name.
    std::vector<TowerSkinGameObject*> GetTowerSkins(Tarvel::ItemID tId) const;
    std::vector<std::string> GetTowerSkinIds(Tarvel::ItemID tId) const;
    // Makes `manager` the running game's catalogue in place of the packaged one.
    static void Use(SkinAssetManager* manager) { S().instance = manager; }

    void Visit(engine::FieldVisitor& v) override { v.Field("TowerSkinList", TowerSkinList); }

    std::vector<engine::Ref<TowerSkinGameObject>> TowerSkinList;

private:
    struct State {
        engine::Ref<SkinAssetManager> instance;
        // The packaged catalogue was looked for and is not there; it is not looked for again at every spawn.
        bool missing = false;
    };
    static State& S();
};

}  // namespace Dravik
