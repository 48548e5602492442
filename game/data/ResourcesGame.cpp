/*
 * Keeps one cache per running game, made on first request and shared by template loading and icon
 * lookup. Load goes through Instance itself, so callers need no set-up call first.
 */
#include "game/data/ResourcesGame.h"

#include <algorithm>

#include "engine/assets/Templates.h"
#include "engine/ui/SpriteSheet.h"

namespace Tarvel {
namespace {
// Names are compared exactly. The pointer refers into the sheet's own vector, so it holds only
// while that vector is unchanged.
const engine::Sprite* FindSprite(const std::vector<engine::Sprite>& sheet, std::string_view name) {
    auto it = std::find_if(sheet.begin(), sheet.end(), [name](const engine::Sprite& s) { return s.name == name; });
    return it == sheet.end() ? nullptr : &*it;
}
}  // namespace

ResourcesGame* ResourcesGame::Instance() {
    // A reference to the slot in the game's root, so the assignment below registers the new
    // object.
    std::unique_ptr<ResourcesGame>& instance = Registered();
    if (!instance) {
        instance = std::make_unique<ResourcesGame>();
        instance->EffectIcons = engine::SpriteSheet::LoadAll("Sprites/EffectIcons");
        instance->CreepIcons = engine::SpriteSheet::LoadAll("Sprites/CreepIcons");
    }
    return instance.get();
}

engine::GameObject* ResourcesGame::Load(std::string_view address) {
    // Adds an empty entry for a new address; the reference lets the load fill it in place.
    auto& cached = Instance()->ListGameObjectGameplay[std::string(address)];
    if (!cached) cached = engine::Templates::Load(address);
    return cached.get();
}

const engine::Sprite* ResourcesGame::GetEffectIcon(std::string_view iconName) const { return FindSprite(EffectIcons, iconName); }
const engine::Sprite* ResourcesGame::GetCreepIcon(std::string_view iconName) const { return FindSprite(CreepIcons, iconName); }

}  // namespace Tarvel
