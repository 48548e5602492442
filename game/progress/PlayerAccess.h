#pragma once
// How the managers of this folder reach the player's items and campaign progress, which the player-data root
// owns: a seam of the running game. Unwired, there are no items (nothing is earned or set), no towers, and the
// highest level reads 0.
#include <cstdint>

#include "game/data/GameRoot.h"

namespace Tarvel {

class ItemManager;
class TowerDataManager;

struct PlayerAccess {
    static constexpr const char* SeamName = "PlayerAccess";
    virtual ~PlayerAccess() = default;
    virtual ItemManager*      items() = 0;
    virtual TowerDataManager* towers() = 0;
    virtual int32_t           highestLevel() = 0;

    static ItemManager* Items() {
        PlayerAccess* a = GameScope().Find<PlayerAccess>();
        return a ? a->items() : nullptr;
    }
    static TowerDataManager* Towers() {
        PlayerAccess* a = GameScope().Find<PlayerAccess>();
        return a ? a->towers() : nullptr;
    }
    static int32_t HighestLevel() {
        PlayerAccess* a = GameScope().Find<PlayerAccess>();
        return a ? a->highestLevel() : 0;
    }
};

}  // namespace Tarvel
