#pragma once
// How the managers of this folder reach the player's items and campaign progress, which UserData owns. UserData
// points these at its managers during its Init; unset, there are no items (nothing is earned or set) and the
// highest level reads 0.
#include <cstdint>
#include <functional>

namespace Tarvel {

class ItemManager;

class PlayerAccess {
public:
    static ItemManager* Items() { return items ? items() : nullptr; }
    static int32_t HighestLevel() { return highestLevel ? highestLevel() : 0; }

    static inline std::function<ItemManager*()> items;
    static inline std::function<int32_t()>      highestLevel;
};

}  // namespace Tarvel
