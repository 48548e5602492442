/*
 * Finds and serves the catalogue of skin templates for the running game. Instance loads it on
 * first use and keeps it in per-game state, and the lookups then search TowerSkinList by object
 * name. The pointers handed out are not owned by the caller.
 */
#include "game/combat/SkinAssetManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/EnumText.h"
#include "game/combat/UnitDB.h"
#include "game/data/GameRoot.h"

namespace Dravik {

SkinAssetManager::State& SkinAssetManager::S() { return Tarvel::GameScope().State<State>(); }

SkinAssetManager* SkinAssetManager::Instance() {
    State& st = S();
    engine::Ref<SkinAssetManager>& instance = st.instance;
    bool& missing = st.missing;
    if (!instance && !missing) {
        // Registered before the load, so the combat types are known when the template is read.
        RegisterCombatTypes();
        if (engine::GameObject* go = engine::Templates::Load(Path)) instance = go->GetComponent<SkinAssetManager>();
        // Also true when the template loads but has no SkinAssetManager component.
        missing = !instance;
        if (missing)
            engine::Log::Warning("The skin catalogue " + std::string(Path) + " is missing; units keep their own looks");
    }
    return instance.get();
}

TowerSkinGameObject* SkinAssetManager::GetTowerSkin(std::string_view id) const {
    for (auto& s : TowerSkinList)
        if (s && s->gameObject()->name() == id) return s.get();
    return nullptr;
}

std::vector<TowerSkinGameObject*> SkinAssetManager::GetTowerSkins(Tarvel::ItemID tId) const {
    std::string key(EnumName(tId));
    std::vector<TowerSkinGameObject*> out;
    // The empty key is ruled out because it would be found in every name. This is a substring
    // match, so a key "Ice" also takes a skin named "IceKing".
    for (auto& s : TowerSkinList)
        if (s && !key.empty() && s->gameObject()->name().find(key) != std::string::npos) out.push_back(s.get());
    return out;
}

std::vector<std::string> SkinAssetManager::GetTowerSkinIds(Tarvel::ItemID tId) const {
    std::vector<std::string> out;
    for (TowerSkinGameObject* s : GetTowerSkins(tId)) out.push_back(s->gameObject()->name());
    return out;
}

}  // namespace Dravik
