#pragma once
// Object templates cached by resource path, and the icon sheets of effects and creeps.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameRoot.h"

namespace Tarvel {

class ResourcesGame {
public:
    // Made on first use, with both icon sheets loaded whole.
    static ResourcesGame* Instance();
    // The template under `address`, loaded and kept on first use; loaded again once the kept one is gone.
    // A path that loads nothing is tried again on the next call.
    static engine::GameObject* Load(std::string_view address);

    // The first sprite of the sheet with that name, or none.
    const engine::Sprite* GetEffectIcon(std::string_view iconName) const;
    const engine::Sprite* GetCreepIcon(std::string_view iconName) const;

    std::vector<engine::Sprite> EffectIcons;
    std::vector<engine::Sprite> CreepIcons;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> ListGameObjectGameplay;

private:
    // The running game's one, held in its root.
    struct Registration {
        std::unique_ptr<ResourcesGame> instance;
    };
    static std::unique_ptr<ResourcesGame>& Registered() { return GameScope().State<Registration>().instance; }
};

}  // namespace Tarvel
